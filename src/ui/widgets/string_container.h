// A sorted list of names without duplicates.
#pragma once

#include <string>
#include <vector>

namespace zor {

/// A list of names, sorted and without duplicates unless Sorted is turned off (then it keeps
/// the order of adding, still without duplicates).
class TStringContainer {
public:
  const std::vector<std::string>& Strings() const { return FStrings; }
  /// Copies the given names (sorted, duplicates dropped when Sorted).
  void SetStrings(const std::vector<std::string>& names);
  /// Adds a name; one already present is not added again. Returns its index.
  int Add(const std::string& name);
  int IndexOf(const std::string& name) const;
  bool Sorted() const { return FSorted; }
  /// Turning sorting on sorts the names.
  void SetSorted(bool sorted);

private:
  std::vector<std::string> FStrings;
  bool FSorted = true;
};

}  // namespace zor
