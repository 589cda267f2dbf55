// libFuzzer harness for the spec-master family files: the first byte picks the family (and so
// the record class the header binds to); the rest is the file.
#include "catalog/spec_masters.h"
#include "fuzz_support.h"

ZOR_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto& families = zor::SpecmasterTypes();
  zor::TBaseSpecMasterList list;
  list.FamilyName = families[data[0] % families.size()].Name;
  try {
    list.LoadFamilyText(zor::fuzz::text(data + 1, size - 1), "family.dat");
    list.MakeScratch();
  } catch (const zor::EMoxException&) {
  } catch (const zor::EBasePlimException&) {
    // Both families of load errors are expected; anything else escapes and fails the run.
  }
  return 0;
}
