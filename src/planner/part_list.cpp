/*
 * Implements the standard-option part, whose part number is either linked to a catalog entry or
 * held as bare text until it is relinked. SetPartNumber unlinks the part and Link relinks it.
 * PublishedPartNumber lets an unlinked part still be saved with the number text it was read with.
 */
#include "planner/part_list.h"

namespace zor {

ZOR_DEFINE_CLASS(TPart, TMoxPersistent) {
  b.prop("PartNumber", &TPart::PublishedPartNumber, &TPart::SetPartNumber);
  b.prop("Group", &TPart::Group, &TPart::SetGroup);
  b.prop("OptionAdd", &TPart::OptionAdd, &TPart::SetOptionAdd).dflt(oaAddAsOption);
}

ZOR_DEFINE_CLASS(TPartList, TMoxPersistList) {}

TPart::TPart(const TLOMEntry* entry, std::string partNumber, std::string group)
    : FPartNumber(std::move(partNumber)), FEntry(entry), FGroup(std::move(group)) {}

std::string TPart::GetPartNumber() const {
  if (!FEntry) throw EMoxException("TPart.GetPartNumber");
  return FPartNumber;
}

std::string TPart::PublishedPartNumber() const {
  // Example: a part read back with text "X" and not relinked has a null entry, so it publishes
  // "X". An unlinked part with empty text falls through to GetPartNumber and throws.
  if (!FEntry && !FPartNumber.empty()) return FPartNumber;
  return GetPartNumber();
}

void TPart::SetPartNumber(const std::string& value) {
  FPartNumber = value;
  FEntry = nullptr;
}

void TPart::Link(const TLOMEntry* entry, const std::string& partNumber) {
  FEntry = entry;
  FPartNumber = partNumber;
}

void TPart::Assign(const TPersistent& source) {
  // Other sources go to the inherited Assign. From a TPart, the entry pointer is shared and not
  // copied, so both parts stay linked to the same catalog entry.
  if (!source.Is<TPart>()) return TMoxPersistent::Assign(source);
  const auto& s = static_cast<const TPart&>(source);
  FPartNumber = s.FPartNumber;
  FEntry = s.FEntry;
  FGroup = s.FGroup;
  FOptionAdd = s.FOptionAdd;
}

}  // namespace zor
