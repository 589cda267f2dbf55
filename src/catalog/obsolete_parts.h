// Obsolete parts: the description and last price of parts that are no longer in the catalog,
// read from "Obsolete.dat" under the common data root, so that a discontinued part can still be
// shown with what it cost.
#pragma once

#include <string_view>

#include "catalog/lom_entry.h"
#include "persist/field_list.h"
#include "refdata/reference_list.h"

namespace zor {

/// A part that has left the catalog, with its description and stored price.
class TObsoletePart : public TBasePartEntry {
  ZOR_CLASS(TObsoletePart)
};

/// The obsolete-part table: one TObsoletePart per data line, in file order.
class TObsoletePartList : public TMOXFileDataList {
  ZOR_CLASS(TObsoletePartList)
  TObsoletePartList() : TMOXFileDataList(true) {}
  const ClassInfo* ItemClass() const override { return &TObsoletePart::staticClassInfo(); }
  TObsoletePart* Part(int index) const { return ItemAs<TObsoletePart>(index); }
  /// First part (file order) whose part number equals partNo case-insensitively, or -1.
  int IndexOfPartNo(std::string_view partNo) const;
};

/// The component that owns the obsolete-part table ("Obsolete.dat", common data root).
class TObsoleteParts : public TVelmarDataListComponent {
  ZOR_CLASS(TObsoleteParts)
  explicit TObsoleteParts(TComponent* owner = nullptr);
  TObsoletePartList& List() const { return static_cast<TObsoletePartList&>(*GetList()); }
};

}  // namespace zor
