/*
 * Finds a catalog part from typed text: the text is trimmed and upper-cased, an exact part number
 * wins, and otherwise the first part in list order whose number starts with the text.
 * FindPartLinear asks IndexOfPartNo and then scans every part. TPartSearchIndex upper-cases and
 * sorts all numbers once, so matching keys form one contiguous run, and keeps a segment tree of
 * list positions over that sorted order. The tree returns the smallest list position within the
 * run. Current compares the part count now with the count taken at build time.
 */
#include "catalog/part_search.h"

#include <algorithm>
#include <climits>
#include <numeric>

#include "catalog/lom_tree.h"

namespace zor {

namespace {
// Trims space, tab, CR and LF at both ends; all-whitespace text gives an empty key, which both
// searches answer with -1.
std::string trimmedUpper(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return upperCase(text.substr(first, last - first + 1));
}

// Only the number is upper-cased here, one character at a time, because the prefix arrives already
// upper-cased.
bool startsWithUpper(std::string_view number, std::string_view upperPrefix) {
  if (number.size() < upperPrefix.size()) return false;
  for (std::size_t i = 0; i < upperPrefix.size(); ++i)
    if (upperCase(number.substr(i, 1))[0] != upperPrefix[i]) return false;
  return true;
}
}  // namespace

int FindPartLinear(const TBasePartList& parts, std::string_view text) {
  const std::string key = trimmedUpper(text);
  if (key.empty()) return -1;
  // An exact number returned by IndexOfPartNo wins even when an earlier part merely starts with
  // the key.
  const int exact = parts.IndexOfPartNo(key);
  if (exact >= 0) return exact;
  for (int i = 0; i < parts.Count(); ++i)
    if (startsWithUpper(parts.PartEntry(i)->GetPartNo(), key)) return i;
  return -1;
}

TPartSearchIndex::TPartSearchIndex(const TBasePartList& parts) : FParts(parts), FCount(parts.Count()) {
  const auto n = static_cast<std::size_t>(FCount);
  std::vector<std::string> numbers(n);
  for (std::size_t i = 0; i < n; ++i) numbers[i] = upperCase(parts.PartEntry(static_cast<int>(i))->GetPartNo());
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return numbers[a] < numbers[b]; });
  FKeys.reserve(n);
  for (int i : order) FKeys.push_back(numbers[static_cast<std::size_t>(i)]);
  FLeaves = 1;
  while (FLeaves < std::max<std::size_t>(n, 1)) FLeaves *= 2;
  FTree.assign(2 * FLeaves, INT_MAX);
  for (std::size_t i = 0; i < n; ++i) FTree[FLeaves + i] = order[i];
  // Node i holds the minimum of nodes 2i and 2i+1, so the root at 1 covers every key.
  for (std::size_t i = FLeaves - 1; i > 0; --i) FTree[i] = std::min(FTree[2 * i], FTree[2 * i + 1]);
}

bool TPartSearchIndex::Current() const { return FParts.Count() == FCount; }

// A bottom-up query over the half-open range [from, to) that returns INT_MAX when the range is
// empty. With 4 leaves, from=1 and to=3 becomes 5 and 7: leaf 5 is taken because 5 is odd, then
// leaf 6 because 7 is odd, and the loop stops at 3,3.
int TPartSearchIndex::minIndex(std::size_t from, std::size_t to) const {
  int best = INT_MAX;
  for (from += FLeaves, to += FLeaves; from < to; from /= 2, to /= 2) {
    if (from & 1) best = std::min(best, FTree[from++]);
    if (to & 1) best = std::min(best, FTree[--to]);
  }
  return best;
}

int TPartSearchIndex::Find(std::string_view text) const {
  const std::string key = trimmedUpper(text);
  if (key.empty()) return -1;
  // Exact numbers form one run of equal keys; the first of them in catalog order wins.
  const auto lo = std::lower_bound(FKeys.begin(), FKeys.end(), key);
  auto hi = lo;
  while (hi != FKeys.end() && *hi == key) ++hi;
  if (hi != lo)
    return minIndex(static_cast<std::size_t>(lo - FKeys.begin()), static_cast<std::size_t>(hi - FKeys.begin()));
  // Every number with the prefix sorts between the prefix itself and the first key after the
  // prefix's range.
  const auto end = std::partition_point(lo, FKeys.end(), [&](const std::string& k) {
    return k.compare(0, key.size(), key) == 0;
  });
  if (end == lo) return -1;
  return minIndex(static_cast<std::size_t>(lo - FKeys.begin()), static_cast<std::size_t>(end - FKeys.begin()));
}

}  // namespace zor
