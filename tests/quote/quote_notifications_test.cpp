/*
 * Tests the change notices of a quote list. For each change, SubscribeAboutToChange listeners are
 * told first; then, once the change is made, OnChange runs, followed by SubscribeChanged listeners
 * in the order they subscribed. WatchedQuote writes every notice to one log so the order across
 * listeners can be compared. Nested BeginUpdate/EndUpdate calls fold their changes into one pair.
 * Calls made through the base list are announced too, and a disconnected TConnection hears nothing
 * more.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "quote/quote_list.h"

namespace zor {
namespace {

// A quote with two views and its owner's callback, each writing what it hears to one log.
struct WatchedQuote {
  TLOMQuoteList quote;
  std::vector<std::string> log;
  // Members start in declaration order, after quote and log, so the listeners subscribe as about,
  // grid, title, which is the order they appear in the log.
  TConnection about = quote.SubscribeAboutToChange([this](TQuoteList& q) {
    log.push_back("about " + std::to_string(q.Count()));
  });
  TConnection grid = quote.SubscribeChanged([this](TQuoteList& q) {
    log.push_back("grid " + std::to_string(q.Count()));
  });
  TConnection title = quote.SubscribeChanged([this](TQuoteList& q) {
    log.push_back(std::string("title ") + (q.Modified() ? "*" : "-"));
  });
  WatchedQuote() {
    quote.OnChange = [this](TQuoteList&) { log.push_back("owner"); };
  }
  TLOMQuoteEntry* add(const char* partNo, const char* group) {
    TLOMQuoteEntry* e = quote.NewEntry();
    // Given its owning list so that later changes to the entry are announced.
    e->SetOwningList(&quote);
    e->SetPartNo(partNo);
    e->SetGroup(group);
    return e;
  }
};

using Log = std::vector<std::string>;

TEST(QuoteNotifications, EveryChangeIsAPairHeardByEveryListener) {
  WatchedQuote w;
  TLOMQuoteEntry* e = w.add("ZA12-KU", "Options");
  // "about" sees the count before the add (0), the others see it after (1), and title sees the
  // list as modified.
  EXPECT_EQ(w.log, (Log{"about 0", "owner", "grid 1", "title *"}));
  w.log.clear();
  e->SetQuantity(3);
  e->SetQuantity(3);  // no change, no notice
  w.add("ZF12-KU", "Antenna");
  // The sort is one change with the count unchanged at 2, and it moves the Antenna entry ahead of
  // the Options entry.
  SortQuote(w.quote);
  EXPECT_EQ(w.log, (Log{"about 1", "owner", "grid 1", "title *", "about 1", "owner", "grid 2",
                        "title *", "about 2", "owner", "grid 2", "title *"}));
  EXPECT_EQ(w.quote.Item(0)->GetPartNo(), "ZF12-KU");
}

TEST(QuoteNotifications, NestedUpdatesAnnounceOnceWhenTheOutermostEnds) {
  WatchedQuote w;
  w.quote.BeginUpdate();
  w.quote.EndUpdate();
  // An update with no change inside it sends no notice.
  EXPECT_EQ(w.log, Log{});  // nothing changed, nothing said
  w.quote.BeginUpdate();
  TLOMQuoteEntry* e = w.add("ZA12-KU", "Antenna");
  w.quote.BeginUpdate();
  e->SetQuantity(2);
  w.add("ZF12-KU", "Feeds");
  w.quote.EndUpdate();
  // "about" is heard at the first change inside the update, with count 0; the rest waits for the
  // outermost EndUpdate.
  EXPECT_EQ(w.log, Log{"about 0"});
  EXPECT_TRUE(w.quote.Updating());
  w.quote.Delete(1);
  w.quote.EndUpdate();
  EXPECT_FALSE(w.quote.Updating());
  // Two adds and a delete are heard as a single change that leaves one entry.
  EXPECT_EQ(w.log, (Log{"about 0", "owner", "grid 1", "title *"}));
  w.log.clear();
  w.quote.EndUpdate();  // unbalanced: ignored
  w.add("ZOP-12", "Options");
  EXPECT_EQ(w.log, (Log{"about 1", "owner", "grid 2", "title *"}));
}

// The base list's own operations, called directly on the quote, are announced before the
// entries move: "about to change" still sees the count before the change.
TEST(QuoteNotifications, BaseListOperationsAnnounceBeforeTheyChange) {
  WatchedQuote w;
  w.add("ZA12-KU", "Antenna");
  w.add("ZF12-KU", "Feeds");
  // Calls go through the base list's interface, not the quote's own.
  TMoxPersistList& base = w.quote;
  struct Case {
    const char* name;
    std::function<void()> change;
    Log heard;
  };
  // Keeps the extracted entry owned so it is freed at the end of the test.
  std::unique_ptr<TMoxPersistent> extracted;
  const Case cases[] = {
      {"Add", [&] { base.Add(std::make_unique<TLOMQuoteEntry>()); },
       {"about 2", "owner", "grid 3", "title *"}},
      {"Insert", [&] { base.Insert(0, new TLOMQuoteEntry); }, {"about 3", "owner", "grid 4", "title *"}},
      {"Delete", [&] { base.Delete(0); }, {"about 4", "owner", "grid 3", "title *"}},
      {"Extract", [&] { extracted.reset(base.Extract(0)); }, {"about 3", "owner", "grid 2", "title *"}},
      {"Clear", [&] { base.Clear(); }, {"about 2", "owner", "grid 0", "title *"}},
  };
  for (const Case& c : cases) {
    w.log.clear();
    // Each "about" count is the one before the change, and each "grid" count the one after.
    c.change();
    EXPECT_EQ(w.log, c.heard) << c.name;
  }
  // Inside an update they are one change, announced before the first.
  w.add("ZA12-KU", "Antenna");
  w.log.clear();
  w.quote.BeginUpdate();
  base.Add(std::make_unique<TLOMQuoteEntry>());
  base.Delete(0);
  w.quote.EndUpdate();
  EXPECT_EQ(w.log, (Log{"about 1", "owner", "grid 1", "title *"}));
}

TEST(QuoteNotifications, CopyAndLoadAreOneChangeWithTheStateSettled) {
  WatchedQuote w;
  TLOMQuoteList source;
  source.AddFromCatalog(TLOMEntry())->SetPartNo("ZA12-KU");
  source.AddFromCatalog(TLOMEntry())->SetPartNo("ZF12-KU");
  source.ClearModified();
  // The title shows "-", so the copy's unmodified state is in place before the changed notices
  // run.
  w.quote.Assign(source);
  EXPECT_EQ(w.log, (Log{"about 0", "owner", "grid 2", "title -"}));
}

TEST(QuoteNotifications, AViewThatLeavesIsNotToldAgain) {
  WatchedQuote w;
  // The grid view leaves before any change.
  w.grid.Disconnect();
  // The title view closes while hearing of a change; the grid view was gone before.
  w.title = w.quote.SubscribeChanged([&](TQuoteList&) {
    w.log.push_back("title closes");
    // Disconnecting inside its own call means the second add is heard only by "about" and the
    // owner.
    w.title.Disconnect();
  });
  w.add("ZA12-KU", "Antenna");
  w.add("ZF12-KU", "Feeds");
  EXPECT_EQ(w.log, (Log{"about 0", "owner", "title closes", "about 1", "owner"}));
}

}  // namespace
}  // namespace zor
