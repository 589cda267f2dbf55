/*
 * Implements the Blowfish cipher: the constructor runs the key schedule over the initial P-array
 * and S-boxes, and the block methods run 16 Feistel rounds on two 32-bit halves. The byte forms
 * load each half most significant byte first, call the word forms and store the result the same
 * way.
 */
#include "persist/blowfish.h"

#include <utility>

#include "persist/blowfish_tables.h"

namespace zor {

namespace {

std::uint32_t loadBig(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

void storeBig(std::uint32_t v, std::uint8_t* p) {
  p[0] = static_cast<std::uint8_t>(v >> 24);
  p[1] = static_cast<std::uint8_t>(v >> 16);
  p[2] = static_cast<std::uint8_t>(v >> 8);
  p[3] = static_cast<std::uint8_t>(v);
}

}  // namespace

TBlowfish::TBlowfish(std::span<const std::uint8_t> key)
    : FP(blowfish_tables::kInitP), FS(blowfish_tables::kInitS) {
  if (key.empty() || key.size() > kMaxKeyBytes) throw EBlowfishKeyError();

  // The key bytes, taken cyclically, are XORed into the P-array.
  std::size_t k = 0;
  // Each of the 18 P entries takes the next four key bytes, wrapping around; e.g. a 3-byte key abc
  // gives the words abca, bcab, cabc and so on.
  for (auto& p : FP) {
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i) {
      word = (word << 8) | key[k];
      k = (k + 1) % key.size();
    }
    p ^= word;
  }

  // The zero block, enciphered again and again, replaces the P-array and then the S-boxes.
  std::uint32_t l = 0;
  std::uint32_t r = 0;
  for (std::size_t i = 0; i < FP.size(); i += 2) {
    EncryptBlock(l, r);
    FP[i] = l;
    FP[i + 1] = r;
  }
  for (auto& box : FS) {
    for (std::size_t i = 0; i < box.size(); i += 2) {
      EncryptBlock(l, r);
      box[i] = l;
      box[i + 1] = r;
    }
  }
}

void TBlowfish::EncryptBlock(std::uint32_t& left, std::uint32_t& right) const {
  std::uint32_t l = left;
  std::uint32_t r = right;
  for (std::size_t i = 0; i < 16; ++i) {
    l ^= FP[i];
    r ^= F(l);
    std::swap(l, r);
  }
  // Undoes the last round's swap before the final two P entries are mixed in.
  std::swap(l, r);
  r ^= FP[16];
  l ^= FP[17];
  left = l;
  right = r;
}

void TBlowfish::DecryptBlock(std::uint32_t& left, std::uint32_t& right) const {
  std::uint32_t l = left;
  std::uint32_t r = right;
  // Decryption runs the same rounds with P in reverse order, 17 down to 2, then 1 and 0.
  for (std::size_t i = 17; i > 1; --i) {
    l ^= FP[i];
    r ^= F(l);
    std::swap(l, r);
  }
  std::swap(l, r);
  r ^= FP[1];
  l ^= FP[0];
  left = l;
  right = r;
}

TBlowfish::Block TBlowfish::EncryptBlock(const Block& block) const {
  std::uint32_t l = loadBig(block.data());
  std::uint32_t r = loadBig(block.data() + 4);
  EncryptBlock(l, r);
  Block out{};
  storeBig(l, out.data());
  storeBig(r, out.data() + 4);
  return out;
}

TBlowfish::Block TBlowfish::DecryptBlock(const Block& block) const {
  std::uint32_t l = loadBig(block.data());
  std::uint32_t r = loadBig(block.data() + 4);
  DecryptBlock(l, r);
  Block out{};
  storeBig(l, out.data());
  storeBig(r, out.data() + 4);
  return out;
}

}  // namespace zor
