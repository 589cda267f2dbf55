// The enciphered stream: a 12-byte header ("ACTIV", 3 filler bytes, the plaintext length as a
// signed 32-bit little-endian number) followed by the data enciphered with Blowfish in 8-bit
// cipher feedback (CFB-8) from an all-zero initialisation vector.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "persist/stream.h"

namespace zor {

/// Raised when the data handed to DecipherFrom does not start with the "ACTIV" header.
/// Unlike a silent abort, callers see it, so a keyed load never passes for a successful one.
class ESignatureErr : public EMoxException {
public:
  ESignatureErr() : EMoxException("Invalid Signature in Encryption Stream") {}
};

/// A memory stream that holds either an enciphered image (after EncipherFrom: header and
/// ciphertext) or a plaintext (after DecipherFrom).
class TBlowfishSubStream : public TMemoryStream {
public:
  static constexpr std::int64_t kHeaderSize = 12;

  /// Keeps at most the first 56 bytes of key; the key schedule runs on each call below.
  void SetKey(std::string_view key);
  const std::string& Key() const { return FKey; }

  /// The byte at index of the stream's memory; fails outside 0..Size-1.
  virtual std::uint8_t GetByte(std::int64_t index) const;
  /// Replaces the content with the header and the ciphertext of the bytes from source's
  /// position to its end. Afterwards the position is 12.
  virtual void EncipherFrom(TStream& source);
  /// Reads a header and its ciphertext from source and replaces the content with the
  /// plaintext. Afterwards the position is 0 and source stands after the ciphertext.
  /// Nothing is changed when it fails (bad key, signature, length, or truncated data).
  virtual void DecipherFrom(TStream& source);

private:
  std::string FKey;
};

}  // namespace zor
