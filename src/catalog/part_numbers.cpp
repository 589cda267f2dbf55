/*
 * Looks up part numbers in the catalog for the part-number edit control and sizes its drop-down
 * list. Both text functions run the optional filter on their own copy of the number before the
 * case-insensitive catalog lookup, so a miss in PartItemText returns the filtered text.
 */
#include "catalog/part_numbers.h"

#include "catalog/lom_node_data.h"

namespace zor {

namespace {
const TLOMEntry* findPart(const TLOMNodeData& catalog, std::string& partNumber,
                          const TFilterPartEvent& filter) {
  if (filter) filter(partNumber);
  const int i = catalog.IndexOfPartNo(partNumber);
  return i < 0 ? nullptr : catalog.PartList().Entry(i);
}
}  // namespace

std::string PartDescription(const TLOMNodeData* catalog, std::string partNumber,
                            const TFilterPartEvent& filter, const std::string& errorMessage) {
  if (!catalog) return {};
  const TLOMEntry* entry = findPart(*catalog, partNumber, filter);
  return entry ? std::string(entry->Desc()) : errorMessage;
}

std::string PartItemText(const TLOMNodeData* catalog, std::string item,
                         const TFilterPartEvent& filter) {
  if (!catalog) return {};
  const TLOMEntry* entry = findPart(*catalog, item, filter);
  return entry ? std::string(entry->Desc()) : item;
}

int PartDropHeight(int itemCount, int itemHeight, int top, int screenHeight) {
  if (itemHeight <= 0) return 2;  // a list without visible rows is only its frame
  int k = 1;
  while (top + (k + 1) * itemHeight < screenHeight) ++k;
  // With top 100, itemHeight 20 and screenHeight 200, k stops at 4 (100 + 5 * 20 is not below
  // 200): 3 items give 3 rows, 62 pixels; 10 items give 4 rows, 82.
  const int rows = (itemCount < k && itemCount <= 4) ? itemCount : k;
  return rows * itemHeight + 2;
}

}  // namespace zor
