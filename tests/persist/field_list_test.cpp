/*
 * Tests loading of delimited data files into a list of persistent records. The first line of a
 * file names the fields, the second holds captions, and each later line becomes one record.
 * TFlRecord declares its fields through ZOR_DEFINE_CLASS so that header columns can bind to them
 * by name, and TFlList tells the loader which class to create. The constructor leaves "ctor" in
 * Note and Clear leaves "cleared", so the tests can tell whether a record came straight from the
 * constructor or from the parse template. Errors name the line (counted from 0), the file and the
 * record class.
 */
#include "persist/field_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace zor {
namespace {

ZOR_ENUM(TFlVoltage, mv208Volts, mv380Volts, mvNone)
ZOR_SET(TFlVoltages, TFlVoltage)

/// A table record whose constructor and Clear leave different marks in Note.
class TFlRecord : public TMoxPersistent {
  // Note starts as "ctor" here and Clear sets "cleared", so a test can see which of the two
  // produced a record.
  ZOR_CLASS(TFlRecord)
  TFlVoltage FVolt = mv208Volts;
  TFlVoltages FVolts;
  int FCount = 0;
  double FPrice = 0;
  std::string FPartNo;
  std::string FNote = "ctor";
  void Clear() override {
    FVolt = mv208Volts;
    FVolts = {};
    FCount = 0;
    FPrice = 0;
    FPartNo.clear();
    FNote = "cleared";
  }
  // Copies every field, Note included, so a parsed template carries its Clear marks into the
  // record that is stored.
  void Assign(const TPersistent& s) override {
    const auto& r = static_cast<const TFlRecord&>(s);
    FVolt = r.FVolt;
    FVolts = r.FVolts;
    FCount = r.FCount;
    FPrice = r.FPrice;
    FPartNo = r.FPartNo;
    FNote = r.FNote;
  }
};
// Each prop name is what a header column must match; the matching ignores case, as "partno" and
// "COUNT" show below.
ZOR_DEFINE_CLASS(TFlRecord, TMoxPersistent) {
  b.prop("Volt", &TFlRecord::FVolt);
  b.prop("Volts", &TFlRecord::FVolts);
  b.prop("Count", &TFlRecord::FCount);
  b.prop("Price", &TFlRecord::FPrice);
  b.prop("PartNo", &TFlRecord::FPartNo);
  b.prop("Note", &TFlRecord::FNote);
}

class TFlList : public TMOXFileDataList {
public:
  // The loader creates each record from this class info.
  const ClassInfo* ItemClass() const override { return &TFlRecord::staticClassInfo(); }
  TFlRecord& At(int i) const { return *ItemAs<TFlRecord>(i); }
};

std::string fixture(const char* name) {
  return std::string(ZOR_FIXTURES_DIR) + "/persist/field_list/" + name;
}

// Returns the exception text, or "(no error)" when fn does not throw, so messages can be compared
// with EXPECT_EQ.
std::string errorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(no error)";
}

// A trailing delimiter adds no empty column ("a|b|" gives two), yet a lone "|" gives one empty
// column. Spaces are kept; control characters act as separators, and leading ones are skipped.
TEST(FieldList, ColumnsSplitAtTheDelimiterAndControlCharacters) {
  const struct {
    const char* line;
    std::vector<std::string_view> columns;
  } cases[] = {
      {"a|b|c", {"a", "b", "c"}},
      {"a||c", {"a", "", "c"}},
      {"a|b|", {"a", "b"}},
      {"|a", {"", "a"}},
      {" a | b ", {" a ", " b "}},
      {"a\tb", {"a", "b"}},
      {"a\t\r|b", {"a", "b"}},  // a control run followed by one delimiter is one separator
      {"\t\ta|b", {"a", "b"}},
      {"a\t|\t|b", {"a", "", "b"}},
      {"", {}},
      {"|", {""}},
  };
  std::vector<std::string_view> cols;
  for (const auto& c : cases) {
    splitColumns(c.line, '|', cols);
    EXPECT_EQ(cols, c.columns) << c.line;
  }
  TPartStrings ps;
  // A space is not taken as a delimiter, so the delimiter stays '|'.
  ps.SetDelimiter(' ');
  EXPECT_EQ(ps.Delimiter(), '|');
  ps.SetDelimiter(';');
  ps.SetLine("x;y");
  EXPECT_EQ(ps.Lines(), (std::vector<std::string>{"x", "y"}));
}

