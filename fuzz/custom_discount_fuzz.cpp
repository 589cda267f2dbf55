// libFuzzer harness for custom discount files (.tvd): the signature, the discount's own
// properties and its part and node items.
#include "catalog/custom_discounts.h"
#include "fuzz_support.h"

ZOR_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zor::TMemoryStream in = zor::fuzz::stream(data, size);
  zor::TCustomDiscount discount;
  try {
    discount.LoadFromStream(in, {});
  } catch (const zor::EMoxException&) {
  }
  return 0;
}
