// libFuzzer harness for planner files (.zpf): the signature and the controller's component
// record, then the work done after a planner is read.
#include "fuzz_support.h"
#include "planner/planner_controller.h"

ZOR_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zor::TMemoryStream in = zor::fuzz::stream(data, size);
  zor::TZorPlannerController2 planner(nullptr);
  try {
    planner.LoadFromMemoryStream(in);
  } catch (const zor::EMoxException&) {
  }
  return 0;
}