TEST(FieldList, LoadsRecordsCaptionsAndProgressFromAGoodFile) {
  TFlList list;
  std::vector<std::string> events;
  list.OnLoadStart = [&](const std::string& f) { events.push_back("start " + f); };
  list.OnLoadProgress = [&](int i, int n) {
    events.push_back(std::to_string(i) + "/" + std::to_string(n));
  };
  list.LoadFromDataFile(fixture("good.dat"));
  // Progress is given as (lines done, line count) and always ends at the line count.
  EXPECT_EQ(events, (std::vector<std::string>{"start " + fixture("good.dat"), "0/9", "7/9", "9/9"}));
  EXPECT_EQ(list.Captions().Values("partno"), "Part number");
  EXPECT_EQ(list.Captions().Values("Note"), "Note \xC3\xA9");  // Windows-1252 read as UTF-8

  // Lines marked "#" and blank lines still add a record, built with constructor defaults rather
  // than through Clear.
  ASSERT_EQ(list.Count(), 6);
  const TFlRecord& first = list.At(0);
  EXPECT_EQ(first.FVolt, mv380Volts);
  EXPECT_EQ(first.FVolts, (TFlVoltages{mv208Volts, mvNone}));
  EXPECT_EQ(first.FCount, 12);
  EXPECT_EQ(first.FPrice, 1.5);
  EXPECT_EQ(first.FPartNo, "AB-1");
  EXPECT_EQ(first.FNote, "first");
  EXPECT_EQ(list.At(1).FNote, "ctor");  // "#" line: record with constructor defaults
  EXPECT_EQ(list.At(2).FNote, "ctor");  // blank line: likewise
  const TFlRecord& spaced = list.At(3);
  EXPECT_EQ(spaced.FCount, 16);
  EXPECT_EQ(spaced.FPrice, 0);
  EXPECT_EQ(spaced.FPartNo, "  spaced  ");
  EXPECT_EQ(spaced.FNote, "extra");  // the seventh column is ignored
  const TFlRecord& shortLine = list.At(4);
  EXPECT_EQ(shortLine.FVolt, mvNone);
  EXPECT_TRUE(shortLine.FVolts.empty());
  EXPECT_EQ(shortLine.FCount, 7);
  EXPECT_EQ(shortLine.FNote, "cleared");  // missing columns keep what Clear gave
  EXPECT_EQ(list.At(5).FPartNo, "X");
  EXPECT_EQ(list.At(5).FNote, "tabbed");

  // A second load appends to the list rather than replacing it: 6 + 6 = 12.
  list.LoadFromDataFile(fixture("good.dat"));  // appends
  EXPECT_EQ(list.Count(), 12);
}

TEST(FieldList, CommentOnlyFileGivesNoRecordsAndTheEndProgress) {
  TFlList list;
  std::vector<std::pair<int, int>> progress;
  list.OnLoadProgress = [&](int i, int n) { progress.emplace_back(i, n); };
  list.LoadFromDataFile(fixture("comment_only.dat"));
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{0, 3}, {3, 3}}));
}

TEST(FieldList, UTF8FileWithByteOrderMarkIsReadAsUTF8) {
  TFlList list;
  list.LoadFromDataFile(fixture("utf8_bom.dat"));
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.At(0).FPartNo, "A");
  EXPECT_EQ(list.At(0).FNote, "caf\xC3\xA9");
}

