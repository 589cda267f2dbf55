// The Blowfish block cipher: 64-bit blocks, 16 rounds, keys of 1 to 56 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "persist/reflection.h"

namespace zor {

/// Raised for a key that is empty or longer than 56 bytes.
class EBlowfishKeyError : public EMoxException {
public:
  EBlowfishKeyError() : EMoxException("Blowfish: Key must be between 1 and 56 bytes long") {}
};

/// Blowfish with the standard key schedule. A block is two 32-bit halves; the byte form reads
/// and writes each half most significant byte first.
class TBlowfish {
public:
  static constexpr std::size_t kMaxKeyBytes = 56;
  using Block = std::array<std::uint8_t, 8>;

  /// Runs the key schedule; fails with EBlowfishKeyError for 0 or more than 56 bytes.
  explicit TBlowfish(std::span<const std::uint8_t> key);

  void EncryptBlock(std::uint32_t& left, std::uint32_t& right) const;
  void DecryptBlock(std::uint32_t& left, std::uint32_t& right) const;
  Block EncryptBlock(const Block& block) const;
  Block DecryptBlock(const Block& block) const;

private:
  std::uint32_t F(std::uint32_t x) const {
    return ((FS[0][x >> 24] + FS[1][(x >> 16) & 0xFF]) ^ FS[2][(x >> 8) & 0xFF]) + FS[3][x & 0xFF];
  }

  std::array<std::uint32_t, 18> FP;
  std::array<std::array<std::uint32_t, 256>, 4> FS;
};

}  // namespace zor
