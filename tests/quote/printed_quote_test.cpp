/*
 * Tests that TPrintedQuote turns a quote into numbered print sections, each with a group name, a
 * rolled-up flag, a total and a run of lines from First to First + Count, plus a grand total. It
 * also tests that building the print view leaves the source TLOMQuoteList as it was. The first two
 * tests use the shared fixture quote; the others build small quotes with addLine.
 */
#include "quote/printed_quote.h"

#include <gtest/gtest.h>

#include "support/quote_fixture.h"

namespace zor {
namespace {

using test::addLine;

// Sections are compared in print order. The grand total adds only 13000, 830 and 2100, so the 900
// of "Standard Options and Spares" and the options section's 0 stay out of it.
TEST(PrintedQuote, SectionsInPrintOrderWithTheirTotals) {
  TLOMQuoteList quote;
  test::fillFixtureQuote(quote);
  const TPrintedQuote printed(quote);

  struct Expected {
    const char* group;
    bool rolledUp;
    double total;
    int count;
  };
  const Expected expected[] = {
      {"Antenna", true, 13000, 3},
      {"Standard Options and Spares", false, 900, 2},
      {"IFL Cable and RF Waveguide", true, 830, 1},
      {"Spares Kit", false, 2100, 2},
      {"Options", false, 0, 1},  // options are listed, not counted
  };
  ASSERT_EQ(printed.Sections().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const TPrintedSection& s = printed.Sections()[i];
    EXPECT_EQ(s.Group, expected[i].group);
    // Section numbers start at 1 and follow print order.
    EXPECT_EQ(s.Number, static_cast<int>(i) + 1);
    EXPECT_EQ(s.RolledUp, expected[i].rolledUp) << s.Group;
    EXPECT_DOUBLE_EQ(s.Total, expected[i].total) << s.Group;
    EXPECT_EQ(s.Count, expected[i].count) << s.Group;
    // The check compares addresses, so every line index in a section's range must map back to that
    // same section object, not to an equal copy.
    for (int l = s.First; l < s.First + s.Count; ++l) EXPECT_EQ(&printed.SectionOf(l), &s);
  }
  // The feed prints under the antenna; the folded lines of the copy lost their prices.
  EXPECT_EQ(printed.Line(2).GetPartNo(), "ZF24-KU-2LR");
  EXPECT_DOUBLE_EQ(printed.Line(0).GetPrice(), 0);
  EXPECT_DOUBLE_EQ(printed.GrandTotal(), 13000 + 830 + 2100);
}

// After printing, the source still has its nine entries in their first order with their own
// prices, the unmerged "Feeds" group, the unrenamed "Standard Options" group and its group total.
TEST(PrintedQuote, SourceQuoteNeverChanges) {
  TLOMQuoteList quote;
  test::fillFixtureQuote(quote);
  const TPrintedQuote printed(quote);
  ASSERT_EQ(quote.Count(), 9);
  EXPECT_EQ(quote.Item(1)->GetPartNo(), "ZA24-KU");
  EXPECT_DOUBLE_EQ(quote.Item(1)->GetPrice(), 9000);
  EXPECT_EQ(quote.Item(4)->Group(), "Feeds");
  EXPECT_EQ(quote.Item(5)->Group(), "Standard Options");
  EXPECT_DOUBLE_EQ(quote.Item(3)->GroupTotal(), 1500);
  EXPECT_EQ(quote.Item(0)->Group(), "Options");
}

// The section total is the whole group's, wherever the roll-up keeps it: a main entry that is
// not the first line, two main entries, none.
TEST(PrintedQuote, RolledUpTotalWhicheverEntryHoldsIt) {
  struct Case {
    const char* name;
    bool main[3];
  };
  const Case cases[] = {
      {"main entry last", {false, false, true}},
      {"main entry in the middle", {false, true, false}},
      {"two main entries", {true, false, true}},
      {"no main entry", {false, false, false}},
  };
  // Whichever of the three lines is marked main, the section and grand totals must both be 100 +
  // 50 + 25 = 175.
  for (const Case& c : cases) {
    TLOMQuoteList quote;
    addLine(quote, {"A-1", "first", "Antenna Mount", 100, 1, 0, c.main[0]});
    addLine(quote, {"A-2", "second", "Antenna Mount", 50, 1, 0, c.main[1]});
    addLine(quote, {"A-3", "third", "Antenna Mount", 25, 1, 0, c.main[2]});
    const TPrintedQuote printed(quote);
    ASSERT_EQ(printed.Sections().size(), 1u) << c.name;
    EXPECT_DOUBLE_EQ(printed.Sections()[0].Total, 175) << c.name;
    EXPECT_DOUBLE_EQ(printed.GrandTotal(), 175) << c.name;
  }
}

TEST(PrintedQuote, OnlyACustomGroupPrintsItsPricesAndTotal) {
  TLOMQuoteList quote;
  addLine(quote, {"S-1", "spare one", "Spares Kit", 120.5, 2});
  addLine(quote, {"S-2", "spare two", "Spares Kit", 33.33, 3, 0.25});
  const TPrintedQuote printed(quote);
  ASSERT_EQ(printed.Sections().size(), 1u);
  EXPECT_FALSE(printed.Sections()[0].RolledUp);
  // Spares Kit is not rolled up, so its lines keep their prices: 120.5 × 2 = 241, and 33.33 less
  // 25 % is 24.9975, three of them 74.9925.
  EXPECT_DOUBLE_EQ(printed.GrandTotal(), 241 + 74.9925);
  EXPECT_DOUBLE_EQ(printed.Line(1).GetPrice(), 24.9975);
}

}  // namespace
}  // namespace zor
