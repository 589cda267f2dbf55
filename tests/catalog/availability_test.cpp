#include "catalog/availability.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/add_charges.h"
#include "catalog/lom_node_data.h"
#include "catalog/obsolete_parts.h"
#include "quote/list_dataset.h"
#include "quote/quote_availability.h"
#include "quote/quote_list.h"

namespace zor {
namespace {

const std::string kFixtures = std::string(ZOR_FIXTURES_DIR) + "/catalog/";

/// The groups an expression gives, as part numbers per group.
std::vector<std::vector<std::string>> groupsOf(const std::string& expression) {
  TGroupList groups;
  TExpressionParser parser;
  parser.SetTarget(&groups);
  parser.ParseInto(expression);
  std::vector<std::vector<std::string>> out;
  for (int g = 0; g < groups.Count(); ++g) {
    out.emplace_back();
    for (int e = 0; e < groups.Group(g).Entries.Count(); ++e)
      out.back().emplace_back(groups.Group(g).Entries.Item(e)->PartNo());
  }
  return out;
}

TEST(AvailabilityExpression, GroupsAreOpenedOnlyByParentheses) {
  using G = std::vector<std::vector<std::string>>;
  const struct {
    const char* text;
    G groups;
  } cases[] = {
      {"(ZEW-52 AND ZEW-52-CPR) OR (ZEW-77)", {{"ZEW-52", "ZEW-52-CPR"}, {"ZEW-77"}}},
      {"ZDH-115 or ZDH-220", {{"ZDH-115", "ZDH-220"}}},
      {"ZDH-115 (ZDH-220)", {{"ZDH-115"}, {"ZDH-220"}}},
      {"  (ZEW-77)and(ZEW-90)  ", {{"ZEW-77"}, {"ZEW-90"}}},
      {"", {}},
      {"( )", {{}}},
  };
  for (const auto& c : cases) EXPECT_EQ(groupsOf(c.text), c.groups) << c.text;
}

/// The sample catalog, the obsolete parts and the availability table of the fixtures, prepared.
class Availability : public testing::Test {
protected:
  void SetUp() override {
    catalog_.Container().LoadCatalogFile(std::string(ZOR_SOURCE_DIR) + "/data/M_lom.dat");
    obsolete_.FDataPath = rpDefaultPath;
    obsolete_.SetPath(kFixtures);
    codes_.FDataPath = rpDefaultPath;
    codes_.SetPath(kFixtures);
    codes_.SetObsoleteParts(&obsolete_);
    codes_.SetLOMData(&catalog_);
    for (TMOXBaseListComponent* c : std::initializer_list<TMOXBaseListComponent*>{&obsolete_, &codes_}) {
      c->OnLoadError = [this](TObject*, const std::string& m) { errors_.push_back(m); };
      c->OnLoadWarning = [this](TObject*, const std::string& m) { warnings_.push_back(m); };
      c->LoadData();
    }
  }

  const TAvailabilityCode& code(const char* partNum) const {
    const int i = codes_.List().IndexOfPartNum(partNum);
    EXPECT_GE(i, 0) << partNum;
    return *codes_.List().Code(i);
  }
  double catalogPrice(const char* partNo) const {
    return catalog_.PartList().Entry(catalog_.IndexOfPartNo(partNo))->GetPrice();
  }
  TLOMQuoteEntry* quote(const char* partNo, int quantity) {
    TLOMQuoteEntry* e = quote_.AddFromCatalog(*catalog_.PartList().Entry(catalog_.IndexOfPartNo(partNo)));
    e->SetGroup("Site");
    e->SetQuantity(quantity);
    return e;
  }
  /// A quote entry for an obsolete part (it is no longer in the catalog).
  void quoteObsolete(const char* partNo, int quantity) {
    TLOMQuoteEntry* e = quote_.NewEntry();
    e->Assign(*obsolete_.List().Part(obsolete_.List().IndexOfPartNo(partNo)));
    e->SetGroup("Site");
    e->SetQuantity(quantity);
  }
  int quantity(const char* partNo) const {
    const int i = quote_.IndexOfPartNo(partNo);
    return i < 0 ? 0 : quote_.Item(i)->Quantity();
  }

