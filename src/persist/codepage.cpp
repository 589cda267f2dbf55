/*
 * Converts text between Windows-1252 bytes, UTF-8 and UTF-16 little-endian. The Windows-1252
 * directions share the kHigh table for bytes 0x80..0x9F, and every other byte maps to the code
 * point of the same value. nextCodePoint is the shared UTF-8 decoder and reports malformed input
 * as kBadSequence. appendUtf8 is the shared encoder. The isAscii check lets pure-ASCII text pass
 * through unchanged, skipping per-byte work.
 */
#include "persist/codepage.h"

#include <cstdint>
#include <cstring>

namespace zor {

namespace {
// Unicode code points of bytes 0x80..0x9F; the rest of the upper half maps to itself.
constexpr std::uint16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The output length follows the code point's size. For example, U+00E9 becomes C3 A9 (0xC0|3,
// 0x80|0x29). Callers here pass values up to 0x10FFFF, so four bytes suffice.
void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}
}  // namespace

bool isAscii(std::string_view s) {
  // Eight bytes at a time: every text of every table goes through here on load.
  const char* p = s.data();
  std::size_t n = s.size();
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t w;
    // memcpy avoids an unaligned read. Any byte of 0x80 or above sets its top bit, which the mask
    // catches.
    std::memcpy(&w, p, 8);
    if (w & 0x8080808080808080u) return false;
  }
  // Checks the tail of 0..7 bytes one at a time. Empty text returns true.
  for (; n > 0; ++p, --n)
    if (static_cast<unsigned char>(*p) >= 0x80) return false;
  return true;
}

std::string cp1252ToUtf8(std::string_view bytes) {
  if (isAscii(bytes)) return std::string(bytes);
  std::string out;
  // Each byte of 0x80 or above grows to two or three UTF-8 bytes, so an extra eighth of the size
  // is reserved as a guess.
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    // Bytes 0x80..0x9F are looked up in kHigh at index b - 0x80. Bytes 0xA0..0xFF are their own
    // code point, so 0xE9 becomes U+00E9.
    if (b < 0x80) out.push_back(ch);
    else if (b < 0xA0) appendUtf8(out, kHigh[b - 0x80]);
    else appendUtf8(out, b);
  }
  return out;
}

namespace {
// Above 0x10FFFF, so it can never be a valid code point.
constexpr std::uint32_t kBadSequence = 0xFFFFFFFF;

// The code point that starts at text[i], advancing i past it; kBadSequence (one byte consumed)
// for a byte that does not start a well-formed sequence.
std::uint32_t nextCodePoint(std::string_view text, std::size_t& i) {
  const auto b = static_cast<unsigned char>(text[i]);
  std::uint32_t cp = 0;
  std::size_t len = 1;
  if (b < 0x80) { ++i; return b; }
  // The lead byte sets the length and its payload bits: 110xxxxx gives 2 bytes, 1110xxxx gives 3,
  // 11110xxx gives 4. A stray continuation byte or a lead of 0xF8 and up consumes just that byte.
  if ((b & 0xE0) == 0xC0) { cp = b & 0x1F; len = 2; }
  else if ((b & 0xF0) == 0xE0) { cp = b & 0x0F; len = 3; }
  else if ((b & 0xF8) == 0xF0) { cp = b & 0x07; len = 4; }
  else { ++i; return kBadSequence; }
  // A sequence cut off at the end consumes the rest of the text, so callers' loops terminate.
  if (i + len > text.size()) { i = text.size(); return kBadSequence; }
  for (std::size_t k = 1; k < len; ++k) {
    const auto c = static_cast<unsigned char>(text[i + k]);
    // Only the lead byte is consumed, so the next call re-reads the byte that broke the sequence.
    if ((c & 0xC0) != 0x80) { ++i; return kBadSequence; }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += len;
  // The whole sequence is consumed before a value above 0x10FFFF is rejected.
  return cp > 0x10FFFF ? kBadSequence : cp;
}

// The Windows-1252 byte of a code point, or -1 when the code page has none.
int cp1252Byte(std::uint32_t cp) {
  // Other code points are searched linearly in kHigh, and a match at index k gives byte 0x80 + k.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int k = 0; k < 32; ++k)
    if (kHigh[k] == cp) return 0x80 + k;
  return -1;
}
}  // namespace

std::string utf8ToCp1252(std::string_view text) {
  if (isAscii(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::uint32_t cp = nextCodePoint(text, i);
    const int b = cp == kBadSequence ? -1 : cp1252Byte(cp);
    // Malformed or unmappable input produces one '?' per decoded code point.
    out.push_back(b < 0 ? '?' : static_cast<char>(b));
  }
  return out;
}

bool fitsCp1252(std::string_view text) {
  if (isAscii(text)) return true;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::uint32_t cp = nextCodePoint(text, i);
    // A malformed byte has no faithful form anywhere; it stays on the single-byte path as before.
    if (cp != kBadSequence && cp1252Byte(cp) < 0) return false;
  }
  return true;
}

std::string utf8ToUtf16le(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  auto unit = [&out](std::uint32_t u) {
    out.push_back(static_cast<char>(u & 0xFF));
    // Low byte first, as little-endian requires.
    out.push_back(static_cast<char>(u >> 8));
  };
  std::size_t i = 0;
  while (i < text.size()) {
    std::uint32_t cp = nextCodePoint(text, i);
    // Malformed sequences and surrogate code points become U+FFFD before encoding.
    if (cp == kBadSequence || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    // For example, U+1F600 minus 0x10000 is 0xF600. That gives the high unit 0xD800|0x3D = D83D
    // and the low unit 0xDC00|0x200 = DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      unit(0xD800 | (cp >> 10));
      unit(0xDC00 | (cp & 0x3FF));
    } else {
      unit(cp);
    }
  }
  return out;
}

std::string utf16leToUtf8(const unsigned char* bytes, std::size_t units) {
  std::string out;
  out.reserve(units * 2);
  for (std::size_t k = 0; k < units; ++k) {
    std::uint32_t u = bytes[2 * k] | (static_cast<std::uint32_t>(bytes[2 * k + 1]) << 8);
    // k + 1 < units keeps the read of the following unit inside the buffer.
    if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units) {
      const std::uint32_t lo = bytes[2 * k + 2] | (static_cast<std::uint32_t>(bytes[2 * k + 3]) << 8);
      if (lo >= 0xDC00 && lo <= 0xDFFF) {
        // This reverses the pairing above: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
        // U+1F600.
        appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
        ++k;
        continue;
      }
    }
    // A high surrogate whose next unit is not a low one also reaches here. That next unit is then
    // decoded on its own in the following pass.
    if (u >= 0xD800 && u <= 0xDFFF) u = 0xFFFD;  // a lone surrogate
    appendUtf8(out, u);
  }
  return out;
}

std::string textFileToUtf8(std::string_view bytes) {
  // Text after the mark is returned as is, without checking that it is well-formed UTF-8.
  if (bytes.starts_with(kUtf8ByteOrderMark)) return std::string(bytes.substr(kUtf8ByteOrderMark.size()));
  return cp1252ToUtf8(bytes);
}

}  // namespace zor
