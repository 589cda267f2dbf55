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

const char* const kIFL = "IFL Cable and RF Waveguide";
const char* const kNotFound = "Part Not Found : Call for Price and Availability";

// The sample data set loaded once, the way start-up loads it.
class SampleQuotes : public testing::Test {
protected:
  static void SetUpTestSuite() {
    savedAppDir_ = applicationDir();
    savedCwd_ = fs::current_path();
    // A table missing beside the program is looked for in the current folder next.
    const fs::path empty = fs::path(testing::TempDir()) / "zor_build_quote_cwd";
    fs::create_directories(empty);
    fs::current_path(empty);
    setApplicationDir(ZOR_SOURCE_DIR);
    dc_ = std::make_unique<TDataContainer>();
  }
  static void TearDownTestSuite() {
    dc_.reset();
    setApplicationDir(savedAppDir_);
    fs::current_path(savedCwd_);
  }
  static inline std::unique_ptr<TDataContainer> dc_;
  static inline std::string savedAppDir_;
  static inline fs::path savedCwd_;
};

using test::editorFor;

// Writes text through the property's editor, as the wizard does when the user picks it.
void write(TZorPlannerController2& c, const std::string& prop, const std::string& text) {
  editorFor(c, prop)->SetValue(text);
}

void choose(TZorPlannerController2& c, const std::string& partNo, TZor2OptionAdd how) {
  for (TPartList* list : {c.StandardOptions(), c.StandardSpares()})
    for (int i = 0; i < list->Count(); ++i)
      if (list->Parts(i)->StoredPartNumber() == partNo) return list->Parts(i)->SetOptionAdd(how);
  ADD_FAILURE() << "no standard part " << partNo;
}

struct Line {
  const char* part;   // as the entry reads it (a cable with its length)
  const char* group;
  int quantity;
  double price;       // net unit price
  bool option;
  bool main;
};

struct ValueList {
  const char* prop;
  Texts values;
};

struct Scenario {
  const char* name;
  std::vector<std::pair<const char*, std::string>> writes;
  std::function<void(TZorPlannerController2&)> choices;
  std::vector<ValueList> lists;
  std::vector<std::pair<const char*, const char*>> shown;  // property, GetValue afterwards
  std::vector<Line> quote;
  double total;
  const char* description;
};

