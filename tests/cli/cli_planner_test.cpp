#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/command.h"
#include "cli/planner_session.h"
#include "cli/zor_run.h"
#include "persist/stream.h"
#include "quote/list_dataset.h"
#include "shell/core/data_container.h"
#include "shell/core/new_planner.h"
#include "shell/core/wizard_lists.h"
#include "support/temp_folder.h"

namespace zor::cli {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using test::readText;
using test::ZorRun;
using test::zor;

class PlannerCommands : public ::testing::Test {
protected:
  std::string path(const char* name) const { return tmp.file(name); }
  zor::test::TempFolder tmp;
  const fs::path& dir = tmp.path();
};

// A new planner starts on the first size, 1.2 Meter KALDRune, whose antennas (Antennas.dat rows
// 1-3) come in Ku, Ka and X: the band list holds those three in band order, and the band settles
// on the first of them as the wizard's list does (the initial C is not offered), and so do the
// polarization and the feed, whose two ports to transmit and receive give one run of each cable
// (ZF12-X-2CT in Feeds.dat); the wizard's tracking, which the size's motor access rows do
// not offer, settles on Not Available. Only supported sizes are offered (not the 3.7 m
// transportable).
TEST_F(PlannerCommands, ValuesOfANewPlanner) {
  const ZorRun r = zor({"values", "AntennaSize", "band", "LBandCableRuns", "MotorTracking"});
  EXPECT_EQ(r.code, kOk) << r.err;
  EXPECT_EQ(r.out,
            "AntennaSize: 1.2 Meter KALDRune\n"
            "  1.2 Meter KALDRune\n  1.8 Meter KALDRune\n  2.4 Meter KALDRune\n"
            "  2.4 Meter Prime Focus Type Approved\n  3.0 Meter KALDRune\n  3.6 Meter KALDRune\n"
            "  3.7 Meter\n  4.5 Meter\n  4.6 Meter\n  5.6 Meter\n  6.5 Meter\n  9.3 Meter\n"
            "Band: X-Band\n"
            "  X-Band\n  Ku-Band\n  Ka-Band\n"
            "LBandCableRuns: 1\n"
            "MotorTracking: Not Available\n"
            "  Not Available\n");
}

// The 3.7 m in Ku band with linear polarization (Feeds.dat rows 59-61; Antennas.dat row 25 is
// its only motorized Ku antenna and serves every speed). Texts are matched in any letter case.
// The feed and the antenna, not asked about, settle on the first listed.
TEST_F(PlannerCommands, ValuesFollowTheSettingsAsGoldenJson) {
  const ZorRun r = zor({"values", "--set", "AntennaSize=3.7 meter", "--set", "Band=ku-band", "--json",
                        "--set", "Polarization=Linear", "Band", "Polarization", "FeedSystem",
                        "AntennaSelection", "AntennasDiscount"});
  EXPECT_EQ(r.code, kOk) << r.err;
  EXPECT_EQ(r.out,
            "{\n"
            "  \"Band\": {\"value\": \"Ku-Band\", \"values\": [\"C-Band\", \"X-Band\", \"Ku-Band\"]},\n"
            "  \"Polarization\": {\"value\": \"Linear\", \"values\": [\"Linear\", \"Colinear\"]},\n"
            "  \"FeedSystem\": {\"value\": \"ZF37-KU-2LT\", \"values\": [\"ZF37-KU-2LT\", "
            "\"ZF37-KU-2LR\", \"ZF37-KU-4LT\"]},\n"
            "  \"AntennaSelection\": {\"value\": \"ZA37-KU-M\", \"values\": [\"ZA37-KU-M\"]},\n"
            "  \"AntennasDiscount\": {\"value\": \"0.00\", \"values\": []}\n"
            "}\n");
}

// --set takes a listed text in any letter case, and a part number without the note the list
// shows after it, and stores it as listed (the 4.5 m hot-air unit, HotAir_DeIce.dat), as the
// wizard's list would.
TEST_F(PlannerCommands, SetStoresTheListedSpellingOfWhatValuesLists) {
  for (const char* text : {"zha-45-we  (includes feed heater)", "zha-45-we"}) {
    const ZorRun r = zor({"values", "--set", "AntennaSize=4.5 meter", "--set",
                          std::string("DeIceOptions=") + text, "AntennaSize", "DeIceOptions"});
    EXPECT_EQ(r.code, kOk) << r.err;
    const std::string listed = "ZHA-45-WE  (Includes Feed Heater)";
    EXPECT_NE(r.out.find("AntennaSize: 4.5 Meter\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("DeIceOptions: " + listed + "\n  " + listed + "\n"), std::string::npos)
        << text << "\n" << r.out;
  }
}

// A list of the wizard that offers nothing is named on standard error (the polarization lists
// only its no-feed text for a band without feeds); the values are printed as ever.
TEST_F(PlannerCommands, ValuesNamesAWizardListThatOffersNothing) {
  const std::string nothing = "zor values: nothing can be chosen for Polarization with these settings\n";
  const ZorRun r = zor({"values", "--set", "AntennaSize=2.4 Meter Prime Focus Type Approved", "--set",
                        "Band=C-Band", "Polarization", "Band"});
  EXPECT_EQ(r.code, kOk) << r.err;
  EXPECT_EQ(r.out, "Polarization: No Polarization Feed for Band and AntennaSize\n"
                   "  No Polarization Feed for Band and AntennaSize\n"
                   "Band: C-Band\n  C-Band\n");
  EXPECT_NE(r.err.find(nothing), std::string::npos) << r.err;
  const ZorRun offered = zor({"values", "--set", "Band=Ku-Band", "Polarization"});
  EXPECT_EQ(offered.code, kOk) << offered.err;
  EXPECT_EQ(offered.err.find("nothing can be chosen"), std::string::npos) << offered.err;
}

TEST_F(PlannerCommands, EveryPublishedPropertyWithoutNames) {
  const ZorRun r = zor({"values", "--json"});
  EXPECT_EQ(r.code, kOk) << r.err;
  for (const char* p : {"\"AntennaSize\"", "\"FeedSystem\"", "\"StandardOptions\"", "\"CableDiscount\""})
    EXPECT_NE(r.out.find(p), std::string::npos) << p;
}

TEST_F(PlannerCommands, RefusedWritesAndBadOptions) {
  struct Case { std::vector<std::string> args; int code; const char* errHas; };
  const Case cases[] = {
      {{"values", "--set", "Band=Q-Band"}, kUsage,
       "zor values: --set Band=Q-Band: not one of the admitted values: X-Band, Ku-Band, Ka-Band"},
      // A word of a listed text names none: before, these were taken and silently dropped.
      {{"values", "--set", "AntennaSize=1.2"}, kUsage,
       "--set AntennaSize=1.2: not one of the admitted values: 1.2 Meter KALDRune, 1.8 Meter"},
      {{"values", "--set", "TypeApproval=Not"}, kUsage,
       "--set TypeApproval=Not: not one of the admitted values: Not Required"},
      {{"values", "--set", "MotorVoltage=208"}, kUsage,
       "--set MotorVoltage=208: no value is admitted in this configuration"},
      {{"values", "--set", "AntennasDiscount=lots"}, kUsage,
       "--set AntennasDiscount=lots: lots is not a valid entry"},
      {{"values", "--set", "AntennaSizeString=x"}, kUsage, "--set AntennaSizeString=x: "},
      // A negative length would be a line that lowers the total; 150 % would make the part free.
      {{"quote", "--set", "TransmitWaveGuide=-10"}, kUsage,
       "--set TransmitWaveGuide=-10: Value must be between 0 and 10000"},
      // Cables come in 25 ft steps, in scripts as in the desktop's fields.
      {{"values", "--set", "MotorCableLength=510"}, kUsage,
       "--set MotorCableLength=510: Value must be between 0 and 10000 in steps of 25"},
      {{"values", "--set", "LBand50OhmRuns=-1"}, kUsage,
       "--set LBand50OhmRuns=-1: Value must be between 0 and 100"},
      {{"quote", "--set", "AntennasDiscount=150"}, kUsage,
       "--set AntennasDiscount=150: Value must be between 0 and 100"},
      {{"values", "--set", "Colour=red"}, kUsage, "the planner has no property 'Colour'"},
      {{"values", "--set", "Band"}, kUsage, "--set needs PROPERTY=TEXT, got 'Band'"},
      {{"values", "--set"}, kUsage, "--set needs PROPERTY=TEXT"},
      {{"values", "Colour"}, kUsage, "the planner has no property 'Colour'"},
      {{"values", "--xml"}, kUsage, "unknown option '--xml'"},
      {{"plan", "--planner"}, kUsage, "--planner needs a planner file"},
      {{"plan"}, kUsage, "no --out OUT.zpf given"},
      {{"plan", "--out", "/nonexistent/a.zpf"}, kFailure, "/nonexistent/a.zpf"},
      {{"values", "--planner", "/nonexistent/p.zpf"}, kFailure, "/nonexistent/p.zpf"},
      {{"--app-dir", "/nonexistent", "values"}, kFailure,
       "no data set in /nonexistent/data/: the antenna sizes or the catalog are missing"},
  };
  for (const Case& c : cases) {
    const ZorRun r = zor(c.args);
    EXPECT_EQ(r.code, c.code) << c.args[0] << " " << c.args.back() << ": " << r.err;
    EXPECT_NE(r.err.find(c.errHas), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << c.args.back();
  }
}

// A planner file holding -10 ft (written by hand, or by an older program) is corrected to the
// range with a warning naming the file and property, and the quote has no negative line.
TEST_F(PlannerCommands, APlannerFileValueOutOfRangeIsCorrectedWithAWarning) {
  ASSERT_EQ(zor({"plan", "--set", "TransmitWaveGuide=50", "--out", path("p.zpf")}).code, kOk);
  std::string bytes = readText(dir / "p.zpf");
  const std::string entry = std::string("\x11TransmitWaveGuide\x02\x32", 20);
  const size_t at = bytes.find(entry);
  ASSERT_NE(at, std::string::npos);
  bytes[at + entry.size() - 1] = '\xF6';  // -10
  std::ofstream(path("p.zpf"), std::ios::binary | std::ios::trunc) << bytes;
  const ZorRun r = zor({"values", "--planner", path("p.zpf"), "TransmitWaveGuide"});
  EXPECT_EQ(r.code, kOk) << r.err;
  EXPECT_EQ(r.out, "TransmitWaveGuide: 0\n");
  EXPECT_NE(r.err.find("zor: warning: " + path("p.zpf") +
                       ": TransmitWaveGuide: the file holds -10, set to 0 (Value must be between 0 and 10000)\n"),
            std::string::npos)
      << r.err;
}

// A planner written by plan reads back with everything set; the feed (Feeds.dat row 59: TX, 2
// ports) set the cable runs to 1, which a later --set overrides.
TEST_F(PlannerCommands, PlanWritesAPlannerFileThatValuesReadsBack) {
  const ZorRun p = zor({"plan", "--set", "AntennaSize=3.7 Meter", "--set", "Band=Ku-Band", "--set",
                        "Polarization=Linear", "--set", "FeedSystem=ZF37-KU-2LT", "--set",
                        "LBandCableLength=150", "--out", path("a.zpf")});
  ASSERT_EQ(p.code, kOk) << p.err;
  EXPECT_EQ(p.out, "");
  EXPECT_EQ(readText(dir / "a.zpf").substr(0, 8), "WIZU\xAAZIW");
  // The planner's component record, as dump shows it.
  const ZorRun d = zor({"dump", path("a.zpf")});
  EXPECT_EQ(d.code, kOk) << d.err;
  EXPECT_EQ(d.out.rfind("signature: WIZU\\xAAZIW (planner file)\n"
                        "TZorPlannerController2 \"ZorPlannerController21\"\n", 0), 0u) << d.out;
  EXPECT_NE(d.out.find("\n  FeedSystem: \"ZF37-KU-2LT\"\n"), std::string::npos) << d.out;
  EXPECT_NE(d.out.find("\n  LBandCableLength: integer 150\n"), std::string::npos) << d.out;
  const ZorRun v = zor({"values", "--planner", path("a.zpf"), "--set", "LBand50OhmRuns=3",
                        "AntennaSizeString", "FeedSystem", "LBandCableLength", "LBandCableRuns",
                        "LBand50OhmRuns"});
  EXPECT_EQ(v.code, kOk) << v.err;
  EXPECT_EQ(v.out,
            "AntennaSizeString: 3.7 Meter\n"
            "FeedSystem: ZF37-KU-2LT\n  ZF37-KU-2LT\n  ZF37-KU-2LR\n  ZF37-KU-4LT\n"
            "LBandCableLength: 150\n"
            "LBandCableRuns: 1\n"
            "LBand50OhmRuns: 3\n");
}

// A planner file does not depend on the program that wrote it: plan and quote --zpf write the
// bytes that the data container's planner (the desktop program's ZorPlannerController21)
// writes after the same answers, component name and data connections included.
TEST_F(PlannerCommands, PlannerFilesAreThoseOfTheDataContainersPlanner) {
  const std::vector<std::vector<std::string>> configurations = {
      {},
      {"AntennaSize=3.7 Meter", "Band=Ku-Band", "Polarization=Linear", "FeedSystem=ZF37-KU-2LT",
       "LBandCableLength=150"},
      {"AntennaSize=3.7 Meter", "Band=C-Band", "Polarization=Linear", "FeedSystem=ZF37-C-2LT",
       "AntennaSelection=ZA37-C-M", "MotorCableLength=150", "AntennasDiscount=5"},
  };
  zor::test::AppDirScope app(ZOR_SOURCE_DIR);
  for (std::size_t n = 0; n < configurations.size(); ++n) {
    TDataContainer data;
    ASSERT_EQ(data.Errors().Count(), 0);
    TZorPlannerController2& planner = data.ZorPlannerController21;
    // The wizard's lists, which settle as the answers are given.
    const TWizardListSettler lists(planner);
    ResetNewPlanner(planner);
    for (const std::string& s : configurations[n])
      WriteProperty(planner, s.substr(0, s.find('=')), s.substr(s.find('=') + 1));
    // What the container's planner writes, with the quote contact's valid date (the day the
    // program ran) of the given file.
    const auto desktopBytes = [&](const std::string& cli) {
      const std::size_t contact = cli.rfind("\x07\x00\x07\x13TContactInformation"s);
      if (contact == std::string::npos || contact < 6) return std::string("no contact record");
      TMemoryStream record(std::vector<std::uint8_t>(cli.begin() + static_cast<long>(contact) - 6, cli.end()));
      TContactInformation stored;
      stored.LoadFromStream(record);
      data.QuoteDataset1.QuoteList().ContactInfo().ValidDate = stored.ValidDate;
      planner.SaveToFile(path("desktop.zpf"));
      return readText(dir / "desktop.zpf");
    };

    std::vector<std::string> args = {"plan", "--out", path("cli.zpf")};
    for (const std::string& s : configurations[n]) args.insert(args.end(), {"--set", s});
    ASSERT_EQ(zor(args).code, kOk);
    const std::string planned = readText(dir / "cli.zpf");
    EXPECT_EQ(planned, desktopBytes(planned)) << n;
    EXPECT_NE(planned.find("\x16ZorPlannerController21"), std::string::npos);
    EXPECT_NE(planned.find("\x07LOMData\x07\x0CLOMNodeData1"), std::string::npos);

    args[0] = "quote";
    args[1] = "--zpf";
    args.insert(args.begin() + 1, "--csv");
    ASSERT_EQ(zor(args).code, kOk);
    const std::string quoted = readText(dir / "cli.zpf");
    EXPECT_EQ(quoted, desktopBytes(quoted)) << n;
  }
}

// A planner file whose feed the data no longer offers: loaded, the feed list settles to the first
// feed offered, and that feed is applied as any feed change is, with its application, runs and
// LNA kits. The stored planner (3.7 m, C band, the receive-only ZF37-C-2LR: two runs, RX) is
// given a circular polarization behind its lists' back; it then quotes as the same answers
// given one by one, which settle the feed to ZF37-C-2CT (transmit and receive, one run).
TEST_F(PlannerCommands, AFeedSettledAfterAPlannerLoadIsApplied) {
  const std::vector<std::string> answers = {"AntennaSize=3.7 Meter", "Band=C-Band",
                                            "Polarization=Linear", "FeedSystem=ZF37-C-2LR"};
  {
    zor::test::AppDirScope app(ZOR_SOURCE_DIR);
    TDataContainer data;
    TZorPlannerController2& planner = data.ZorPlannerController21;
    {
      const TWizardListSettler lists(planner);
      ResetNewPlanner(planner);
      for (const std::string& s : answers)
        WriteProperty(planner, s.substr(0, s.find('=')), s.substr(s.find('=') + 1));
    }
    ASSERT_EQ(planner.Application(), RX);
    planner.SetPolarization(Circular);
    planner.SaveToFile(path("stale.zpf"));
  }
  const ZorRun v = zor({"values", "--planner", path("stale.zpf"), "FeedSystem", "Application",
                        "TransmitWaveGuideRuns", "LBandCableRuns"});
  ASSERT_EQ(v.code, kOk) << v.err;
  for (const char* expected : {"FeedSystem: ZF37-C-2CT\n", "Application: TX\n",
                               "TransmitWaveGuideRuns: 1\n", "LBandCableRuns: 1\n"})
    EXPECT_NE(v.out.find(expected), std::string::npos) << expected << v.out;

  std::vector<std::string> fresh = {"quote"};
  for (const std::string& s : answers) fresh.insert(fresh.end(), {"--set", s});
  fresh.insert(fresh.end(), {"--set", "Polarization=Circular"});
  const ZorRun given = zor(fresh);
  const ZorRun loaded = zor({"quote", "--planner", path("stale.zpf")});
  ASSERT_EQ(loaded.code, kOk) << loaded.err;
  EXPECT_NE(given.out.find("ZF37-C-2CT"), std::string::npos) << given.out;
  EXPECT_EQ(loaded.out, given.out);
}

}  // namespace
}  // namespace zor::cli
