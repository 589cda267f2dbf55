#include "ui/app/recent_files.h"

#include <algorithm>

#include "persist/ini_file.h"

namespace zor {

namespace {

std::string key(int i) { return "File" + std::to_string(i + 1); }

}  // namespace

void TRecentFiles::Add(const std::string& fileName) {
  if (fileName.empty()) return;
  Remove(fileName);
  FFiles.insert(FFiles.begin(), fileName);
  if (FFiles.size() > static_cast<std::size_t>(Capacity)) FFiles.resize(Capacity);
}

bool TRecentFiles::Remove(const std::string& fileName) {
  // File names compare exactly: two names differing in case are two files here.
  const auto it = std::find(FFiles.begin(), FFiles.end(), fileName);
  if (it == FFiles.end()) return false;
  FFiles.erase(it);
  return true;
}

void TRecentFiles::Load(const TCustomIniFile& ini) {
  FFiles.clear();
  for (int i = 0; i < Capacity; ++i) {
    const std::string name = ini.ReadString(Section, key(i), "");
    if (name.find_first_not_of(" \t") == std::string::npos) continue;
    if (std::find(FFiles.begin(), FFiles.end(), name) == FFiles.end()) FFiles.push_back(name);
  }
}

void TRecentFiles::Save(TCustomIniFile& ini) const {
  // Only the list's own keys are replaced: comments and blank lines a user put in the section
  // stay, and the section keeps its place in the file.
  TStringList names;
  ini.ReadSection(Section, names);
  for (int n = 0; n < names.Count(); ++n)
    for (int i = 0; i < Capacity; ++i)
      if (sameText(names.Strings(n), key(i))) ini.DeleteKey(Section, names.Strings(n));
  for (std::size_t i = 0; i < FFiles.size(); ++i)
    ini.WriteString(Section, key(static_cast<int>(i)), FFiles[i]);
}

}  // namespace zor
