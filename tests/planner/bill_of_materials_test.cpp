// The bill of materials on small fixtures: the snow-shield controller cable, parts asked for
// twice, an antenna or standard part the catalog lacks, rebuilding, and the files a build saves.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/add_charges.h"
#include "persist/property_editor.h"
#include "persist/stream.h"
#include "planner/planner_world.h"
#include "quote/list_dataset.h"
#include "quote/quotation_file.h"
#include "support/editor_for.h"

namespace zor {
namespace {

// The description a quote entry carries when its part number is not in the catalog.
const char* const kNotFound = "Part Not Found : Call for Price and Availability";

// A snapshot of one quote entry; totalCost is the running total the list keeps up to that entry.
struct Entry {
  std::string part;
  std::string group;
  int quantity;
  double price;
  bool option;
  double totalCost;
};

// Copies the entries in list order, so comparisons also check the order.
std::vector<Entry> entries(const TQuoteDataset& q) {
  std::vector<Entry> out;
  for (int i = 0; i < q.QuoteList().Count(); ++i) {
    const TLOMQuoteEntry& e = *q.QuoteList().Item(i);
    out.push_back({e.GetPartNo(), e.Group(), e.Quantity(), e.GetPrice(), e.FOption, e.FTotalCost});
  }
  return out;
}

void expectQuote(const TQuoteDataset& q, const std::vector<Entry>& want) {
  const std::vector<Entry> got = entries(q);
  // ASSERT_EQ returns from the helper on a size mismatch, so the loop never indexes past either
  // vector.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(want[i].part);
    EXPECT_EQ(got[i].part, want[i].part);
    EXPECT_EQ(got[i].group, want[i].group);
    EXPECT_EQ(got[i].quantity, want[i].quantity);
    // Prices and totals come from discounted doubles, so they are compared within 1e-9.
    EXPECT_NEAR(got[i].price, want[i].price, 1e-9);
    EXPECT_EQ(got[i].option, want[i].option);
    EXPECT_NEAR(got[i].totalCost, want[i].totalCost, 1e-9);
  }
}

TEST(BillOfMaterials, SnowShieldControllerCableIsPricedByLengthOnlyWhenTheCatalogHasIt) {
  struct Case {
    const char* what;
    const char* shield;
    TZor2IncludeMotorization heating;
    std::vector<Entry> quote;
  };
  // SS-1 lists 1000 and its controller SC-(*) 0; the cable adds 285 + 40 ft x 0.4 = 301, all
  // less 10 %. SS-2's controller SC2-(*) is not in the catalog.
  const Case cases[] = {
      {"heating included", "SS-1", Yes,
       {{"SS-1", "Antenna Heating", 1, 900, false, 900},
        {"SC-40", "Antenna Heating", 1, 270.9, false, 1170.9}}},
      {"heating optional: the shield is listed with quantity 0, the cable with 1", "SS-1", Optional,
       {{"SS-1", "Options", 0, 900, true, 0}, {"SC-40", "Options", 1, 270.9, true, 0}}},
      {"controller the catalog lacks stays a call-for-price entry", "SS-2", Yes,
       {{"SS-2", "Antenna Heating", 1, 450, false, 450},
        {"SC2-(*)", "Antenna Heating", 1, 0, false, 450}}},
  };
  // In the optional case both entries are options, so the total stays 0. For SS-2, 500 less 10 %
  // is 450, the controller adds nothing at price 0, and the total stays 450.
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.what);
    World w;
    // The first shield row's controller pattern is quoted as SC-40, with the cable length set
    // below in place of (*).
    w.shields.List().Items(0)->FController = "SC-(*)";
    // A second size-3 row names SS-2 with a controller pattern the catalog lacks.
    auto& s2 = addRow(w.shields);
    s2.FSize = 3;
    s2.FSnowShield = "SS-2";
    s2.FController = "SC2-(*)";
    TLOMNodeData catalog;
    catalog.Container().LoadCatalogText(
        "PartNo|Desc|USPrice\r\n-\r\n[Heating]\r\nSS-1|Snow shield|1000\r\nSC-(*)|Controller "
        "and cable|0\r\nSS-2|Snow shield, heavy|500\r\n",
        "snow shields");
    TQuoteDataset quote;
    P c;
    c.SetDataList(dlIcingData, &w.antiIce);  // size 3 can be heated
    c.SetDataList(dlSnowShields, &w.shields);
    c.SetLOMData(&catalog);
    c.SetQuoteDataSet(&quote);
    c.SetAntennaSize(3);
    c.SetPartNumber(ppDeIceOptions, tc.shield);
    c.SetAntennaHeating(tc.heating);
    c.SetDeIceControllerCable(40);
    c.SetAntennasDiscount(0.1);
    c.BuildQuote();
    expectQuote(quote, tc.quote);
    // The second entry is the controller; it is marked as a cable only when the catalog has it,
    // and it carries the not-found description only for SS-2.
    const TLOMQuoteEntry& cable = *quote.QuoteList().Item(1);
    EXPECT_EQ(cable.FIsCable, tc.shield == std::string("SS-1"));
    EXPECT_EQ(cable.Desc() == kNotFound, tc.shield == std::string("SS-2"));
  }
}

