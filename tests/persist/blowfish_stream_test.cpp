/*
 * Tests the stream that turns a plaintext stream into an enciphered image and back. An image is a
 * 12-byte header followed by one ciphertext byte per plaintext byte. Bytes 8 to 11 of the header
 * hold the plaintext length, low byte first. The helpers run SetKey, then EncipherFrom or
 * DecipherFrom, then Bytes, because the key must be set before either call. The cases cover
 * length, byte-level error spread, key handling, images read one after another from a single
 * source, and errors that must leave the target stream's earlier contents in place.
 */
#include "persist/blowfish_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zor {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Multiplying by the odd number 37 is one-to-one modulo 256, so any 256 consecutive bytes are all
// different; for example, i = 7 gives 270, which is stored as 14.
Bytes sampleText(std::size_t n) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 37 + 11);
  return b;
}

// Returns the whole image, header included, so callers index the ciphertext from byte 12.
Bytes encipher(const Bytes& plain, const std::string& key) {
  TMemoryStream source(plain);
  TBlowfishSubStream s;
  s.SetKey(key);
  s.EncipherFrom(source);
  return s.Bytes();
}

Bytes decipher(const Bytes& image, const std::string& key) {
  TMemoryStream source(image);
  TBlowfishSubStream s;
  s.SetKey(key);
  s.DecipherFrom(source);
  return s.Bytes();
}

// With no plaintext the image is only the header with a zero length, and deciphering it yields no
// bytes.
TEST(BlowfishSubStream, EmptySourceGivesTheBareHeader) {
  const Bytes header = {'A', 'C', 'T', 'I', 'V', 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(encipher({}, "key"), header);
  EXPECT_TRUE(decipher(header, "key").empty());
}

TEST(BlowfishSubStream, RoundTripKeepsLengthAndBytes) {
  // The lengths fall on both sides of eight so that partial blocks are covered; the image is
  // always exactly n + 12 bytes, so no padding is added.
  for (std::size_t n : {1u, 7u, 8u, 9u, 300u}) {
    const Bytes plain = sampleText(n);
    TMemoryStream source(plain);
    TBlowfishSubStream s;
    s.SetKey("Secret Key");
    s.EncipherFrom(source);
    // After enciphering, the stream stands just past the header, so it must be rewound before it
    // is read back.
    EXPECT_EQ(s.Position(), TBlowfishSubStream::kHeaderSize);
    ASSERT_EQ(s.Size(), static_cast<std::int64_t>(n) + 12) << n;
    // For n = 300 the length bytes are 44 (300 & 0xFF) and 1 (300 >> 8).
    EXPECT_EQ(s.GetByte(8), static_cast<std::uint8_t>(n & 0xFF));
    EXPECT_EQ(s.GetByte(9), static_cast<std::uint8_t>(n >> 8));
    EXPECT_NE(Bytes(s.Bytes().begin() + 12, s.Bytes().end()), plain) << n;

    s.SetPosition(0);
    TBlowfishSubStream back;
    back.SetKey("Secret Key");
    back.DecipherFrom(s);
    EXPECT_EQ(back.Bytes(), plain) << n;
    // The deciphered stream is left at position 0, while the source has been read up to the end of
    // the image and no further.
    EXPECT_EQ(back.Position(), 0);
    EXPECT_EQ(s.Remaining(), 0);
  }
}

TEST(BlowfishSubStream, FirstByteUsesTheEncipheredZeroVector) {
  // The all-zero key enciphers the zero block to 4EF997456198DD78 (published vector), so the
  // first ciphertext byte of CFB-8 from a zero vector is the plaintext byte XOR 0x4E.
  const std::string zeroKey(8, '\0');
  EXPECT_EQ(encipher({0x00, 0x41}, zeroKey)[12], 0x4E);
  EXPECT_EQ(encipher({0xFF}, zeroKey)[12], 0xFF ^ 0x4E);
}

// Flipping a ciphertext bit flips the same plaintext bit directly; the changed byte then sits in
// the eight-byte feedback register for the next eight bytes. With flipped = 10, bytes 11 to 18 are
// spoiled and byte 19 onward is right again.
TEST(BlowfishSubStream, FlippedCipherByteSpoilsThatByteAndTheNextEight) {
  const Bytes plain = sampleText(40);
  Bytes image = encipher(plain, "k");
  const std::size_t flipped = 10;
  image[12 + flipped] ^= 0x01;
  const Bytes got = decipher(image, "k");
  ASSERT_EQ(got.size(), plain.size());
  EXPECT_EQ(got[flipped], plain[flipped] ^ 0x01);
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const bool spoiled = i > flipped && i <= flipped + 8;
    if (spoiled) {
      EXPECT_NE(got[i], plain[i]) << i;
    } else if (i != flipped) {
      EXPECT_EQ(got[i], plain[i]) << i;
    }
  }
}

