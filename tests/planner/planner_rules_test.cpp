// The controller's table-driven rules, over small tables built in the test.
#include <gtest/gtest.h>

#include "planner/planner_world.h"

namespace zor {
namespace {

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

// The standard options follow the size and the feed, not the type approval: the LNA kits of the
// feed that a type-approved antenna's hidden feed list holds are offered too, and a change of
// type approval alone leaves the list, with the user's choices in it, as it is.
TEST(PlannerRules, TypeApprovalAloneLeavesTheStandardOptions) {
  const std::vector<std::string> withKit{"OPT-1/Standard Options", "LNA-1/Standard Options"};
  World w;
  P c;
  w.connect(c);
  c.SetAntennaSize(8);
  c.SetTypeApproval(INTELSAT);
  c.SetPartNumber(ppFeedSystem, "F-TX2");
  EXPECT_EQ(partsOf(*c.StandardOptions()), withKit);
  c.StandardOptions()->Parts(1)->SetOptionAdd(oaDoNotAdd);
  for (TTypeApproval approval : {NotRequired, EUTELSAT, NotRequired}) {
    c.SetTypeApproval(approval);
    EXPECT_EQ(partsOf(*c.StandardOptions()), withKit);
    EXPECT_EQ(c.StandardOptions()->Parts(1)->OptionAdd(), oaDoNotAdd);
  }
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
