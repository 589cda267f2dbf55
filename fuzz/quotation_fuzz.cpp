// libFuzzer harness for quotation files (.vqf): the signature and the stored quote list.
#include "fuzz_support.h"
#include "quote/quote_list.h"

ZOR_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zor::TMemoryStream in = zor::fuzz::stream(data, size);
  zor::TLOMQuoteList quote;
  try {
    quote.LoadFromStream(in, {});
  } catch (const zor::EMoxException&) {
  }
  return 0;
}
