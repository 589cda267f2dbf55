// The user's own part numbers: catalog entries kept in an INI file in the program's "bin" folder.
#pragma once

#include <string>

#include "catalog/lom_tree.h"
#include "refdata/reference_list.h"

namespace zor {

/// A list of custom catalog entries, read from a sectioned INI file.
class TCustomPartList : public TLOMDataList {
  ZOR_CLASS(TCustomPartList)
  TCustomPartList() : TLOMDataList(true) {}
  /// Reads the entries from the INI file fileName (no section prefix); a file that cannot be
  /// read leaves the list as it was.
  void LoadFromDataFile(const std::string& fileName) override;
};

/// The component that loads the custom part list ("bin\CustomParts.ini" under the program folder).
class TCustomPartNumbers : public TVelmarDataListComponent {
  ZOR_CLASS(TCustomPartNumbers)
  explicit TCustomPartNumbers(TComponent* owner = nullptr);
  TCustomPartList& Parts() const { return static_cast<TCustomPartList&>(*GetList()); }
};

}  // namespace zor
