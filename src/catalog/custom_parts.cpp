/*
 * Loads the custom part list through a scratch list, and sets up the component for
 * "bin\CustomParts.ini" as an optional file that is not loaded automatically.
 */
#include "catalog/custom_parts.h"

#include <memory>

namespace zor {

ZOR_DEFINE_CLASS(TCustomPartList, TLOMDataList) {}

void TCustomPartList::LoadFromDataFile(const std::string& fileName) {
  // Read into a scratch list first, so a read that throws leaves this list untouched.
  TCustomPartList read;
  read.LoadFromINIFile(fileName, "");
  Assign(read);
}

ZOR_DEFINE_CLASS(TCustomPartNumbers, TVelmarDataListComponent) {}

TCustomPartNumbers::TCustomPartNumbers(TComponent* owner)
    : TVelmarDataListComponent(owner, std::make_unique<TCustomPartList>()) {
  FFileName = "CustomParts.ini";
  FPath = "bin\\";
  FDataPath = rpDefaultPath;
  FAutoLoad = false;
  FRequired = false;
}

}  // namespace zor
