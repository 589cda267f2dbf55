#include "quote/quote_summary.h"

#include <algorithm>
#include <vector>

namespace zor {

bool CountsTowardTotal(const TLOMQuoteEntry& line) { return !line.FOption; }

double QuoteTotal(const TQuoteList& quote) {
  double total = 0;
  for (int i = 0; i < quote.Count(); ++i) total = quote.Item(i)->Extended() + total;
  return total;
}

namespace {

/// Adds the lines up in print order (line(i) is the i-th of count) into the summary's groups: a
/// group is a run of lines of one name.
template <class Line>
void addUpGroups(int count, const Line& line, bool printed, TQuoteSummary& s) {
  for (int i = 0; i < count; ++i) {
    const TLOMQuoteEntry& e = line(i);
    const std::string group = e.Group();
    if (s.Groups.empty() || s.Groups.back().Group != group) {
      TQuoteGroupTotal g;
      g.Group = group;
      g.First = i;
      g.RolledUp = printed && IsRolledUpGroup(group);
      g.Options = printed && group == kOptionsGroup;
      s.Groups.push_back(std::move(g));
    }
    TQuoteGroupTotal& g = s.Groups.back();
    ++g.Count;
    g.Total = e.Extended() + g.Total;
    if (!CountsTowardTotal(e)) {
      g.OptionTotal = e.GetTotal() + g.OptionTotal;
      s.OptionTotal = e.GetTotal() + s.OptionTotal;
    }
  }
}

}  // namespace

TQuoteSummary SummarizeTotals(const TLOMQuoteList& quote) {
  // The lines are put in print order by reference: a copy of a large quote costs more than the
  // sums (the explorer takes them after every edit). The sort is stable, as the copy's is, so
  // the order, and with it every sum, is the one a copy gives.
  std::vector<const TLOMQuoteEntry*> order;
  order.reserve(static_cast<std::size_t>(quote.Count()));
  for (int i = 0; i < quote.Count(); ++i) order.push_back(quote.Item(i));
  std::stable_sort(order.begin(), order.end(), [](const TLOMQuoteEntry* a, const TLOMQuoteEntry* b) {
    return CompareQuoteEntries(*a, *b) < 0;
  });
  TQuoteSummary s;
  addUpGroups(static_cast<int>(order.size()),
              [&](int i) -> const TLOMQuoteEntry& { return *order[static_cast<std::size_t>(i)]; }, false, s);
  // One total for every reader, summed as the quote itself sums it.
  s.GrandTotal = QuoteTotal(quote);
  return s;
}

TQuoteSummary SummarizeQuote(const TLOMQuoteList& quote, TSummaryLayout layout) {
  const bool printed = layout == TSummaryLayout::slPrinted;
  // The listed layout's sums are SummarizeTotals', so that a reader of the totals alone and a
  // reader of the lines agree to the bit.
  TQuoteSummary s = printed ? TQuoteSummary{} : SummarizeTotals(quote);
  s.Lines = std::make_unique<TLOMQuoteList>();
  TLOMQuoteList& lines = *s.Lines;
  lines.Assign(quote);
  if (printed) {
    RenameGroup("Standard Options", "Standard Options and Spares", lines);
    RenameGroup("Standard Spares", "Standard Options and Spares", lines);
    RenameGroup("Feeds", "Antenna", lines);
    // An option printed among priced lines would sit above a total that leaves it out: every
    // option goes to the options section, and that section holds nothing that counts.
    for (int i = 0; i < lines.Count(); ++i) {
      TLOMQuoteEntry& e = *lines.Item(i);
      if (!CountsTowardTotal(e)) e.SetGroup(kOptionsGroup);
      else if (sameText(e.Group(), kOptionsGroup)) e.SetGroup(kIncludedOptionsGroup);
    }
  }
  SortQuote(lines);
  if (!printed) return s;
  // The sums are taken before the roll-up, which sets the prices of folded lines to 0.
  addUpGroups(lines.Count(), [&](int i) -> const TLOMQuoteEntry& { return *lines.Item(i); }, true, s);
  s.GrandTotal = QuoteTotal(quote);
  RollUpGroups(lines);
  // The printed group total is the one the main line carries: the last line marked main,
  // else the first, as the roll-up chose it.
  for (TQuoteGroupTotal& g : s.Groups) {
    if (!g.RolledUp) continue;
    int main = g.First;
    for (int i = g.First; i < g.First + g.Count; ++i)
      if (lines.Item(i)->FMain) main = i;
    g.Total = lines.Item(main)->GroupTotal();
  }
  return s;
}

}  // namespace zor
