// libFuzzer harness for enciphered streams: the header, length and ciphertext of any bytes,
// deciphered with the supplemental-discount key, must give a plaintext or a clear error.
#include "catalog/supplemental_discounts.h"
#include "fuzz_support.h"
#include "persist/blowfish_stream.h"

ZOR_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zor::TMemoryStream in = zor::fuzz::stream(data, size);
  zor::TBlowfishSubStream cipher;
  cipher.SetKey(zor::kSupplementalDiscountKey);
  try {
    cipher.DecipherFrom(in);
  } catch (const zor::EMoxException&) {
  }
  return 0;
}
