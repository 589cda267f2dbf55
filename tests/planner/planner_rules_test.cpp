// The controller's table-driven rules, over small tables built in the test.
#include <gtest/gtest.h>

#include "catalog/lom_node_data.h"
#include "catalog/lom_tree.h"
#include "planner/planner_controller.h"
#include "refdata/antenna_tables.h"
#include "refdata/option_tables.h"

namespace zor {
namespace {

using P = TZorPlannerController2;

template <class Comp>
auto& addRow(Comp& table) {
  using Rec = std::remove_pointer_t<decltype(table.List().Items(0))>;
  auto rec = std::make_unique<Rec>();
  Rec& ref = *rec;
  table.List().Add(std::move(rec));
  return ref;
}

// A small planner world: sizes 5 ("1.8 m") and 8 ("3.7 m"), antennas, feeds, heating and a
// catalog with options and spares.
struct World {
  TAntennaSizesData sizes;
  TAntennaData antennas;
  TFeedData feeds;
  THotAirDeIceData hotAir;
  TAntiIceData antiIce;
  TSTDOptions options;
  TSTDSpares spares;
  TSnowShieldsData shields;
  TLOMNodeData catalog;

  World() {
    auto& s5 = addRow(sizes);
    s5.FAntenna = "1.8 m";
    s5.FSize = 5;
    s5.FTypeApproved = {NotRequired};
    auto& s8 = addRow(sizes);
    s8.FAntenna = "3.7 m";
    s8.FSize = 8;
    s8.FTypeApproved = {NotRequired, INTELSAT};
    for (auto [size, kind] : {std::pair{8, Motorized}, {8, SemiFixed}, {5, Fixed}}) {
      auto& a = addRow(antennas);
      a.FSize = static_cast<TAntennaSize>(size);
      a.FMotorized = kind;
    }
    struct FeedRow {
      const char* part;
      TReceiveTransmit app;
      int port;
      const char* lna;
    };
    for (const FeedRow& f : {FeedRow{"F-TX2", TX, 2, "LNA-1"}, FeedRow{"F-TX4", TX, 4, ""},
                             FeedRow{"F-RX2", RX, 2, ""}, FeedRow{"F-RX4", RX, 4, "NOT-IN-CAT"},
                             FeedRow{"F-TX3", TX, 3, ""}}) {
      auto& r = addRow(feeds);
      r.FFeed = f.part;
      r.FApplication = f.app;
      r.FPort = f.port;
      r.FLNASupportKit1 = f.lna;
    }
    auto& h = addRow(hotAir);
    h.FSize = 8;
    h.FDeIce_Type = ditWaltonElectric;
    h.FFeedheater_Incl = true;
    auto& ai = addRow(antiIce);
    ai.FSize = 3;
    auto& o1 = addRow(options);
    o1.FSize = 8;
    o1.FBands = {C, Ku};
    o1.FPartNo = "opt-1";  // catalog spells it OPT-1
    auto& o2 = addRow(options);
    o2.FSize = 8;
    o2.FBands = {Ku};
    o2.FPartNo = "OPT-2";
    auto& o3 = addRow(options);
    o3.FSize = 8;
    o3.FBands = {C};
    o3.FPartNo = "MISSING";
    auto& sp = addRow(spares);
    sp.FSize = 8;
    sp.SetLomSpareCats("Spares,Tools, Other");
    auto& sh = addRow(shields);
    sh.FSize = 3;
    sh.FSnowShield = "SS-1";
    catalog.Container().LoadCatalogText(
        "PartNo|Desc\r\n-\r\n[Options]\r\nOPT-1|Option one\r\nOPT-2|Option two\r\n"
        "LNA-1|LNA kit\r\n[3.7 m]\r\n{Spares}\r\nSP-1|Spare one\r\nSP-2|Spare two\r\n"
        "{Other}\r\nOT-1|Other part\r\n{Tools}\r\nTL-1|Tool\r\n",
        "test catalog");
  }

