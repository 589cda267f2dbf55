/*
 * Wraps the rest of a source stream into an enciphered image (a 12-byte header followed by
 * Blowfish CFB-8 ciphertext) and unwraps such an image back into plaintext, in both cases inside
 * this memory stream. EncipherFrom builds the header and ciphertext in a scratch vector.
 * DecipherFrom checks the header's size, signature and declared length before reading the data,
 * then deciphers it in a scratch vector. Each call builds a fresh cipher from FKey, so SetKey must
 * come first. The stream's own content is cleared and rewritten only after reading, checking and
 * ciphering are done.
 */
#include "persist/blowfish_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

#include "persist/blowfish.h"

namespace zor {

namespace {

// Compared against the first five header bytes. Bytes 5..7 are zero when enciphering and are not
// checked when deciphering.
constexpr char kSignature[5] = {'A', 'C', 'T', 'I', 'V'};

TBlowfish makeCipher(const std::string& key) {
  // The key's chars are reinterpreted as unsigned bytes. SetKey has already cut the key to
  // kMaxKeyBytes.
  return TBlowfish(std::span(reinterpret_cast<const std::uint8_t*>(key.data()), key.size()));
}

/// CFB-8 from a zero vector: each byte is XORed with the first byte of the enciphered feedback
/// register, and the ciphertext byte is shifted into the register. Both directions use the
/// block cipher's enciphering direction.
void runCfb8(const TBlowfish& cipher, std::uint8_t* data, std::size_t n, bool decipher) {
  // The register starts as zero bytes. This is the initialisation vector that both directions must
  // share.
  TBlowfish::Block reg{};
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t in = data[i];
    // Only the first byte of the enciphered register is used as the keystream byte, so there is
    // one block encipherment per data byte.
    const std::uint8_t out = static_cast<std::uint8_t>(in ^ cipher.EncryptBlock(reg)[0]);
    data[i] = out;
    std::memmove(reg.data(), reg.data() + 1, reg.size() - 1);
    // The register shifts left one byte and takes in the ciphertext byte. That is the output when
    // enciphering and the input when deciphering, which keeps both sides' registers identical.
    reg.back() = decipher ? in : out;
  }
}

}  // namespace

void TBlowfishSubStream::SetKey(std::string_view key) {
  // substr clamps to the key's own size, so a shorter key is kept whole and an empty key stays
  // empty.
  FKey = std::string(key.substr(0, TBlowfish::kMaxKeyBytes));
}

std::uint8_t TBlowfishSubStream::GetByte(std::int64_t index) const {
  // For example, with Size 10 the valid indices are 0..9, and the message reads "outside 0..9".
  if (index < 0 || index >= Size())
    throw EStreamError("Enciphered stream: byte index " + std::to_string(index) +
                       " is outside 0.." + std::to_string(Size() - 1));
  return Memory()[index];
}

void TBlowfishSubStream::EncipherFrom(TStream& source) {
  // The header stores a signed 32-bit length, and DecipherFrom rejects negative lengths, so
  // anything over the int32 maximum is refused here.
  const std::int64_t n = source.Remaining();
  if (n < 0 || n > std::numeric_limits<std::int32_t>::max())
    throw EStreamError("Enciphered stream: " + std::to_string(n) +
                       " bytes are more than its header can record");
  const TBlowfish cipher = makeCipher(FKey);

  // The vector is zero-filled, so the filler bytes 5..7 of the header are zero.
  std::vector<std::uint8_t> image(static_cast<std::size_t>(kHeaderSize + n), 0);
  source.ReadBuffer(image.data() + kHeaderSize, static_cast<std::size_t>(n));
  std::memcpy(image.data(), kSignature, sizeof kSignature);
  const auto len = static_cast<std::uint32_t>(n);
  // The length is written little-endian into bytes 8..11. For example, n = 300 (0x12C) gives 2C 01
  // 00 00.
  for (int i = 0; i < 4; ++i) image[8 + i] = static_cast<std::uint8_t>(len >> (8 * i));
  // Only the data after the header is ciphered; the header stays readable.
  runCfb8(cipher, image.data() + kHeaderSize, static_cast<std::size_t>(n), false);

  Clear();
  WriteBuffer(image.data(), image.size());
  // Leaves the position just past the header, at the first ciphertext byte.
  SetPosition(kHeaderSize);
}

void TBlowfishSubStream::DecipherFrom(TStream& source) {
  const TBlowfish cipher = makeCipher(FKey);
  std::uint8_t header[kHeaderSize];
  const std::int64_t avail = source.Remaining();
  // Checked before reading so that a short source gives a message with counts. A negative
  // Remaining is shown as 0.
  if (avail < kHeaderSize)
    throw EStreamError("Stream read error: enciphered stream header needs " +
                       std::to_string(kHeaderSize) + " bytes, " +
                       std::to_string(std::max<std::int64_t>(avail, 0)) + " remain");
  source.ReadBuffer(header, sizeof header);
  if (std::memcmp(header, kSignature, sizeof kSignature) != 0) throw ESignatureErr();

  std::uint32_t raw = 0;
  for (int i = 0; i < 4; ++i) raw |= std::uint32_t{header[8 + i]} << (8 * i);
  // A raw value with the top bit set becomes negative and is rejected, which matches the int32
  // limit used when enciphering.
  const auto n = static_cast<std::int32_t>(raw);
  if (n < 0)
    throw EStreamError("Enciphered stream: invalid plaintext length " + std::to_string(n));
  // The declared length is checked against the bytes that remain before allocating. Any bytes
  // after the n ciphertext bytes stay unread in source.
  if (n > source.Remaining())
    throw EStreamError("Stream read error: enciphered stream declares " + std::to_string(n) +
                       " bytes, " + std::to_string(source.Remaining()) + " remain");

  std::vector<std::uint8_t> plain(static_cast<std::size_t>(n));
  source.ReadBuffer(plain.data(), plain.size());
  runCfb8(cipher, plain.data(), plain.size(), true);

  Clear();
  WriteBuffer(plain.data(), plain.size());
  // Position 0, so the caller reads the plaintext from its start.
  SetPosition(0);
}

}  // namespace zor
