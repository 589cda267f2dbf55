#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/command.h"
#include "cli/zor_run.h"
#include "support/temp_folder.h"

namespace zor::cli {
namespace {

namespace fs = std::filesystem;

using test::readText;
using test::ZorRun;
using test::zor;

const std::string kFixtures = ZOR_FIXTURES_DIR "/cli/";

class QuoteCommand : public ::testing::Test {
protected:
  std::string path(const char* name) const { return tmp.file(name); }
  zor::test::TempFolder tmp;
  const fs::path& dir = tmp.path();
};

// A 1.2 m Ku-band receive-only terminal on a vertical pipe mount, 10 % off, no cabling.
const std::vector<std::string> kKuTerminal = {
    "--set", "Band=Ku-Band",           "--set", "Polarization=Linear",
    "--set", "FeedSystem=ZF12-KU-2LR", "--set", "AntennaSelection=ZA12-KU",
    "--set", "PipeMount=Vertical Pipe Mount", "--set", "InterfacilityLink=No",
    "--set", "AntennasDiscount=10"};

std::vector<std::string> with(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// Worked out by hand from the data files. The antenna, feed and mount (M_lom.dat: ZA12-KU 3260,
// ZF12-KU-2LR 353, ZPM-12-V 186) take the 10 % antenna discount: 2934, 317.7, 167.4. The
// standard options of the size for Ku (STD_Options.dat: ZLR-12, ZOP-12, ZFW-12), the feed's LNA
// kit (Feeds.dat: ZLK-KU) and the size's feed spares (M_lom.dat group "1.2 Meter KALDRune" /
// "Feed Spares": ZSP-12-FW, ZSP-12-OR) are offered as options at list price, not counted. The
// receive-only feed means no dehydrator; the size has no drive, heating or axis kits. Sorted:
// Antenna, Antenna Mount, then "Feeds" by name, "Options" last. The total is the running sum in
// that order, 2934 + 167.4 + 317.7 = 3419.1 in doubles. The options at list: ZLR-12 167, ZOP-12
// 247, ZFW-12 68.75, ZLK-KU 124, ZSP-12-FW 28.05, ZSP-12-OR 20.69.
TEST_F(QuoteCommand, KuTerminalAsGoldenJsonCheckedByHand) {
  const ZorRun r = zor(with({"quote", "--json"}, kKuTerminal));
  ASSERT_EQ(r.code, kOk) << r.err;
  EXPECT_EQ(r.out, readText(kFixtures + "quote_ku_terminal.json"));
}

TEST_F(QuoteCommand, KuTerminalAsTableAndCsv) {
  const ZorRun t = zor(with({"quote"}, kKuTerminal));
  ASSERT_EQ(t.code, kOk) << t.err;
  EXPECT_EQ(t.out, readText(kFixtures + "quote_ku_terminal.txt"));
  const ZorRun c = zor(with({"quote", "--csv"}, kKuTerminal));
  ASSERT_EQ(c.code, kOk) << c.err;
  std::istringstream lines(c.out);
  std::string header, first;
  std::getline(lines, header);
  std::getline(lines, first);
  EXPECT_EQ(header, "PartNo,Desc,Group,Quantity,Option,Main,IsCable,CableLength,Discount,Price,Total,Extended\r");
  // The description holds a comma, so it is quoted.
  EXPECT_EQ(first, "ZA12-KU,\"1.2 Meter KALDRune Ku-Band antenna, fixed\",Antenna,1,false,true,false,0,0.1,2934,2934,2934\r");
  EXPECT_EQ(std::count(c.out.begin(), c.out.end(), '\n'), 10);
}

// A motorized 3.7 m in C band with satellite tracking, a transmit feed and a 150 ft control cable,
// 5 % off the antenna parts and 12.5 % off the cabling; the heating it was not asked about
// settles as the wizard's lists do: the 3.7 m's only reflector heating, anti-icing pads ZAI-37
// (5125 less 5 %) with the first controller ZAIC-1 (1235 less 5 %). Spot checks against the
// data files: the tracking controller ZAC-3100T brings its commissioning charge
// (Add_Charges.dat, 1650, no discount) and its KVB- cable kit, priced (150 x 3.75 + 150) x 0.95
// = 676.875; the waveguide ZEW-52 (47.12 a foot) is 100 ft at 47.12 x 0.875 = 41.23, 4123 in all;
// the F connector ZCN-F11 (4.22) is 2 at 3.6925; the cable tie ZCT-100 (14.04) is 12.285, quoted
// once with the first kit (a part already quoted is not added again). Group sums: Antenna 25365
// + 678.3 + 928.15 = 26971.45 (list 26700, 714, 977 less 5 %); Motorization 10526 + 2598.25
// + 2204 + 9699.5 + 1650 + 676.875 + 1600.75 = 28955.375; IFL (12.5 % off) 4123 + 771.75
// + 223.125 + 173.985 + 12.285 + 179.375 + 119.875 + 282.625 = 5886.02 for the waveguide run and
// 81.375 + 7.385 + 54.03125 + 42.63 + 27.20375 + 31.815 + 98.875 = 343.315 for the coax run;
// Dehydrators 4427 + 85 + 58.9 + 122.55 + 194.75 + 50.4355 + 57.4655 = 4996.101; Feeds 1178
// + 978.5 + 1363.25 = 3519.75; Antenna Heating 4868.75 + 1173.25 = 6042; options not counted.
// Total 26971.45 + 28955.375 + 5886.02 + 343.315 + 4996.101 + 3519.75 + 6042 = 76714.011.
TEST_F(QuoteCommand, MotorizedTrackingSystemAsGoldenJson) {
  const ZorRun r = zor({"quote", "--json", "--set", "AntennaSize=3.7 Meter", "--set", "Band=C-Band",
                        "--set", "Polarization=Linear", "--set", "FeedSystem=ZF37-C-2LT", "--set",
                        "AntennaSelection=ZA37-C-M", "--set", "MotorCableLength=150", "--set",
                        "AntennasDiscount=5", "--set", "CableDiscount=12.5"});
  ASSERT_EQ(r.code, kOk) << r.err;
  EXPECT_EQ(r.out, readText(kFixtures + "quote_37m_tracking.json"));
}

TEST_F(QuoteCommand, SavesTheQuotationAndPlannerFilesItWasAskedFor) {
  const ZorRun r = zor(with({"quote", "--csv", "--vqf", path("q.vqf"), "--zpf", path("p.zpf")}, kKuTerminal));
  ASSERT_EQ(r.code, kOk) << r.err;
  EXPECT_EQ(readText(dir / "q.vqf").substr(0, 8), "LOMU\xAAMOL");
  const ZorRun d = zor({"dump", path("q.vqf")});
  EXPECT_EQ(d.code, kOk) << d.err;
  EXPECT_NE(d.out.find("\"ZSP-12-OR\""), std::string::npos) << d.out;
  // The saved planner prices the same.
  const ZorRun again = zor({"quote", "--csv", "--planner", path("p.zpf")});
  EXPECT_EQ(again.code, kOk) << again.err;
  EXPECT_EQ(again.out, r.out);
}

TEST_F(QuoteCommand, UsageAndFileErrors) {
  struct Case { std::vector<std::string> args; int code; const char* errHas; };
  const Case cases[] = {
      {{"quote", "--json", "--csv"}, kUsage, "--json and --csv exclude each other"},
      {{"quote", "--vqf"}, kUsage, "--vqf needs a file name"},
      {{"quote", "extra"}, kUsage, "unexpected argument 'extra'"},
      {{"quote", "--set", "MotorSpeed=Warp"}, kUsage, "--set MotorSpeed=Warp: no value is admitted in this configuration"},
      {{"quote", "--vqf", "/nonexistent/q.vqf"}, kFailure, "/nonexistent/q.vqf"},
      {{"quote", "--zpf", "/nonexistent/p.zpf"}, kFailure, "/nonexistent/p.zpf"},
  };
  for (const Case& c : cases) {
    const ZorRun r = zor(c.args);
    EXPECT_EQ(r.code, c.code) << c.args.back() << ": " << r.err;
    EXPECT_NE(r.err.find(c.errHas), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << c.args.back();
  }
}

}  // namespace
}  // namespace zor::cli
