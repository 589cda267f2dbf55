/*
 * Tests an in-memory INI file that reads section and key look-ups, accepts writes, and saves back
 * only through UpdateFile. Names and keys ignore case and the first match wins, while duplicates,
 * comments, blank lines and lines before the first section are kept for saving. Text is held as
 * UTF-8; a file without a byte order mark is read and written in the code page, and it switches to
 * UTF-8 with the mark once a value needs it. TMOXSectionINIFile is a view over numbered sections
 * with one prefix: it takes them out of the file, edits them by number, and writes them back with
 * Flush.
 */
#include "persist/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "persist/stream.h"

namespace zor {
namespace {

namespace fs = std::filesystem;

/// A fresh folder per test, removed afterwards.
class IniFileTest : public ::testing::Test {
protected:
  // The folder is named after the test and is removed first, so files left by an earlier run
  // cannot affect the result.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / (std::string("zor_ini_") + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const char* name) const { return (dir_ / name).string(); }
  static std::string fileBytes(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  fs::path dir_;
};

const std::string kMessy = std::string(ZOR_FIXTURES_DIR) + "/persist/messy.ini";

TEST_F(IniFileTest, ReadsByTheLineRulesFirstMatchWinning) {
  const TMOXINIFile ini(kMessy);
  struct Case { const char* section; const char* key; const char* value; };
  const Case cases[] = {
      {"Contact", "Name", "Caf\xC3\xA9 Zor"},  // Windows-1252 on disk, UTF-8 in memory
      {"CONTACT", "name", "Caf\xC3\xA9 Zor"},  // names and keys are case-insensitive
      {"Contact", "Formula", "a=b"},           // the value is all after the first "="
      {"Contact", "no equals sign here", "?"}, // a line without "=" holds no value
      {"Other", "Key", "1"},
      {"", "stray", "?"},                      // lines before the first section are dropped
  };
  for (const Case& c : cases)
    EXPECT_EQ(ini.ReadString(c.section, c.key, "?"), c.value) << c.section << "/" << c.key;

  TStringList sections;
  ini.ReadSections(sections);
  // Duplicate section names that differ in case are each listed, in file order.
  EXPECT_EQ(sections.Lines(), (std::vector<std::string>{"Contact", "Other", "contact"}));
  TStringList names;
  ini.ReadSection("Contact", names);
  EXPECT_EQ(names.Lines(), (std::vector<std::string>{"Name", "name", "Formula"}));
}

// ini works only in memory while copy saves to disk; reloading the saved file must give the same
// text as ini.
TEST_F(IniFileTest, SaveKeepsDuplicatesLinesWithoutEqualsAndWhatPrecedesTheFirstSection) {
  TMOXINIFile ini(kMessy);
  ini.WriteString("Other", "Added", "x");
  const std::string out = path("out.ini");
  fs::copy_file(kMessy, out);
  TMOXINIFile copy(out);
  copy.WriteString("Other", "Added", "x");
  copy.UpdateFile();
  EXPECT_EQ(fileBytes(out),
            "stray=before any section\r\n; a comment\r\n"
            "[Contact]\r\nName=Caf\xE9 Zor\r\nname=second wins not\r\nFormula=a=b\r\n"
            "no equals sign here\r\n\r\n"
            "[Other]\r\nKey=1\r\nAdded=x\r\n\r\n"
            "[contact]\r\nName=duplicate section\r\n\r\n");
  EXPECT_EQ(TMOXINIFile(out).Text(), ini.Text());
  // UpdateFile leaves no temporary file beside its target.
  EXPECT_FALSE(fs::exists(out + ".tmp"));
}

// A settings file that a user annotated keeps its comments and blank lines through saves; a
// new key goes after the last key of its section, not under the comment that introduces the
// next section, and comments are never read as keys.
TEST_F(IniFileTest, SaveKeepsCommentsAndBlankLinesWhereTheUserPutThem) {
  const std::string file = path("settings.ini");
  std::ofstream(file, std::ios::binary)
      << "; Zor Planner settings\r\n\r\n"
         "[Recent]\r\n; newest first\r\nFile1=/a.zpf\r\n\r\n"
         "; where the shared files are\r\n[Common Files]\r\n;Path=/old\r\nPath=/srv\r\n";
  TMOXINIFile ini(file);
  TStringList names;
  ini.ReadSection("Common Files", names);
  // A line that starts with ';' is a comment, so ";Path" is neither listed nor readable as a key.
  EXPECT_EQ(names.Lines(), std::vector<std::string>{"Path"});
  EXPECT_EQ(ini.ReadString("Common Files", ";Path", "?"), "?");
  ini.WriteString("Recent", "File2", "/b.zpf");
  ini.WriteString("Common Files", "Path", "/x");
  ini.WriteString("Empty", "K", "v");
  ini.UpdateFile();
  const std::string saved =
      "; Zor Planner settings\r\n\r\n"
      "[Recent]\r\n; newest first\r\nFile1=/a.zpf\r\nFile2=/b.zpf\r\n\r\n"
      "; where the shared files are\r\n[Common Files]\r\n;Path=/old\r\nPath=/x\r\n\r\n"
      "[Empty]\r\nK=v\r\n\r\n";
  EXPECT_EQ(fileBytes(file), saved);
  // Saving again changes nothing: the blank line after a section is not doubled.
  TMOXINIFile(file).UpdateFile();
  EXPECT_EQ(fileBytes(file), saved);
}

// Replacing a key keeps its place but takes the new spelling, as "a=3" shows; Text uses CRLF and
// puts a blank line after each section.
TEST_F(IniFileTest, WriteReplacesTheFirstKeyOrAppends) {
  TMOXINIFile ini(path("new.ini"));
  ini.WriteString("S", "A", "1");
  ini.WriteString("S", "B", "2");
  ini.WriteString("s", "a", "3");
  ini.WriteString("T", "C", "");
  EXPECT_EQ(ini.Text(), "[S]\r\na=3\r\nB=2\r\n\r\n[T]\r\nC=\r\n\r\n");
  ini.DeleteKey("S", "B");
  ini.EraseSection("t");
  EXPECT_EQ(ini.Text(), "[S]\r\na=3\r\n\r\n");
  EXPECT_FALSE(fs::exists(path("new.ini")));  // nothing is written until UpdateFile
}

// Each of these writes would not read back as written: a line break, '=' in a key, a leading ';',
// an empty key, or a newline in a section name. Each one throws and adds nothing.
TEST_F(IniFileTest, WritesThatTheFileCouldNotGiveBackAreRefused) {
  TMOXINIFile ini(path("x.ini"));
  struct Case { const char* section; const char* key; const char* value; };
  const Case cases[] = {
      {"S", "K", "two\r\nlines"}, {"S", "K=J", "v"}, {"S", ";K", "v"},
      {"S", "", "v"},             {"S\nT", "K", "v"},
  };
  for (const Case& c : cases)
    EXPECT_THROW(ini.WriteString(c.section, c.key, c.value), EIniFileError) << c.key;
  EXPECT_EQ(ini.Text(), "");
}

TEST_F(IniFileTest, AByteOrderMarkMeansUtf8AndIsWrittenBack) {
  // As an editor that saves UTF-8 writes it: the mark, then the first section.
  const std::string text = "\xEF\xBB\xBF[SalesContact0]\r\nName=Caf\xC3\xA9\r\n\r\n";
  std::ofstream(path("bom.ini"), std::ios::binary) << text;
  TMOXINIFile ini(path("bom.ini"));
  EXPECT_TRUE(ini.Utf8());
  // The mark is not part of the first section name, so that section is found at index 0.
  EXPECT_EQ(ini.IndexOfSection("SalesContact0"), 0);
  EXPECT_EQ(ini.ReadString("SalesContact0", "Name", "?"), "Caf\xC3\xA9");
  ini.UpdateFile();
  EXPECT_EQ(fileBytes(path("bom.ini")), text);
  // Without the mark the same bytes are Windows-1252, and stay so.
  std::ofstream(path("plain.ini"), std::ios::binary) << "[S]\r\nName=Caf\xE9\r\n\r\n";
  TMOXINIFile plain(path("plain.ini"));
  EXPECT_FALSE(plain.Utf8());
  EXPECT_EQ(plain.ReadString("S", "Name", "?"), "Caf\xC3\xA9");
  plain.UpdateFile();
  EXPECT_EQ(fileBytes(path("plain.ini")), "[S]\r\nName=Caf\xE9\r\n\r\n");
  // Text the code page cannot hold turns the file into UTF-8 with its mark instead of '?'.
  const std::string tokyo = "S\xC3\xA3o Paulo; \xE6\x9D\xB1\xE4\xBA\xAC";
  plain.WriteString("S", "City", tokyo);
  plain.UpdateFile();
  EXPECT_EQ(fileBytes(path("plain.ini")),
            "\xEF\xBB\xBF[S]\r\nName=Caf\xC3\xA9\r\nCity=" + tokyo + "\r\n\r\n");
  EXPECT_EQ(TMOXINIFile(path("plain.ini")).ReadString("S", "City", "?"), tokyo);
}

// Section and key look-ups go through indexes; every change of the file keeps them right.
TEST_F(IniFileTest, LookUpsFollowEveryChange) {
  TMOXINIFile ini(path("idx.ini"));
  ini.SetText("[A]\nk=1\nK=2\n[B]\nx=1\n[a]\nk=3\n");
  EXPECT_EQ(ini.ReadString("a", "K", "?"), "1");  // the first section and key of a name
  ini.EraseSection("A");                           // both sections named A go
  EXPECT_EQ(ini.IndexOfSection("B"), 0);
  EXPECT_EQ(ini.ReadString("A", "k", "?"), "?");
  ini.WriteString("A", "k", "4");
  // After the erase, the rewritten "A" is a new section appended after B.
  EXPECT_EQ(ini.IndexOfSection("a"), 1);
  ini.WriteString("B", "y", "2");  // appended key
  ini.WriteString("B", "X", "3");  // replaced value
  EXPECT_EQ(ini.Text(), "[B]\r\nX=3\r\ny=2\r\n\r\n[A]\r\nk=4\r\n\r\n");
  ini.DeleteKey("B", "x");
  EXPECT_EQ(ini.ReadString("B", "y", "?"), "2");
  EXPECT_EQ(ini.ReadString("B", "x", "?"), "?");

  // A section keeps its own key index, which follows Add, SetString, Insert and Delete.
  TINISection section(0, "P", "");
  section.WriteString("K", "1");
  section.Add("K=hidden");           // a later line of the same key stays hidden
  EXPECT_EQ(section.ReadString("k", "?"), "1");
  section.SetString(0, "J=renamed");  // a line that changes its key
  EXPECT_EQ(section.ReadString("K", "?"), "hidden");
  EXPECT_EQ(section.ReadString("J", "?"), "renamed");
  section.Insert(0, "K=first");
  EXPECT_EQ(section.ReadString("K", "?"), "first");
  section.Delete(0);
  // After Delete(0) removes "K=first", sorting puts J first, so k is at index 1.
  section.Sort();  // "J=renamed" before "K=hidden"
  EXPECT_EQ(TMOXINIFile::IndexOfKey(section, "k"), 1);

  TMOXSectionINIFile view("P", ini);
  // Full names are bracketed and compared without regard to case, so "[p1 - t]" finds "P1 - T".
  view.Sections().Add(3);
  view.Sections().Add(1, "T");
  EXPECT_EQ(view.Sections().IndexOfNumber(1), 1);
  EXPECT_EQ(view.Sections().IndexOfName("[p1 - t]"), 1);
  view.Sections().Add(1, "Second");  // the first section of a number is the one found
  // Sorting keeps the order of sections with equal numbers, so "T" is still the first one found
  // for 1.
  view.Sections().SortByNumber();
  EXPECT_EQ(view.Sections().IndexOfNumber(1), 0);
  EXPECT_EQ(view.Sections().FindNumber(1)->Title(), "T");
  // Each number is listed once, even though two sections share 1.
  EXPECT_EQ(view.Sections().NumbersIn(0, 5), (std::vector<int>{1, 3}));
  view.Sections().Delete(0);
  EXPECT_EQ(view.Sections().FindNumber(1)->Title(), "Second");
  EXPECT_EQ(view.Sections().IndexOfName("[P3]"), 1);
  view.Sections().Clear();
  EXPECT_EQ(view.Sections().FindNumber(3), nullptr);
}

TEST_F(IniFileTest, LongValuesRoundTrip) {
  const std::string value(200000, 'v');
  TMOXINIFile ini(path("long.ini"));
  ini.WriteString("S", "K", value);
  ini.UpdateFile();
  EXPECT_EQ(TMOXINIFile(path("long.ini")).ReadString("S", "K", ""), value);
}

TEST_F(IniFileTest, UnreadableFileIsNamedInTheError) {
  fs::create_directories(path("folder.ini"));
  try {
    TMOXINIFile ini(path("folder.ini"));
    FAIL() << "read a folder";
  } catch (const EMoxException& e) {
    EXPECT_NE(std::string(e.what()).find("folder.ini"), std::string::npos) << e.what();
  }
}

TEST_F(IniFileTest, TypedValues) {
  TMOXINIFile ini(path("t.ini"));
  // ReadInteger reads a 0x prefix as hex, so 0x1F gives 31; "12a" and a bare "0x" are not numbers
  // and give the default 7.
  ini.SetText("[S]\nHex=0x1F\nNeg=-12\nBad=12a\nOnlyX=0x\nOne=1\nTwo=2\nZero=0\nF=2.5\n");
  struct IntCase { const char* key; int want; };
  for (const IntCase& c : {IntCase{"Hex", 31}, {"Neg", -12}, {"Bad", 7}, {"OnlyX", 7}, {"None", 7}})
    EXPECT_EQ(ini.ReadInteger("S", c.key, 7), c.want) << c.key;
  // Any nonzero integer reads as true, "0" reads as false, and a missing key gives the default.
  EXPECT_TRUE(ini.ReadBool("S", "One", false));
  EXPECT_TRUE(ini.ReadBool("S", "Two", false));
  EXPECT_FALSE(ini.ReadBool("S", "Zero", true));
  EXPECT_TRUE(ini.ReadBool("S", "None", true));
  EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "F", 0), 2.5);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "Bad", 9), 9);

  ini.WriteBool("S", "B", true);
  ini.WriteFloat("S", "F2", 0.1);
  ini.WriteDateTime("S", "When", 45000.75);  // 15 March 2023, 18:00
  EXPECT_EQ(ini.ReadString("S", "B", ""), "1");
  EXPECT_EQ(ini.ReadString("S", "F2", ""), "0.1");
  EXPECT_EQ(ini.ReadString("S", "When", ""), "2023-03-15 18:00:00");
  EXPECT_DOUBLE_EQ(ini.ReadDateTime("S", "When", 0), 45000.75);
  // "2.5" is not in date form, so ReadDate gives the default -1.
  EXPECT_DOUBLE_EQ(ini.ReadDate("S", "F", -1), -1);
}

