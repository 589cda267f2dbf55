// libFuzzer harness for the price schedule file: schedule names and rows, linked to a small
// catalog and every schedule applied to it.
#include "catalog/discount_schedule.h"
#include "catalog/lom_tree.h"
#include "fuzz_support.h"

ZOR_FUZZ_INIT

namespace {

// Two parts the sample schedule names, so rows link and prices are read.
constexpr std::string_view kCatalog =
    "PartNo|Desc|Discount|USPrice\r\n"
    "Part Number|Description|Discount|US List\r\n"
    "[Antennas]\r\n"
    "ZA12-KU|Antenna|0.1|3500\r\n"
    "ZA12-KA|Antenna|0|3400\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zor::TDiscountSchedule schedule;
  try {
    schedule.LoadText(zor::fuzz::text(data, size));
  } catch (const zor::EMoxException&) {
    return 0;
  }
  zor::TLOMNoLoadContainer catalog;
  catalog.LoadCatalogText(kCatalog, "M_lom.dat");
  schedule.LinkEntries(catalog.PartList());
  for (int i = 0; i < schedule.ScheduleNames().Count(); ++i)
    schedule.ApplySchedule(schedule.ScheduleNames().Strings(i));
  return 0;
}
