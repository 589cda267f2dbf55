/*
 * Checks the block cipher against fixed key, plaintext and ciphertext triples in both directions,
 * and checks that the constructor accepts keys of 1 to 56 bytes only. hexBytes and hexBlock turn
 * the hex strings of the table into keys and blocks.
 */
#include "persist/blowfish.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zor {
namespace {

// Reads two hex digits at a time; a final odd digit is dropped because the loop needs both
// characters.
std::vector<std::uint8_t> hexBytes(const std::string& hex) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<std::uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  return out;
}

TBlowfish::Block hexBlock(const std::string& hex) {
  const auto bytes = hexBytes(hex);
  // The block starts as zeros, so hex shorter than a block leaves its last bytes zero.
  TBlowfish::Block b{};
  std::copy(bytes.begin(), bytes.end(), b.begin());
  return b;
}

TEST(Blowfish, PublishedVectorsEncipherAndDecipher) {
  struct Vector { const char* key; const char* plain; const char* cipher; };
  const Vector vectors[] = {
      {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
      {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
      {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
      {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
      {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
      {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
  };
  for (const Vector& v : vectors) {
    // The key bytes go to the constructor, and the key schedule is built there, so one object
    // serves both directions.
    const TBlowfish bf(hexBytes(v.key));
    EXPECT_EQ(bf.EncryptBlock(hexBlock(v.plain)), hexBlock(v.cipher)) << v.key;
    EXPECT_EQ(bf.DecryptBlock(hexBlock(v.cipher)), hexBlock(v.plain)) << v.key;
  }
}

TEST(Blowfish, KeyLengthMustBeOneTo56Bytes) {
  struct Case { std::size_t length; bool valid; };
  // Both limits and the value just outside each one are tested: 0 and 57 are rejected, 1 and 56
  // are accepted.
  const Case cases[] = {{0, false}, {1, true}, {56, true}, {57, false}};
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> key(c.length, 0x5A);
    if (c.valid) {
      EXPECT_NO_THROW(TBlowfish{key}) << c.length;
    } else {
      try {
        TBlowfish bf{key};
        ADD_FAILURE() << "accepted a key of " << c.length << " bytes";
      } catch (const EMoxException& e) {
        EXPECT_STREQ(e.what(), "Blowfish: Key must be between 1 and 56 bytes long");
      }
    }
  }
}

}  // namespace
}  // namespace zor
