// The bill of materials on the sample data set: a new planner and configurations that differ in
// size, band, feed, motorization, mount, heating, options, spares, cable runs and dehydrator,
// each with the value lists it touches and its exact quote. Expected prices are worked out by
// hand from data/M_lom.dat (list price less discount) and the tables of data/.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "persist/app_dir.h"
#include "persist/property_editor.h"
#include "quote/list_dataset.h"
#include "shell/core/data_container.h"
#include "shell/core/new_planner.h"
#include "support/editor_for.h"

namespace zor {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// Group name of the cable and waveguide entries, shared by several scenarios.
const char* const kIFL = "IFL Cable and RF Waveguide";
// Every entry of the sample quotes must differ from this not-found description.
const char* const kNotFound = "Part Not Found : Call for Price and Availability";

// The sample data set loaded once, the way start-up loads it.
class SampleQuotes : public testing::Test {
protected:
  // Runs once before the suite. It saves the application folder and working folder, moves into an
  // empty temporary folder, and points the application folder at the source tree. dc_ is created
  // only after both paths are set, so the tables it loads come from the source tree's data and not
  // from a copy in the working folder.
  static void SetUpTestSuite() {
    savedAppDir_ = applicationDir();
    savedCwd_ = fs::current_path();
    // A table missing beside the program is looked for in the current folder next.
    const fs::path empty = fs::path(testing::TempDir()) / "zor_build_quote_cwd";
    // create_directories does not fail when the folder is left over from an earlier run.
    fs::create_directories(empty);
    fs::current_path(empty);
    setApplicationDir(ZOR_SOURCE_DIR);
    dc_ = std::make_unique<TDataContainer>();
  }
  // The container is released first, then both paths are restored in the reverse order of setup.
  static void TearDownTestSuite() {
    dc_.reset();
    setApplicationDir(savedAppDir_);
    fs::current_path(savedCwd_);
  }
  // Static members are shared by every test of the suite, so the tables are loaded once.
  static inline std::unique_ptr<TDataContainer> dc_;
  static inline std::string savedAppDir_;
  static inline fs::path savedCwd_;
};

using test::editorFor;

// Writes text through the property's editor, as the wizard does when the user picks it.
void write(TZorPlannerController2& c, const std::string& prop, const std::string& text) {
  // A refused text makes SetValue throw, which fails the running test at this write.
  editorFor(c, prop)->SetValue(text);
}

// Searches the standard options, then the spares, for the stored part number and sets how it is
// quoted at the first match. It records a failure if no list has the part.
void choose(TZorPlannerController2& c, const std::string& partNo, TZor2OptionAdd how) {
  for (TPartList* list : {c.StandardOptions(), c.StandardSpares()})
    for (int i = 0; i < list->Count(); ++i)
      if (list->Parts(i)->StoredPartNumber() == partNo) return list->Parts(i)->SetOptionAdd(how);
  ADD_FAILURE() << "no standard part " << partNo;
}

// The expected reading of one quote entry; main matches the entry's FMain.
struct Line {
  const char* part;   // as the entry reads it (a cable with its length)
  const char* group;
  int quantity;
  double price;       // net unit price
  bool option;
  bool main;
};

// The texts a property's editor must offer; an empty list means it offers none for that
// configuration.
struct ValueList {
  const char* prop;
  Texts values;
};

// One configuration: writes are applied in the order listed, so each write sees the state the
// earlier ones left. choices runs after all writes.
struct Scenario {
  const char* name;
  std::vector<std::pair<const char*, std::string>> writes;
  std::function<void(TZorPlannerController2&)> choices;
  std::vector<ValueList> lists;
  // Each pair names a property and the text its editor must show after the writes and choices.
  std::vector<std::pair<const char*, const char*>> shown;  // property, GetValue afterwards
  std::vector<Line> quote;
  // The hand-worked total, which must equal the last entry's running total.
  double total;
  const char* description;
};

// Used by scenarios that pick no standard parts.
void noChoices(TZorPlannerController2&) {}

// The part numbers follow the writes. MotorCableLength 150 gives KVB-150, and the upgradeable
// scenario, writing none, gets KVB-100. MotorVoltage 380 gives ZMD-37-M-380, and the default 208
// gives ZMD-37-M-208. In the 1.8 m scenario, 2 runs of 125 give 250 of ZCX-LMR400.
std::vector<Scenario> scenarios() {
  return {
      {"new planner",
       {},
       noChoices,
       {{"AntennaSize",
         {"1.2 Meter KALDRune", "1.8 Meter KALDRune", "2.4 Meter KALDRune",
          "2.4 Meter Prime Focus Type Approved", "3.0 Meter KALDRune", "3.6 Meter KALDRune",
          "3.7 Meter", "4.5 Meter", "4.6 Meter", "5.6 Meter", "6.5 Meter", "9.3 Meter"}},
        {"TypeApproval", {"Not Required"}},
        {"Band", {"X-Band", "Ku-Band", "Ka-Band"}},
        {"Polarization", {"No Polarization Feed for Band and AntennaSize"}},
        {"FeedSystem", {}},
        {"AntennaSelection", {}},
        {"MotorTracking", {"Not Available"}},
        {"MotorSpeed", {}},
        {"DeIce", {}},
        {"FeedHeater", {"Not Available For Size And Band"}}},
       {{"AntennaSize", "1.2 Meter KALDRune"}, {"MotorTracking", "Tracking"},
        {"MotorSpeed", "Medium"}, {"LBandCableRuns", "2"}, {"LBand75OhmRuns", "2"},
        {"TransmitWaveGuideRuns", "2"}, {"DeIceControllerCable", "100"}},
       {{"ZPM-12-VF", "Antenna Mount", 1, 251, false, false},
        {"ZSP-12-FW", "Options", 1, 28.05, true, false},
        {"ZSP-12-OR", "Options", 1, 20.69, true, false}},
       251,  // the mount alone: the spares are offered, not counted
       "1.2 Meter KALDRune Zor, C-Band,Receive"},

      {"3.7 m C-band tracking transmit system with anti-icing, cables and dehydrator",
       {{"AntennaSize", "3.7 Meter"}, {"Polarization", "Linear"}, {"FeedSystem", "ZF37-C-2LT"},
        {"AntennaSelection", "ZA37-C-M"}, {"MotorCableLength", "150"}, {"FeedHeater", "Yes"},
        {"DeIce", "Anti-Icing Pads"}, {"DeIceOptions", "ZAI-37"}, {"AntiIceController", "ZAIC-2"},
        {"TransmitWaveGuide", "150"}, {"AntennasDiscount", "10"}, {"CableDiscount", "15"}},
       [](TZorPlannerController2& c) {
         // ZLR-37 and ZSP-37-FW are quoted in the standard groups, ZOP-37 is left out, and the
         // untouched spares stay as options.
         choose(c, "ZLR-37", oaAddToQuote);
         choose(c, "ZOP-37", oaDoNotAdd);
         choose(c, "ZSP-37-FW", oaAddToQuote);
       },
       {{"TypeApproval", {"Not Required", "INTELSAT"}},
        {"Band", {"C-Band", "X-Band", "Ku-Band"}},
        {"Polarization", {"Circular", "Linear", "Colinear"}},
        {"FeedSystem", {"ZF37-C-2LT", "ZF37-C-2LR", "ZF37-C-4LT"}},
        {"AntennaSelection", {"ZA37-C-M"}},
        {"MotorTracking", {"Tracking", "Non Tracking"}},
        {"MotorSpeed", {"Medium", "High"}},
        {"MotorVoltage", {"208 Volts", "380 Volts"}},
        {"DeIce", {"Anti-Icing Pads"}},
        {"DeIceOptions", {"ZAI-37"}},
        {"AntiIceController", {"ZAIC-1", "ZAIC-2"}},
        {"FeedHeater", {"No", "Yes"}}},
       {{"LBandCableRuns", "1"}, {"TransmitWaveGuideRuns", "1"}, {"AntennasDiscount", "10.00"}},
       {{"ZA37-C-M", "Antenna", 1, 24030, false, true},
        {"ZAB-37", "Antenna", 1, 642.6, false, false},
        {"ZTK-37", "Antenna", 1, 879.3, false, false},
        {"ZMD-37-M-208", "Motorization", 1, 9972, false, true},
        {"ZLC-37", "Motorization", 1, 2461.5, false, false},
        {"ZPD-37", "Motorization", 1, 2088, false, false},
        {"ZAC-3100T", "Motorization", 1, 9189, false, false},
        {"ZCHG-COMM-TRK", "Motorization", 1, 1650, false, false},
        {"KVB-150", "Motorization", 1, 641.25, false, false},
        {"ZRK-37", "Motorization", 1, 1516.5, false, false},
        {"ZFH-37", "Antenna Heating", 1, 639, false, true},
        {"ZAI-37", "Antenna Heating", 1, 4612.5, false, false},
        {"ZAIC-2", "Antenna Heating", 1, 2421, false, false},
        {"ZLR-37", "Standard Options", 1, 426, false, false},
        {"ZSP-37-FW", "Standard Spares", 1, 66.81, false, false},
        {"ZEW-52", kIFL, 150, 40.052, false, false},
        {"ZEW-52-CPR", kIFL, 2, 374.85, false, false},
        {"ZEW-52-TK", kIFL, 1, 216.75, false, false},
        {"ZEW-52-GK", kIFL, 2, 84.507, false, false},
        {"ZCT-100", kIFL, 1, 11.934, false, false},
        {"ZAA-52", kIFL, 1, 174.25, false, false},
        {"ZHK-52", kIFL, 1, 116.45, false, false},
        {"ZWF-52", kIFL, 1, 274.55, false, false},
        {"ZCX-RG11", kIFL, 100, 0.7905, false, false},
        {"ZCN-F11", kIFL, 2, 3.587, false, false},
        {"ZTL-F11", kIFL, 1, 52.4875, false, false},
        {"ZGK-F11", kIFL, 2, 20.706, false, false},
        {"ZAA-F", kIFL, 1, 26.4265, false, false},
        {"ZHK-F11", kIFL, 1, 30.906, false, false},
        {"ZWF-F", kIFL, 1, 96.05, false, false},
        {"ZDH-115", "Dehydrators", 1, 4194, false, true},
        {"ZCHG-HAZ", "Dehydrators", 1, 85, false, false},
        {"ZDT-38", "Dehydrators", 100, 0.558, false, false},
        {"ZDR-10", "Dehydrators", 1, 116.1, false, false},
        {"ZDM-4P", "Dehydrators", 1, 184.5, false, false},
        {"ZDI-1", "Dehydrators", 1, 47.781, false, false},
        {"ZDS-1", "Dehydrators", 1, 54.441, false, false},
        {"ZF37-C-2LT", "Feeds", 1, 1116, false, false},
        {"ZXP-37-2", "Feeds", 1, 927, false, false},
        {"ZXA-37-2", "Feeds", 1, 1291.5, false, false},
        {"ZLK-C", "Options", 1, 141, true, false},
        {"ZSP-37-OR", "Options", 1, 49.26, true, false},
        {"ZSP-37-MTR", "Options", 1, 2415, true, false},
        {"ZSP-37-LS", "Options", 1, 248, true, false}},
       // Antenna 24030 + 642.6 + 879.3 = 25551.9 (list 26700, 714, 977 less 10 %);
       // Motorization 9972 + 2461.5 + 2088 + 9189 + 1650 + 641.25 + 1516.5 = 27518.25;
       // Heating 639 + 4612.5 + 2421 = 7672.5; option and spare chosen 426 + 66.81;
       // IFL (15 % off) waveguide run 150 x 40.052 + 2 x 374.85 + 216.75 + 2 x 84.507 + 11.934
       // (cable ties, list 14.04) + 174.25 + 116.45 + 274.55 = 7720.448, coax run 100 x 0.7905
       // + 2 x 3.587 + 52.4875 + 2 x 20.706 + 26.4265 + 30.906 + 96.05 = 333.506 (the cable
       // ties are quoted once, with the first kit); Dehydrators 4194 + 85 + 100 x 0.558 + 116.1
       // + 184.5 + 47.781 + 54.441 = 4737.622; Feeds 1116 + 927 + 1291.5 = 3334.5.
       // 25551.9 + 27518.25 + 7672.5 + 492.81 + 8053.954 + 4737.622 + 3334.5 = 77361.536
       77361.536,
       "3.7 Meter Zor, C-Band,Transmit/Receive"},

      {"4.5 m INTELSAT antenna with everything else optional",
       {{"AntennaSize", "4.5 Meter"}, {"TypeApproval", "INTELSAT"}, {"Polarization", "Linear"},
        {"IncludeMotorization", "Optional"}, {"MotorTracking", "Non Tracking"},
        {"MotorVoltage", "380 Volts"}, {"AntennaSelection", "ZA45-C-TI"},
        {"MotorCableLength", "200"}, {"AntennaHeating", "Optional"},
        {"DeIceOptions", "ZHA-45-WE  (Includes Feed Heater)"}, {"InterfacilityLink", "Optional"},
        {"IncludeDehydrator", "Optional"}, {"DehydratorVoltage", "220 Volts"},
        {"AntennasDiscount", "12.5"}, {"CableDiscount", "20"}},
       noChoices,
       {{"TypeApproval", {"Not Required", "INTELSAT", "EUTELSAT"}},
        {"Band", {"C-Band"}},
        {"FeedSystem", {"ZF45-C-2LT", "ZF45-C-2LR", "ZF45-C-4LT"}},
        {"AntennaSelection", {"ZA45-C-TI"}},
        {"MotorVoltage", {"208 Volts", "380 Volts"}},
        {"DeIce", {"Hot Air De-Icing", "Anti-Icing Pads"}},
        {"DeIceType", {"Walton Electric", "Walton Gas", "Full Electric"}},
        {"DeIceOptions", {"ZHA-45-WE  (Includes Feed Heater)"}}},
       {{"DeIceOptions", "ZHA-45-WE  (Includes Feed Heater)"}, {"Application", "TX"}},
       {{"ZA45-C-TI", "Antenna", 1, 41265, false, true},
        {"ZAB-45", "Antenna", 1, 739.375, false, false},
        {"ZTK-45", "Antenna", 1, 1106.875, false, false},
        {"ZXP-45-4", "Feeds", 1, 1518.125, false, false},
        {"ZXA-45-4", "Feeds", 1, 2100, false, false},
        {"ZMD-45-M-380", "Options", 1, 12320, true, false},
        {"ZLC-45", "Options", 1, 2498.125, true, false},
        {"ZPD-45", "Options", 1, 2261.875, true, false},
        {"ZAC-1100-200", "Options", 1, 787.5, true, false},
        {"ZRK-45", "Options", 1, 1732.5, true, false},
        {"ZHA-45-WE", "Options", 0, 9213.75, true, false},
        {"ZLR-45", "Options", 1, 443, true, false},
        {"ZOP-45", "Options", 1, 1915, true, false},
        {"ZSP-45-FW", "Options", 1, 75.42, true, false},
        {"ZSP-45-OR", "Options", 1, 56.38, true, false},
        {"ZSP-45-MTR", "Options", 1, 2875, true, false},
        {"ZSP-45-LS", "Options", 1, 262, true, false},
        {"ZEW-52", "Options", 0, 37.696, true, false},
        {"ZEW-52-CPR", "Options", 0, 352.8, true, false},
        {"ZEW-52-TK", "Options", 1, 204, true, false},
        {"ZEW-52-GK", "Options", 0, 79.536, true, false},
        {"ZCT-100", "Options", 0, 11.232, true, false},
        {"ZAA-52", "Options", 0, 164, true, false},
        {"ZHK-52", "Options", 0, 109.6, true, false},
        {"ZWF-52", "Options", 0, 258.4, true, false},
        {"ZCX-RG11", "Options", 0, 0.744, true, false},
        {"ZCN-F11", "Options", 0, 3.376, true, false},
        {"ZTL-F11", "Options", 1, 49.4, true, false},
        {"ZGK-F11", "Options", 0, 19.488, true, false},
        {"ZAA-F", "Options", 0, 24.872, true, false},
        {"ZHK-F11", "Options", 0, 29.088, true, false},
        {"ZWF-F", "Options", 0, 90.4, true, false},
        {"ZDH-220", "Options", 0, 3933.125, true, false},
        {"ZCHG-HAZ", "Options", 1, 85, true, false},
        {"ZDT-38", "Options", 1, 0.5425, true, false},
        {"ZDR-10", "Options", 0, 112.875, true, false},
        {"ZDM-4P", "Options", 0, 179.375, true, false},
        {"ZDI-1", "Options", 0, 46.45375, true, false},
        {"ZDS-1", "Options", 0, 52.92875, true, false}},
       // Only the antenna and its kits count, 12.5 % off: 47160 + 845 + 1265 + 1735 + 2400 list
       // = 53405 x 0.875 = 46729.375; everything else is an option.
       46729.375,
       "4.5 Meter Zor, C-Band,Transmit/Receive"},

      {"1.8 m Ku-band receive-only on a pipe mount with 50 ohm cable",
       {{"AntennaSize", "1.8 Meter KALDRune"}, {"Band", "Ku-Band"}, {"Polarization", "Linear"},
        {"FeedSystem", "ZF18-KU-2LR"}, {"AntennaSelection", "ZA18-KU"},
        {"PipeMount", "Vertical Pipe Mount"},
        {"CableRunType", "50 Ohm with \"N\" Type Connectors"}, {"LBandCableLength", "125"},
        {"AntennasDiscount", "5"}, {"CableDiscount", "15"}},
       [](TZorPlannerController2& c) {
         // The four declined parts are absent from the quote, while ZFW-18 and ZSP-18-OR appear in
         // the standard groups.
         for (const char* p : {"ZLR-18", "ZOP-18", "ZLK-KU", "ZSP-18-FW"}) choose(c, p, oaDoNotAdd);
         choose(c, "ZFW-18", oaAddToQuote);
         choose(c, "ZSP-18-OR", oaAddToQuote);
       },
       {{"Band", {"C-Band", "Ku-Band", "Ka-Band"}},
        {"Polarization", {"Linear"}},
        {"FeedSystem", {"ZF18-KU-2LT", "ZF18-KU-2LR"}},
        {"AntennaSelection", {"ZA18-KU"}},
        {"MotorTracking", {"Not Available"}},
        {"MotorSpeed", {}},
        {"DeIce", {}}},
       {{"LBandCableRuns", "2"}, {"LBand50Ohm", "125"}, {"Application", "RX"}},
       {{"ZA18-KU", "Antenna", 1, 6393.5, false, true},
        {"ZPM-18-V", "Antenna Mount", 1, 329.65, false, false},
        {"ZFW-18", "Standard Options", 1, 87.81, false, false},
        {"ZSP-18-OR", "Standard Spares", 1, 28.45, false, false},
        {"ZCX-LMR400", kIFL, 250, 1.53, false, false},
        {"ZCN-N400", kIFL, 4, 11.3815, false, false},
        {"ZTL-N400", kIFL, 1, 135.15, false, false},
        {"ZGK-N400", kIFL, 4, 29.3845, false, false},
        {"ZCT-100", kIFL, 2, 11.934, false, false},
        {"ZAA-N", kIFL, 2, 31.7135, false, false},
        {"ZHK-N400", kIFL, 2, 43.8175, false, false},
        {"ZWF-N", kIFL, 2, 119.85, false, false},
        {"ZF18-KU-2LR", "Feeds", 1, 460.75, false, false}},
       // 6393.5 + 329.65 (list 6730, 347 less 5 %) + 87.81 + 28.45 (at list) + IFL 15 % off:
       // 250 x 1.53 + 4 x 11.3815 + 135.15 + 4 x 29.3845 + 2 x 11.934 + 2 x 31.7135 + 2 x 43.8175
       // + 2 x 119.85 = 1095.344 + feed 460.75 = 8395.504
       8395.504,
       "1.8 Meter KALDRune Zor, Ku-Band,Receive"},

      {"3.7 m without motorization now but upgradeable later",
       {{"AntennaSize", "3.7 Meter"}, {"Band", "Ku-Band"}, {"IncludeMotorization", "No"},
        {"MotorUpgrade", "Can Be Upgraded To Motorized"}, {"MotorVoltage", "380 Volts"},
        {"AntennaSelection", "ZA37-KU-SF"}, {"AntennaHeating", "No"}},
       [](TZorPlannerController2& c) {
         // All six standard parts are declined, so the quote holds only the antenna with its kits
         // and the motor kit offered as options.
         for (const char* p : {"ZLR-37", "ZOP-37", "ZSP-37-FW", "ZSP-37-OR", "ZSP-37-MTR", "ZSP-37-LS"})
           choose(c, p, oaDoNotAdd);
       },
       {{"AntennaSelection", {"ZA37-KU-SF"}},
        {"MotorVoltage", {"208 Volts", "380 Volts"}},
        {"Motorization", {}}},
       {{"Motorization", "Semi Fixed"}, {"MotorUpgrade", "Can Be Upgraded To Motorized"}},
       {{"ZA37-KU-SF", "Antenna", 1, 26160, false, true},
        {"ZAB-37", "Antenna", 1, 714, false, false},
        {"ZTK-37", "Antenna", 1, 977, false, false},
        {"ZMD-37-M-380", "Options", 1, 11450, true, false},
        {"ZLC-37", "Options", 1, 2735, true, false},
        {"ZPD-37", "Options", 1, 2320, true, false},
        {"ZAC-3100T", "Options", 1, 10210, true, false},
        {"ZCHG-COMM-TRK", "Options", 1, 1650, true, false},
        {"KVB-100", "Options", 1, 525, true, false},
        {"ZRK-37", "Options", 1, 1685, true, false}},
       // 26160 + 714 + 977 at list; the motor kit is offered as options
       27851,
       "3.7 Meter Zor, Ku-Band,Receive,Upgradeable"},
  };
}

TEST_F(SampleQuotes, ScenariosGiveTheirValueListsAndExactQuote) {
  // The container must have loaded the sample tables without errors before any scenario runs.
  ASSERT_EQ(dc_->Errors().Text(), "");
  for (const Scenario& sc : scenarios()) {
    SCOPED_TRACE(sc.name);
    TQuoteDataset quote;
    // The quote prices from the container's catalog.
    quote.LOMNodeData = &dc_->LOMNodeData1;
    // A fresh planner for each scenario, wired to the container and this quote, so no state passes
    // between scenarios.
    std::unique_ptr<TZorPlannerController2> c = NewPlanner(*dc_, &quote);
    for (const auto& [prop, text] : sc.writes) {
      // The trace names the write, so a refused text points at the property that refused it.
      SCOPED_TRACE(std::string(prop) + " <- " + text);
      write(*c, prop, text);
    }
    sc.choices(*c);
    // Value lists are checked after all writes and choices, so they reflect the final
    // configuration.
    for (const ValueList& l : sc.lists) EXPECT_EQ(editorFor(*c, l.prop)->ValueList(), l.values) << l.prop;
    for (const auto& [prop, text] : sc.shown) EXPECT_EQ(editorFor(*c, prop)->GetValue(), text) << prop;

    // The writes must leave the planner modified; otherwise BuildQuote might keep a quote left as
    // it was.
    ASSERT_TRUE(c->Modified());
    c->BuildQuote();
    EXPECT_FALSE(c->Modified());
    const TLOMQuoteList& list = quote.QuoteList();
    // ASSERT stops the scenario before the loop could index past the expected lines.
    ASSERT_EQ(list.Count(), static_cast<int>(sc.quote.size()));
    double running = 0;
    for (int i = 0; i < list.Count(); ++i) {
      const Line& want = sc.quote[static_cast<std::size_t>(i)];
      const TLOMQuoteEntry& e = *list.Item(i);
      SCOPED_TRACE(std::to_string(i) + " " + want.part);
      EXPECT_EQ(e.GetPartNo(), want.part);
      EXPECT_EQ(e.Group(), want.group);
      EXPECT_EQ(e.Quantity(), want.quantity);
      EXPECT_NEAR(e.GetPrice(), want.price, 1e-9);
      EXPECT_EQ(e.FOption, want.option);
      EXPECT_EQ(e.FMain, want.main);
      // The sample catalog holds every part the tables name.
      EXPECT_NE(e.Desc(), kNotFound);
      // Option lines add nothing and other lines add price times quantity. For example, the 3.7 m
      // waveguide adds 150 x 40.052 = 6007.8.
      running += want.option ? 0 : want.price * want.quantity;
      // Sums over dozens of discounted products drift, so the running total allows 1e-6.
      EXPECT_NEAR(e.FTotalCost, running, 1e-6);
      // In these scenarios every entry's subtotal equals its running total.
      EXPECT_EQ(e.FSubTotal, e.FTotalCost);
    }
    // Ties the last running total to the hand-worked figure, which also checks the table's own
    // arithmetic.
    EXPECT_NEAR(list.Item(list.Count() - 1)->FTotalCost, sc.total, 1e-6);
    // The description names the size, band, direction and, when written, the upgrade choice.
    EXPECT_EQ(list.Description, sc.description);
  }
}

}  // namespace
}  // namespace zor
