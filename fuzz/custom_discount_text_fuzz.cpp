// libFuzzer harness for the hand-written text form of a custom discount, and the way back: text
// that reads must write a text that reads to the same discount.
#include <cstdlib>

#include "catalog/custom_discount_text.h"
#include "fuzz_support.h"

ZOR_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zor::TCustomDiscount discount;
  try {
    zor::CustomDiscountFromText(zor::fuzz::text(data, size), "fuzz.txt", discount);
  } catch (const zor::EMoxException&) {
    return 0;
  }
  const std::string once = zor::CustomDiscountToText(discount);
  zor::TCustomDiscount again;
  zor::CustomDiscountFromText(once, "again.txt", again);  // must not throw
  if (zor::CustomDiscountToText(again) != once) std::abort();
  return 0;
}
