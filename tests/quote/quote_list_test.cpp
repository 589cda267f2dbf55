/*
 * Tests TLOMQuoteEntry pricing, cable part numbers and currency, how entry changes mark their
 * owning TLOMQuoteList, and the free functions SortQuote, CompareQuoteEntries, RenameGroup and
 * RollUpGroups. The net price is the list price, plus length × per-foot price + base for a cable,
 * less the discount. The total is net × quantity, and Extended is the total except that an option
 * counts zero. An entry from NewEntry has no owning list until it is given one, copied with
 * AddCopy or read back, so only owned entries report changes to the list.
 */
#include "quote/quote_list.h"

#include <gtest/gtest.h>

#include "catalog/lom_tree.h"
#include "catalog/money.h"

namespace zor {
namespace {

// Inputs first (list price, discount, quantity, flags, cable fields), then the expected net price,
// total, extended value and its text.
struct PricingCase {
  const char* name;
  double listPrice;
  double discount;
  int quantity;
  bool option;
  bool cable;
  double perFoot, base;
  int length;
  double price, total, extended;
  const char* extendedText;
};

TEST(QuotePricing, NetTotalAndExtendedPrices) {
  // For the cable with a list price, 50 ft × 1.2 + 5 = 65, plus the list price 40 makes 105. Less
  // 25 % that is 78.75, and two of them make 157.5. The discount applies to the sum.
  const PricingCase cases[] = {
      {"no discount", 100, 0, 3, false, false, 0, 0, 0, 100, 300, 300, "300.00"},
      {"quarter off", 100, 0.25, 3, false, false, 0, 0, 0, 75, 225, 225, "225.00"},
      {"option counts nothing", 100, 0.25, 3, true, false, 0, 0, 0, 75, 225, 0, "0.00"},
      {"full discount", 100, 1.0, 2, false, false, 0, 0, 0, 0, 0, 0, "0.00"},
      {"cable by length", 0, 0.1, 1, false, true, 2.5, 10, 100, 234, 234, 234, "234.00"},
      {"cable with list price", 40, 0.25, 2, false, true, 1.2, 5, 50, 30 + 48.75, 157.5, 157.5,
       "157.50"},
      {"zero-length cable", 0, 0.5, 1, false, true, 2.5, 10, 0, 5, 5, 5, "5.00"},
      // 33.33 - 33.33*0.25 = 24.9975; three of them 74.9925 shown as 74.99, never rounded before.
      {"rounding only at display", 33.33, 0.25, 3, false, false, 0, 0, 0, 24.9975, 74.9925, 74.9925,
       "74.99"},
      {"negative credit", -50, 0, 1, false, false, 0, 0, 0, -50, -50, -50, "(50.00)"},
  };
  for (const PricingCase& c : cases) {
    TLOMQuoteList list;
    TLOMQuoteEntry* e = list.NewEntry();
    // Given an owning list here so the list's currency governs the price.
    e->SetOwningList(&list);
    e->SetCurrencyPrice(list.CurrencyType, c.listPrice);
    e->SetDiscount(c.discount);
    e->SetQuantity(c.quantity);
    e->FOption = c.option;
    e->FIsCable = c.cable;
    e->FPricePerFoot = c.perFoot;
    e->FBaseCablePrice = c.base;
    e->FCableLength = c.length;
    EXPECT_DOUBLE_EQ(e->GetPrice(), c.price) << c.name;
    EXPECT_DOUBLE_EQ(e->GetTotal(), c.total) << c.name;
    EXPECT_DOUBLE_EQ(e->Extended(), c.extended) << c.name;
    // Money text has two decimals, truncates 74.9925 to "74.99" and puts a negative amount in
    // parentheses: -50 becomes "(50.00)".
    EXPECT_EQ(e->GetExtendedPrice(), c.extendedText) << c.name;
    EXPECT_EQ(e->GetListPrice(), MoneyText(c.price)) << c.name;
    // A lone entry's group total equals its own extended value.
    EXPECT_DOUBLE_EQ(e->GroupTotal(), c.extended) << c.name;
  }
}

TEST(QuotePricing, RunningTotalsSkipOptions) {
  TLOMQuoteList list;
  const double prices[] = {10, 7, 5};
  for (double p : prices) {
    TLOMQuoteEntry* e = list.NewEntry();
    e->SetCurrencyPrice(ctUSDollar, p);
    e->SetQuantity(1);
  }
  list.Item(1)->FOption = true;
  // Running subtotals add each line's extended value: 10, then 10 again because the option adds
  // nothing, then 15.
  list.Recalculate();
  EXPECT_DOUBLE_EQ(list.Item(0)->FSubTotal, 10);
  EXPECT_DOUBLE_EQ(list.Item(1)->FSubTotal, 10);
  EXPECT_DOUBLE_EQ(list.Item(2)->FSubTotal, 15);
  EXPECT_DOUBLE_EQ(list.Item(2)->FTotalCost, 15);
}

TEST(QuoteEntries, CurrencyFollowsTheOwningList) {
  TLOMQuoteEntry free;
  free.SetCurrencyPrice(ctUSDollar, 10);
  free.SetCurrencyPrice(ctYen, 1500);
  // An entry with no owning list reports the shared currency, whatever prices it holds.
  EXPECT_EQ(free.GetCurrencyType(), TCurrenyNode::GetSharedCurrency());
  TLOMQuoteList list;
  list.CurrencyType = ctYen;
  // The copy takes the list's currency, yen, so its price is the stored yen 1500.
  TLOMQuoteEntry* copy = list.AddCopy(free);
  EXPECT_EQ(copy->GetCurrencyType(), ctYen);
  EXPECT_DOUBLE_EQ(copy->GetPrice(), 1500);
  EXPECT_EQ(copy->SortIndex(), 0);
}

TEST(QuoteEntries, CablePartNumberTakesTheLength) {
  struct Case {
    const char* pattern;
    int length;
    const char* partNo;
  } cases[] = {{"IFL-LMR400-%0d", 150, "IFL-LMR400-150"},
               {"CBL-%4dFT", 75, "CBL-  75FT"},
               {"WG%%-%d", 20, "WG%-20"},
               {"BAD-%s", 10, "BAD-%s"},          // not an integer pattern: as stored
               {"TWO-%d-%d", 10, "TWO-%d-%d"}};   // more than one argument: as stored
  for (const Case& c : cases) {
    TLOMQuoteEntry e;
    e.SetPartNo(c.pattern);
    e.FIsCable = true;
    e.FCableLength = c.length;
    EXPECT_EQ(e.GetPartNo(), c.partNo) << c.pattern;
  }
  TLOMQuoteList list;
  TLOMQuoteEntry* e = list.NewEntry();
  e->SetPartNo("IFL-%0d");
  e->FIsCable = true;
  e->FCableLength = 40;
  // Lookup matches the formatted number, ignoring case; the raw pattern does not match.
  EXPECT_EQ(list.IndexOfPartNo("ifl-40"), 0);
  EXPECT_EQ(list.IndexOfPartNo("IFL-%0d"), -1);
}

TEST(QuoteEntries, QuantityChangesMarkTheOwningListOnly) {
  TLOMQuoteList list;
  int changes = 0;
  list.OnChange = [&](TQuoteList&) { ++changes; };
  TLOMQuoteEntry* made = list.NewEntry();  // no owning list until copied or read back
  // Creating the entry is itself one change.
  EXPECT_EQ(changes, 1);
  list.ClearModified();
  made->SetQuantity(2);
  // This entry has no owning list, so its quantity change does not mark the list.
  EXPECT_FALSE(list.Modified());
  TLOMQuoteEntry* owned = list.AddCopy(*made);
  list.ClearModified();
  changes = 0;
  owned->SetQuantity(2);  // same value: nothing
  EXPECT_FALSE(list.Modified());
  owned->SetQuantity(5);
  EXPECT_TRUE(list.Modified());
  // One real change fires OnChange once.
  EXPECT_EQ(changes, 1);
  list.BeginUpdate();
  owned->SetQuantity(6);
  // Inside BeginUpdate the notice is held back.
  EXPECT_EQ(changes, 1);
  list.EndUpdate();
  list.DeleteByPartNo(owned->GetPartNo());
  // DeleteByPartNo removes the copy and leaves the entry made first.
  EXPECT_EQ(list.Count(), 1);
}

TLOMQuoteEntry* addEntry(TLOMQuoteList& list, const char* group, double price, bool main = false) {
  TLOMQuoteEntry* e = list.NewEntry();
  e->SetGroup(group);
  e->SetCurrencyPrice(ctUSDollar, price);
  e->SetQuantity(1);
  e->FMain = main;
  return e;
}

std::vector<std::string> groupsOf(const TQuoteList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(list.Item(i)->Group());
  return out;
}

TEST(QuoteSort, KnownGroupsFirstOptionsLast) {
  TLOMQuoteList list;
  addEntry(list, "Options", 1);
  addEntry(list, "Zeta", 1);
  addEntry(list, "Antenna Heating", 1);
  addEntry(list, "Antenna", 1);
  addEntry(list, "Alpha", 1);
  // Ranked groups come first, with "Antenna" before "Motorization" before "Antenna Heating".
  // Unranked groups follow, "Alpha" before "Zeta" though "Zeta" was added first. "Options" is
  // last, and group names match without regard to case.
  addEntry(list, "antenna", 1);  // same rank as "Antenna": by SortIndex
  TLOMQuoteEntry* fallback = addEntry(list, "", 1);
  fallback->SetProdCat("Motorization");  // the group falls back to the product category
  SortQuote(list);
  EXPECT_EQ(groupsOf(list), (std::vector<std::string>{"Antenna", "antenna", "Motorization",
                                                      "Antenna Heating", "Alpha", "Zeta",
                                                      "Options"}));
  // An entry compared with itself gives 0.
  EXPECT_EQ(CompareQuoteEntries(*list.Item(0), *list.Item(0)), 0);
}

TEST(QuoteSummary, RenameAndRollUpGroups) {
  TLOMQuoteList list;
  addEntry(list, "Antenna", 100);
  TLOMQuoteEntry* main = addEntry(list, "Antenna", 50, true);
  addEntry(list, "Antenna", 25);
  TLOMQuoteEntry* mount = addEntry(list, "Antenna Mount", 40);
  addEntry(list, "Antenna Mount", 10);
  addEntry(list, "Feeds", 70);
  addEntry(list, "Site Work", 30);
  addEntry(list, "Options", 999)->FOption = true;
  TLOMQuoteEntry* spare = addEntry(list, "Standard Spares", 5);
  // The old name is matched regardless of case.
  RenameGroup("standard spares", "Standard Options and Spares", list);
  EXPECT_EQ(spare->Group(), "Standard Options and Spares");

  // A main entry carries its group's total, 100 + 50 + 25 = 175, and the other lines of that group
  // drop to price 0. The grand total is 175 + 50 + 70 + 30 + 5 = 330.
  const double grand = RollUpGroups(list);
  EXPECT_DOUBLE_EQ(main->GroupTotal(), 175);
  EXPECT_DOUBLE_EQ(list.Item(0)->GetPrice(), 0);
  EXPECT_DOUBLE_EQ(list.Item(2)->GetPrice(), 0);
  EXPECT_DOUBLE_EQ(main->GetPrice(), 50);
  EXPECT_DOUBLE_EQ(mount->GroupTotal(), 50);  // no main entry: the first one carries the group
  // The folded totals and every other priced line: the feed and the spare count, the option not.
  EXPECT_DOUBLE_EQ(grand, 175 + 50 + 70 + 30 + 5);
}

TEST(QuoteList, NewListDefaultsAndClear) {
  TCurrenyNode::SetSharedCurrency(ctCanada);
  TLOMQuoteList list;
  // The list takes the shared currency when it is built, so resetting it afterwards does not
  // change the list.
  TCurrenyNode::SetSharedCurrency(ctUSDollar);
  EXPECT_EQ(list.CurrencyType, ctCanada);
  EXPECT_EQ(list.QuoteName(), "NewQuote");
  EXPECT_EQ(list.TermsGroup, "No Terms");
  EXPECT_EQ(list.ContactInfo().PageCount, -1);
  EXPECT_GT(list.ContactInfo().ValidDate, 40000);
  EXPECT_FALSE(list.Modified());
  list.Description = "Ground station";
  list.ContactInfo().CompanyName = "Acme";
  addEntry(list, "Antenna", 1);
  // Clear empties entries and heading fields alike and counts as a change.
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Description, "");
  EXPECT_EQ(list.ContactInfo().CompanyName, "");
  EXPECT_TRUE(list.Modified());
}

}  // namespace
}  // namespace zor

namespace zor {
namespace {

TEST(QuoteList, AnEntryFromTheCatalogKeepsItsFieldsWhenTheCatalogGoes) {
  // The catalog is loaded from text in memory under a file name and yields one part.
  auto catalog = std::make_unique<TLOMContainer>();
  catalog->LoadCatalogText("PartNo|Desc|USPrice|ProdCat|XRef\r\nPart|Description|US|Category|XRef\r\n"
                           "[G]\r\nZP-1|Feed horn|12.5|Feeds|VX-1\r\n",
                           "M_lom.dat");
  ASSERT_EQ(catalog->PartList().Count(), 1);
  TQuoteList quote;
  const TLOMQuoteEntry* e = quote.AddFromCatalog(*catalog->PartList().Entry(0));
  // The catalog is destroyed before the entry is read, so the entry must hold its own fields.
  catalog.reset();
  EXPECT_EQ(e->GetPartNo(), "ZP-1");
  EXPECT_EQ(e->Desc(), "Feed horn");
  EXPECT_EQ(e->Group(), "Feeds");
  EXPECT_EQ(e->XRef(), "VX-1");
  EXPECT_EQ(e->GetCurrencyPrice(ctUSDollar), 12.5);
}

}  // namespace
}  // namespace zor
