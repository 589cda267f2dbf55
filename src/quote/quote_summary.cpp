#include "quote/quote_summary.h"

namespace zor {

bool CountsTowardTotal(const TLOMQuoteEntry& line) { return !line.FOption; }

double QuoteTotal(const TQuoteList& quote) {
  double total = 0;
  for (int i = 0; i < quote.Count(); ++i) total = quote.Item(i)->Extended() + total;
  return total;
}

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
    // An option printed among priced lines would sit above a total that leaves it out: every
    // option goes to the options section, and that section holds nothing that counts.
    for (int i = 0; i < lines.Count(); ++i) {
      TLOMQuoteEntry& e = *lines.Item(i);
      if (!CountsTowardTotal(e)) e.SetGroup(kOptionsGroup);
      else if (sameText(e.Group(), kOptionsGroup)) e.SetGroup(kIncludedOptionsGroup);
    }
  }
  SortQuote(lines);
  // The sums are taken before the roll-up, which sets the prices of folded lines to 0.
  for (int i = 0; i < lines.Count(); ++i) {
    const TLOMQuoteEntry& e = *lines.Item(i);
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
  // One total for every reader, summed as the quote itself sums it.
  s.GrandTotal = QuoteTotal(quote);
  if (printed) {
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
  }
  return s;
}

}  // namespace zor
