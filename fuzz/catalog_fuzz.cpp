// libFuzzer harness for the catalog file reader (M_lom.dat): field header, captions, group and
// part lines. Damaged lines go to the load-error callback; nothing may crash or hang.
#include "catalog/lom_tree.h"
#include "fuzz_support.h"

ZOR_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zor::TLOMNoLoadContainer catalog;
  catalog.OnLoadError = [](const std::string&) {};
  try {
    catalog.LoadCatalogText(zor::fuzz::text(data, size), "M_lom.dat");
  } catch (const zor::EBasePlimException&) {
    // An empty catalog is refused with the catalog's own error; nothing else may escape.
  }
  return 0;
}
