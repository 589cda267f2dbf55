#include "quote/quote_reprice.h"

#include <gtest/gtest.h>

#include <functional>

#include "persist/stream.h"
#include "quote/quote_summary.h"
#include "support/reprice_fixture.h"

namespace zor {
namespace {

using test::TPriceBook;

std::vector<std::uint8_t> imageOf(const TLOMQuoteList& quote) {
  TMemoryStream s;
  quote.SaveToStream(s);
  return {s.Memory(), s.Memory() + s.Size()};
}

class Reprice : public testing::Test {
protected:
  void SetUp() override { test::fillRepriceQuote(quote, then); }
  TPriceBook then{"then"};
  TPriceBook now{"now"};
  TLOMQuoteList quote;
};

TEST_F(Reprice, AgainstTheCatalogItWasPricedFromNothingIsReported) {
  const TRepriceReport r = CompareWithCatalog(quote, then.Sources());
  ASSERT_EQ(r.Lines.size(), 7u);
  EXPECT_FALSE(r.AnyReported());
  EXPECT_EQ(r.TotalBefore, QuoteTotal(quote));
  EXPECT_EQ(r.TotalAfter, r.TotalBefore);
}

TEST_F(Reprice, TodaysCatalogGivesEachLineItsNewPriceAndKeepsWhatLeftAtItsStoredPrice) {
  const std::vector<std::uint8_t> before = imageOf(quote);
  const TRepriceReport r = CompareWithCatalog(quote, now.Sources());
  // Comparing leaves the quote as it was.
  EXPECT_EQ(imageOf(quote), before);
  EXPECT_FALSE(quote.Modified());

  struct Expected {
    const char* partNo;
    TPriceOrigin origin;
    bool changed;
    double oldNet, newNet, oldList, newList;
    const char* availCode;
  };
  constexpr auto cat = TPriceOrigin::poCatalog;
  // clang-format off
  const Expected expected[] = {
      {"ZA24-KU",       cat, true,  9200 - 920.0, 9660 - 966.0, 9200, 9660, ""},  // up, 10 % kept
      {"ZPK-24",        cat, true,  1380, 1290, 1380, 1290, ""},                  // down
      {"ZLNB-KU",       TPriceOrigin::poNotInCatalog, false, 420, 420, 420, 420, ""},
      {"ZDH-110",       cat, false, 1950, 1950, 1950, 1950, "R"},
      // 60 + 150 ft x 3.50 + 150, then x 4.00; 5 % off each part.
      {"KVB-150",       cat, true,  57 + (675 - 33.75), 57 + (750 - 37.5), 735, 810, ""},
      {"ZCHG-CRATE-24", TPriceOrigin::poCharge, true, 800, 850, 800, 850, ""},
      {"ZSK-1",         cat, false, 1100, 1100, 1100, 1100, ""},
  };
  // clang-format on
  ASSERT_EQ(r.Lines.size(), std::size(expected));
  for (std::size_t i = 0; i < r.Lines.size(); ++i) {
    const TRepriceLine& l = r.Lines[i];
    const Expected& e = expected[i];
    SCOPED_TRACE(e.partNo);
    EXPECT_EQ(l.Index, static_cast<int>(i));
    EXPECT_EQ(l.PartNo, e.partNo);
    EXPECT_EQ(l.Origin, e.origin);
    EXPECT_EQ(l.Changed(), e.changed);
    EXPECT_DOUBLE_EQ(l.OldNet, e.oldNet);
    EXPECT_DOUBLE_EQ(l.NewNet, e.newNet);
    EXPECT_DOUBLE_EQ(l.OldList, e.oldList);
    EXPECT_DOUBLE_EQ(l.NewList, e.newList);
    EXPECT_EQ(l.AvailCode, e.availCode);
  }
  EXPECT_EQ(r.Lines[4].OldPerFoot, 3.5);
  EXPECT_EQ(r.Lines[4].NewPerFoot, 4.0);
  EXPECT_EQ(r.Lines[0].Discount, 0.1);
  EXPECT_EQ(r.ChangedCount(), 4);
  EXPECT_EQ(r.NotInCatalogCount(), 1);
  EXPECT_EQ(r.AvailabilityCount(), 1);
  // The option is listed but adds nothing, before or after.
  EXPECT_DOUBLE_EQ(r.TotalBefore, 8280 + 1380 + 840 + 1950 + 698.25 + 800);
  EXPECT_DOUBLE_EQ(r.TotalAfter, 8694 + 1290 + 840 + 1950 + 769.5 + 850);

  // With the availability table switched off no code is given.
  EXPECT_EQ(CompareWithCatalog(quote, now.Sources(false)).AvailabilityCount(), 0);
}

TEST_F(Reprice, ApplyingTakesOnlyTheChosenChangedLinesAsOneChange) {
  const TRepriceReport r = CompareWithCatalog(quote, now.Sources());
  int announced = 0;
  const TConnection c = quote.SubscribeChanged([&](TQuoteList&) { ++announced; });
  // The antenna and the cable; the part that left the catalog and the unchanged dehydrator
  // are chosen too, and change nothing.
  const std::vector<int> chosen{0, 2, 3, 4};
  EXPECT_EQ(ApplyCurrentPrices(quote, now.Sources(), chosen), 2);
  EXPECT_EQ(announced, 1);
  EXPECT_TRUE(quote.Modified());

  const TLOMQuoteEntry& antenna = *quote.Item(0);
  EXPECT_EQ(antenna.GetCurrencyPrice(ctEuroDollar), 9660);
  EXPECT_EQ(antenna.GetCurrencyPrice(ctUSDollar), 10500);  // every currency follows the catalog
  EXPECT_EQ(antenna.Discount(), 0.1);
  EXPECT_EQ(quote.Item(1)->GetCurrencyPrice(ctEuroDollar), 1380);  // not chosen
  EXPECT_EQ(quote.Item(2)->GetPrice(), 420);
  EXPECT_EQ(quote.Item(2)->Quantity(), 2);
  const TLOMQuoteEntry& cable = *quote.Item(4);
  EXPECT_EQ(cable.FPricePerFoot, 4.0);
  EXPECT_EQ(cable.FBaseCablePrice, 150);
  EXPECT_EQ(cable.GetPartNo(), "KVB-150");
  EXPECT_EQ(quote.Item(5)->GetCurrencyPrice(ctEuroDollar), 800);

  // The quote's total and running totals are what the list promised for that choice.
  EXPECT_EQ(QuoteTotal(quote), r.TotalWith(chosen));
  EXPECT_EQ(quote.Item(quote.Count() - 1)->FTotalCost, r.TotalWith(chosen));
  // Nothing left to apply for those lines; the others still differ.
  const TRepriceReport after = CompareWithCatalog(quote, now.Sources());
  EXPECT_EQ(after.ChangedCount(), 2);
  EXPECT_EQ(ApplyCurrentPrices(quote, now.Sources(), {0, 4}), 0);
  EXPECT_EQ(announced, 1);
}

// The count a view keeps after every change remembers the lines it compared, yet after each
// kind of change it is the count a full comparison gives.
TEST_F(Reprice, TheRememberedCountOfChangedPricesFollowsEveryChange) {
  TChangedPrices counted;
  TPriceSources sources = now.Sources();
  struct Step {
    const char* name;
    std::function<void()> change;
  };
  TLOMQuoteEntry& cable = *quote.Item(4);
  const Step steps[] = {
      {"as saved", [] {}},
      {"quantity", [&] { quote.Item(0)->SetQuantity(5); }},
      {"regroup", [&] { quote.Item(1)->SetGroup("Spares"); }},
      {"option", [&] { quote.Item(6)->FOption = false; }},
      {"today's price taken", [&] { ApplyCurrentPrices(quote, sources, {1}); }},
      {"discount", [&] { quote.Item(1)->SetDiscount(0.2); }},
      {"cable length", [&] { cable.FCableLength = 200; }},
      {"cable per foot", [&] { cable.FPricePerFoot = 4.0; }},
      {"price typed", [&] { quote.Item(3)->SetCurrencyPrice(ctEuroDollar, 1999); }},
      {"currency", [&] { quote.CurrencyType = ctUSDollar; }},
      {"delete", [&] { quote.Delete(0); }},
      {"another catalog", [&] { sources = then.Sources(); }},
      {"undo as a copy", [&] {
         TLOMQuoteList saved;
         test::fillRepriceQuote(saved, then);
         quote.Assign(saved);
       }},
      {"back to today's", [&] { sources = now.Sources(false); }},
  };
  for (const Step& s : steps) {
    s.change();
    EXPECT_EQ(counted.Count(quote, sources), CompareWithCatalog(quote, sources).ChangedCount()) << s.name;
  }
  EXPECT_EQ(counted.Count(quote, sources), 4);
}

}  // namespace
}  // namespace zor
