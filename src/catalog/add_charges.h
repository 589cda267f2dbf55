// Additional charges: a charge part added to a quote whenever its source part is quoted.
#pragma once

#include <string>

#include "persist/list_component.h"
#include "refdata/reference_list.h"

namespace zor {

class TLOMNodeData;

/// One charge: quoting SourcePart adds AddPart with its description and price.
class TAddCharges : public TMoxPersistent {
  ZOR_CLASS(TAddCharges)
  void Assign(const TPersistent& source) override;

  std::string SourcePart;
  std::string AddPart;
  std::string Description;
  double Price = 0;  // in the quote's currency
};

/// The charges table ("Add_Charges.dat").
class TAddChargesList : public TZorDataList {
  ZOR_CLASS(TAddChargesList)
  const ClassInfo* ItemClass() const override { return &TAddCharges::staticClassInfo(); }
  /// First charge whose SourcePart equals partNo case-insensitively, or -1.
  int IndexOfSourcePart(std::string_view partNo) const;
  TAddCharges* Item(int index) const { return ItemAs<TAddCharges>(index); }
};

/// The component that owns the charges table (AddChargesData1).
class TAddChargesData : public TMOXBaseListComponent {
  ZOR_CLASS(TAddChargesData)
  explicit TAddChargesData(TComponent* owner = nullptr);
  TAddChargesList& List() const { return static_cast<TAddChargesList&>(*GetList()); }
  TLOMNodeData* LOMNodeData() const { return FLOMNodeData; }
  void SetLOMNodeData(TLOMNodeData* v) { FLOMNodeData = v; }
  void Notification(TComponent* component, TOperation operation) override;

private:
  TLOMNodeData* FLOMNodeData = nullptr;
};

}  // namespace zor
