/*
 * Merges a freshly built quote with the quote the user has been editing. Lines are matched to the
 * previously generated list by upper-cased part number and occurrence. Current lines that match
 * nothing are the user's own and are carried into the merged list. Changes to matched lines, and
 * deleted lines that the build makes again, are collected as losses. LossSentence words those
 * losses as one sentence.
 */
#include "shell/core/quote_rebuild.h"

#include <map>

#include "persist/reflection.h"
#include "quote/quote_list.h"

namespace zor {

namespace {

std::string keyOf(const TLOMQuoteEntry& e) {
  std::string k = e.GetPartNo();
  // Upper-casing makes the match ignore case. The cast to unsigned char keeps negative char values
  // out of toupper.
  for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return k;
}

/// For each entry of list, the occurrence of its key before it (0 for the first).
std::vector<std::pair<std::string, int>> occurrences(const TLOMQuoteList& list) {
  std::map<std::string, int> seen;
  std::vector<std::pair<std::string, int>> out;
  for (int i = 0; i < list.Count(); ++i) {
    std::string k = keyOf(*list.Item(i));
    // For example, keys A, B, A give (A,0), (B,0), (A,1).
    const int n = seen[k]++;
    out.emplace_back(std::move(k), n);
  }
  return out;
}

std::string joinPhrases(const std::vector<std::string>& items) {
  std::string s;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // For example, ["x","y","z"] gives "x, y and z", and two items give "x and y".
    if (i > 0) s += i + 1 == items.size() ? " and " : ", ";
    s += items[i];
  }
  return s;
}

}  // namespace

std::string TQuoteRebuild::LossSentence() const {
  if (Lost.empty()) return {};
  return "Rebuilding the quote from the planner loses your changes to lines the planner makes: " +
         joinPhrases(Lost) + ".";
}

TQuoteRebuild RebuildQuote(const TLOMQuoteList& generated, const TLOMQuoteList& current,
                           const TLOMQuoteList& built) {
  TQuoteRebuild r;
  r.Merged = std::make_unique<TLOMQuoteList>();
  // The merged list starts as the built list.
  r.Merged->Assign(built);

  // Generated lines by key and occurrence; the ones current still holds are ticked off.
  std::map<std::pair<std::string, int>, int> gen;
  const auto genOcc = occurrences(generated);
  // Maps each (key, occurrence) pair to its index in generated.
  for (int i = 0; i < generated.Count(); ++i) gen[genOcc[static_cast<std::size_t>(i)]] = i;
  std::vector<bool> matched(static_cast<std::size_t>(generated.Count()), false);
  std::map<std::string, bool> builtKeys;
  for (int i = 0; i < built.Count(); ++i) builtKeys[keyOf(*built.Item(i))] = true;

  const auto curOcc = occurrences(current);
  std::vector<const TLOMQuoteEntry*> own;
  for (int i = 0; i < current.Count(); ++i) {
    const TLOMQuoteEntry& c = *current.Item(i);
    // Occurrences pair up in order. If generated has one A and current has two, the second A has
    // no match and counts as the user's own.
    const auto it = gen.find(curOcc[static_cast<std::size_t>(i)]);
    if (it == gen.end()) {
      own.push_back(&c);
      continue;
    }
    matched[static_cast<std::size_t>(it->second)] = true;
    const TLOMQuoteEntry& g = *generated.Item(it->second);
    const std::string part = c.GetPartNo();
    // On a matched line, a quantity or group the user changed is listed as lost, because the built
    // line stands in Merged.
    if (c.Quantity() != g.Quantity())
      r.Lost.push_back("the quantity of " + part + " (" + std::to_string(c.Quantity()) +
                       " instead of " + std::to_string(g.Quantity()) + ")");
    if (c.Group() != g.Group()) r.Lost.push_back("the group of " + part + " (" + c.Group() + ")");
  }
  // A deleted generated line matters only when the rebuild makes that part again.
  for (int i = 0; i < generated.Count(); ++i)
    if (!matched[static_cast<std::size_t>(i)] && builtKeys.count(keyOf(*generated.Item(i))))
      r.Lost.push_back("the deleted line " + generated.Item(i)->GetPartNo());

  for (const TLOMQuoteEntry* c : own) {
    r.Kept.push_back(c->GetPartNo());
    // When the build also makes this part, the entry IndexOfPartNo finds takes the user's
    // quantity, group and option. Otherwise the user's line is appended as a copy.
    const int at = r.Merged->IndexOfPartNo(c->GetPartNo());
    if (at < 0) {
      r.Merged->AddCopy(*c);
      continue;
    }
    // The user asked for this part by hand: their quantity and group stand.
    TLOMQuoteEntry& e = *r.Merged->Item(at);
    e.SetQuantity(c->Quantity());
    e.SetGroup(c->Group());
    e.FOption = c->FOption;
  }
  // Sorting and recalculating happen only when the user's own lines added or changed entries.
  if (!own.empty()) {
    SortQuote(*r.Merged);
    r.Merged->Recalculate();
  }
  return r;
}

}  // namespace zor
