/*
 * Tests the planner controller on its own: its initial values, the side effects and reports of its
 * setters, its events, its loading mode, the queries by size, its data-table connections and a
 * control bound through an attach component. A Broadcasts listener registered on the controller
 * counts property-changed messages, and an OnChange handler counts change events. Together with
 * Modified() they sort setters into those that notify, those that only mark the planner modified,
 * and those that do neither. Most cases build a fresh controller, so no setting carries over from
 * one case to the next.
 */
#include "planner/planner_controller.h"

#include <gtest/gtest.h>

#include <functional>

#include "persist/attach_props.h"
#include "persist/property_editor.h"
#include "refdata/antenna_tables.h"
#include "refdata/option_tables.h"

namespace zor {
namespace {

using P = TZorPlannerController2;

// Counts the broadcasts a controller sends.
struct Broadcasts : IPropertyListener {
  // Only property-changed and property-init messages are counted, each in its own field; any other
  // message is ignored.
  void Dispatch(TPropertyMessage& m) override {
    if (m.Msg == CM_PROPERTYCHANGED) ++changed;
    if (m.Msg == CM_PROPERTYINIT) ++init;
  }
  int changed = 0;
  int init = 0;
};

// Reads an ordinal property through the class info, so enumerations and integers are compared
// alike. An unknown name fails the test and returns -1 instead of dereferencing null.
std::int64_t ordOf(const P& c, const char* name) {
  const PropInfo* p = c.classInfo().findProp(name);
  EXPECT_NE(p, nullptr) << name;
  return p ? p->getOrd(c) : -1;
}

TEST(PlannerController, InitialValues) {
  P c;
  struct Case {
    const char* prop;
    std::int64_t value;
  };
  const Case cases[] = {
      {"AntennaSize", 0},           {"Application", Unknown},
      {"TypeApproval", NotRequired}, {"Band", C},
      {"Polarization", NoPolarization}, {"IncludeMotorization", Yes},
      {"MotorTracking", mtNotAvailable}, {"Motorization", Motorized},
      {"MotorVoltage", mv208Volts}, {"MotorSpeed", msFixed},
      {"MotorCableLength", 100},    {"MotorUpgrade", muCannotBeUpgradedToMotorized},
      {"AntennaHeating", Yes},      {"FeedHeater", fhNotAvailableForSizeAndBand},
      {"ReflectorHeater", rhHalfElectic}, {"LightningRod", oaAddAsOption},
      {"PNWKSpareMotor", oaAddAsOption}, {"InterfacilityLink", Yes},
      {"TransmitWaveGuide", 100},   {"CableRunType", cr75Ohm},
      {"LBandCableLength", 100},    {"LBandCableRuns", 0},
      {"LBand50Ohm", 100},          {"LBand75Ohm", 100},
      {"TransmitWaveGuideRuns", 0}, {"LBand50OhmRuns", 0},
      {"LBand75OhmRuns", 0},        {"IncludeDehydrator", Yes},
      {"DehydratorVoltage", dv115Volts}, {"DehydratorTubeLength", 100},
      {"PipeMount", pmVerticalPipeMountAndFoot}, {"DeIce", diHotAirDeicing},
      {"DeIceType", ditWaltonElectric}, {"DeIceControllerCable", 100},
      {"PrintToQuote", 0},
  };
  // Enumerations are compared as ordinals, so each expected value must equal the property's stored
  // ordinal.
  for (const Case& tc : cases) EXPECT_EQ(ordOf(c, tc.prop), tc.value) << tc.prop;
  // Every part slot from 0 up to ppPartCount starts with an empty part number.
  for (int i = 0; i < ppPartCount; ++i) EXPECT_EQ(c.GetPartNumber(i), "");
  EXPECT_EQ(c.StandardOptions()->Count(), 0);
  // The standard options list starts empty and owns the objects later put into it.
  EXPECT_TRUE(c.StandardOptions()->OwnsObjects());
  EXPECT_EQ(c.AntennasDiscount(), 0.0);
  EXPECT_EQ(c.AntennaSizeString(), "");
  EXPECT_FALSE(c.Modified());
  EXPECT_FALSE(c.PlannerLoading());
  EXPECT_EQ(c.GetSignature(), PlannerFileSignature);
}

// Each case gives the number of broadcasts, which the OnChange count must equal, and whether
// Modified() turns true. Notifying setters broadcast, fire OnChange and mark. Marking setters such
// as motor voltage, discounts and file names only mark. Plain setters such as cable lengths and
// run counts do neither.
TEST(PlannerController, SettersApplyTheirRulesAndReportChanges) {
  struct Case {
    const char* what;
    std::function<void(P&)> act;
    int broadcasts;
    bool modified;
    std::function<void(const P&)> check;
  };
  const Case cases[] = {
      {"type approval twice notifies once, sets TX each time",
       [](P& c) {
         c.SetTypeApproval(INTELSAT);
         c.SetApplication(RX);
         // Setting INTELSAT a second time sends no second notice, yet still forces the application
         // back to TX after it was set to RX.
         c.SetTypeApproval(INTELSAT);
       },
       1, true, [](const P& c) { EXPECT_EQ(c.Application(), TX); }},
      {"type approval not required leaves the application",
       [](P& c) { c.SetTypeApproval(NotRequired); }, 0, false,
       [](const P& c) { EXPECT_EQ(c.Application(), Unknown); }},
      {"no motorization on a size that cannot be upgraded",
       [](P& c) {
         // Making the upgrade possible notifies once and No notifies again, giving 2. With No the
         // setter sets Fixed and marks the motor as not upgradable.
         c.SetMotorUpgrade(muCanBeUpgradedToMotorized);
         c.SetIncludeMotorization(No);
       },
       2, true,
       [](const P& c) {
         EXPECT_EQ(c.Motorization(), Fixed);
         EXPECT_EQ(c.MotorUpgrade(), muCannotBeUpgradedToMotorized);
         EXPECT_FALSE(c.CanUpgradeMotorization());
       }},
      {"no motorization on an upgradable size",
       [](P& c) {
         // Size 17 is upgradable, so after No the controller still reports that it can be
         // upgraded.
         c.SetAntennaSize(17);
         c.SetIncludeMotorization(No);
       },
       2, true, [](const P& c) { EXPECT_TRUE(c.CanUpgradeMotorization()); }},
      {"optional motorization changes nothing else",
       [](P& c) {
         // Optional keeps the motorization chosen before it.
         c.SetMotorization(SemiFixed);
         c.SetIncludeMotorization(Optional);
       },
       2, true, [](const P& c) { EXPECT_EQ(c.Motorization(), SemiFixed); }},
      {"motorization back to yes", [](P& c) {
         // Returning from No to Yes restores Motorized, and each of the two steps notifies.
         c.SetIncludeMotorization(No);
         c.SetIncludeMotorization(Yes);
       }, 2, true, [](const P& c) { EXPECT_EQ(c.Motorization(), Motorized); }},
      {"upgrade possible means semi-fixed",
       [](P& c) { c.SetMotorUpgrade(muCanBeUpgradedToMotorized); }, 1, true,
       [](const P& c) { EXPECT_EQ(c.Motorization(), SemiFixed); }},
      {"same value does nothing", [](P& c) { c.SetBand(C); c.SetMotorVoltage(mv208Volts); },
       0, false, [](const P&) {}},
      {"notify", [](P& c) { c.SetBand(Ku); }, 1, true,
       [](const P& c) { EXPECT_EQ(c.Band(), Ku); }},
      {"mark", [](P& c) { c.SetMotorVoltage(mv380Volts); c.SetFeedWindow(oaDoNotAdd); }, 0, true,
       [](const P& c) { EXPECT_EQ(c.MotorVoltage(), mv380Volts); }},
      {"plain", [](P& c) {
         // None of these setters notifies or marks the planner modified.
         c.SetMotorCableLength(250);
         c.SetDeIceControllerCable(40);
         c.SetCableRunType(cr50Ohm);
         c.SetTransmitWaveGuideRuns(3);
         c.SetPrintToQuote(true);
       }, 0, false, [](const P& c) { EXPECT_EQ(c.MotorCableLength(), 250); }},
      {"L-band length sets both L-band cables", [](P& c) { c.SetLBandCableLength(150); }, 0, true,
       [](const P& c) {
         // The L-band length writes both the 50 and the 75 ohm lengths, but not the transmit wave
         // guide.
         EXPECT_EQ(c.LBand50Ohm(), 150);
         EXPECT_EQ(c.LBand75Ohm(), 150);
         EXPECT_EQ(c.TransmitWaveGuide(), 100);
       }},
      {"L-band runs set both L-band runs", [](P& c) { c.SetLBandCableRuns(3); }, 0, true,
       [](const P& c) {
         // The L-band runs write both L-band run counts and leave the wave-guide runs at 0.
         EXPECT_EQ(c.LBand50OhmRuns(), 3);
         EXPECT_EQ(c.LBand75OhmRuns(), 3);
         EXPECT_EQ(c.TransmitWaveGuideRuns(), 0);
       }},
      {"file names take their kind's extension",
       [](P& c) {
         // A name with another extension has it replaced and a name without one gets the extension
         // appended. The dot in "a.b", a directory of the Windows path, is not taken for an
         // extension.
         c.SetWizardFileName("plans/plan.txt");
         c.SetExcelFileName("sheet.xls");
         c.SetWordFileName("C:\\a.b\\letter");
       },
       0, true,
       [](const P& c) {
         EXPECT_EQ(c.WizardFileName(), "plans/plan.zpf");
         EXPECT_EQ(c.ExcelFileName(), "sheet.doc");
         EXPECT_EQ(c.WordFileName(), "C:\\a.b\\letter.doc");
       }},
      {"quote file name does not mark", [](P& c) { c.SetQuoteFileName("q.txt"); }, 0, false,
       [](const P& c) { EXPECT_EQ(c.QuoteFileName(), "q.vqf"); }},
      {"an empty file name stays empty",
       [](P& c) { c.SetWizardFileName(""); }, 0, false,
       [](const P& c) { EXPECT_EQ(c.WizardFileName(), ""); }},
      {"discounts mark", [](P& c) { c.SetAntennasDiscount(0.25); c.SetCableDiscount(0.1); }, 0,
       true, [](const P& c) { EXPECT_EQ(c.AntennasDiscount(), 0.25); }},
      {"selected parts notify", [](P& c) {
         // Selection part numbers notify. Setting D-1 a second time sends nothing, so three
         // broadcasts result.
         c.SetPartNumber(ppAntennaSelection, "A-1");
         c.SetPartNumber(ppFeedSystem, "F-1");
         c.SetPartNumber(ppDeIceOptions, "D-1");
         c.SetPartNumber(ppDeIceOptions, "D-1");
       }, 3, true, [](const P& c) { EXPECT_EQ(c.GetPartNumber(ppFeedSystem), "F-1"); }},
      {"other parts mark", [](P& c) { c.SetPartNumber(ppAnchorBolt, "AB-1"); }, 0, true,
       [](const P& c) { EXPECT_EQ(c.GetPartNumber(ppAnchorBolt), "AB-1"); }},
      {"antenna size resets the de-icing cable and snow shield",
       [](P& c) {
         // A size change resets the de-icing controller cable to 100 and clears the snow-shield
         // part, with a single notice for the size.
         c.SetDeIceControllerCable(0);
         c.SetPartNumber(ppSnowShield, "S-1");
         c.SetAntennaSize(3);
       },
       1, true,
       [](const P& c) {
         EXPECT_EQ(c.DeIceControllerCable(), 100);
         EXPECT_EQ(c.GetPartNumber(ppSnowShield), "");
       }},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.what);
    P c;
    Broadcasts seen;
    c.RegisterListener(&seen);
    int changes = 0;
    // OnChange is counted apart from the listener, so the test checks that both fire the same
    // number of times.
    c.OnChange = [&](TObject*) { ++changes; };
    tc.act(c);
    EXPECT_EQ(seen.changed, tc.broadcasts);
    EXPECT_EQ(changes, tc.broadcasts);
    EXPECT_EQ(c.Modified(), tc.modified);
    tc.check(c);
  }
}

// The motorization event fires before OnChange, and so does the antenna event. Setting the same
// size again fires nothing, leaving four entries.
TEST(PlannerController, EventsOfMotorizationAndAntennaChanges) {
  P c;
  std::vector<std::string> log;
  c.OnMotorizationChange = [&](TObject*) { log.push_back("motorization"); };
  c.OnAntennaChange = [&](TObject*) { log.push_back("antenna"); };
  c.OnChange = [&](TObject*) { log.push_back("change"); };
  c.SetIncludeMotorization(No);
  c.SetAntennaSize(4);
  c.SetAntennaSize(4);
  EXPECT_EQ(log, (std::vector<std::string>{"motorization", "change", "antenna", "change"}));
}

TEST(PlannerController, WhileReadFromAStreamSettersOnlyStore) {
  P c;
  Broadcasts seen;
  c.RegisterListener(&seen);
  c.SetDeIceControllerCable(0);
  // While loading, setters store values without broadcasts and without the resets a size change
  // otherwise causes, so the cable set to 0 stays 0. The motorization rule tied to
  // IncludeMotorization still applies, and Modified still turns true.
  c.SetLoading(true);
  c.SetAntennaSize(5);
  c.SetIncludeMotorization(No);  // direct side effects still apply
  c.SetLoading(false);
  EXPECT_EQ(c.AntennaSize(), 5);
  EXPECT_EQ(c.DeIceControllerCable(), 0);
  EXPECT_EQ(c.Motorization(), Fixed);
  EXPECT_EQ(seen.changed, 0);
  EXPECT_TRUE(c.Modified());  // the change is still a change
}

// Each size is checked for upgradability and for the availability of an antenna mount. A size
// outside those named, such as 200, reports neither.
TEST(PlannerController, QueriesBySize) {
  struct Case {
    TAntennaSize size;
    bool upgradable;
    bool mount;
  };
  const Case cases[] = {{0, false, true},  {1, false, true},  {2, false, true},
                        {3, false, false}, {4, false, true},  {5, false, true},
                        {8, true, false},  {10, true, false}, {11, true, false},
                        {16, false, false}, {17, true, false}, {200, false, false}};
  for (const Case& tc : cases) {
    P c;
    c.SetAntennaSize(tc.size);
    EXPECT_EQ(c.UpgradableSize(), tc.upgradable) << int(tc.size);
    EXPECT_EQ(c.AntennaMountAvailable(), tc.mount) << int(tc.size);
  }
  // A default controller includes the feed. A required type approval such as APSTAR removes it.
  P c;
  EXPECT_TRUE(c.IncludeFeed());
  c.SetTypeApproval(APSTAR);
  EXPECT_FALSE(c.IncludeFeed());
  EXPECT_TRUE(c.TypeApprovalRequired());
  EXPECT_TRUE(c.DeIceSelectable());
}

TEST(PlannerController, DataConnections) {
  P c;
  std::vector<std::string> lines{"kept"};
  // With no tables attached, the check returns false and appends 21 message lines after the lines
  // passed in, so "kept" stays at index 0.
  EXPECT_FALSE(c.CheckDataConnections(lines));
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[1], "No Data Connection for L O M Node Data");
  EXPECT_EQ(lines[4], "No Data Connection for Feed Data");