TEST(FieldList, DamagedFilesGiveOneErrorNamingLineFileAndClass) {
  const std::string tail = " with Object TFlRecord";
  const struct {
    const char* file;
    std::string message;
    int recordsKept;
  } cases[] = {
      {"bad_field_name.dat",
       "Invalid Field Name - Field \"Colour\" at line 0  in file " + fixture("bad_field_name.dat") + tail, 0},
      {"bad_value.dat",
       "Invalid Field Value \"Count\" = \"1x\" at line 3  in file " + fixture("bad_value.dat") + tail, 2},
      {"short_captions.dat",
       "List index out of bounds (2) at line 1  in file " + fixture("short_captions.dat") + tail, 0},
      {"nul_byte.dat", "NUL byte at line 2  in file " + fixture("nul_byte.dat") + tail, 0},
      {"two_lines.dat",
       "File " + fixture("two_lines.dat") +
           " has 2 lines; a data file needs a header, a caption line and data lines", 0},
      {"empty.dat",
       "File " + fixture("empty.dat") +
           " has 0 lines; a data file needs a header, a caption line and data lines", 0},
  };
  for (const auto& c : cases) {
    TFlList list;
    EXPECT_EQ(errorOf([&] { list.LoadFromDataFile(fixture(c.file)); }), c.message) << c.file;
    EXPECT_EQ(list.Count(), c.recordsKept) << c.file;
  }
  // A missing path and a folder both fail to open, which adds nothing to the list.
  TFlList list;
  EXPECT_THROW(list.LoadFromDataFile(fixture("missing.dat")), EFOpenError);
  EXPECT_THROW(list.LoadFromDataFile(std::string(ZOR_FIXTURES_DIR)), EFOpenError);
  // The record of the rejected line was added with its constructor defaults.
  EXPECT_THROW(list.LoadFromDataFile(fixture("bad_value.dat")), EInvalidFieldValue);
  EXPECT_EQ(list.At(1).FNote, "ctor");
}

TEST(FieldList, OverlongLineIsRejectedBeforeParsing) {
  const auto path = std::filesystem::temp_directory_path() / "zor_field_list_overlong.dat";
  {
    std::ofstream f(path, std::ios::binary);
    f << "PartNo\r\nP\r\nshort\r\n" << std::string(TMOXFileDataList::kMaxLineLength + 1, 'x') << "\r\n";
  }
  TFlList list;
  EXPECT_EQ(errorOf([&] { list.LoadFromDataFile(path.string()); }),
            "Line longer than 65536 bytes at line 3  in file " + path.string() + " with Object TFlRecord");
  EXPECT_EQ(list.Count(), 0);
  std::filesystem::remove(path);
}

// The strict binder throws on the first unknown name; the tolerant one binds columns up to that
// name and leaves it and every column after it unbound, so Note at index 3 has no editor.
TEST(FieldList, StrictBinderRejectsUnknownNamesTolerantOneStopsThere) {
  const std::string header = "volt|COUNT|Bogus|Note";
  EXPECT_EQ(errorOf([&] { TPartProps p(header, TFlRecord::staticClassInfo()); }),
            "Invalid Field Name - Field \"Bogus\"");

  TNoExceptPartProps p(header, TFlRecord::staticClassInfo());
  EXPECT_NE(p.EditorOf(0), nullptr);
  EXPECT_EQ(p.EditorOf(2), nullptr);
  EXPECT_EQ(p.EditorOf(3), nullptr);
  // ParseLine clears the template before filling it, so the unbound Note shows "cleared".
  ASSERT_TRUE(p.ParseLine("mvNone|5|x|note"));
  const auto& t = static_cast<const TFlRecord&>(p.Template());
  EXPECT_EQ(t.FVolt, mvNone);
  EXPECT_EQ(t.FCount, 5);
  EXPECT_EQ(t.FNote, "cleared");

  // Blank lines, whitespace-only lines and lines starting with any of these marks are skipped, and
  // ParseLine returns false for them.
  for (const char* skipped : {"", " \t ", "#x", ";x", "[x", "^x", "`x", "{x", "~x"})
    EXPECT_FALSE(p.ParseLine(skipped)) << skipped;
  // Count is an integer, so "5.5" is rejected.
  EXPECT_EQ(errorOf([&] { p.ParseLine("mvNone|5.5"); }),
            "Invalid Field Value \"Count\" = \"5.5\"");
}

}  // namespace
}  // namespace zor
