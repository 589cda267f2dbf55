/*
 * TStringContainer keeps a vector of names in which sameText finds no duplicates. Add returns the
 * index of an existing name instead of inserting it again. In sorted mode it inserts at the place
 * compareText gives, so the vector stays ordered.
 */
#include "ui/widgets/string_container.h"

#include <algorithm>

#include "persist/reflection.h"

namespace zor {

namespace {
bool lessText(const std::string& a, const std::string& b) { return compareText(a, b) < 0; }
}  // namespace

void TStringContainer::SetStrings(const std::vector<std::string>& names) {
  FStrings.clear();
  for (const std::string& n : names) Add(n);
}

int TStringContainer::IndexOf(const std::string& name) const {
  for (std::size_t i = 0; i < FStrings.size(); ++i)
    if (sameText(FStrings[i], name)) return static_cast<int>(i);
  return -1;
}

int TStringContainer::Add(const std::string& name) {
  // The duplicate check is a linear scan, even in sorted mode.
  if (const int at = IndexOf(name); at >= 0) return at;
  if (!FSorted) {
    FStrings.push_back(name);
    return static_cast<int>(FStrings.size()) - 1;
  }
  // upper_bound puts the new name after any that compare equal. For example, adding "c" to ["b",
  // "d"] inserts at index 1.
  const auto pos = std::upper_bound(FStrings.begin(), FStrings.end(), name, lessText);
  return static_cast<int>(FStrings.insert(pos, name) - FStrings.begin());
}

void TStringContainer::SetSorted(bool sorted) {
  FSorted = sorted;
  // A stable sort keeps names that compare equal in their adding order. Turning sorting off leaves
  // the current order as it is.
  if (sorted) std::stable_sort(FStrings.begin(), FStrings.end(), lessText);
}

}  // namespace zor
