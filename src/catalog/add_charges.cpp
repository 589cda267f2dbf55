/*
 * Defines the additional-charges record with its four persisted properties. It also defines the
 * list of such records, which has a case-insensitive lookup by source part. The component that
 * owns that list also holds a node-data link, which it clears when that node data is removed.
 */
#include "catalog/add_charges.h"

#include "catalog/lom_node_data.h"

namespace zor {

ZOR_DEFINE_CLASS(TAddCharges, TMoxPersistent) {
  b.prop("SourcePart", &TAddCharges::SourcePart);
  b.prop("AddPart", &TAddCharges::AddPart);
  b.prop("Description", &TAddCharges::Description);
  b.prop("Price", &TAddCharges::Price);
}

void TAddCharges::Assign(const TPersistent& source) {
  // A source of another class is passed to the base class's Assign; otherwise all four fields are
  // copied.
  if (!source.Is<TAddCharges>()) return TMoxPersistent::Assign(source);
  const auto& s = static_cast<const TAddCharges&>(source);
  SourcePart = s.SourcePart;
  AddPart = s.AddPart;
  Description = s.Description;
  Price = s.Price;
}

ZOR_DEFINE_CLASS(TAddChargesList, TZorDataList) {}

// A linear scan where the first match wins when source parts repeat. Returns -1 for no match or an
// empty list.
int TAddChargesList::IndexOfSourcePart(std::string_view partNo) const {
  for (int i = 0; i < Count(); ++i)
    if (sameText(Item(i)->SourcePart, partNo)) return i;
  return -1;
}

ZOR_DEFINE_CLASS(TAddChargesData, TMOXBaseListComponent) {}

TAddChargesData::TAddChargesData(TComponent* owner)
    : TMOXBaseListComponent(owner, std::make_unique<TAddChargesList>()) {}

void TAddChargesData::Notification(TComponent* component, TOperation operation) {
  TMOXBaseListComponent::Notification(component, operation);
  // Clears the link on removal so that LOMNodeData() does not return a pointer to a removed
  // component.
  if (operation == TOperation::opRemove && component == FLOMNodeData) FLOMNodeData = nullptr;
}

}  // namespace zor
