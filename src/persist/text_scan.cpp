#include "persist/text_scan.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

namespace zor {

namespace {

bool isDigit(char c) { return static_cast<unsigned>(c - '0') < 10; }

bool isHexDigit(char c) {
  return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

/// s without the characters at either end for which drop is true.
template <class Drop>
std::string_view trimmed(std::string_view s, Drop drop) {
  while (!s.empty() && drop(s.front())) s.remove_prefix(1);
  while (!s.empty() && drop(s.back())) s.remove_suffix(1);
  return s;
}

/// Takes one leading "+" or "-" off s; true for "-".
bool takeSign(std::string_view& s) {
  if (s.empty() || (s.front() != '+' && s.front() != '-')) return false;
  const bool negative = s.front() == '-';
  s.remove_prefix(1);
  return negative;
}

/// What may follow the sign besides a decimal number.
enum Forms : unsigned { kDecimalOnly = 0, kSpecialValues = 1, kHexadecimal = 2 };

/// The whole of s, which starts after any sign, as a number of the given forms; a sign inside s
/// is refused. from_chars does the work: it reads "." whatever the locale.
std::optional<double> unsignedNumber(std::string_view s, unsigned forms) {
  if (s.empty()) return std::nullopt;
  double v = 0;
  if (text_scan_detail::plainDecimal(s, v)) return v;
  const char* first = s.data();
  const char* const last = first + s.size();
  auto format = std::chars_format::general;
  if ((forms & kHexadecimal) && s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    if (!isHexDigit(s[2]) && s[2] != '.') return std::nullopt;
    first += 2;
    format = std::chars_format::hex;
  } else if (!isDigit(s[0]) && s[0] != '.') {
    // Letters start "inf" and "nan"; anything else (a second sign, a blank) is no number.
    const char c = static_cast<char>(s[0] | 0x20);
    if (!(forms & kSpecialValues) || (c != 'i' && c != 'n')) return std::nullopt;
  }
  const auto [ptr, ec] = std::from_chars(first, last, v, format);
  if (ec != std::errc() || ptr != last) return std::nullopt;
  return v;
}

std::optional<double> signedNumber(std::string_view s, unsigned forms) {
  const bool negative = takeSign(s);
  const auto v = unsignedNumber(s, forms);
  if (!v) return std::nullopt;
  return negative ? -*v : *v;
}

}  // namespace

// ---- lines and columns ---------------------------------------------------------------------------

void splitLines(std::string_view text, std::vector<std::string_view>& lines) {
  lines.clear();
  const std::size_t n = text.size();
  const char* data = text.data();
  // Next LF and next CR at or after the current position (n when there is none), each found
  // with memchr and searched again only once passed.
  const auto next = [&](char c, std::size_t from) {
    const void* p = from < n ? std::memchr(data + from, c, n - from) : nullptr;
    return p ? static_cast<std::size_t>(static_cast<const char*>(p) - data) : n;
  };
  std::size_t lf = next('\n', 0), cr = next('\r', 0), start = 0;
  while (start < n) {
    if (lf < start) lf = next('\n', start);
    if (cr < start) cr = next('\r', start);
    std::size_t i = std::min(lf, cr);
    lines.push_back(text.substr(start, i - start));
    if (i < n && data[i] == '\r' && i + 1 < n && data[i + 1] == '\n') ++i;
    start = i + 1;
  }
}

void splitColumns(std::string_view line, char delimiter, std::vector<std::string_view>& columns) {
  columns.clear();
  ColumnScanner scan(line, delimiter);
  std::string_view column;
  while (scan.next(column)) columns.push_back(column);
}

// ---- numbers -------------------------------------------------------------------------------------

std::optional<double> parseFloatText(std::string_view text) {
  return signedNumber(trimmed(text, isBlank), kDecimalOnly);
}

std::optional<std::int64_t> parseIntegerText(std::string_view text) {
  std::string_view s = text;
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  const bool negative = takeSign(s);
  int base = 10;
  if (!s.empty() && s.front() == '$') {
    base = 16;
    s.remove_prefix(1);
  } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty()) return std::nullopt;
  std::uint64_t mag = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), mag, base);
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (negative) {
    if (mag > kMax + 1) return std::nullopt;
    return mag == kMax + 1 ? std::numeric_limits<std::int64_t>::min()
                           : -static_cast<std::int64_t>(mag);
  }
  if (base == 16 && mag > kMax) return static_cast<std::int64_t>(mag);  // two's complement hex
  if (mag > kMax) return std::nullopt;
  return static_cast<std::int64_t>(mag);
}

std::optional<double> text_scan_detail::columnFloatInFull(std::string_view s) {
  return signedNumber(s, kSpecialValues);
}

std::optional<std::int64_t> parseColumnInteger(std::string_view column) {
  std::string_view s = column;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  const bool negative = takeSign(s);
  int base = 10;
  if (!s.empty() && s.front() == '$') {
    base = 16;
    s.remove_prefix(1);
  }
  // Read as a signed number, so a "-" after the sign or the "$" counts too, as it always has.
  std::int64_t v = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
  if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  if (negative) {
    if (v == std::numeric_limits<std::int64_t>::min()) return std::nullopt;  // no positive twin
    v = -v;
  }
  return v;
}

std::optional<double> parseCNumber(std::string_view text) {
  std::string_view s = text;
  while (!s.empty() && std::string_view(" \t\n\v\f\r").find(s.front()) != std::string_view::npos)
    s.remove_prefix(1);
  return signedNumber(s, kSpecialValues | kHexadecimal);
}

}  // namespace zor
