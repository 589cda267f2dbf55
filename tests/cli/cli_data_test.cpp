#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "catalog/supplemental_discounts.h"
#include "cli/command.h"
#include "persist/blowfish_stream.h"
#include "persist/object_stream.h"
#include "persist/stream.h"

namespace zor::cli {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

struct ZorRun {
  int code;
  std::string out, err;
};

ZorRun zor(std::vector<std::string> args, const std::string& appDir = "/nonexistent") {
  args.insert(args.begin(), "zor");
  std::ostringstream out, err;
  const int code = runCli(args, out, err, appDir);
  return {code, out.str(), err.str()};
}

std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::vector<std::uint8_t>& b) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                           static_cast<std::streamsize>(b.size()));
}

class CliFiles : public ::testing::Test {
protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("zor_cli_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string path(const char* name) const { return (dir / name).string(); }
  fs::path dir;
};

const std::string kFixtures = ZOR_FIXTURES_DIR "/cli/";

// A table missing from the program folder is looked for in the working folder too; checks of a
// data set run from inside it so that nothing else can be picked up.
struct InFolder {
  explicit InFolder(const fs::path& p) : saved(fs::current_path()) { fs::current_path(p); }
  ~InFolder() { fs::current_path(saved); }
  fs::path saved;
};

ZorRun checkData(const std::string& appDir, std::vector<std::string> args) {
  InFolder in(appDir);
  args.insert(args.begin(), "check-data");
  return zor(args, appDir);
}

TEST(CheckData, SampleSetWarnsOnlyAboutTheTwoPartsTheCatalogDeliberatelyLacks) {
  const ZorRun r = checkData(ZOR_SOURCE_DIR, {});
  EXPECT_EQ(r.code, kWarnings) << r.out << r.err;
  EXPECT_EQ(r.out.find("error:"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Antenna_Sizes.dat  "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("'ZEL-1' is not in the catalog"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("'ZCT-100' is not in the catalog"), std::string::npos) << r.out;
  // Nothing else: every warning line names one of the two parts.
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("warning:", 0) == 0) {
      EXPECT_TRUE(line.find("ZEL-1") != std::string::npos ||
                  line.find("ZCT-100") != std::string::npos)
          << line;
    }
}

TEST(CheckData, FaultySetGivesLoadErrorsAndCrossReferencesAsGoldenJson) {
  const ZorRun r = checkData(kFixtures + "faulty", {"--json"});
  EXPECT_EQ(r.code, kFailure) << r.err;
  // Load errors name the file with its full path; the golden text holds it below the data set.
  std::string out = r.out;
  const std::string root = kFixtures + "faulty/";
  for (size_t at; (at = out.find(root)) != std::string::npos;) out.erase(at, root.size());
  EXPECT_EQ(out, readText(kFixtures + "faulty_check.json"));
}

TEST(CheckData, ExitCodes) {
  struct Case { std::string appDir; std::vector<std::string> args; int code; const char* errHas; };
  const Case cases[] = {
      {kFixtures + "clean", {}, kOk, ""},
      {kFixtures + "clean", {"--xml"}, kUsage, "unexpected argument '--xml'"},
  };
  for (const Case& c : cases) {
    const ZorRun r = checkData(c.appDir, c.args);
    EXPECT_EQ(r.code, c.code) << r.out << r.err;
    EXPECT_NE(r.err.find(c.errHas), std::string::npos) << r.err;
  }
}

// A planner-signed file holding one record with a property of each common kind and a list
// property whose items are nested records.
std::vector<std::uint8_t> sampleObjectFile() {
  auto str = [](std::vector<std::uint8_t>& b, const std::string& s) {
    b.push_back(static_cast<std::uint8_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
  };
  auto record = [&](const std::string& cls, const std::vector<std::uint8_t>& props) {
    std::vector<std::uint8_t> r = {0x01, 0x04, 0, 0, 0, 0, 0x06, 0x00, 0x07};
    str(r, cls);
    r.insert(r.end(), props.begin(), props.end());
    r.push_back(0x00);
    r[2] = static_cast<std::uint8_t>(r.size());
    return r;
  };
  std::vector<std::uint8_t> item;
  str(item, "PartNo");
  item.push_back(0x06);
  str(item, "ZA-1");
  const std::vector<std::uint8_t> inner = record("TItem", item);

  std::vector<std::uint8_t> props;
  str(props, "Count");
  props.insert(props.end(), {0x03, 0x2C, 0x01});  // 300
  str(props, "Name");
  props.push_back(0x06);
  str(props, "Caf\xE9 \"A\"");  // Windows-1252 e-acute
  str(props, "Price");
  props.push_back(0x05);
  const auto ext = doubleToExtended(1234.5);
  props.insert(props.end(), ext.begin(), ext.end());
  str(props, "Bands");
  props.push_back(0x0B);
  str(props, "C");
  str(props, "Ku");
  props.push_back(0x00);
  str(props, "Supported");
  props.push_back(0x09);
  str(props, "Items");
  std::vector<std::uint8_t> list = {0x01, 0x09};
  list.insert(list.end(), inner.begin(), inner.end());
  list.push_back(0x00);
  props.insert(props.end(), {0x0A, static_cast<std::uint8_t>(list.size()), 0, 0, 0});
  props.insert(props.end(), list.begin(), list.end());

  std::vector<std::uint8_t> file = {'W', 'I', 'Z', 'U', 0xAA, 'Z', 'I', 'W'};
  const std::vector<std::uint8_t> rec = record("TPlanner", props);
  file.insert(file.end(), rec.begin(), rec.end());
  return file;
}

TEST_F(CliFiles, DumpShowsAPlannerFileAsGoldenJsonAndText) {
  writeBytes(dir / "a.zpf", sampleObjectFile());
  const ZorRun j = zor({"dump", path("a.zpf"), "--json"});
  EXPECT_EQ(j.code, kOk) << j.err;
  EXPECT_EQ(j.out, readText(kFixtures + "dump_planner.json"));
  const ZorRun t = zor({"dump", path("a.zpf")});
  EXPECT_EQ(t.code, kOk) << t.err;
  EXPECT_EQ(t.out,
            "signature: WIZU\\xAAZIW (planner file)\n"
            "TPlanner\n"
            "  Count: integer 300\n"
            "  Name: \"Caf\xC3\xA9 \\\"A\\\"\"\n"
            "  Price: float 1234.5\n"
            "  Bands: set [C,Ku]\n"
            "  Supported: boolean true\n"
            "  Items: binary 32 bytes\n"
            "    list\n"
            "      boolean true\n"
            "      TItem\n"
            "        PartNo: \"ZA-1\"\n");
}

TEST_F(CliFiles, DumpRejectsDamagedFilesNamingTheByte) {
  const std::vector<std::uint8_t> good = sampleObjectFile();
  struct Case { const char* name; std::vector<std::uint8_t> bytes; const char* errHas; };
  std::vector<std::uint8_t> truncated(good.begin(), good.end() - 3);
  std::vector<std::uint8_t> badTag = good;
  badTag[32] = 0x7F;  // the Count value's tag
  std::vector<std::uint8_t> hugeString = good;
  hugeString.insert(hugeString.end(), {0x0C, 0xFF, 0xFF, 0xFF, 0x7F, 'x'});
  std::vector<std::uint8_t> enciphered = {'A', 'C', 'T', 'I', 'V', 0, 0, 0, 1, 0, 0, 0, 9};
  const Case cases[] = {
      {"truncated", truncated, "damaged stream at byte 8: object record of"},
      {"bad tag", badTag, "byte 32: unknown value tag 127"},
      {"huge string", hugeString, "beyond the data"},
      {"enciphered", enciphered, "enciphered: give its key"},
  };
  for (const Case& c : cases) {
    writeBytes(dir / "x.bin", c.bytes);
    const ZorRun r = zor({"dump", path("x.bin")});
    EXPECT_EQ(r.code, kFailure) << c.name;
    EXPECT_NE(r.err.find("x.bin"), std::string::npos) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(c.errHas), std::string::npos) << c.name << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.name;
  }
  EXPECT_EQ(zor({"dump"}).code, kUsage);
  EXPECT_EQ(zor({"dump", "a", "b"}).code, kUsage);
  EXPECT_EQ(zor({"dump", "a", "--key"}).code, kUsage);
  EXPECT_EQ(zor({"dump", path("missing.zpf")}).code, kFailure);
}

TEST_F(CliFiles, SdsPackWritesTheFileTheCatalogReadsAndUnpackGivesTheTextBack) {
  const std::string text = "Group A|Caf\xE9\r\n0.05|0.1\r\n";  // Windows-1252 e-acute
  writeBytes(dir / "sup_1.dat", std::vector<std::uint8_t>(text.begin(), text.end()));
  ASSERT_EQ(zor({"sds", "pack", path("sup_1.dat"), path("sup_1.sds")}).code, kOk);
  const std::string packed = readText(dir / "sup_1.sds");
  EXPECT_EQ(packed.substr(0, 5), "ACTIV");
  EXPECT_EQ(packed.find("Group A"), std::string::npos);
  // The catalog's reader takes it: a supplemental-discounts record holding the lines.
  TSupplementalDiscounts sup;
  sup.LoadFromFile(path("sup_1.sds"), kSupplementalDiscountKey);
  EXPECT_EQ(sup.BinaryText->Lines(), (std::vector<std::string>{"Group A|Caf\xC3\xA9", "0.05|0.1"}));
  const ZorRun d = zor({"dump", "--sds", path("sup_1.sds")});
  EXPECT_EQ(d.code, kOk) << d.err;
  EXPECT_NE(d.out.find("TSupplementalDiscounts"), std::string::npos) << d.out;

  ASSERT_EQ(zor({"sds", "unpack", path("sup_1.sds"), path("back.dat")}).code, kOk);
  EXPECT_EQ(readText(dir / "back.dat"), text);
}

TEST_F(CliFiles, SdsPackRefusesWhatIsNoTextTableNamingFileAndLine) {
  struct Case { const char* name; std::string bytes; const char* errHas; };
  const Case cases[] = {
      {"nul", "A|B\r\n0.1|0.2\r\n0.3\0|0.4\r\n"s, "line 3: control character 0"},
      {"lone cr", "A|B\r0.1\x01", "line 2: control character 1"},
      {"enciphered", "ACTIV\x04\0\0\0\0\0\0abcd"s, "already enciphered"},
  };
  for (const Case& c : cases) {
    writeBytes(dir / "bad.dat", std::vector<std::uint8_t>(c.bytes.begin(), c.bytes.end()));
    const ZorRun r = zor({"sds", "pack", path("bad.dat"), path("out.sds")});
    EXPECT_EQ(r.code, kFailure) << c.name;
    EXPECT_NE(r.err.find(path("bad.dat")), std::string::npos) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(c.errHas), std::string::npos) << c.name << ": " << r.err;
    EXPECT_FALSE(fs::exists(dir / "out.sds")) << c.name;
  }
}

TEST_F(CliFiles, SdsErrorsLeaveTheOutputAlone) {
  writeBytes(dir / "junk.sds", {'n', 'o', 't', ' ', 's', 'd', 's'});
  writeBytes(dir / "out.dat", {'o', 'l', 'd'});
  const ZorRun r = zor({"sds", "unpack", path("junk.sds"), path("out.dat")});
  EXPECT_EQ(r.code, kFailure);
  EXPECT_NE(r.err.find("junk.sds"), std::string::npos) << r.err;
  EXPECT_EQ(readText(dir / "out.dat"), "old");
  struct Case { std::vector<std::string> args; int code; };
  const Case cases[] = {
      {{"sds"}, kUsage},
      {{"sds", "squash", "a", "b"}, kUsage},
      {{"sds", "pack", "a"}, kUsage},
      {{"sds", "pack", path("missing.dat"), path("o.sds")}, kFailure},
  };
  for (const Case& c : cases) EXPECT_EQ(zor(c.args).code, c.code) << c.args.size();
  EXPECT_FALSE(fs::exists(dir / "o.sds"));
}

TEST(CliHelp, EveryCommandHasHelpAndIsListed) {
  const ZorRun all = zor({"--help"});
  for (const char* name : {"check-data", "values", "plan", "quote", "dump", "sds"}) {
    EXPECT_NE(all.out.find(std::string("  ") + name + " "), std::string::npos) << name;
    const ZorRun r = zor({name, "--help"});
    EXPECT_EQ(r.code, kOk) << name;
    EXPECT_EQ(r.out.rfind(std::string("usage: zor"), 0), 0u) << r.out;
    EXPECT_NE(r.out.find(name), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace zor::cli
