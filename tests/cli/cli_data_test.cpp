/*
 * Drives the command-line entry point runCli in-process and checks its exit codes, standard output
 * and standard error for the check-data, planner, dump, sds and help commands. The zor helper
 * prepends the program name and captures both streams. InFolder moves the working folder into the
 * data set during a run, so only the program folder passed as appDir can supply data.
 * SampleDataCopy and CommonRoot build throw-away program folders and settings files, and the
 * hand-built planner file from sampleObjectFile feeds the dump tests. Where a file is damaged,
 * programLoads runs the program's own loaders so that dump's verdict can be compared with theirs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "catalog/custom_discounts.h"
#include "catalog/supplemental_discounts.h"
#include "cli/command.h"
#include "persist/blowfish_stream.h"
#include "persist/object_stream.h"
#include "persist/stream.h"
#include "planner/planner_controller.h"
#include "quote/list_dataset.h"
#include "quote/quote_list.h"
#include "refdata/data_roots.h"
#include "support/temp_folder.h"
#include "support/sample_tables.h"

namespace zor::cli {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Result of one in-process run: the exit code and everything written to standard output and
// standard error.
struct ZorRun {
  int code;
  std::string out, err;
};

// The default appDir names a folder that does not exist, so commands that need data fail unless a
// test passes a real program folder.
ZorRun zor(std::vector<std::string> args, const std::string& appDir = "/nonexistent") {
  // runCli expects the program name as the first argument, as in a real argv.
  args.insert(args.begin(), "zor");
  std::ostringstream out, err;
  const int code = runCli(args, out, err, appDir);
  return {code, out.str(), err.str()};
}

// Reads the whole file in binary mode so CRLF and non-ASCII bytes compare exactly against golden
// text; a missing file yields an empty string.
std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::vector<std::uint8_t>& b) {
  // The stream is a temporary, so the file is flushed and closed when this statement ends, before
  // any later read.
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                           static_cast<std::streamsize>(b.size()));
}

class CliFiles : public ::testing::Test {
protected:
  void SetUp() override {
    // Each test gets its own folder named after the test, and remove_all first clears anything
    // left by an earlier run that stopped before TearDown.
    dir = fs::temp_directory_path() /
          ("zor_cli_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string path(const char* name) const { return (dir / name).string(); }
  fs::path dir;
};

// ZOR_FIXTURES_DIR is pasted next to a string literal, so the macro must expand to a literal
// itself.
const std::string kFixtures = ZOR_FIXTURES_DIR "/cli/";

// Checks run from inside the data set's folder, so that a fault that read the working folder
// could not hide.
struct InFolder {
  // The current folder is saved before it is changed, and the destructor restores it, even when an
  // assertion throws.
  explicit InFolder(const fs::path& p) : saved(fs::current_path()) { fs::current_path(p); }
  ~InFolder() { fs::current_path(saved); }
  fs::path saved;
};

ZorRun checkData(const std::string& appDir, std::vector<std::string> args) {
  // The folder change lasts until this function returns, which is after zor has built its result.
  InFolder in(appDir);
  args.insert(args.begin(), "check-data");
  return zor(args, appDir);
}

// The sample data set copied into a fresh program folder, which checks clean.
class SampleDataCopy {
public:
  SampleDataCopy() {
    fs::copy(fs::path(ZOR_SOURCE_DIR) / "data", tmp_.path() / "data",
             fs::copy_options::recursive);
  }
  std::string dir() const { return tmp_.dir(); }
  fs::path file(const std::string& name) const { return tmp_.path() / "data" / name; }

private:
  zor::test::TempFolder tmp_;
};

TEST(CheckData, SampleSetIsClean) {
  const ZorRun r = checkData(ZOR_SOURCE_DIR, {});
  EXPECT_EQ(r.code, kOk) << r.out << r.err;
  // The sample set's report lists the sizes table by name, which shows that tables are listed one
  // by one rather than only counted.
  EXPECT_NE(r.out.find("Antenna_Sizes.dat  "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("error:"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("warning:"), std::string::npos) << r.out;
  // The summary line must report zero of both, not just an absence of prefixed lines.
  EXPECT_NE(r.out.find(", 0 errors, 0 warnings"), std::string::npos) << r.out;
}

TEST(CheckData, FaultySetGivesLoadErrorsAndCrossReferencesAsGoldenJson) {
  const ZorRun r = checkData(kFixtures + "faulty", {"--json"});
  EXPECT_EQ(r.code, kFailure) << r.err;
  // Load errors name the file with its full path; the golden text holds it below the data set.
  std::string out = r.out;
  const std::string root = kFixtures + "faulty/";
  // Removes every copy of the fixture prefix, so a path like kFixtures + "faulty/x.dat" becomes
  // x.dat and the text no longer depends on where the source tree sits.
  for (size_t at; (at = out.find(root)) != std::string::npos;) out.erase(at, root.size());
  EXPECT_EQ(out, readText(kFixtures + "faulty_check.json"));
}

TEST(CheckData, ExitCodes) {
  struct Case { std::string appDir; std::vector<std::string> args; int code; const char* errHas; };
  const SampleDataCopy complete;
  // Searching for an empty errHas always succeeds (find returns 0), so only the third case really
  // checks standard error.
  const Case cases[] = {
      {complete.dir(), {}, kOk, ""},
      {kFixtures + "clean", {}, kWarnings, ""},  // clean, but with the sizes table alone
      {kFixtures + "clean", {"--xml"}, kUsage, "unexpected argument '--xml'"},
  };
  for (const Case& c : cases) {
    const ZorRun r = checkData(c.appDir, c.args);
    EXPECT_EQ(r.code, c.code) << r.out << r.err;
    EXPECT_NE(r.err.find(c.errHas), std::string::npos) << r.err;
  }
}

// Each table that start-up loads, and the catalog, deleted or emptied in turn: check-data says
// which file, and where it looked for a missing one, as a warning (exit 3), not as an error.
TEST(CheckData, AMissingOrEmptiedTableIsAWarningNamingTheFile) {
  const SampleDataCopy copy;
  const ZorRun clean = checkData(copy.dir(), {});
  // The loop below is only meaningful if the untouched copy checks clean, so this is a hard stop.
  ASSERT_EQ(clean.code, kOk) << clean.out;
  const auto& tables = test::kSampleTables;
  for (const char* table : tables) {
    const fs::path file = copy.file(table);
    const std::string bytes = readText(file);
    for (const bool deleted : {true, false}) {
      SCOPED_TRACE(std::string(table) + (deleted ? " deleted" : " emptied"));
      if (deleted) fs::remove(file);
      else std::ofstream(file, std::ios::binary | std::ios::trunc);
      const ZorRun r = checkData(copy.dir(), {});
      EXPECT_EQ(r.code, kWarnings) << r.out;
      EXPECT_EQ(r.out.find("error:"), std::string::npos) << r.out;
      // No common data root is set, so the catalog too is looked for in the program folder only.
      const std::string folders = copy.dir() + "data/";
      const std::string warning =
          "\nwarning: " + std::string(table) +
          (deleted ? " was not found (looked in " + folders + ")\n"
                   : " is empty (" + file.string() + ")\n");
      EXPECT_NE(r.out.find(warning), std::string::npos) << warning << r.out;
      // Restoring the table keeps each pass to a single fault, so the next table's warning is not
      // joined by this one's.
      std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
  }
}

// With --app-dir naming a folder, nothing comes from a data folder in the working directory:
// an empty program folder is reported as such, however complete the working folder is.
TEST(CheckData, OnlyTheNamedProgramFolderIsRead) {
  const SampleDataCopy copy;
  const std::string empty = copy.dir() + "empty/";
  fs::create_directories(empty);
  InFolder in(copy.dir());
  // The working folder holds a complete data set while appDir names an empty one; the report must
  // speak only of the empty one.
  const ZorRun r = zor({"check-data"}, empty);
  EXPECT_EQ(r.code, kWarnings) << r.out << r.err;
  EXPECT_NE(r.out.find("\nwarning: motors.dat was not found (looked in " + empty + "data/)\n"), std::string::npos)
      << r.out;
  // No part of the report may name the working folder's data, not even as a place looked in.
  EXPECT_EQ(r.out.find(copy.dir() + "data/"), std::string::npos) << r.out;
}

// A table whose lines are all remarks has no data rows: a warning too.
TEST(CheckData, ATableOfRemarksOnlyHasNoDataRows) {
  const SampleDataCopy copy;
  // Every line here is a header or a remark, so the table loads with zero data rows.
  std::ofstream(copy.file("motors.dat"), std::ios::binary | std::ios::trunc)
      << "Size|MotorSpeed|Voltage|PartNo\r\nSize|Speed|Voltage|Part\r\n; none yet\r\n";
  const ZorRun r = checkData(copy.dir(), {});
  EXPECT_EQ(r.code, kWarnings) << r.out;
  EXPECT_NE(r.out.find("\nwarning: motors.dat has no data rows (" + copy.file("motors.dat").string() + ")\n"),
            std::string::npos)
      << r.out;
}

// The tables the sample set ships switched off.
fs::path optionalData() { return fs::path(ZOR_SOURCE_DIR) / "data" / "optional"; }

// A settings file naming a common data root (copy.dir() + "common/"), which switches on the
// optional tables found there; the usual roots come back at the end.
class CommonRoot {
public:
  // The common folder sits inside the copy, so it is removed together with the copy.
  explicit CommonRoot(const SampleDataCopy& copy) : common_(copy.dir() + "common/") {
    const fs::path config = copy.dir() + "config";
    fs::create_directories(config / "ZorPlanner");
    fs::create_directories(common_);
    // The section name comes from dataRootKey, so the file stays in step with the key the program
    // looks up.
    std::ofstream(config / "ZorPlanner" / "settings.ini", std::ios::binary)
        << "[" << dataRootKey(rpCommonFiles) << "]\r\nPath=" << common_.string() << "\r\n";
    // getenv returns null when the variable is unset; saved_ then stays empty and the destructor
    // unsets it instead of restoring a value.
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved_ = old;
    // Points the settings lookup at the throw-away config folder for every run while this object
    // lives.
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  }
  ~CommonRoot() {
    if (saved_) setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    // Rebuilds the data roots from the restored environment so later tests do not inherit this
    // common root.
    InitDataRoots(settingsFileName(), false);
  }
  fs::path file(const char* name) const { return common_ / name; }

private:
  fs::path common_;
  std::optional<std::string> saved_;
};

// The lines a load passes over, and a discount file without its partner, are warnings that let
// the data set load: check-data names them and exits 3, never with a load error.
TEST(CheckData, SkippedLinesAndALoneDiscountFileAreWarnings) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because none of the lambdas captures anything.
    void (*spoil)(const SampleDataCopy&, const CommonRoot&);
    std::string warning;
  };
  const Case cases[] = {
      {"a group line three levels deep right after a new top group",
       [](const SampleDataCopy& c, const CommonRoot&) {
         std::ofstream(c.file("M_lom.dat"), std::ios::binary | std::ios::app)
             << "[Late Top]\r\n~Late Leaf~\r\n";
       },
       "Group \"Late Leaf\" is placed under "},
      {"an availability code whose part expression names no part",
       [](const SampleDataCopy&, const CommonRoot& common) {
         fs::copy_file(optionalData() / "Avl_Code.dat", common.file("Avl_Code.dat"));
         fs::copy_file(optionalData() / "Obsolete.dat", common.file("Obsolete.dat"));
         std::ofstream(common.file("Avl_Code.dat"), std::ios::binary | std::ios::app)
             << "( )|R|(ZDH-115)||\r\n";
       },
       "Availability code \"R\" with part expression \"( )\" names no part in Avl_Code.dat and "
       "is skipped"},
      {"one supplemental discount file of the two",
       [](const SampleDataCopy&, const CommonRoot& common) {
         fs::copy_file(optionalData() / "sup_1.dat", common.file("sup_1.dat"));
       },
       "File sup_2.dat Not Found in "},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    // A new copy and common root for each case keep one case's spoiled files from reaching the
    // next; common is destroyed before copy because it was built after it.
    const SampleDataCopy copy;
    const CommonRoot common(copy);
    tc.spoil(copy, common);
    const ZorRun r = checkData(copy.dir(), {});
    EXPECT_EQ(r.code, kWarnings) << r.out << r.err;
    EXPECT_EQ(r.out.find("error:"), std::string::npos) << r.out;
    // Only the start of each warning is matched, since the rest names folders that change from run
    // to run.
    EXPECT_NE(r.out.find("\nwarning: " + tc.warning), std::string::npos) << r.out;
  }
}

// The planner commands print what is missing to standard error and still answer: a quote
// without the motors table is priced, and the user is told that it lacks the drive.
TEST(PlannerData, QuoteAndValuesNameAMissingTableAndGoOn) {
  const SampleDataCopy copy;
  fs::remove(copy.file("motors.dat"));
  const std::string warning =
      "zor: warning: motors.dat was not found (looked in " + copy.dir() + "data/)\n";
  // Both commands must answer with exit 0 and output despite the missing table, with the warning
  // on standard error only.
  for (const char* command : {"quote", "values"}) {
    SCOPED_TRACE(command);
    InFolder in(copy.dir());
    const ZorRun r = zor({command, "--set", "AntennaSize=3.7 Meter"}, copy.dir());
    EXPECT_EQ(r.code, kOk) << r.err;
    EXPECT_NE(r.err.find(warning), std::string::npos) << r.err;
    EXPECT_FALSE(r.out.empty());
  }
}

// A planner-signed file holding one component record with a property of each common kind and
// a list property whose items are nested records.
std::vector<std::uint8_t> sampleObjectFile() {
  // Strings are stored as a single length byte followed by the characters, so none may exceed 255
  // bytes.
  auto str = [](std::vector<std::uint8_t>& b, const std::string& s) {
    b.push_back(static_cast<std::uint8_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
  };
  auto record = [&](const std::string& cls, const std::vector<std::uint8_t>& props) {
    std::vector<std::uint8_t> r = {0x01, 0x04, 0, 0, 0, 0, 0x07, 0x00, 0x07};
    str(r, cls);
    r.insert(r.end(), props.begin(), props.end());
    r.push_back(0x00);
    // The record's own total size goes in the byte at index 2, written last so it counts the class
    // name, the properties and the closing zero; one byte limits a record to 255 bytes.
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
  // Two bytes, low first: 0x2C + 0x01 * 256 = 44 + 256 = 300, the integer the dump shows.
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
  // The Items list holds a boolean and one nested record, which the dump shows indented under
  // "list".
  std::vector<std::uint8_t> list = {0x01, 0x09};
  list.insert(list.end(), inner.begin(), inner.end());
  list.push_back(0x00);
  // The list's length takes four bytes, low byte first; here list.size() is 2 + 29 (the nested
  // TItem record) + 1 = 32, the "binary 32 bytes" in the dump.
  props.insert(props.end(), {0x0A, static_cast<std::uint8_t>(list.size()), 0, 0, 0});
  props.insert(props.end(), list.begin(), list.end());

  std::vector<std::uint8_t> file = {'W', 'I', 'Z', 'U', 0xAA, 'Z', 'I', 'W'};
  str(file, "TPlanner");
  // An empty component name, so the dump's first record line shows only the class.
  str(file, "");
  file.insert(file.end(), props.begin(), props.end());
  file.insert(file.end(), {0x00, 0x00});  // end of properties, no child components
  return file;
}

TEST_F(CliFiles, DumpShowsAPlannerFileAsGoldenJsonAndText) {
  // The same bytes are dumped twice, as JSON against a golden file and as indented text.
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
  // Dropping the last three bytes removes both end markers and the list's closing zero, so the
  // 32-byte Items value runs past the end of the data.
  std::vector<std::uint8_t> truncated(good.begin(), good.end() - 3);
  std::vector<std::uint8_t> badTag = good;
  // 8 signature bytes + 9 for "TPlanner" + 1 for the empty name + 6 for "Count" place the Count
  // value's tag at index 24.
  badTag[24] = 0x7F;  // the Count value's tag
  std::vector<std::uint8_t> hugeString = good;
  // Adds a property before the two end bytes whose four-byte length reaches far past the single
  // byte that follows it.
  hugeString.insert(hugeString.end() - 2, {0x04, 'B', 'i', 'g', 'S', 0x0C, 0xFF, 0xFF, 0xFF, 0x7F, 'x'});
  const Case cases[] = {
      {"truncated", truncated, "damaged stream at byte 94: length 32 beyond the data"},
      {"bad tag", badTag, "byte 24: unknown value tag 127"},
      {"huge string", hugeString, "beyond the data"},
  };
  for (const Case& c : cases) {
    writeBytes(dir / "x.bin", c.bytes);
    const ZorRun r = zor({"dump", path("x.bin")});
    EXPECT_EQ(r.code, kFailure) << c.name;
    EXPECT_NE(r.err.find("x.bin"), std::string::npos) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(c.errHas), std::string::npos) << c.name << ": " << r.err;
    // A damaged file prints nothing at all to standard output, not even the part read before the
    // damage.
    EXPECT_EQ(r.out, "") << c.name;
  }
  EXPECT_EQ(zor({"dump"}).code, kUsage);
  EXPECT_EQ(zor({"dump", "a", "b"}).code, kUsage);
  EXPECT_EQ(zor({"dump", "a", "--key"}).code, kUsage);
  // A missing file is a run failure, not a usage error like the wrong argument counts above.
  EXPECT_EQ(zor({"dump", path("missing.zpf")}).code, kFailure);
}

// Loads a file with the program's own loader for its kind; false when the loader refuses it.
bool programLoads(const fs::path& file) {
  try {
    const std::string ext = file.extension().string();
    if (ext == ".vqf") {
      TLOMQuoteList quote;
      quote.LoadFromFile(file.string());
    } else if (ext == ".tvd") {
      TCustomDiscount discount;
      discount.LoadFromFile(file.string());
    } else if (ext == ".zpf") {
      // quote is declared before planner, so it outlives the planner that holds a pointer to it.
      TQuoteDataset quote;
      TZorPlannerController2 planner;
      planner.SetQuoteDataSet(&quote);
      planner.LoadFromFile(file.string());
    } else {
      TSupplementalDiscounts sup;
      sup.LoadFromFile(file.string(), kSupplementalDiscountKey);
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::vector<std::uint8_t> concat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(CliFiles, DumpFailsExactlyWhereTheLoadersFail) {
  const std::vector<std::uint8_t> lom = {'L', 'O', 'M', 'U', 0xAA, 'M', 'O', 'L'};
  const std::vector<std::uint8_t> wiz = {'W', 'I', 'Z', 'U', 0xAA, 'Z', 'I', 'W'};
  const std::vector<std::uint8_t> tvd = {'T', 'V', 'D', 'U', 0xAA, 'D', 'V', 'T'};
  // The tail of each header after "ACTIV" differs: seven zero bytes, only two bytes, or a length
  // of 9 followed by a single byte.
  const std::vector<std::uint8_t> zeroHeader = {'A', 'C', 'T', 'I', 'V', 0, 0, 0, 0, 0, 0, 0};
  const std::vector<std::uint8_t> shortHeader = {'A', 'C', 'T', 'I', 'V', 0, 0};
  const std::vector<std::uint8_t> longHeader = {'A', 'C', 'T', 'I', 'V', 0, 0, 0, 9, 0, 0, 0, 1};
  struct Case { const char* file; std::vector<std::uint8_t> bytes; const char* errHas; };
  const Case cases[] = {
      {"empty.vqf", {}, "the file is empty"},
      {"empty.zpf", {}, "the file is empty"},
      {"empty.tvd", {}, "the file is empty"},
      {"signature.vqf", lom, "ends after its signature: no record follows it"},
      {"signature.zpf", wiz, "ends after its signature: no record follows it"},
      {"signature.tvd", tvd, "ends after its signature: no record follows it"},
      {"zeros.vqf", concat(lom, std::vector<std::uint8_t>(12, 0)), "byte 8: no object record: tag 0x00"},
      {"zero-header.vqf", concat(lom, zeroHeader), "no object record: the data ends here"},
      {"zero-header.tvd", concat(tvd, zeroHeader), "no object record: the data ends here"},
      {"zero-header.sds", zeroHeader, "no object record: the data ends here"},
      {"short-header.sds", shortHeader, "enciphered data at byte 0: Stream read error"},
      {"short-header.tvd", concat(tvd, shortHeader), "enciphered data at byte 8: Stream read error"},
      {"long-header.sds", longHeader, "declares 9 bytes, 1 remain"},
      {"component-only-half.zpf", concat(wiz, {0x08, 'T', 'P', 'l', 'a', 'n', 'n', 'e', 'r', 0x00}),
       "data ends inside a list"},
  };
  for (const Case& c : cases) {
    writeBytes(dir / c.file, c.bytes);
    // Each file is first shown to be refused by the program's own loader, so dump failing on it is
    // agreement, not a stricter rule.
    EXPECT_FALSE(programLoads(dir / c.file)) << c.file;
    const ZorRun r = zor({"dump", path(c.file)});
    EXPECT_EQ(r.code, kFailure) << c.file;
    // The message begins with the file's full path and a colon.
    EXPECT_NE(r.err.find(path(c.file) + ": "), std::string::npos) << c.file << ": " << r.err;
    EXPECT_NE(r.err.find(c.errHas), std::string::npos) << c.file << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.file;
  }
}

TEST_F(CliFiles, DumpShowsWhatTheLoadersPassOverAsNotes) {
  // A quote whose record length is off reads in the program; dump notes it.
  TLOMQuoteList quote;
  quote.Description = "Site A";
  quote.SaveToFile(path("q.vqf"));
  std::string bytes = readText(dir / "q.vqf");
  // Everything after the 8-byte signature counts as the record for the length note.
  const std::size_t size = bytes.size() - 8;
  bytes[10] = 5;  // the low byte of the record length, after the signature, 0x01 and 0x04
  bytes += "xyz";  // after the record: no loader reads it
  writeBytes(dir / "q.vqf", std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  ASSERT_TRUE(programLoads(dir / "q.vqf"));
  const ZorRun t = zor({"dump", path("q.vqf")});
  ASSERT_EQ(t.code, kOk) << t.err;
  // Only the low byte was overwritten, so the stored length keeps the true size's upper bits; a
  // true size of 300 would be reported as 256 | 5 = 261.
  const std::string note = "stored record length " +
                           std::to_string((size & ~std::size_t{0xFF}) | 5) +
                           ", the record takes " + std::to_string(size) + " bytes";
  EXPECT_NE(t.out.find("TLOMQuoteList (note: " + note + ")\n"), std::string::npos) << t.out;
  // The three appended bytes lie past the record, so dump counts them instead of failing.
  EXPECT_NE(t.out.find("\ntrailing: 3 bytes that loading does not read\n"), std::string::npos) << t.out;
  const ZorRun j = zor({"dump", path("q.vqf"), "--json"});
  ASSERT_EQ(j.code, kOk) << j.err;
  EXPECT_NE(j.out.find("\"class\": \"TLOMQuoteList\", \"note\": \"" + note + "\""), std::string::npos) << j.out;
  EXPECT_NE(j.out.find("\"trailing\": 3"), std::string::npos) << j.out;

  // An enciphered body is read with the catalog's key when no key is given.
  fs::copy_file(ZOR_FIXTURES_DIR "/catalog/sup_1.sds", dir / "sup_1.sds");
  ASSERT_TRUE(programLoads(dir / "sup_1.sds"));
  const ZorRun d = zor({"dump", path("sup_1.sds")});
  EXPECT_EQ(d.code, kOk) << d.err;
  // The dump reports that the body was enciphered and still reaches the record inside it.
  EXPECT_NE(d.out.find("enciphered: yes\nTSupplementalDiscounts\n"), std::string::npos) << d.out;
  // A key that is not the file's gives no record, as the loader finds.
  EXPECT_EQ(zor({"dump", path("sup_1.sds"), "--key", "wrong"}).code, kFailure);
}

TEST_F(CliFiles, SdsPackWritesTheFileTheCatalogReadsAndUnpackGivesTheTextBack) {
  const std::string text = "Group A|Caf\xE9\r\n0.05|0.1\r\n";  // Windows-1252 e-acute
  writeBytes(dir / "sup_1.dat", std::vector<std::uint8_t>(text.begin(), text.end()));
  // pack takes the input and output paths in that order.
  ASSERT_EQ(zor({"sds", "pack", path("sup_1.dat"), path("sup_1.sds")}).code, kOk);
  const std::string packed = readText(dir / "sup_1.sds");
  EXPECT_EQ(packed.substr(0, 5), "ACTIV");
  // The plain text must not show through, which shows that the body is enciphered.
  EXPECT_EQ(packed.find("Group A"), std::string::npos);
  // The catalog's reader takes it: a supplemental-discounts record holding the lines.
  TSupplementalDiscounts sup;
  sup.LoadFromFile(path("sup_1.sds"), kSupplementalDiscountKey);
  // The catalog's reader splits at CRLF and gives the Windows-1252 e-acute back as UTF-8.
  EXPECT_EQ(sup.BinaryText->Lines(), (std::vector<std::string>{"Group A|Caf\xC3\xA9", "0.05|0.1"}));
  const ZorRun d = zor({"dump", "--sds", path("sup_1.sds")});
  EXPECT_EQ(d.code, kOk) << d.err;
  EXPECT_NE(d.out.find("TSupplementalDiscounts"), std::string::npos) << d.out;

  ASSERT_EQ(zor({"sds", "unpack", path("sup_1.sds"), path("back.dat")}).code, kOk);
  // unpack restores the input byte for byte, CRLF and Windows-1252 included.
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
    // A refused input leaves no output file behind, not even an empty one.
    EXPECT_FALSE(fs::exists(dir / "out.sds")) << c.name;
  }
}

TEST_F(CliFiles, SdsErrorsLeaveTheOutputAlone) {
  writeBytes(dir / "junk.sds", {'n', 'o', 't', ' ', 's', 'd', 's'});
  writeBytes(dir / "out.dat", {'o', 'l', 'd'});
  const ZorRun r = zor({"sds", "unpack", path("junk.sds"), path("out.dat")});
  EXPECT_EQ(r.code, kFailure);
  EXPECT_NE(r.err.find("junk.sds"), std::string::npos) << r.err;
  // A failed unpack does not overwrite an existing output file.
  EXPECT_EQ(readText(dir / "out.dat"), "old");
  struct Case { std::vector<std::string> args; int code; };
  const Case cases[] = {
      {{"sds"}, kUsage},
      {{"sds", "squash", "a", "b"}, kUsage},
      {{"sds", "pack", "a"}, kUsage},
      {{"sds", "pack", path("missing.dat"), path("o.sds")}, kFailure},
  };
  // The argument count in the message tells which case failed.
  for (const Case& c : cases) EXPECT_EQ(zor(c.args).code, c.code) << c.args.size();
  // A missing input does not create the output either.
  EXPECT_FALSE(fs::exists(dir / "o.sds"));
}

TEST(CliHelp, EveryCommandHasHelpAndIsListed) {
  const ZorRun all = zor({"--help"});
  for (const char* name : {"check-data", "values", "plan", "quote", "dump", "sds"}) {
    // Each command appears in the overall help as an indented name followed by a space.
    EXPECT_NE(all.out.find(std::string("  ") + name + " "), std::string::npos) << name;
    const ZorRun r = zor({name, "--help"});
    EXPECT_EQ(r.code, kOk) << name;
    // rfind with position 0 can only match at the start, so this checks that the help begins with
    // the usage line.
    EXPECT_EQ(r.out.rfind(std::string("usage: zor"), 0), 0u) << r.out;
    EXPECT_NE(r.out.find(name), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace zor::cli