TEST(BlowfishSubStream, WrongKeyGivesOtherBytes) {
  const Bytes plain = sampleText(32);
  EXPECT_NE(decipher(encipher(plain, "right"), "wrong"), plain);
}

// SetKey keeps only the first 56 bytes, so the extra tail changes neither the ciphertext nor
// Key().
TEST(BlowfishSubStream, KeyIsCutTo56Bytes) {
  const std::string key56(56, 'k');
  const Bytes plain = sampleText(20);
  EXPECT_EQ(encipher(plain, key56 + "tail"), encipher(plain, key56));
  TBlowfishSubStream s;
  s.SetKey(key56 + "tail");
  EXPECT_EQ(s.Key(), key56);
}

// Each DecipherFrom consumes its header and exactly the declared number of bytes, so the second
// image starts where the first one ends.
TEST(BlowfishSubStream, BackToBackImagesAreReadInTurn) {
  TMemoryStream file;
  for (const char* text : {"first", "second"}) {
    TMemoryStream plain(Bytes(text, text + std::char_traits<char>::length(text)));
    TBlowfishSubStream s;
    s.SetKey("k");
    s.EncipherFrom(plain);
    file.WriteBuffer(s.Memory(), static_cast<std::size_t>(s.Size()));
  }
  file.SetPosition(0);
  for (const char* text : {"first", "second"}) {
    TBlowfishSubStream s;
    s.SetKey("k");
    s.DecipherFrom(file);
    EXPECT_EQ(std::string(s.Bytes().begin(), s.Bytes().end()), text);
  }
  EXPECT_EQ(file.Remaining(), 0);
}

TEST(BlowfishSubStream, BadInputFailsAndLeavesTheStreamAlone) {
  const Bytes good = encipher(sampleText(20), "k");
  // Writes n into header bytes 8 to 11, low byte first; read as a signed value, 0xFFFFFFFB becomes
  // -5.
  auto withLength = [&](std::uint32_t n) {
    Bytes b = good;
    for (int i = 0; i < 4; ++i) b[8 + i] = static_cast<std::uint8_t>(n >> (8 * i));
    return b;
  };
  struct Case { const char* name; Bytes image; std::string key; std::string message; };
  const Case cases[] = {
      {"wrong signature", [&] { Bytes b = good; b[0] = 'X'; return b; }(), "k",
       "Invalid Signature in Encryption Stream"},
      {"short header", Bytes(good.begin(), good.begin() + 5), "k",
       "Stream read error: enciphered stream header needs 12 bytes, 5 remain"},
      {"truncated body", Bytes(good.begin(), good.end() - 1), "k",
       "Stream read error: enciphered stream declares 20 bytes, 19 remain"},
      {"oversized length", withLength(0x7FFFFFFF), "k",
       "Stream read error: enciphered stream declares 2147483647 bytes, 20 remain"},
      {"negative length", withLength(0xFFFFFFFB), "k",
       "Enciphered stream: invalid plaintext length -5"},
      {"empty key", good, "", "Blowfish: Key must be between 1 and 56 bytes long"},
  };
  // Each stream first holds "old"; finding it unchanged after the throw shows that every check
  // runs before the target is overwritten.
  for (const Case& c : cases) {
    TMemoryStream source(c.image);
    TBlowfishSubStream s;
    s.WriteBuffer("old", 3);
    // SetKey is called outside the try, so an empty key is accepted here and rejected only when
    // DecipherFrom runs.
    s.SetKey(c.key);
    try {
      s.DecipherFrom(source);
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const EMoxException& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.name;
    }
    EXPECT_EQ(s.Bytes(), (Bytes{'o', 'l', 'd'})) << c.name;
  }
  // Enciphering without ever calling SetKey also throws.
  EXPECT_THROW(
      {
        TMemoryStream source(sampleText(4));
        TBlowfishSubStream s;
        s.EncipherFrom(source);
      },
      EMoxException);
}

// Twelve zero bytes pass the length checks but fail the signature check; the same error is caught
// as EMoxException in the cases above.
TEST(BlowfishSubStream, SignatureErrorIsAMoxException) {
  TMemoryStream source(Bytes(12, 0));
  TBlowfishSubStream s;
  s.SetKey("k");
  EXPECT_THROW(s.DecipherFrom(source), ESignatureErr);
}

// GetByte accepts only indexes from 0 to Size() - 1.
TEST(BlowfishSubStream, GetByteRejectsIndexOutsideTheData) {
  TBlowfishSubStream s;
  s.WriteBuffer("ab", 2);
  EXPECT_EQ(s.GetByte(1), 'b');
  EXPECT_THROW(s.GetByte(2), EStreamError);
  EXPECT_THROW(s.GetByte(-1), EStreamError);
}

}  // namespace
}  // namespace zor