void noChoices(TZorPlannerController2&) {}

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
       {{"ZPM-12-VF", "Antenna Mount", 1, 445, false, false},
        {"ZSP-12-FW", "Options", 1, 1534.03, true, false},
        {"ZSP-12-OR", "Options", 1, 1175.94, true, false}},
       445,
       "1.2 Meter KALDRune Zor, C-Band,Receive"},

      {"3.7 m C-band tracking transmit system with anti-icing, cables and dehydrator",
       {{"AntennaSize", "3.7 Meter"}, {"Polarization", "Linear"}, {"FeedSystem", "ZF37-C-2LT"},
        {"AntennaSelection", "ZA37-C-M"}, {"MotorCableLength", "150"}, {"FeedHeater", "Yes"},
        {"DeIce", "Anti-Icing Pads"}, {"DeIceOptions", "ZAI-37"}, {"AntiIceController", "ZAIC-2"},
        {"TransmitWaveGuide", "150"}, {"AntennasDiscount", "10"}, {"CableDiscount", "15"}},
       [](TZorPlannerController2& c) {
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
       {{"ZA37-C-M", "Antenna", 1, 24651, false, true},
        {"ZAB-37", "Antenna", 1, 20403, false, false},
        {"ZTK-37", "Antenna", 1, 20016, false, false},
        {"ZMD-37-M-208", "Motorization", 1, 12942, false, true},
        {"ZLC-37", "Motorization", 1, 13177.8, false, false},
        {"ZPD-37", "Motorization", 1, 5852.7, false, false},
        {"ZAC-3100T", "Motorization", 1, 13279.5, false, false},
        {"ZCHG-COMM-TRK", "Motorization", 1, 1650, false, false},
        {"KVB-150", "Motorization", 1, 641.25, false, false},
        {"ZRK-37", "Motorization", 1, 7193.7, false, false},
        {"ZFH-37", "Antenna Heating", 1, 4306.5, false, true},
        {"ZAI-37", "Antenna Heating", 1, 5444.1, false, false},
        {"ZAIC-2", "Antenna Heating", 1, 3067.2, false, false},
        {"ZLR-37", "Standard Options", 1, 2381.75, false, false},
        {"ZSP-37-FW", "Standard Spares", 1, 836.04, false, false},
        {"ZEW-52", kIFL, 150, 19.8645, false, false},
        {"ZEW-52-CPR", kIFL, 2, 161.5595, false, false},
        {"ZEW-52-TK", kIFL, 1, 73.3295, false, false},
        {"ZEW-52-GK", kIFL, 2, 464.3125, false, false},
        {"ZCT-100", kIFL, 1, 0, false, false},
        {"ZAA-52", kIFL, 1, 94.197, false, false},
        {"ZHK-52", kIFL, 1, 423.776, false, false},
        {"ZWF-52", kIFL, 1, 224.6975, false, false},
        {"ZCX-RG11", kIFL, 100, 1.3175, false, false},
        {"ZCN-F11", kIFL, 2, 402.101, false, false},
        {"ZTL-F11", kIFL, 1, 416.8825, false, false},
        {"ZGK-F11", kIFL, 2, 31.2375, false, false},
        {"ZCT-100", kIFL, 1, 0, false, false},
        {"ZAA-F", kIFL, 1, 509.4645, false, false},
        {"ZHK-F11", kIFL, 1, 331.0495, false, false},
        {"ZWF-F", kIFL, 1, 229.7635, false, false},
        {"ZDH-115", "Dehydrators", 1, 6681.906, false, true},
        {"ZCHG-HAZ", "Dehydrators", 1, 85, false, false},
        {"ZDT-38", "Dehydrators", 100, 0.666, false, false},
        {"ZDR-10", "Dehydrators", 1, 277.065, false, false},
        {"ZDM-4P", "Dehydrators", 1, 356.004, false, false},
        {"ZDI-1", "Dehydrators", 1, 220.401, false, false},
        {"ZDS-1", "Dehydrators", 1, 216.774, false, false},
        {"ZF37-C-2LT", "Feeds", 1, 3485.7, false, false},
        {"ZXP-37-2", "Feeds", 1, 2880.9, false, false},
        {"ZXA-37-2", "Feeds", 1, 4250.7, false, false},
        {"ZLK-C", "Options", 1, 1953.53, true, false},
        {"ZSP-37-OR", "Options", 1, 487.73, true, false},
        {"ZSP-37-MTR", "Options", 1, 331.65, true, false},
        {"ZSP-37-LS", "Options", 1, 1932.83, true, false}},
       161896.596,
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
       {{"ZA45-C-TI", "Antenna", 1, 30196.25, false, true},
        {"ZAB-45", "Antenna", 1, 24570, false, false},
        {"ZTK-45", "Antenna", 1, 26661.25, false, false},
        {"ZXP-45-4", "Feeds", 1, 3544.625, false, false},
        {"ZXA-45-4", "Feeds", 1, 5019, false, false},
        {"ZMD-45-M-380", "Options", 1, 10989.125, true, false},
        {"ZLC-45", "Options", 1, 7136.5, true, false},
        {"ZPD-45", "Options", 1, 5812.625, true, false},
        {"ZAC-1100-200", "Options", 1, 787.5, true, false},
        {"ZRK-45", "Options", 1, 13406.75, true, false},
        {"ZHA-45-WE", "Options", 0, 7752.5, true, false},
        {"ZLR-45", "Options", 1, 269.34, true, false},
        {"ZOP-45", "Options", 1, 2152.86, true, false},
        {"ZSP-45-FW", "Options", 1, 116.97, true, false},
        {"ZSP-45-OR", "Options", 1, 50.82, true, false},
        {"ZSP-45-MTR", "Options", 1, 314.26, true, false},
        {"ZSP-45-LS", "Options", 1, 597.35, true, false},
        {"ZEW-52", "Options", 0, 18.696, true, false},
        {"ZEW-52-CPR", "Options", 0, 152.056, true, false},
        {"ZEW-52-TK", "Options", 1, 69.016, true, false},
        {"ZEW-52-GK", "Options", 0, 437, true, false},
        {"ZCT-100", "Options", 0, 0, true, false},
        {"ZAA-52", "Options", 0, 88.656, true, false},
        {"ZHK-52", "Options", 0, 398.848, true, false},
        {"ZWF-52", "Options", 0, 211.48, true, false},
        {"ZCX-RG11", "Options", 0, 1.24, true, false},
        {"ZCN-F11", "Options", 0, 378.448, true, false},
        {"ZTL-F11", "Options", 1, 392.36, true, false},
        {"ZGK-F11", "Options", 0, 29.4, true, false},
        {"ZCT-100", "Options", 0, 0, true, false},
        {"ZAA-F", "Options", 0, 479.496, true, false},
        {"ZHK-F11", "Options", 0, 311.576, true, false},
        {"ZWF-F", "Options", 0, 216.248, true, false},
        {"ZDH-220", "Options", 0, 4415.78375, true, false},
        {"ZCHG-HAZ", "Options", 1, 85, true, false},
        {"ZDT-38", "Options", 1, 0.6475, true, false},
        {"ZDR-10", "Options", 0, 269.36875, true, false},
        {"ZDM-4P", "Options", 0, 346.115, true, false},
        {"ZDI-1", "Options", 0, 214.27875, true, false},
        {"ZDS-1", "Options", 0, 210.7525, true, false}},
       89991.125,
       "4.5 Meter Zor, C-Band,Transmit/Receive"},

      {"1.8 m Ku-band receive-only on a pipe mount with 50 ohm cable",
       {{"AntennaSize", "1.8 Meter KALDRune"}, {"Band", "Ku-Band"}, {"Polarization", "Linear"},
        {"FeedSystem", "ZF18-KU-2LR"}, {"AntennaSelection", "ZA18-KU"},
        {"PipeMount", "Vertical Pipe Mount"},
        {"CableRunType", "50 Ohm with \"N\" Type Connectors"}, {"LBandCableLength", "120"},
        {"AntennasDiscount", "5"}, {"CableDiscount", "15"}},
       [](TZorPlannerController2& c) {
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
       {{"LBandCableRuns", "2"}, {"LBand50Ohm", "120"}, {"Application", "RX"}},
       {{"ZA18-KU", "Antenna", 1, 6422, false, true},
        {"ZPM-18-V", "Antenna Mount", 1, 716.3, false, false},
        {"ZFW-18", "Standard Options", 1, 1216.7, false, false},
        {"ZSP-18-OR", "Standard Spares", 1, 1055.35, false, false},
        {"ZCX-LMR400", kIFL, 240, 1.87, false, false},
        {"ZCN-N400", kIFL, 4, 528.9465, false, false},
        {"ZTL-N400", kIFL, 1, 166.3705, false, false},
        {"ZGK-N400", kIFL, 4, 112.37, false, false},
        {"ZCT-100", kIFL, 2, 0, false, false},
        {"ZAA-N", kIFL, 2, 112.642, false, false},
        {"ZHK-N400", kIFL, 2, 413.2105, false, false},
        {"ZWF-N", kIFL, 2, 239.938, false, false},
        {"ZF18-KU-2LR", "Feeds", 1, 1697.65, false, false}},
       15820.0175,
       "1.8 Meter KALDRune Zor, Ku-Band,Receive"},

      {"3.7 m without motorization now but upgradeable later",
       {{"AntennaSize", "3.7 Meter"}, {"Band", "Ku-Band"}, {"IncludeMotorization", "No"},
        {"MotorUpgrade", "Can Be Upgraded To Motorized"}, {"MotorVoltage", "380 Volts"},
        {"AntennaSelection", "ZA37-KU-SF"}, {"AntennaHeating", "No"}},
       [](TZorPlannerController2& c) {
         for (const char* p : {"ZLR-37", "ZOP-37", "ZSP-37-FW", "ZSP-37-OR", "ZSP-37-MTR", "ZSP-37-LS"})
           choose(c, p, oaDoNotAdd);
       },
       {{"AntennaSelection", {"ZA37-KU-SF"}},
        {"MotorVoltage", {"208 Volts", "380 Volts"}},
        {"Motorization", {}}},
       {{"Motorization", "Semi Fixed"}, {"MotorUpgrade", "Can Be Upgraded To Motorized"}},
       {{"ZA37-KU-SF", "Antenna", 1, 21460, false, true},
        {"ZAB-37", "Antenna", 1, 22670, false, false},
        {"ZTK-37", "Antenna", 1, 22240, false, false},
        {"ZMD-37-M-380", "Options", 1, 13587, true, false},
        {"ZLC-37", "Options", 1, 14642, true, false},
        {"ZPD-37", "Options", 1, 6503, true, false},
        {"ZAC-3100T", "Options", 1, 14755, true, false},
        {"ZCHG-COMM-TRK", "Options", 1, 1650, true, false},
        {"KVB-100", "Options", 1, 525, true, false},
        {"ZRK-37", "Options", 1, 7993, true, false}},
       66370,
       "3.7 Meter Zor, Ku-Band,Receive,Upgradeable"},
  };
}