TEST(IniText, FloatAndDateForms) {
  struct FloatCase { double value; const char* text; };
  const FloatCase floats[] = {{0, "0"}, {-1.5, "-1.5"}, {1234.5, "1234.5"}, {1e20, "1E20"},
                              {1e-5, "1E-5"}, {0.1 + 0.2, "0.3"}};
  for (const FloatCase& c : floats) EXPECT_EQ(ini_text::fromFloat(c.value), c.text);
  EXPECT_EQ(ini_text::fromDate(36526.25), "2000-01-01");
  // The fraction .25 of a day is 6 hours.
  EXPECT_EQ(ini_text::fromTime(36526.25), "06:00:00");
  // 36526 + 31 (January) + 28 = 36585 is the 29th of February, which is valid in a leap year; the
  // 30th is rejected.
  EXPECT_EQ(ini_text::toDate("2000-02-29"), 36585);
  EXPECT_FALSE(ini_text::toDate("2000-02-30"));
  // Hours run from 0 to 23, so 24:00:00 is rejected.
  EXPECT_FALSE(ini_text::toTime("24:00:00"));
}

// ---- the numbered-section view ----

TEST_F(IniFileTest, PrefixesShareAFileAndKeepTheirPlaces) {
  TMOXINIFile ini(path("share.ini"));
  ini.SetText("[SalesContact0]\nItem Count=2\n[SalesContact1]\nType=TSalesContact\n"
              "[SalesEntityNotes]\nA=1\n[Other]\nB=2\n");
  const std::string before = ini.Text();
  for (int round = 0; round < 2; ++round) {  // saving twice leaves one set
    TMOXSectionINIFile view("SalesEntity", ini);
    // ClearPrefixed removes the view's sections from the file, so each round replaces the set
    // rather than adding to it; a second Flush adds nothing.
    view.ClearPrefixed();
    view.Sections().Add(1, "TTitle").WriteString("Type", "TThing");
    view.Sections().Add(0).WriteInteger("Item Count", 2);
    view.Flush();
    view.Flush();
  }
  // Section 0 is saved before section 1 although 1 was added first.
  EXPECT_EQ(ini.Text(), before + "[SalesEntity0]\r\nItem Count=2\r\n\r\n"
                                 "[SalesEntity1 - TTitle]\r\nType=TThing\r\n\r\n");
}

