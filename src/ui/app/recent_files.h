// The recent-files list of the File menu: the last planner and quotation files opened or saved,
// newest first, kept in the settings file between runs.
#pragma once

#include <string>
#include <vector>

namespace zor {

class TCustomIniFile;

/// The last files opened or saved, newest first, at most Capacity, no name twice.
class TRecentFiles {
public:
  static constexpr int Capacity = 8;
  /// Section of the settings file that holds the list as File1=..File8=.
  static constexpr const char* Section = "Software\\Velmar\\Zor Planner\\Recent Files";

  const std::vector<std::string>& Files() const { return FFiles; }
  /// Puts fileName first (moving it up when listed already; the oldest falls off).
  void Add(const std::string& fileName);
  /// Drops fileName; false when it was not listed.
  bool Remove(const std::string& fileName);
  void Clear() { FFiles.clear(); }

  /// Reads File1..File8; blank and repeated names are skipped.
  void Load(const TCustomIniFile& ini);
  /// Replaces the list's own keys in its section with the list (the caller writes the file).
  void Save(TCustomIniFile& ini) const;

private:
  std::vector<std::string> FFiles;
};

}  // namespace zor
