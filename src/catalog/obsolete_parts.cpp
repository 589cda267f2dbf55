/*
 * Registers an obsolete part's properties, gives the obsolete-part list a lookup by part number,
 * and sets up the component that owns that list: "Obsolete.dat" under the common files root, not
 * loaded automatically and not required.
 */
#include "catalog/obsolete_parts.h"

#include "catalog/prop_util.h"

namespace zor {

ZOR_DEFINE_CLASS(TObsoletePart, TBasePartEntry) {
  b.prop("PartNo", asDerived<TObsoletePart>(&TBasePartEntry::PartNo),
         asDerived<TObsoletePart>(&TBasePartEntry::SetPartNo));
  b.prop("Desc", asDerived<TObsoletePart>(&TBasePartEntry::Desc),
         asDerived<TObsoletePart>(&TBasePartEntry::SetDesc));
  // Written through SetPrice, so the stored price lands in the catalog's current currency.
  b.prop("Price", asDerived<TObsoletePart>(&TBasePartEntry::GetPrice),
         asDerived<TObsoletePart>(&TBasePartEntry::SetPrice))
      .stored(false);
}

ZOR_DEFINE_CLASS(TObsoletePartList, TMOXFileDataList) {}

// A plain scan in file order, so a part number listed twice finds its first entry; an empty list
// gives -1.
int TObsoletePartList::IndexOfPartNo(std::string_view partNo) const {
  for (int i = 0; i < Count(); ++i)
    if (sameText(Part(i)->GetPartNo(), partNo)) return i;
  return -1;
}

ZOR_DEFINE_CLASS(TObsoleteParts, TVelmarDataListComponent) {}

TObsoleteParts::TObsoleteParts(TComponent* owner)
    : TVelmarDataListComponent(owner, std::make_unique<TObsoletePartList>()) {
  FFileName = "Obsolete.dat";
  FDataPath = rpCommonFiles;
  FAutoLoad = false;
  FRequired = false;
}

}  // namespace zor