  TLOMNodeData catalog_;
  TObsoleteParts obsolete_;
  TAvailabilityCodes codes_;
  TLOMQuoteList quote_;
  std::vector<std::string> errors_;
  std::vector<std::string> warnings_;
};

TEST_F(Availability, TableIsSortedParsedAndCheckedOnLoad) {
  // The code without a part is skipped with a warning; the table loads. The others are sorted
  // by their part expressions, before those are parsed, so the bracketed one comes first.
  EXPECT_TRUE(errors_.empty());
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_EQ(warnings_[0], "Availability code \"R\" with part expression \"( )\" names no part "
                          "in Avl_Code.dat and is skipped");
  std::vector<std::string> keys;
  for (int i = 0; i < codes_.List().Count(); ++i) keys.push_back(codes_.List().Code(i)->PartNum());
  EXPECT_EQ(keys, (std::vector<std::string>{"ZEW-50", "ZDH-110", "ZEW-50-GK", "ZEW-50-TK"}));

  // An obsolete part is shown with its stored description and price; Ext_Notes describe the first.
  const TAvailabilityCode& ew = code("zew-50");
  EXPECT_TRUE(ew.OriginalFound);
  EXPECT_TRUE(ew.ReplacementFound);
  const TLOMEntries& originals = ew.OriginalGroups.Group(0).Entries;
  ASSERT_EQ(originals.Count(), 2);
  EXPECT_EQ(originals.Item(0)->Desc(), "EW50 waveguide is discontinued");
  EXPECT_EQ(originals.Item(1)->Desc(), "CPR flange connector for EW50 (discontinued)");
  EXPECT_EQ(originals.Item(1)->GetPriceText(), "$410.00");
  EXPECT_DOUBLE_EQ(ew.OriginalTotal(), 42.8 + 410);
  // Replacement parts carry the catalog's data, discount included.
  const TLOMAvailEntry& cpr = *ew.ReplacementGroups.Group(0).Entries.Item(1);
  EXPECT_EQ(cpr.Desc(), "CPR flange connector for EW52");
  EXPECT_DOUBLE_EQ(cpr.GetPrice(), catalogPrice("ZEW-52-CPR"));

  // A replacement that the catalog lacks only clears the found flag.
  EXPECT_TRUE(code("ZEW-50-TK").OriginalFound);
  EXPECT_FALSE(code("ZEW-50-TK").ReplacementFound);
  EXPECT_FALSE(code("ZEW-50-GK").ReplacementFound);
}

TEST_F(Availability, ObsoletePriceLandsInTheCurrentCurrency) {
  TCurrenyNode::SetSharedCurrency(ctEuroDollar);
  TObsoleteParts euro;
  euro.FDataPath = rpDefaultPath;
  euro.SetPath(kFixtures);
  euro.LoadData();
  TCurrenyNode::SetSharedCurrency(ctUSDollar);
  const TObsoletePart& p = *euro.List().Part(euro.List().IndexOfPartNo("zdh-110"));
  EXPECT_DOUBLE_EQ(p.GetCurrencyPrice(ctEuroDollar), 4380);
  EXPECT_DOUBLE_EQ(p.GetCurrencyPrice(ctUSDollar), 0);
}

TEST_F(Availability, OptionsAreNumberedAfterTheNoneOptionAndShowSavings) {
  TAvailabilityCodeList hits;
  hits.AddCopy(code("ZEW-50"));
  hits.AddCopy(code("ZDH-110"));
  hits.AddCopy(code("ZEW-50-GK"));
  TGroupsView view(ltReplacement, true, true);
  view.SetCodes(hits);
  const struct {
    int code;
    std::vector<std::string> captions;
    std::vector<std::string> texts;
  } cases[] = {
      // 42.80 + 410.00 = 452.80 originally; 47.12 and 441 less 15 % = 40.052 + 374.85 = 414.902,
      // saving 37.898; 38.25 less 15 % = 32.5125, saving 420.2875.
      {0,
       {"Option 1", "Option 2 - Represents savings of  $37.90 per unit", "Option 3 - Represents savings of  $420.29 per unit"},
       {"Do Nothing", "", ""}},
      // 4,380.00 originally; 4,660 less 5 % = 4,427 costs more, 4,495 less 5 % = 4,270.25.
      {1, {"Option 1", "Option 2", "Option 3 - Represents savings of  $109.75 per unit"}, {"Do Nothing", "", ""}},
      {2, {"Option 1"}, {"Part has deleted with no replacement specified"}},
  };
  for (const auto& c : cases) {
    view.SetActiveCode(c.code);
    std::vector<std::string> captions, texts;
    for (int g = 0; g < view.Groups()->Count(); ++g) {
      captions.push_back(view.GroupCaption(g));
      texts.push_back(view.Groups()->Group(g).Text());
    }
    EXPECT_EQ(captions, c.captions) << c.code;
    EXPECT_EQ(texts, c.texts) << c.code;
  }
  // The table itself is untouched by the view's none options.
  EXPECT_EQ(code("ZEW-50").ReplacementGroups.Count(), 2);
}

TEST_F(Availability, WizardWalksTheCodesAndReplacesQuoteEntries) {
  quoteObsolete("ZEW-50", 200);
  quote_.Item(0)->SetDiscount(0.1);  // the quote's discount for the waveguide
  quoteObsolete("ZEW-50-CPR", 2);
  quote("ZA12-KU", 1);
  quoteObsolete("ZDH-110", 3);

  TAvailabilityCodeList hits;
  CollectAvailabilityCodes(quote_, codes_.List(), hits);
  ASSERT_EQ(hits.Count(), 2);  // ZEW-50-CPR is part of the ZEW-50 code, not a code of its own

  TAvailabilityWizard w(hits);
  EXPECT_EQ(w.Position(), -1);
  EXPECT_TRUE(w.CanNext());
  w.Next();
  EXPECT_EQ(w.Heading(), "Group 1 of 2 : EW50 waveguide is discontinued");
  EXPECT_FALSE(w.CanNext());  // nothing chosen yet
  w.Select(1);                // (ZEW-52 AND ZEW-52-CPR)
  EXPECT_TRUE(w.CanNext());
  EXPECT_FALSE(w.CanOK());
  w.Next();
  EXPECT_EQ(w.Heading(), "Group 2 of 2 : ZDH-110");
  EXPECT_FALSE(w.CanNext());
  w.Select(2);  // ZDH-220
  EXPECT_TRUE(w.CanOK());
  w.Previous();
  EXPECT_EQ(w.Replacements.Groups()->SelectedIndex(), 1);  // choices stay while moving back

  TAvailabilityCodeList originals, replacements;
  w.Results(originals, replacements);
  ApplyAvailabilityChoices(quote_, originals, replacements);

  // Each replacement takes the quantity of the original in its place and the original's group.
  EXPECT_EQ(quantity("ZEW-50"), 0);
  EXPECT_EQ(quantity("ZEW-50-CPR"), 0);
  EXPECT_EQ(quantity("ZDH-110"), 0);
  EXPECT_EQ(quantity("ZEW-52"), 200);
  EXPECT_EQ(quantity("ZEW-52-CPR"), 2);
  EXPECT_EQ(quantity("ZDH-220"), 3);
  EXPECT_EQ(quantity("ZA12-KU"), 1);
  ASSERT_EQ(quote_.Count(), 4);
  const TLOMQuoteEntry& ew = *quote_.Item(quote_.IndexOfPartNo("ZEW-52"));
  EXPECT_EQ(ew.Group(), "Site");
  // Replacements keep the discount of the line they replace, not the catalog's (15 % here).
  EXPECT_DOUBLE_EQ(ew.GetPrice(), 47.12 - 47.12 * 0.1);
  const double total = catalogPrice("ZA12-KU") + (47.12 - 47.12 * 0.1) * 200 + (441 - 441 * 0.1) * 2 + 4495 * 3;
  EXPECT_NEAR(quote_.Item(quote_.Count() - 1)->FSubTotal, total, 1e-6);
  EXPECT_TRUE(quote_.Modified());
}

TEST_F(Availability, DoNothingUncheckedPartsAndNoChoiceKeepTheQuote) {
  quoteObsolete("ZEW-50", 200);
  quoteObsolete("ZEW-50-CPR", 2);
  quoteObsolete("ZDH-110", 1);
  quoteObsolete("ZEW-50-GK", 1);
  TAvailabilityCodeList hits;
  CollectAvailabilityCodes(quote_, codes_.List(), hits);
  ASSERT_EQ(hits.Count(), 3);
  TAvailabilityWizard w(hits);
  w.Next();
  w.Select(1);  // (ZEW-52 AND ZEW-52-CPR) ...
  w.Replacements.Groups()->ToggleEntry(1, 1);  // ... without the new connector,
  w.Originals.Groups()->ToggleEntry(0, 1);     // (no effect before the group is selected)
  w.Originals.Groups()->Select(0);
  w.Originals.Groups()->ToggleEntry(0, 1);     // keeping the old connector
  w.Replacements.Groups()->ToggleEntry(2, 0);  // not the chosen option: no effect
  w.Next();
  w.Select(0);  // ZDH-110: Do Nothing
  w.Next();
  // ZEW-50-GK: no choice made
  TAvailabilityCodeList originals, replacements;
  w.Results(originals, replacements);
  ApplyAvailabilityChoices(quote_, originals, replacements);

  EXPECT_EQ(quantity("ZEW-50"), 0);
  EXPECT_EQ(quantity("ZEW-52"), 200);
  EXPECT_EQ(quantity("ZEW-52-CPR"), 0);
  EXPECT_EQ(quantity("ZEW-50-CPR"), 2);
  EXPECT_EQ(quantity("ZDH-110"), 1);
  EXPECT_EQ(quantity("ZEW-50-GK"), 1);
  EXPECT_TRUE(replacements.Code(0)->ReplacementGroups.Group(2).Entries.Item(0)->Checked);
}

// A deleted part chosen as deleted leaves the quote; a replacement is a line like any other: in
// the place of the line it replaces, at that line's discount, with the additional charge the
// part gets anywhere else, and every line keeps a sort position of its own.
TEST_F(Availability, DeletedPartsLeaveAndReplacementsTakeTheReplacedLinesPlace) {
  quote("ZA12-KU", 1)->SetDiscount(0.25);
  quoteObsolete("ZDH-110", 3);
  quote_.Item(1)->SetDiscount(0.25);
  quoteObsolete("ZEW-50-GK", 1);
  quote("ZEW-52-TK", 1);
  TAddChargesList charges;
  auto haz = std::make_unique<TAddCharges>();
  haz->SourcePart = "ZDH-220";
  haz->AddPart = "ZCHG-HAZ";
  haz->Description = "Hazardous goods shipping, desiccant";
  haz->Price = 85;
  charges.Add(std::move(haz));

  TAvailabilityCodeList hits;
  CollectAvailabilityCodes(quote_, codes_.List(), hits);
  ASSERT_EQ(hits.Count(), 2);
  TAvailabilityWizard w(hits);
  w.Next();
  w.Select(2);  // ZDH-220
  w.Next();
  EXPECT_EQ(w.Replacements.GroupCaption(0), "Option 1");
  w.Select(0);  // "Part has deleted with no replacement specified"
  ASSERT_TRUE(w.CanOK());
  TAvailabilityCodeList originals, replacements;
  w.Results(originals, replacements);
  ApplyAvailabilityChoices(quote_, originals, replacements, &charges);

  std::vector<std::string> parts;
  std::vector<int> positions;
  for (int i = 0; i < quote_.Count(); ++i) {
    parts.push_back(quote_.Item(i)->GetPartNo());
    positions.push_back(quote_.Item(i)->SortIndex());
  }
  EXPECT_EQ(parts, (std::vector<std::string>{"ZA12-KU", "ZDH-220", "ZCHG-HAZ", "ZEW-52-TK"}));
  EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 3}));
  const TLOMQuoteEntry& dehydrator = *quote_.Item(1);
  EXPECT_EQ(dehydrator.Quantity(), 3);
  EXPECT_EQ(dehydrator.Group(), "Site");
  EXPECT_DOUBLE_EQ(dehydrator.GetPrice(), 4495 - 4495 * 0.25);
  const TLOMQuoteEntry& charge = *quote_.Item(2);
  EXPECT_EQ(charge.Group(), "Site");
  EXPECT_EQ(charge.Quantity(), 1);
  EXPECT_DOUBLE_EQ(charge.GetPrice(), 85);
}

