#include "quote/quote_summary.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace zor {
namespace {

struct Line {
  const char* group;
  double price;
  int quantity = 1;
  bool main = false;
  bool option = false;
};

struct GroupTotal {
  const char* group;
  int count;
  double total;
  double optionTotal;
  bool rolledUp;
  bool options = false;
};

struct Case {
  const char* name;
  std::vector<Line> quote;
  TSummaryLayout layout;
  std::vector<GroupTotal> groups;
  double grandTotal;
  double optionTotal;
};

// A quote in no particular order: sorting puts the known groups first, then the others by
// name, "Options" last. Printed, the feed joins the antenna, whose main line carries
// 70 + 100 + 50; the spares count as every priced line does; the option does not.
const std::vector<Line> kMixed = {
    {"Options", 40, 1, false, true}, {"Feeds", 70},  {"Antenna", 100},
    {"Antenna", 50, 1, true},        {"Standard Spares", 5}, {"Site Work", 30}};
// No main line: the first carries the group. Options in a folded group add to the option total
// at their price before the roll-up.
const std::vector<Line> kMountWithOption = {
    {"Antenna Mount", 40, 2}, {"Antenna Mount", 10}, {"Antenna Mount", 8, 2, false, true}};

const std::vector<Line> kStandard = {{"Standard Options", 100, 1, false, true},
                                     {"Standard Spares", 20, 2},
                                     {"Options", 7},
                                     {"Antenna", 1000},
                                     {"Standard Options", 30}};

TEST(QuoteSummary, GroupsAndTotalsWorkedByHand) {
  const Case cases[] = {
      {"empty listed", {}, TSummaryLayout::slListed, {}, 0, 0},
      {"empty printed", {}, TSummaryLayout::slPrinted, {}, 0, 0},
      {"mixed listed",
       kMixed,
       TSummaryLayout::slListed,
       {{"Antenna", 2, 150, 0, false},
        {"Standard Spares", 1, 5, 0, false},
        {"Feeds", 1, 70, 0, false},
        {"Site Work", 1, 30, 0, false},
        {"Options", 1, 0, 40, false}},
       255,
       40},
      {"mixed printed",
       kMixed,
       TSummaryLayout::slPrinted,
       {{"Antenna", 3, 220, 0, true},
        {"Standard Options and Spares", 1, 5, 0, false},
        {"Site Work", 1, 30, 0, false},
        {"Options", 1, 0, 40, false, true}},
       255,
       40},
      {"mount listed",
       kMountWithOption,
       TSummaryLayout::slListed,
       {{"Antenna Mount", 3, 90, 16, false}},
       90,
       16},
      {"mount printed",
       kMountWithOption,
       TSummaryLayout::slPrinted,
       {{"Antenna Mount", 2, 90, 0, true}, {"Options", 1, 0, 16, false, true}},
       90,
       16},
      // Standard options and spares as options and not, and a line of the group "Options" that
      // is no option: printed, every option goes to the options section and every counted line
      // stays out of it; the total is the same in both layouts.
      {"standard options listed",
       kStandard,
       TSummaryLayout::slListed,
       {{"Antenna", 1, 1000, 0, false},
        {"Standard Options", 2, 30, 100, false},
        {"Standard Spares", 1, 40, 0, false},
        {"Options", 1, 7, 0, false}},
       1077,
       100},
      {"standard options printed",
       kStandard,
       TSummaryLayout::slPrinted,
       {{"Antenna", 1, 1000, 0, true},
        {"Standard Options and Spares", 2, 70, 0, false},
        {"Options Included in Total Cost", 1, 7, 0, false},
        {"Options", 1, 0, 100, false, true}},
       1077,
       100},
      // Two main lines: the roll-up keeps the total on the last one; the group still prints
      // its whole total, not the first main line's zeroed price.
      {"two main lines printed",
       {{"Motorization", 100, 1, true}, {"Motorization", 50}, {"Motorization", 25, 1, true}},
       TSummaryLayout::slPrinted,
       {{"Motorization", 3, 175, 0, true}},
       175,
       0},
  };
  for (const Case& c : cases) {
    TLOMQuoteList quote;
    for (const Line& l : c.quote) {
      TLOMQuoteEntry* e = quote.NewEntry();
      e->SetOwningList(&quote);
      e->SetGroup(l.group);
      e->SetCurrencyPrice(quote.CurrencyType, l.price);
      e->SetQuantity(l.quantity);
      e->FMain = l.main;
      e->FOption = l.option;
    }
    quote.Recalculate();
    const TQuoteSummary s = SummarizeQuote(quote, c.layout);
    ASSERT_EQ(s.Groups.size(), c.groups.size()) << c.name;
    int first = 0;
    for (std::size_t i = 0; i < c.groups.size(); ++i) {
      const TQuoteGroupTotal& g = s.Groups[i];
      const GroupTotal& want = c.groups[i];
      EXPECT_EQ(g.Group, want.group) << c.name;
      EXPECT_EQ(g.First, first) << c.name << " " << want.group;
      EXPECT_EQ(g.Count, want.count) << c.name << " " << want.group;
      EXPECT_DOUBLE_EQ(g.Total, want.total) << c.name << " " << want.group;
      EXPECT_DOUBLE_EQ(g.OptionTotal, want.optionTotal) << c.name << " " << want.group;
      EXPECT_EQ(g.RolledUp, want.rolledUp) << c.name << " " << want.group;
      EXPECT_EQ(g.Options, want.options) << c.name << " " << want.group;
      for (int k = g.First; k < g.First + g.Count; ++k)
        EXPECT_EQ(s.Lines->Item(k)->Group(), want.group) << c.name;
      first += want.count;
    }
    EXPECT_EQ(s.Lines->Count(), first) << c.name;
    EXPECT_DOUBLE_EQ(s.GrandTotal, c.grandTotal) << c.name;
    // The one total: the same bits as the quote's own sum and its running total.
    EXPECT_EQ(s.GrandTotal, QuoteTotal(quote)) << c.name;
    if (quote.Count() > 0) {
      EXPECT_EQ(s.GrandTotal, quote.Item(quote.Count() - 1)->FTotalCost) << c.name;
    }
    EXPECT_DOUBLE_EQ(s.OptionTotal, c.optionTotal) << c.name;
    // The quote itself keeps its order, groups and prices.
    ASSERT_EQ(quote.Count(), static_cast<int>(c.quote.size())) << c.name;
    for (int i = 0; i < quote.Count(); ++i) {
      EXPECT_EQ(quote.Item(i)->Group(), c.quote[static_cast<std::size_t>(i)].group) << c.name;
      EXPECT_DOUBLE_EQ(quote.Item(i)->GetPrice(), c.quote[static_cast<std::size_t>(i)].price)
          << c.name;
    }
  }
}

TEST(QuoteSummary, PrintedLinesAreRolledUpOnTheCopy) {
  TLOMQuoteList quote;
  quote.Description = "Site A";
  for (const Line& l : kMixed) {
    TLOMQuoteEntry* e = quote.NewEntry();
    e->SetOwningList(&quote);
    e->SetGroup(l.group);
    e->SetCurrencyPrice(quote.CurrencyType, l.price);
    e->SetQuantity(l.quantity);
    e->FMain = l.main;
  }
  const TQuoteSummary s = SummarizeQuote(quote, TSummaryLayout::slPrinted);
  EXPECT_EQ(s.Lines->Description, "Site A");
  // Antenna lines by their place in the quote: the feed (70), the antenna (100), the main (50).
  const TLOMQuoteList& lines = *s.Lines;
  EXPECT_DOUBLE_EQ(lines.Item(0)->GetPrice(), 0);
  EXPECT_DOUBLE_EQ(lines.Item(1)->GetPrice(), 0);
  EXPECT_DOUBLE_EQ(lines.Item(2)->GetPrice(), 50);
  EXPECT_DOUBLE_EQ(lines.Item(2)->GroupTotal(), 220);
}

// The totals alone are taken over the lines in the order the sorted copy lists them, to the bit,
// where a line's place in the sort differs from its place in the quote and the order of the
// additions shows in the sums.
TEST(QuoteSummary, TotalsAloneAddUpTheLinesInTheCopysOrder) {
  TLOMQuoteList quote;
  const double prices[] = {0.1, 1e16, 0.7, 0.2, 3.3, 0.3, 1e16, 0.1};
  for (int i = 0; i < static_cast<int>(std::size(prices)); ++i) {
    TLOMQuoteEntry* e = quote.NewEntry();
    e->SetOwningList(&quote);
    e->SetGroup(i % 3 == 0 ? "Kit B" : "Kit A");
    e->SetCurrencyPrice(quote.CurrencyType, prices[i]);
    e->SetQuantity(1 + i % 2);
    e->FOption = i == 5;
    e->SetSortIndex(100 - 7 * i % 11);  // neither the quote's order nor its reverse
  }
  quote.Recalculate();
  const TQuoteSummary all = SummarizeQuote(quote);
  const TQuoteSummary totals = SummarizeTotals(quote);
  EXPECT_FALSE(totals.Lines);
  ASSERT_EQ(totals.Groups.size(), 2u);
  ASSERT_EQ(all.Groups.size(), 2u);
  for (std::size_t i = 0; i < totals.Groups.size(); ++i) {
    const TQuoteGroupTotal& g = totals.Groups[i];
    double sum = 0;
    double options = 0;
    for (int k = g.First; k < g.First + g.Count; ++k) {
      const TLOMQuoteEntry& line = *all.Lines->Item(k);
      EXPECT_EQ(line.Group(), g.Group);
      sum = line.Extended() + sum;
      if (line.FOption) options = line.GetTotal() + options;
    }
    EXPECT_EQ(g.Total, sum) << g.Group;
    EXPECT_EQ(g.OptionTotal, options) << g.Group;
    EXPECT_EQ(g.Total, all.Groups[i].Total) << g.Group;
  }
  EXPECT_EQ(totals.GrandTotal, QuoteTotal(quote));
  EXPECT_EQ(totals.OptionTotal, all.OptionTotal);
}

}  // namespace
}  // namespace zor