TEST_F(SampleQuotes, ScenariosGiveTheirValueListsAndExactQuote) {
  ASSERT_EQ(dc_->Errors().Text(), "");
  for (const Scenario& sc : scenarios()) {
    SCOPED_TRACE(sc.name);
    TQuoteDataset quote;
    quote.LOMNodeData = &dc_->LOMNodeData1;
    std::unique_ptr<TZorPlannerController2> c = NewPlanner(*dc_, &quote);
    for (const auto& [prop, text] : sc.writes) {
      SCOPED_TRACE(std::string(prop) + " <- " + text);
      write(*c, prop, text);
    }
    sc.choices(*c);
    for (const ValueList& l : sc.lists) EXPECT_EQ(editorFor(*c, l.prop)->ValueList(), l.values) << l.prop;
    for (const auto& [prop, text] : sc.shown) EXPECT_EQ(editorFor(*c, prop)->GetValue(), text) << prop;

    ASSERT_TRUE(c->Modified());
    c->BuildQuote();
    EXPECT_FALSE(c->Modified());
    const TLOMQuoteList& list = quote.QuoteList();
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
      if (std::string(want.part) == "ZCT-100") {
        EXPECT_EQ(e.Desc(), kNotFound);
      }
      running += want.option ? 0 : want.price * want.quantity;
      EXPECT_NEAR(e.FTotalCost, running, 1e-6);
      EXPECT_EQ(e.FSubTotal, e.FTotalCost);
    }
    EXPECT_NEAR(list.Item(list.Count() - 1)->FTotalCost, sc.total, 1e-6);
    EXPECT_EQ(list.Description, sc.description);
  }
}

}  // namespace
}  // namespace zor