TEST_F(Availability, QuoteCheckRunsTheWizardOnlyForHits) {
  quote("ZA12-KU", 1);
  int runs = 0;
  const TAvailabilityWizardRun wizard = [&](const TAvailabilityCodeList& codes, TAvailabilityCodeList& o,
                                            TAvailabilityCodeList& r) {
    ++runs;
    TAvailabilityWizard w(codes);
    w.Next();
    w.Select(1);
    w.Results(o, r);
    return true;
  };
  EXPECT_EQ(CheckQuoteAvailability(quote_, codes_, wizard), TAvailabilityCheck::NothingToCheck);
  EXPECT_EQ(runs, 0);
  quoteObsolete("ZDH-110", 2);
  EXPECT_EQ(CheckQuoteAvailability(quote_, codes_, wizard), TAvailabilityCheck::Applied);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(quantity("ZDH-115"), 2);
  EXPECT_EQ(quantity("ZDH-110"), 0);
}

TEST_F(Availability, LoadingAQuoteRunsTheCheckOnlyWhenSwitchedOn) {
  quoteObsolete("ZDH-110", 2);
  quote("ZA12-KU", 1);
  const std::string file = (std::filesystem::path(testing::TempDir()) / "zor_avail_quote.vqf").string();
  quote_.SaveToFile(file);
  const TAvailabilityWizardRun takeFirstOption = [](const TAvailabilityCodeList& codes, TAvailabilityCodeList& o,
                                                    TAvailabilityCodeList& r) {
    TAvailabilityWizard w(codes);
    w.Next();
    w.Select(1);
    w.Results(o, r);
    return true;
  };
  for (const bool check : {false, true}) {
    TQuoteDataset ds;
    ds.Availability = &codes_;
    ds.CheckAvailability = check;
    ds.LoadQuote(file, takeFirstOption);
    const TLOMQuoteList& q = ds.QuoteList();
    EXPECT_EQ(q.ContainsPartNo("ZDH-110"), !check);
    EXPECT_EQ(q.ContainsPartNo("ZDH-115"), check);
    EXPECT_TRUE(q.ContainsPartNo("ZA12-KU"));
  }
  // Cancel in the wizard cancels the open: the quote held before is back, as it was.
  TQuoteDataset ds;
  ds.Availability = &codes_;
  ds.CheckAvailability = true;
  const TAvailabilityWizardRun cancel = [](const TAvailabilityCodeList&, TAvailabilityCodeList&,
                                           TAvailabilityCodeList&) { return false; };
  TLOMQuoteEntry* held = ds.QuoteList().AddFromCatalog(*catalog_.PartList().Entry(catalog_.IndexOfPartNo("ZEW-52-TK")));
  held->SetQuantity(4);
  ds.QuoteList().ContactInfo().CompanyName = "Held Customer";
  EXPECT_THROW(ds.LoadQuote(file, cancel), EOpenCancelled);
  ASSERT_EQ(ds.QuoteList().Count(), 1);
  EXPECT_EQ(ds.QuoteList().Item(0)->GetPartNo(), "ZEW-52-TK");
  EXPECT_EQ(ds.QuoteList().Item(0)->Quantity(), 4);
  EXPECT_EQ(ds.QuoteList().ContactInfo().CompanyName, "Held Customer");
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace zor
