/*
 * Implements the reference-data basics: the first-character test that decides which table lines
 * hold data, part-number storage that reports changes, and the reflection entries and Assign
 * overrides that copy each class's own fields after or instead of the base copy.
 */
#include "refdata/reference_list.h"

#include "persist/app_dir.h"
#include "refdata/data_roots.h"

namespace zor {

bool isZorDataLine(std::string_view line) {
  if (line.empty()) return false;
  // Only the first character is tested, so a line indented with a tab still counts as data.
  switch (line.front()) {
    case ' ':
    case '#':
    case ';':
    case '[':
    case '^':
    case '`':
    case '{':
    case '~':
      return false;
    default:
      return true;
  }
}

ZOR_DEFINE_CLASS(TVelmarPart, TMoxPersistent) {}

void TVelmarPart::SetPartNo(const std::string& value) {
  // Skipping an equal value keeps Changed from firing when nothing changed.
  if (value == FPartNo) return;
  FPartNo = value;
  Changed();
}

void TVelmarPart::Assign(const TPersistent& source) {
  if (const auto* src = dynamic_cast<const TVelmarPart*>(&source))
    SetPartNo(src->FPartNo);
  else
    TMoxPersistent::Assign(source);
}

ZOR_DEFINE_CLASS(TZorDataList, TMOXFileDataList) {}
ZOR_DEFINE_CLASS(TVelmarPartList, TZorDataList) {}

ZOR_DEFINE_CLASS(TVelmarDataListComponent, TMOXBaseListComponent) {
  b.prop("DataPath", &TVelmarDataListComponent::FDataPath).dflt(rpDefaultPath);
}

std::string TVelmarDataListComponent::GetPath() const {
  // At design time the raw Path is returned; outside it, a root other than rpDefaultPath replaces
  // Path entirely.
  if (Designing()) return FPath;
  if (FDataPath == rpDefaultPath) return applicationPath(FPath);
  return DataRoot(FDataPath);
}

void TVelmarDataListComponent::Assign(const TPersistent& source) {
  TMOXBaseListComponent::Assign(source);
  if (const auto* src = dynamic_cast<const TVelmarDataListComponent*>(&source))
    FDataPath = src->FDataPath;
}

ZOR_DEFINE_CLASS(TPersistStrings, TStringList) {
  b.prop("Path", &TPersistStrings::FPath);
  b.prop("FileName", &TPersistStrings::FFileName, &tiFileName());
}

void TPersistStrings::Assign(const TPersistent& source) {
  TStringList::Assign(source);
  if (const auto* src = dynamic_cast<const TPersistStrings*>(&source)) {
    FPath = src->FPath;
    FFileName = src->FFileName;
  }
}

}  // namespace zor