// Size 8 with a 2-port transmit feed: an antenna the catalog lacks, and a cross-polarization kit
// listed by two kit rows, whose additional charge must be quoted once.
struct KitWorld {
  World w;
  // The two rows added to kits are for size 8, port 2 and C band. They share the cross-pol kit
  // XP-1 but name different cross-axis kits.
  TAxisPolKitData kits;
  TAddChargesData charges;
  TLOMNodeData catalog;
  TQuoteDataset quote;
  P c;

  KitWorld() {
    for (const char* axis : {"XA-1", "XA-2"}) {
      auto& k = addRow(kits);
      k.FSize = 8;
      k.FPort = 2;
      k.FBands = {C};
      k.FXPOL = "XP-1";
      k.FXAXIS = axis;
    }
    auto charge = std::make_unique<TAddCharges>();
    // The source part is written in lower case, yet the charge follows XP-1 in the quote, so the
    // match ignores case.
    charge->SourcePart = "xp-1";
    charge->AddPart = "CHG-XP";
    charge->Description = "Alignment on site";
    charge->Price = 75;
    charges.List().Add(std::move(charge));
    catalog.Container().LoadCatalogText(
        "PartNo|Desc|USPrice\r\n-\r\n[Feeds]\r\nF-TX2|Feed|2000\r\nXP-1|Cross-pol kit|100\r\n"
        "XA-1|Cross-axis kit|200\r\nXA-2|Cross-axis kit, heavy|300\r\n",
        "kits");
    c.SetDataList(dlAntennaSizes, &w.sizes);
    c.SetDataList(dlFeedData, &w.feeds);
    c.SetDataList(dlAxisPolKitData, &kits);
    c.SetDataList(dlAddCharges, &charges);
    c.SetLOMData(&catalog);
    c.SetQuoteDataSet(&quote);
    c.SetAntennaSize(8);
    // ANT-GONE is not in the catalog, so the antenna entry is quoted at price 0 with the not-found
    // description.
    c.SetPartNumber(ppAntennaSelection, "ANT-GONE");
    c.SetPartNumber(ppFeedSystem, "F-TX2");
  }
};

TEST(BillOfMaterials, PartsAskedForTwiceAndAnAntennaTheCatalogLacks) {
  KitWorld k;
  k.quote.QuoteList().ContactInfo().Contact = "Ann Lee";
  k.c.BuildQuote();
  // XP-1 and its charge appear once although two kit rows name them. The totals run 2000, then
  // plus 100, 75, 200 and 300, to 2675.
  expectQuote(k.quote, {{"ANT-GONE", "Antenna", 1, 0, false, 0},
                        {"F-TX2", "Feeds", 1, 2000, false, 2000},
                        {"XP-1", "Feeds", 1, 100, false, 2100},
                        {"CHG-XP", "Feeds", 1, 75, false, 2175},
                        {"XA-1", "Feeds", 1, 200, false, 2375},
                        {"XA-2", "Feeds", 1, 300, false, 2675}});
  TLOMQuoteList& list = k.quote.QuoteList();
  EXPECT_EQ(list.Item(0)->Desc(), kNotFound);
  // The antenna entry stays marked as the main entry even though its part was not found.
  EXPECT_TRUE(list.Item(0)->FMain);
  EXPECT_EQ(list.ContactInfo().Contact, "Ann Lee");  // survives the rebuild
  EXPECT_EQ(list.Description, "3.7 m Zor, C-Band,Transmit/Receive");
  // A completed build clears the modified flag.
  EXPECT_FALSE(k.c.Modified());

  // Without a change the next build leaves the quote as the user edited it; a change rebuilds.
  list.NewEntry()->SetPartNo("BY-HAND");
  k.c.BuildQuote();
  EXPECT_EQ(list.Count(), 7);
  // Changing the discount marks the planner modified, so the rebuild drops the hand-added line.
  // F-TX2 then lists 2000 less 50 %, which is 1000.
  k.c.SetAntennasDiscount(0.5);
  k.c.BuildQuote();
  EXPECT_EQ(list.Count(), 6);
  EXPECT_EQ(list.Item(1)->GetPrice(), 1000);
  EXPECT_EQ(list.ContactInfo().Contact, "Ann Lee");
  // Cable runs are stored without marking the planner modified, yet they change the quote.
  list.NewEntry()->SetPartNo("BY-HAND");
  k.c.SetTransmitWaveGuideRuns(3);
  k.c.BuildQuote();
  // Back to 6 entries, so the cable-run change also caused a rebuild that dropped the hand-added
  // line.
  EXPECT_EQ(list.Count(), 6);
}

