// The planner's option editors: value lists that follow the configuration, text forms, spins.
#include "planner/option_editors.h"

#include <gtest/gtest.h>

#include "planner/planner_world.h"
#include "support/editor_for.h"

namespace zor {
namespace {

using test::editorFor;

using Texts = std::vector<std::string>;

// Each case connects a fresh planner to a World, applies its setup and compares the editor's
// ValueList with the expected texts, so the offered values depend on the settings made before the
// editor is asked. For example, size 8 offers C-Band and Ku-Band, and adding INTELSAT approval
// leaves only C-Band.
TEST(OptionEditors, ValueListsFollowTheConfiguration) {
  struct Case {
    const char* prop;
    std::function<void(P&)> setup;
    Texts values;
  };
  // An empty expected list means the editor offers nothing for that configuration, as for bands at
  // size 6, a feed system at size 0, or the reflector heater and motorization with no setup.
  const Case cases[] = {
      {"Band", [](P& c) { c.SetAntennaSize(8); }, {"C-Band", "Ku-Band"}},
      {"Band", [](P& c) { c.SetAntennaSize(8); c.SetTypeApproval(INTELSAT); }, {"C-Band"}},
      {"Band", [](P& c) { c.SetAntennaSize(6); }, {}},
      {"TypeApproval", [](P& c) { c.SetAntennaSize(8); }, {"Not Required", "INTELSAT"}},
      {"Polarization", [](P& c) { c.SetAntennaSize(8); }, {"Circular", "Linear"}},
      {"Polarization", [](P& c) { c.SetAntennaSize(8); c.SetBand(Ka); },
       {TZor2Polarization::kNoFeed}},
      {"FeedSystem", [](P& c) { c.SetAntennaSize(8); c.SetPolarization(Linear); }, {"F-TX2"}},
      {"FeedSystem", [](P& c) { c.SetPolarization(Linear); }, {}},  // size 0 offers no approvals
      {"AntennaSelection", [](P& c) { c.SetAntennaSize(8); c.SetMotorSpeed(msMedium); },
       {"ANT-8M"}},
      {"AntennaSelection", [](P& c) { c.SetAntennaSize(8); c.SetMotorization(SemiFixed); },
       {"ANT-8S"}},
      {"AntennaSelection", [](P& c) { c.SetAntennaSize(6); }, {}},
      {"MotorSpeed", [](P& c) { c.SetAntennaSize(8); }, {"Medium"}},
      {"MotorVoltage", [](P& c) {
         c.SetAntennaSize(8);
         c.SetMotorTracking(mtTracking);
         c.SetMotorSpeed(msHigh);
       }, {"380 Volts"}},
      {"MotorVoltage", [](P& c) {
         c.SetAntennaSize(8);
         c.SetMotorTracking(mtNonTracking);
         c.SetMotorSpeed(msMedium);
       }, {"208 Volts", "380 Volts"}},
      {"MotorTracking", [](P& c) { c.SetAntennaSize(8); }, {"Tracking"}},
      {"MotorTracking", [](P& c) { c.SetAntennaSize(5); }, {"Not Available"}},
      {"FeedHeater", [](P& c) { c.SetAntennaSize(8); c.SetBand(Ku); }, {"No", "Yes"}},
      {"FeedHeater", [](P& c) { c.SetAntennaSize(8); }, {"Not Available For Size And Band"}},
      {"DeIceType", [](P& c) { c.SetAntennaSize(8); }, {"Walton Electric", "Walton Gas"}},
      {"DeIce", [](P& c) { c.SetAntennaSize(8); }, {"Hot Air De-Icing"}},
      {"DeIce", [](P& c) { c.SetAntennaSize(3); }, {"Anti-Icing Pads"}},
      {"DeIceOptions", [](P& c) { c.SetAntennaSize(8); }, {"HA-1  (Includes Feed Heater)"}},
      {"DeIceOptions", [](P& c) { c.SetAntennaSize(3); c.SetDeIce(diAntiIcingPads); }, {"AI-1"}},
      {"AntiIceController", [](P& c) { c.SetPartNumber(ppDeIceOptions, "ai-1"); },
       {"AIC-1", "AIC-2"}},
      {"SnowShield", [](P& c) { c.SetAntennaSize(3); }, {"Not Required", "SS-1"}},
      {"LightningRod", [](P&) {}, {"Add As Option", "Add To Quote", "Do Not Add"}},
      {"PipeMount", [](P&) {},
       {"Vertical Pipe Mount And Foot", "Vertical Pipe Mount", "Customer To Supply Pipe Mount"}},
      {"ReflectorHeater", [](P&) {}, {}},
      {"Motorization", [](P&) {}, {}},
      {"PrintToQuote", [](P&) {}, {"No", "Yes"}},
      {"CableRunType", [](P&) {}, {"75 Ohm with \"F\" Type Connectors",
                                   "50 Ohm with \"N\" Type Connectors"}},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.prop);
    // A new World and planner per case keep one case's settings out of the next.
    World w;
    P c;
    w.connect(c);
    // The setup runs after connecting, so setters that consult the reference data act as they do
    // in a connected planner.
    tc.setup(c);
    EXPECT_EQ(editorFor(c, tc.prop)->ValueList(), tc.values);
  }
  // A planner never connected to a World has no tables to draw on, and its list editors return
  // empty lists instead of throwing.
  P unconnected;
  EXPECT_EQ(editorFor(unconnected, "Band")->ValueList(), Texts{});
  EXPECT_EQ(editorFor(unconnected, "DeIceOptions")->ValueList(), Texts{});
}

// Each case types a text into a planner of size 5 and checks both the error and the shown value.
// Most enumerations match regardless of case ("ku-band" shows "Ku-Band"). An unknown text such as
// "S-Band" or "Required" leaves the default shown without an error, and the lower-case cable-run
// text leaves the 75 Ohm default. Discounts are typed as percentages: 150 shows 100.00 and -5
// shows 0.00.
TEST(OptionEditors, TextsAreShownAndStored) {
  struct Case {
    const char* prop;
    const char* text;
    const char* shown;   // GetValue afterwards
    const char* error;   // empty: accepted (or ignored)
  };
  const Case cases[] = {
      {"DeIceOptions", "HA-1  (Includes Feed Heater)", "HA-1  (Includes Feed Heater)", ""},
      {"DeIceOptions", "HA-2", "HA-2", ""},
      {"SnowShield", "Not Required", "Not Required", ""},
      {"Polarization", TZor2Polarization::kNoFeed, TZor2Polarization::kNoFeed, ""},
      {"Polarization", "linear", "Linear", ""},
      {"Band", "ku-band", "Ku-Band", ""},
      {"Band", "S-Band", "C-Band", ""},
      {"TypeApproval", "eutelsat", "EUTELSAT", ""},
      {"TypeApproval", "Required", "Not Required", ""},
      {"CableRunType", "50 Ohm with \"N\" Type Connectors", "50 Ohm with \"N\" Type Connectors", ""},
      {"CableRunType", "50 ohm with \"n\" type connectors", "75 Ohm with \"F\" Type Connectors", ""},
      {"DehydratorVoltage", "220 volts", "220 Volts", ""},
      {"PipeMount", "Roof", "Vertical Pipe Mount And Foot", "Invalid Value in TPipeMountPE, Roof"},
      {"PrintToQuote", "yes", "Yes", ""},
      {"PrintToQuote", "0", "No", ""},
      {"AntennasDiscount", "12.5", "12.50", ""},
      {"AntennasDiscount", "150", "100.00", ""},
      {"AntennasDiscount", "-5", "0.00", ""},
      {"CableDiscount", "ten", "0.00", "ten is not a valid entry"},
      {"AntennaSize", "3.7 M", "3.7 m", ""},
      {"AntennaSize", "9.9 m", "1.8 m", ""},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(std::string(tc.prop) + " <- " + tc.text);
    World w;
    w.sizes.Loaded();  // the process-wide sizes list of the size editor
    P c;
    w.connect(c);
    // The size is set before the editor is created, so lists and checks that depend on size see 5.
    c.SetAntennaSize(5);
    auto editor = editorFor(c, tc.prop);
    // SetValue either returns, and then no error may be expected, or throws an EMoxException whose
    // message must match. Either way GetValue is checked afterwards, so a refused text must leave
    // the earlier value shown.
    try {
      editor->SetValue(tc.text);
      EXPECT_STREQ(tc.error, "");
    } catch (const EMoxException& e) {
      EXPECT_STREQ(e.what(), tc.error);
    }
    EXPECT_EQ(editor->GetValue(), tc.shown);
  }
}

// The de-icing option text carries a description after the part number, but only the leading part
// number reaches the planner. "Not Required" stores an empty part number.
TEST(OptionEditors, DeIceOptionStoresThePartNumberOnly) {
  World w;
  P c;
  w.connect(c);
  editorFor(c, "DeIceOptions")->SetValue("HA-1  (Includes Feed Heater)");
  EXPECT_EQ(c.GetPartNumber(ppDeIceOptions), "HA-1");
  editorFor(c, "SnowShield")->SetValue("Not Required");
  EXPECT_EQ(c.GetPartNumber(ppSnowShield), "");
}

TEST(OptionEditors, Spins) {
  struct Case {
    const char* prop;
    double start;
    bool up;
    const char* shown;
  };
  const Case cases[] = {
      {"MotorCableLength", 30, false, "25"},   {"MotorCableLength", 25, false, "25"},
      {"MotorCableLength", 50, false, "25"},   {"MotorCableLength", 100, true, "125"},
      {"MotorCableLength", -10, false, "-10"}, {"LBand50OhmRuns", 0, false, "0"},
      {"LBand50OhmRuns", 0, true, "1"},        {"LBand50OhmRuns", 3, false, "2"},
      {"AntennasDiscount", 0.25, true, "25.10"}, {"AntennasDiscount", 1, true, "100.00"},
      {"AntennasDiscount", 0, false, "0.00"},  {"AntennasDiscount", 0.25, false, "24.90"},
      // A spin never leaves the range that typing is held to.
      {"MotorCableLength", 10000, true, "10000"}, {"MotorCableLength", 9990, true, "10000"},
      {"LBand50OhmRuns", 100, true, "100"},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(std::string(tc.prop) + " " + std::to_string(tc.start));
    P c;
    const PropInfo* p = c.classInfo().findProp(tc.prop);
    // Float properties take the start as a fraction and ordinal ones as an integer, so 0.25 for
    // AntennasDiscount means 25 percent.
    if (p->kind() == TypeKind::Float) p->setFloat(c, tc.start);
    else p->setOrd(c, static_cast<std::int64_t>(tc.start));
    auto editor = CreateEditor(c, *p);
    EXPECT_TRUE(editor->GetAttributes().has(eaSpin));
    if (tc.up) editor->SpinUp();
    else editor->SpinDown();
    EXPECT_EQ(editor->GetValue(), tc.shown);
  }
  // After 250 steps of 0.10 percent from 0, the result must be exactly 25.00 shown and 0.25
  // stored, so rounding error cannot build up over the steps.
  P c;
  auto discount = editorFor(c, "CableDiscount");
  for (int i = 0; i < 250; ++i) discount->SpinUp();
  EXPECT_EQ(discount->GetValue(), "25.00");  // steps do not drift
  EXPECT_DOUBLE_EQ(c.CableDiscount(), 0.25);
}

// Typed lengths and runs outside their range or between its steps are refused with the rule
// named and the value kept; a discount keeps its clamping, which typed entries in the desktop and
// in scripts ask to be refused instead (CheckAdmitted).
TEST(OptionEditors, TypedNumbersAreHeldToTheirRange) {
  struct Case { const char* prop; const char* text; const char* shown; const char* error; };
  const Case cases[] = {
      {"MotorCableLength", "150", "150", ""},
      {"MotorCableLength", "10000", "10000", ""},
      {"MotorCableLength", "-10", "100", "Value must be between 0 and 10000 in steps of 25"},
      {"TransmitWaveGuide", "10001", "100", "Value must be between 0 and 10000 in steps of 25"},
      {"DehydratorTubeLength", "130", "100", "Value must be between 0 and 10000 in steps of 25"},
      {"MotorCableLength", "ten", "100", "'ten' is not a valid integer value"},
      {"LBand50OhmRuns", "101", "100", "Value must be between 0 and 100 in steps of 1"},
      {"LBand50OhmRuns", "0", "0", ""},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(std::string(tc.prop) + "=" + tc.text);
    P c;
    auto editor = editorFor(c, tc.prop);
    // Storing 100 first means a refused text must leave 100 shown. Lengths take 0 to 10000 in
    // steps of 25, so 130 is refused as off the step and -10 as below the range; runs take 0 to
    // 100 in steps of 1.
    editor->SetOrdValue(100);
    std::string error;
    try {
      editor->SetValue(tc.text);
    } catch (const std::exception& e) {
      error = e.what();
    }
    EXPECT_EQ(error, tc.error);
    EXPECT_EQ(editor->GetValue(), tc.shown);
  }
  // SetValue on a discount clamps 150 to 100.00 silently, whereas CheckAdmitted applies the range
  // and a step of 0.01 and throws. So 12.35 passes and 12.345 fails on its third decimal.
  P c;
  auto discount = editorFor(c, "AntennasDiscount");
  discount->SetValue("150");
  EXPECT_EQ(discount->GetValue(), "100.00");
  EXPECT_THROW(CheckAdmitted(*discount, "150"), EMoxException);
  EXPECT_THROW(CheckAdmitted(*discount, "-0.5"), EMoxException);
  EXPECT_NO_THROW(CheckAdmitted(*discount, "12.5"));
  EXPECT_NO_THROW(CheckAdmitted(*discount, "12.35"));
  try {
    CheckAdmitted(*discount, "12.345");
    ADD_FAILURE() << "a third decimal is admitted";
  } catch (const EMoxException& e) {
    EXPECT_STREQ(e.what(), "Value must be between 0 and 100 in steps of 0.01");
  }
  // LBandCableLength follows the step of 25, so 510 is refused and 500 admitted. An editor that is
  // not numeric, such as Band, is not checked at all.
  EXPECT_THROW(CheckAdmitted(*editorFor(c, "LBandCableLength"), "510"), EMoxException);
  EXPECT_NO_THROW(CheckAdmitted(*editorFor(c, "LBandCableLength"), "500"));
  EXPECT_NO_THROW(CheckAdmitted(*editorFor(c, "Band"), "-10"));  // not a number editor
}

// A planner that holds values outside their range (a hand-made file) is brought back into it,
// with one text per property changed.
TEST(OptionEditors, ValuesOutsideTheirRangeAreClampedAndNamed) {
  // The setters store these values as given, so the planner holds -10, 500 and a fraction of 1.5;
  // the report shows the last one as 150 percent.
  P c;
  c.SetTransmitWaveGuide(-10);
  c.SetLBand50OhmRuns(500);
  c.SetAntennasDiscount(1.5);
  const std::vector<std::string> changes = ClampToAdmittedRanges(c);
  EXPECT_EQ(changes, (std::vector<std::string>{
                         "TransmitWaveGuide: the file holds -10, set to 0 (Value must be between 0 and 10000)",
                         "LBand50OhmRuns: the file holds 500, set to 100 (Value must be between 0 and 100)",
                         "AntennasDiscount: the file holds 150, set to 100 (Value must be between 0 and 100)"}));
  EXPECT_EQ(c.TransmitWaveGuide(), 0);
  EXPECT_EQ(c.LBand50OhmRuns(), 100);
  EXPECT_DOUBLE_EQ(c.AntennasDiscount(), 1.0);
  // A second pass finds nothing left to change, so clamping brings every reported value inside its
  // range and names only values that actually changed.
  EXPECT_TRUE(ClampToAdmittedRanges(c).empty());
}

// The file-name property gets a save-file editor with the dialog attribute, and a typed name has
// its extension replaced by the kind's own, here .zpf.
TEST(OptionEditors, FileNamesOpenADialogAndKeepTheirKindsExtension) {
  P c;
  auto editor = editorFor(c, "WizardFileName");
  EXPECT_EQ(editor->ClassName(), "TSaveFileNamePE");
  EXPECT_TRUE(editor->GetAttributes().has(eaDialog));
  editor->SetValue("site.txt");
  EXPECT_EQ(c.WizardFileName(), "site.zpf");
}

}  // namespace
}  // namespace zor
