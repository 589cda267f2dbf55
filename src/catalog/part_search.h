// Finding a catalog part from what a user types in a search field: the part whose number
// equals the text, else the first part in catalog order whose number starts with it, letter
// case ignored.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zor {

class TBasePartList;

/// The answer of the plain scan: exact match (IndexOfPartNo), else the first part in list
/// order whose number starts with text, ignoring case; -1 when none or text is empty.
int FindPartLinear(const TBasePartList& parts, std::string_view text);

/// The same answer as FindPartLinear from an index over the part numbers, so that a search on
/// every keystroke stays instant on a catalog of a hundred thousand parts: the numbers sorted
/// upper-cased (a prefix is one range of them) and a tree of range minima of their list
/// positions (the first part of that range in catalog order).
class TPartSearchIndex {
public:
  /// Builds the index over the list as it is now (a catalog is loaded once per run).
  explicit TPartSearchIndex(const TBasePartList& parts);
  int Find(std::string_view text) const;
  /// False once parts were added or removed since the index was built.
  bool Current() const;

private:
  int minIndex(std::size_t from, std::size_t to) const;
  const TBasePartList& FParts;
  int FCount = 0;
  std::vector<std::string> FKeys;  // upper-cased part numbers, sorted
  std::vector<int> FTree;          // segment tree of list positions over FKeys' order
  std::size_t FLeaves = 0;
};

}  // namespace zor
