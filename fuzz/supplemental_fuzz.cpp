// libFuzzer harness for the supplemental discount files: the first byte picks the text form
// (sup_N.dat) or the enciphered form (sup_N.sds); the rest is the file.
#include <span>

#include "catalog/supplemental_discounts.h"
#include "fuzz_support.h"

ZOR_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  zor::TSupplementalDiscounts sup;
  try {
    sup.LoadFromBytes(std::span(data + 1, size - 1), data[0] % 2 ? zor::dftBinary : zor::dftText);
  } catch (const zor::EMoxException&) {
  }
  return 0;
}