  // An attached feed table is visible through both the accessor and the FeedData property.
  auto feeds = std::make_unique<TFeedData>();
  c.SetDataList(dlFeedData, feeds.get());
  EXPECT_EQ(c.FeedData(), feeds.get());
  EXPECT_EQ(c.classInfo().findProp("FeedData")->getObj(c), feeds.get());
  // Giving a feed table for the antennas slot throws "Invalid class typecast" and leaves that slot
  // empty.
  try {
    c.SetDataList(dlAntennaData, feeds.get());
    FAIL() << "a feeds table is no antennas table";
  } catch (const EMoxException& e) {
    EXPECT_STREQ(e.what(), "Invalid class typecast");
  }
  EXPECT_EQ(c.AntennaData(), nullptr);
  // Destroying the table clears the controller's reference to it, so FeedData returns null
  // afterwards.
  feeds.reset();
  EXPECT_EQ(c.FeedData(), nullptr);
}

// The Broadcasts object stands as the bound control. It is counted for a Band change even though
// it is bound to MotorCableLength, so the control receives changes to any property.
TEST(PlannerController, BoundControlSeesChangesAndRejectedTextsChangeNothing) {
  P c;
  Broadcasts control;
  TMOXAttachComponent att(&control);
  att.SetComponent(&c);
  att.SetProperty("MotorCableLength");
  ASSERT_TRUE(att.Load());
  c.SetBand(Ku);
  EXPECT_EQ(control.changed, 1);

  struct Case {
    const char* prop;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"MotorCableLength", "long", "'long' is not a valid integer value"},
      {"MotorCableLength", "99999999999", "Value must be between 0 and 10000 in steps of 25"},
      {"MotorCableLength", "-25", "Value must be between 0 and 10000 in steps of 25"},
      {"IncludeDehydrator", "Maybe", "Invalid property value Maybe in TEnumProperty"},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.prop);
    att.SetProperty(tc.prop);
    ASSERT_TRUE(att.Load());
    // The configuration is copied before each text, because a refused text must leave both checked
    // fields unchanged and send no broadcast, as the count of 1 afterwards confirms.
    const TPlannerConfig before = c.Config();
    try {
      att.Editor()->SetValue(tc.text);
      FAIL() << "accepted " << tc.text;
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), tc.message);
    }
    EXPECT_EQ(c.Config().MotorCableLength, before.MotorCableLength);
    EXPECT_EQ(c.Config().IncludeDehydrator, before.IncludeDehydrator);
  }
  EXPECT_EQ(control.changed, 1);
  att.SetProperty("IncludeDehydrator");
  ASSERT_TRUE(att.Load());
  // Enumeration texts match regardless of case, so "optional" stores Optional, and this accepted
  // change is the second broadcast.
  att.Editor()->SetValue("optional");
  EXPECT_EQ(c.IncludeDehydrator(), Optional);
  EXPECT_EQ(control.changed, 2);
}

}  // namespace
}  // namespace zor
