// Rebuilding a quote from the planner: the user's own lines are kept, the user's changes to the
// planner's lines are named, and nothing else is reported.
#include "shell/core/quote_rebuild.h"

#include <gtest/gtest.h>

#include "quote/quote_list.h"
#include "support/quote_fixture.h"

namespace zor {
namespace {

using test::addLine;

// One quote line as a case spells it: part number, group and quantity; quoteOf fills in every
// other field.
struct Line {
  const char* partNo;
  const char* group;
  int quantity;
};

// Builds a fresh quote with one entry per line, in the given order, each with an empty description
// and a list price of 100, so quotes differ only in part number, group and quantity.
std::unique_ptr<TLOMQuoteList> quoteOf(std::initializer_list<Line> lines) {
  auto q = std::make_unique<TLOMQuoteList>();
  for (const Line& l : lines) addLine(*q, {l.partNo, "", l.group, 100, l.quantity});
  return q;
}

// Flattens a quote to one string per entry (part number, quantity and group) so a whole quote
// compares in one EXPECT_EQ; for example, KVB-100 with quantity 2 in IFL Cable gives
// "KVB-100x2@IFL Cable".
std::vector<std::string> partsOf(const TLOMQuoteList& q) {
  std::vector<std::string> parts;
  for (int i = 0; i < q.Count(); ++i)
    parts.push_back(q.Item(i)->GetPartNo() + "x" + std::to_string(q.Item(i)->Quantity()) + "@" +
                    q.Item(i)->Group());
  return parts;
}

TEST(QuoteRebuild, KeepsTheUsersLinesAndNamesTheChangesItLoses) {
  // What the planner made last time, what the user made of it, what the planner makes now.
  const auto generated = quoteOf({{"ZA12-KU", "Antenna", 1}, {"KVB-100", "IFL Cable", 2}, {"ZCX-4", "Antenna", 1}});
  // One scenario: the user's current quote and the planner's fresh build, then the expected merged
  // lines, the part numbers reported as kept, and the loss sentence, which is empty when nothing
  // is lost.
  struct Case {
    const char* name;
    std::initializer_list<Line> current;
    std::initializer_list<Line> built;
    std::vector<std::string> merged;
    std::vector<std::string> kept;
    std::string lost;
  };
  // clang-format off
  const Case cases[] = {
      {"untouched quote, new size",
       {{"ZA12-KU", "Antenna", 1}, {"KVB-100", "IFL Cable", 2}, {"ZCX-4", "Antenna", 1}},
       {{"ZA18-KU", "Antenna", 1}, {"KVB-100", "IFL Cable", 2}},
       {"ZA18-KUx1@Antenna", "KVB-100x2@IFL Cable"}, {}, ""},
      {"a hand-added part survives a size change",
       {{"ZA12-KU", "Antenna", 1}, {"KVB-100", "IFL Cable", 2}, {"ZCX-4", "Antenna", 1}, {"ZDH-220", "Spares Kit", 3}},
       {{"ZA18-KU", "Antenna", 1}, {"KVB-100", "IFL Cable", 2}},
       {"ZA18-KUx1@Antenna", "KVB-100x2@IFL Cable", "ZDH-220x3@Spares Kit"}, {"ZDH-220"}, ""},
      {"a changed cable quantity and a moved part are named, then lost",
       {{"ZA12-KU", "Options", 1}, {"KVB-100", "IFL Cable", 5}, {"ZCX-4", "Antenna", 1}},
       {{"ZA18-KU", "Antenna", 1}, {"KVB-100", "IFL Cable", 2}},
       {"ZA18-KUx1@Antenna", "KVB-100x2@IFL Cable"}, {},
       "Rebuilding the quote from the planner loses your changes to lines the planner makes: the "
       "group of ZA12-KU (Options) and the quantity of KVB-100 (5 instead of 2)."},
      {"a deleted line matters only when it comes back",
       {{"ZA12-KU", "Antenna", 1}},
       {{"ZA12-KU", "Antenna", 1}, {"KVB-100", "IFL Cable", 2}},
       {"ZA12-KUx1@Antenna", "KVB-100x2@IFL Cable"}, {},
       "Rebuilding the quote from the planner loses your changes to lines the planner makes: the "
       "deleted line KVB-100."},
      {"the user's own line for a part the planner now makes keeps the user's quantity",
       {{"ZA12-KU", "Antenna", 1}, {"KVB-100", "IFL Cable", 2}, {"ZCX-4", "Antenna", 1}, {"zdh-220", "Spares Kit", 3}},
       {{"ZA12-KU", "Antenna", 1}, {"ZDH-220", "Antenna", 1}},
       {"ZA12-KUx1@Antenna", "ZDH-220x3@Spares Kit"}, {"zdh-220"}, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto current = quoteOf(c.current);
    const auto built = quoteOf(c.built);
    // Argument order matters: the previously generated quote, then the user's current one, then
    // the new build. The last case expects the user's lowercase zdh-220 to merge as ZDH-220 with
    // the user's quantity 3 and group Spares Kit.
    const TQuoteRebuild r = RebuildQuote(*generated, *current, *built);
    EXPECT_EQ(partsOf(*r.Merged), c.merged);
    EXPECT_EQ(r.Kept, c.kept);
    EXPECT_EQ(r.LossSentence(), c.lost);
    // Checks that Lost is empty exactly when the loss sentence is, so the list and its wording
    // cannot disagree.
    EXPECT_EQ(r.Lost.empty(), std::string(c.lost).empty());
  }
}

}  // namespace
}  // namespace zor
