#include "quote/quote_summary.h"

namespace zor {

TQuoteSummary SummarizeQuote(const TLOMQuoteList& quote, TSummaryLayout layout) {
  TQuoteSummary s;
  s.Lines = std::make_unique<TLOMQuoteList>();
  TLOMQuoteList& lines = *s.Lines;
  lines.Assign(quote);
  const bool printed = layout == TSummaryLayout::slPrinted;
  if (printed) {
    RenameGroup("Standard Options", "Standard Options and Spares", lines);
    RenameGroup("Standard Spares", "Standard Options and Spares", lines);
    RenameGroup("Feeds", "Antenna", lines);
  }
  SortQuote(lines);
  // The sums are taken before the roll-up, which sets the prices of folded lines to 0. They
  // add in line order, as the quote's running totals do, so they agree with them to the bit.
  double total = 0;
  for (int i = 0; i < lines.Count(); ++i) {
    const TLOMQuoteEntry& e = *lines.Item(i);
    const std::string group = e.Group();
    if (s.Groups.empty() || s.Groups.back().Group != group) {
      TQuoteGroupTotal g;
      g.Group = group;
      g.First = i;
      g.RolledUp = printed && IsRolledUpGroup(group);
      s.Groups.push_back(std::move(g));
    }
    TQuoteGroupTotal& g = s.Groups.back();
    ++g.Count;
    g.Total = e.Extended() + g.Total;
    total = e.Extended() + total;
    if (e.FOption) {
      g.OptionTotal = e.GetTotal() + g.OptionTotal;
      s.OptionTotal = e.GetTotal() + s.OptionTotal;
    }
  }
  s.GrandTotal = total;
  if (printed) {
    s.GrandTotal = RollUpGroups(lines);
    // The printed group total is the one the main line carries: the last line marked main,
    // else the first, as the roll-up chose it.
    for (TQuoteGroupTotal& g : s.Groups) {
      if (!g.RolledUp) continue;
      int main = g.First;
      for (int i = g.First; i < g.First + g.Count; ++i)
        if (lines.Item(i)->FMain) main = i;
      g.Total = lines.Item(main)->GroupTotal();
    }
  }
  return s;
}

}  // namespace zor