TEST_F(IniFileTest, TakePrefixedSplitsNumberAndTitle) {
  TMOXINIFile ini(path("take.ini"));
  ini.SetText("[P2 - TFoo Bar]\nK=two\n[p0]\nItem Count=3\n[PX]\nK=x\n[P1]\nK=one\n[Q1]\nK=q\n");
  TMOXSectionINIFile view("P", ini);
  // Prefix matching ignores case, so [p0] is taken; PX has no number after the prefix and Q1 has
  // another prefix, so both stay in the file.
  view.TakePrefixed();
  ASSERT_EQ(view.Sections().Count(), 3);
  const TINISection* two = view.Sections().FindNumber(2);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->Title(), "TFoo Bar");
  EXPECT_EQ(two->FullName(), "[P2 - TFoo Bar]");
  EXPECT_EQ(view.ReadString("[P2 - TFoo Bar]", "K", ""), "two");
  EXPECT_EQ(view.ReadString("P2 - tfoo bar", "K", ""), "two");
  // The At readers take a section number here: 1 finds [P1], and 0 finds [p0].
  EXPECT_EQ(view.ReadStringAt(1, "K", ""), "one");
  EXPECT_EQ(view.ReadIntegerAt(0, "Item Count", -1), 3);
  TStringList left;
  ini.ReadSections(left);
  EXPECT_EQ(left.Lines(), (std::vector<std::string>{"PX", "Q1"}));

  view.Flush();
  ini.ReadSections(left);
  // Flush appends the taken sections in number order, with the prefix written as "P".
  EXPECT_EQ(left.Lines(), (std::vector<std::string>{"PX", "Q1", "P0", "P1", "P2 - TFoo Bar"}));
}

TEST_F(IniFileTest, ViewWritesGoThroughSectionNumbers) {
  TMOXINIFile ini(path("w.ini"));
  TMOXSectionINIFile view("P", ini);
  try {
    // The view refuses writes by name; values go in through a section number with the At writers.
    view.WriteString("[P0]", "K", "v");
    FAIL() << "wrote by name";
  } catch (const EMoxException& e) {
    EXPECT_STREQ(e.what(), "dont do it");
  }
  // The calls below reach this section by the name P0.
  view.Sections().Add(-1);
  view.WriteBoolAt(0, "Flag", true);
  view.WriteStringAt(0, "Name", "n");
  EXPECT_EQ(view.ReadStringAt(0, "Flag", ""), "1");
  // No section 5 exists, so the write throws rather than creating one.
  EXPECT_THROW(view.WriteStringAt(5, "K", "v"), EIniFileError);
  view.DeleteKey("P0", "Flag");
  TStringList names;
  view.ReadSection("[P0]", names);
  EXPECT_EQ(names.Lines(), (std::vector<std::string>{"Name"}));
  view.EraseSection("[P0]");
  EXPECT_EQ(view.Sections().Count(), 0);
}

}  // namespace
}  // namespace zor
