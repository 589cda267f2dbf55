/*
 * Tests the quote data set, a record cursor over a quote list that draws on a catalog and a table
 * of added charges. A fixture loads three catalog parts, puts a charge on the first and opens the
 * set. The tests add parts together with their charges, write fields through the cursor and watch
 * the totals recompute, check the default field types, and save, clear, load and merge a quote
 * file. A last test views one object found by path through the attached-property data set.
 */
#include "quote/list_dataset.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/add_charges.h"
#include "catalog/contacts.h"
#include "catalog/lom_node_data.h"

namespace zor {
namespace {

/// A catalog of three parts, a charge on the first, and a quote data set over them.
struct QuoteFixture {
  TLOMNodeData catalog;
  TAddChargesData charges;
  TQuoteDataset quote;
  QuoteFixture() {
    catalog.Container().LoadCatalogText(
        "PartNo|Desc|USPrice|Discount\n-\n[Antennas]\nANT-1|Antenna|1000|0.1\n"
        "FD-1|Feed|200|0\nMNT-1|Mount|50|0\n",
        "M_lom.dat");
    auto charge = std::make_unique<TAddCharges>();
    // The source part is lowercase, yet it is expected to trigger the charge for ANT-1.
    charge->SourcePart = "ant-1";
    charge->AddPart = "CRATE-1";
    charge->Description = "Export crating";
    charge->Price = 300;
    charges.List().Add(std::move(charge));
    // The catalog and charges are set before Open.
    quote.LOMNodeData = &catalog;
    quote.AddCharges = &charges;
    quote.Open();
  }
  // Returns catalog entries by index: 0 is ANT-1, 1 is FD-1 and 2 is MNT-1.
  std::vector<const TLOMEntry*> parts(std::initializer_list<int> indexes) const {
    std::vector<const TLOMEntry*> out;
    for (int i : indexes) out.push_back(catalog.PartList().Entry(i));
    return out;
  }
};

TEST(QuoteDataset, EmptyQuoteHasNoRows) {
  QuoteFixture f;
  EXPECT_EQ(f.quote.RecordCount(), 0);
  // With no rows, both current and next report grError and RecNo is -1.
  EXPECT_EQ(f.quote.GetRecord(TGetMode::gmCurrent), TGetResult::grError);
  EXPECT_EQ(f.quote.GetRecord(TGetMode::gmNext), TGetResult::grError);
  EXPECT_EQ(f.quote.RecNo(), -1);
}

TEST(QuoteDataset, AddPartsWithChargesAndEvents) {
  QuoteFixture f;
  std::vector<std::string> added;
  f.quote.OnNewEntry = [&](TLOMEntry& e) { added.push_back(e.GetPartNo()); };
  f.quote.AddParts(f.parts({0, 1}), "Antenna", false);
  // The charge's part follows right after the part that triggers it, before the next part asked
  // for.
  EXPECT_EQ(added, (std::vector<std::string>{"ANT-1", "CRATE-1", "FD-1"}));
  const TLOMQuoteList& q = f.quote.QuoteList();
  EXPECT_EQ(q.Item(0)->Group(), "Antenna");
  EXPECT_EQ(q.Item(0)->Quantity(), 1);
  // The 1000 list price with the catalog discount of 0.1 gives 900.
  EXPECT_DOUBLE_EQ(q.Item(0)->GetPrice(), 900);  // the catalog discount comes along
  EXPECT_EQ(q.Item(1)->Desc(), "Export crating");
  EXPECT_DOUBLE_EQ(q.Item(1)->GetCurrencyPrice(q.CurrencyType), 300);
  // The total runs down the rows: 900 + 300 + 200 = 1400.
  EXPECT_DOUBLE_EQ(q.Item(2)->FTotalCost, 1400);
  // Already quoted: nothing for the part, but a missing charge comes back.
  added.clear();
  f.quote.QuoteList().DeleteByPartNo("CRATE-1");
  f.quote.AddParts(f.parts({0}), "Antenna", false);
  // The already quoted ANT-1 is skipped, but its missing crate charge is added again.
  EXPECT_EQ(added, (std::vector<std::string>{"CRATE-1"}));
  EXPECT_TRUE(f.quote.Active());
  EXPECT_EQ(f.quote.AddPart("NOPE"), nullptr);
  // Lowercase fd-1 finds the quoted FD-1, so nothing is added.
  EXPECT_EQ(f.quote.AddPart("fd-1"), nullptr);  // already quoted
  ASSERT_NE(f.quote.AddPart("MNT-1"), nullptr);
}

TEST(QuoteDataset, FieldWritesReachTheEntryAtOnce) {
  QuoteFixture f;
  f.quote.AddParts(f.parts({1, 2}), "Antenna Mount", false);
  std::vector<std::string> events;
  f.quote.OnFieldChanging = [&](const TField& field, const std::string& o, const std::string& n) {
    events.push_back(field.Def.Name + " " + o + "->" + n);
  };
  f.quote.OnFieldChanged = [&](TBaseListDataset&, const TField& field) {
    events.push_back("changed " + field.Def.Name);
  };
  f.quote.First();
  // First followed by gmNext lands on the first row, FD-1.
  ASSERT_EQ(f.quote.GetRecord(TGetMode::gmNext), TGetResult::grOK);
  EXPECT_EQ(f.quote.FindField("Quantity")->Ordinal, 1);
  EXPECT_EQ(f.quote.FindField("PartNo")->Text, "FD-1");
  f.quote.SetFieldOrdinal("Quantity", 5);
  EXPECT_EQ(f.quote.QuoteList().Item(0)->Quantity(), 5);
  // Five FD-1 at 200 make 1000, and MNT-1 adds 50, so the running total on row 1 is 1050.
  EXPECT_DOUBLE_EQ(f.quote.QuoteList().Item(1)->FTotalCost, 1050);  // recalculated
  // The changing event gets the old and new text before the changed event fires.
  EXPECT_EQ(events, (std::vector<std::string>{"Quantity 1->5", "changed Quantity"}));
  f.quote.SetFieldText("Option", "True");
  EXPECT_TRUE(f.quote.QuoteList().Item(0)->FOption);
  EXPECT_EQ(f.quote.FindField("Option")->Text, "True");
  EXPECT_THROW(f.quote.GotoBookmark(2), EMoxException);
  try {
    f.quote.GotoBookmark(7);
  } catch (const EMoxException& e) {
    EXPECT_STREQ(e.what(), "Bookmark 7 not found!");
  }
  f.quote.Last();
  // Last followed by gmPrior lands on the last row, which is numbered 2.
  ASSERT_EQ(f.quote.GetRecord(TGetMode::gmPrior), TGetResult::grOK);
  EXPECT_EQ(f.quote.RecNo(), 2);
  f.quote.Delete();  // the last row: the cursor moves to the new last row
  EXPECT_EQ(f.quote.RecNo(), 1);
  EXPECT_EQ(f.quote.RecordCount(), 1);
  EXPECT_DOUBLE_EQ(f.quote.QuoteList().Item(0)->FTotalCost, 0);  // the remaining row is an option
}

TEST(QuoteDataset, DefaultFieldsFollowThePropertyKinds) {
  QuoteFixture f;
  struct Case {
    const char* name;
    TFieldType type;
  } cases[] = {{"Quantity", TFieldType::ftInteger}, {"Option", TFieldType::ftString},
               {"Price", TFieldType::ftFloat},      {"CurrencyType", TFieldType::ftString},
               {"Install_Inst", TFieldType::ftMemo}, {"PartNo", TFieldType::ftString}};
  for (const Case& c : cases) {
    const TField* field = f.quote.FindField(c.name);
    ASSERT_NE(field, nullptr) << c.name;
    EXPECT_EQ(field->Def.DataType, c.type) << c.name;
  }
  // PartNo gets a string size of 128.
  EXPECT_EQ(f.quote.FindField("PartNo")->Def.Size, 128);
  TQuoteDataset declared;
  // Declaring a field that matches no property makes Open throw.
  declared.DeclareFields({{"Quantity", TFieldType::ftInteger, 4}, {"NoSuchField", TFieldType::ftString, 10}});
  EXPECT_THROW(declared.Open(), EMoxException);
}

TEST(QuoteDataset, SaveLoadClearAndMerge) {
  QuoteFixture f;
  f.quote.AddParts(f.parts({1}), "Feeds", false);
  f.quote.DiscountSchedule = "Dealer";
  const std::string file = (std::filesystem::temp_directory_path() / "zor_dataset.vqf").string();
  // The saved file keeps the discount schedule, which comes back after clearing and loading.
  f.quote.SaveQuote(file);
  int cleared = 0;
  f.quote.OnDataClear = [&](TQuoteDataset&) { ++cleared; };
  f.quote.ClearQuote();
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(f.quote.RecordCount(), 0);
  f.quote.DiscountSchedule.clear();
  f.quote.LoadQuote(file);
  std::filesystem::remove(file);
  EXPECT_EQ(f.quote.DiscountSchedule, "Dealer");
  ASSERT_EQ(f.quote.RecordCount(), 1);
  TLOMQuoteList other;
  other.AddFromCatalog(*f.catalog.PartList().Entry(1));
  other.AddFromCatalog(*f.catalog.PartList().Entry(2));
  // FD-1 is already in the quote, so merging adds only MNT-1.
  f.quote.MergeList(other);
  EXPECT_EQ(f.quote.RecordCount(), 2);
  f.quote.First();
  f.quote.GetRecord(TGetMode::gmNext);
  // The row text is tab-separated: quantity, part, description, then price and total in currency
  // format.
  EXPECT_EQ(f.quote.RowText(), "1\tFD-1\tFeed\t$200.00\t$200.00");
}

TEST(AttachPropDataSet, ShowsOneObjectFoundByPath) {
  TSalesContactInformation info;
  info.SetName("SalesContactInformation1");
  TAttachPropDataSet ds;
  // The path has blanks around it, and the record is still found.
  ds.Attach(&info, " SalesContact ");
  ds.Open();
  ASSERT_EQ(ds.RecordCount(), 1);
  ds.First();
  ASSERT_EQ(ds.GetRecord(TGetMode::gmNext), TGetResult::grOK);
  ds.SetFieldText("Contact", "Dana Reyes");
  EXPECT_EQ(info.SalesContact().Contact, "Dana Reyes");
  // ClearObject empties the fields of the record shown.
  ds.ClearObject();
  EXPECT_EQ(info.SalesContact().Contact, "");
  TAttachPropDataSet bad;
  bad.Attach(&info, "NoSuchRecord");
  bad.Open();
  // A path that matches nothing gives zero records instead of an error.
  EXPECT_EQ(bad.RecordCount(), 0);
}

}  // namespace
}  // namespace zor