TEST(BillOfMaterials, RefusedWritesLeaveThePlannerAsItWas) {
  KitWorld k;
  k.c.BuildQuote();
  ASSERT_FALSE(k.c.Modified());
  TMemoryStream before;
  // A byte snapshot taken before any refused write, for comparison after each one.
  k.c.SaveToStream(before);
  // Counts every property message it is sent; a count of 0 at the end means refused writes
  // announce nothing.
  struct Listener : IPropertyListener {
    void Dispatch(TPropertyMessage&) override { ++told; }
    int told = 0;
  } listener;
  k.c.RegisterListener(&listener);
  struct Case {
    const char* prop;
    const char* text;
    const char* message;
  };
  // Each row pairs a property and a text its editor refuses with the exact exception message
  // expected.
  const Case cases[] = {
      {"PipeMount", "Roof", "Invalid Value in TPipeMountPE, Roof"},
      {"DeIceType", "Steam", "Invalid Value in TDeIceTypePE, Steam"},
      {"IncludeDehydrator", "Maybe", "Invalid property value Maybe in TEnumProperty"},
      {"CableDiscount", "ten", "ten is not a valid entry"},
      {"LBandCableRuns", "many", "'many' is not a valid integer value"},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.prop);
    auto editor = test::editorFor(k.c, tc.prop);
    try {
      editor->SetValue(tc.text);
      // Reached only when SetValue accepts the text instead of throwing.
      ADD_FAILURE() << "accepted " << tc.text;
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), tc.message);
    }
    TMemoryStream after;
    k.c.SaveToStream(after);
    // After each refusal the saved bytes must equal the snapshot, so nothing was half-written.
    EXPECT_EQ(after.Bytes(), before.Bytes());
    EXPECT_FALSE(k.c.Modified());
  }
  EXPECT_EQ(listener.told, 0);
}

TEST(BillOfMaterials, NothingIsBuiltWithoutAQuoteDataSet) {
  KitWorld k;
  // With no quote data set, BuildQuote leaves the planner modified and AddBOMPart returns nullptr;
  // the detached quote stays empty.
  k.c.SetQuoteDataSet(nullptr);
  k.c.BuildQuote();
  EXPECT_TRUE(k.c.Modified());
  EXPECT_EQ(k.c.AddBOMPart("XP-1", "Feeds", 0, 1), nullptr);
  EXPECT_EQ(k.quote.QuoteList().Count(), 0);
}

// A planner whose spares include one the catalog no longer has: it loads, the part is reported
// and kept, it is quoted as not found, and the planner saves as it was read.
TEST(BillOfMaterials, PlannerNamingPartsTheCatalogLacks) {
  World w;
  P source;
  // Hooks the World's data lists into the planner.
  w.connect(source);
  source.SetAntennaSize(8);
  ASSERT_GE(source.StandardSpares()->Count(), 2);
  // The second standard spare must be SP-2, the part the smaller catalog lacks.
  ASSERT_EQ(source.StandardSpares()->Parts(1)->StoredPartNumber(), "SP-2");
  // Marking it for the quote makes the saved planner name it.
  source.StandardSpares()->Parts(1)->SetOptionAdd(oaAddToQuote);
  TMemoryStream saved;
  source.SaveToStream(saved);

  TLOMNodeData smaller;
  // This catalog has SP-1 but no SP-2.
  smaller.Container().LoadCatalogText(
      "PartNo|Desc|USPrice\r\n-\r\n[Options]\r\nOPT-1|Option one|5\r\n[3.7 m]\r\n{Spares}\r\nSP-1|Spare one|10\r\n{Tools}\r\n"
      "TL-1|Tool|20\r\n{Other}\r\nOT-1|Other part|30\r\n",
      "smaller catalog");
  TQuoteDataset quote;
  P loaded;
  w.connect(loaded);
  loaded.SetLOMData(&smaller);
  loaded.SetQuoteDataSet(&quote);
  std::vector<std::string> reported;
  // The callback receives the part numbers not found while loading.
  loaded.OnPartsNotFound = [&](const std::vector<std::string>& parts) { reported = parts; };
  // The stream is rewound after the save, so loading reads from its start.
  saved.SetPosition(0);
  loaded.LoadFromMemoryStream(saved);
  EXPECT_EQ(reported, std::vector<std::string>{"SP-2"});
  EXPECT_EQ(loaded.UnlinkedParts(), std::vector<std::string>{"SP-2"});
  // The missing part is kept, so the spares count matches the source.
  EXPECT_EQ(loaded.StandardSpares()->Count(), source.StandardSpares()->Count());

  loaded.BuildQuote();
  const TLOMQuoteList& list = quote.QuoteList();
  const int i = list.IndexOfPartNo("SP-2");
  ASSERT_GE(i, 0);
  EXPECT_EQ(list.Item(i)->Desc(), kNotFound);
  EXPECT_EQ(list.Item(i)->Group(), "Standard Spares");

  loaded.SetQuoteDataSet(nullptr);  // the source planner carried no contact record
  TMemoryStream again;
  loaded.SaveToStream(again);
  // Equal bytes show the unlinked part and every other setting are written back as they were read.
  EXPECT_EQ(again.Bytes(), saved.Bytes());
}

}  // namespace
}  // namespace zor