  void connect(P& c) {
    c.SetDataList(dlAntennaSizes, &sizes);
    c.SetDataList(dlAntennaData, &antennas);
    c.SetDataList(dlFeedData, &feeds);
    c.SetDataList(dlHotAirDeice, &hotAir);
    c.SetDataList(dlIcingData, &antiIce);
    c.SetDataList(dlSTDOptions, &options);
    c.SetDataList(dlSTDSpares, &spares);
    c.SetDataList(dlSnowShields, &shields);
    c.SetDataList(dlLOMNodeData, &catalog);
  }
};

std::vector<std::string> partsOf(const TPartList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.Count(); ++i)
    out.push_back(list.Parts(i)->GetPartNumber() + "/" + list.Parts(i)->Group());
  return out;
}

TEST(PlannerRules, AntennaSizeRecomputesWhatTheSizeOffers) {
  World w;
  P c;
  w.connect(c);
  c.SetFeedHeater(fhYes);
  c.SetAntennaSize(8);
  EXPECT_EQ(c.AntennaSizeString(), "3.7 m");
  EXPECT_EQ(c.TypeApprovedSet(), (TTypeApproved{NotRequired, INTELSAT}));
  EXPECT_TRUE(c.MotorizationKinds().has(Motorized));
  EXPECT_TRUE(c.MotorizationKinds().has(SemiFixed));
  EXPECT_TRUE(c.MotorizationAvailable());
  EXPECT_TRUE(c.HeatingAvailable());
  EXPECT_EQ(c.FeedHeater(), fhNo);  // the de-icing kit brings its own feed heater
  EXPECT_EQ(partsOf(*c.StandardOptions()), (std::vector<std::string>{"OPT-1/Standard Options"}));
  // " Other" keeps its blank and matches no group; categories are taken in the row's order.
  EXPECT_EQ(partsOf(*c.StandardSpares()),
            (std::vector<std::string>{"SP-1/Standard Spares", "SP-2/Standard Spares",
                                      "TL-1/Standard Spares"}));

  c.SetAntennaSize(5);
  EXPECT_EQ(c.TypeApprovedSet(), (TTypeApproved{NotRequired}));
  EXPECT_FALSE(c.MotorizationAvailable());
  EXPECT_FALSE(c.HeatingAvailable());
  EXPECT_EQ(c.StandardOptions()->Count(), 0);
  EXPECT_EQ(c.StandardSpares()->Count(), 0);

  c.SetAntennaSize(3);  // no sizes row: the approvals stay; anti-icing pads make heating
  EXPECT_EQ(c.TypeApprovedSet(), (TTypeApproved{NotRequired}));
  EXPECT_TRUE(c.HeatingAvailable());
  EXPECT_EQ(c.AntennaSizeString(), "");
}

TEST(PlannerRules, FeedSetsApplicationAndRuns) {
  struct Case {
    const char* feed;
    TTypeApproval approval;
    TReceiveTransmit application;
    int runs;
  };
  const Case cases[] = {
      {"F-TX2", NotRequired, TX, 1}, {"f-tx4", NotRequired, TX, 2},
      {"F-RX2", NotRequired, RX, 2}, {"F-RX4", NotRequired, RX, 4},
      {"F-TX3", NotRequired, TX, 7},  // other port counts leave the runs
      {"NONE", NotRequired, RX, 0},   // not found: application kept, runs cleared
      {"NONE", INTELSAT, TX, 0},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.feed);
    World w;
    P c;
    w.connect(c);
    c.SetTypeApproval(tc.approval);
    c.SetApplication(RX);
    c.SetLBandCableRuns(7);
    c.SetTransmitWaveGuideRuns(7);
    c.SetPartNumber(ppFeedSystem, tc.feed);
    EXPECT_EQ(c.Application(), tc.application);
    EXPECT_EQ(c.LBandCableRuns(), tc.runs);
    EXPECT_EQ(c.TransmitWaveGuideRuns(), tc.runs);
    EXPECT_EQ(c.LBand50OhmRuns(), tc.runs);
    EXPECT_EQ(c.LBand75OhmRuns(), tc.runs);
  }
}

TEST(PlannerRules, FeedAddsItsLNAKitsToTheStandardOptions) {
  World w;
  P c;
  w.connect(c);
  c.SetAntennaSize(8);
  c.SetPartNumber(ppFeedSystem, "F-TX2");
  EXPECT_EQ(partsOf(*c.StandardOptions()),
            (std::vector<std::string>{"OPT-1/Standard Options", "LNA-1/Standard Options"}));
  c.SetBand(Ku);
  c.SetPartNumber(ppFeedSystem, "F-RX4");  // its kit is not in the catalog
  EXPECT_EQ(partsOf(*c.StandardOptions()),
            (std::vector<std::string>{"OPT-1/Standard Options", "OPT-2/Standard Options"}));
}

TEST(PlannerRules, SnowShieldSelectedByDeIceOption) {
  World w;
  P c;
  EXPECT_FALSE(c.SnowShieldSelected());
  w.connect(c);
  c.SetPartNumber(ppDeIceOptions, "ss-1");
  EXPECT_TRUE(c.SnowShieldSelected());
  c.SetPartNumber(ppDeIceOptions, "SS-2");
  EXPECT_FALSE(c.SnowShieldSelected());
}

TEST(PlannerRules, RelinkFindsStoredPartNumbersInTheCatalog) {
  World w;
  P c;
  TPartList parts;
  for (const char* n : {"sp-1", "GONE"}) {
    auto p = std::make_unique<TPart>();
    p->SetPartNumber(n);
    parts.Add(std::move(p));
  }
  c.SetStandardSpares(&parts);
  c.RelinkParts();  // no catalog: nothing linked
  EXPECT_EQ(c.StandardSpares()->Parts(0)->Entry(), nullptr);
  w.connect(c);
  c.RelinkParts();
  EXPECT_NE(c.StandardSpares()->Parts(0)->Entry(), nullptr);
  EXPECT_EQ(c.StandardSpares()->Parts(0)->GetPartNumber(), "SP-1");
  EXPECT_EQ(c.StandardSpares()->Parts(1)->StoredPartNumber(), "GONE");
  try {
    c.StandardSpares()->Parts(1)->GetPartNumber();
    FAIL();
  } catch (const EMoxException& e) {
    EXPECT_STREQ(e.what(), "TPart.GetPartNumber");
  }
}

}  // namespace
}  // namespace zor
