// Lookups of the reference tables: case-insensitive, first match in list order, -1 / false.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "refdata/antenna_tables.h"
#include "refdata/option_tables.h"
#include "support/temp_folder.h"

namespace zor {
namespace {

// Appends a default-constructed record to a list that takes it by unique_ptr, and returns a
// reference so the test can fill in the record after adding it.
template <class Rec, class List>
Rec& add(List& list) {
  auto rec = std::make_unique<Rec>();
  Rec& r = *rec;
  list.Add(std::move(rec));
  return r;
}

// isZorDataLine rejects the empty line, a line starting with a blank, and lines starting with any
// of the listed marker characters. A leading tab is not treated as a blank, and a line that opens
// with the column separator still counts as data.
TEST(ReferenceList, DataLineRule) {
  struct Case {
    const char* line;
    bool data;
  };
  const Case cases[] = {{"", false},       {" indented", false}, {"#x", false}, {";x", false},
                        {"[x", false},     {"^x", false},        {"`x", false}, {"{x", false},
                        {"~x", false},     {"\tC|1", true},      {"C|1", true}, {"|x", true}};
  for (const Case& c : cases) EXPECT_EQ(isZorDataLine(c.line), c.data) << '"' << c.line << '"';
}

TEST(AntennaTables, SizeLookups) {
  TAntennaSizesList sizes;
  auto& a = add<TDataAntennaSizes>(sizes);
  a.FAntenna = "3.7 Meter";
  a.FSize = 8;
  auto& b = add<TDataAntennaSizes>(sizes);
  b.FAntenna = "3.7 METER";  // a second row with the same name: lookups find the first
  b.FSize = 9;
  auto& c = add<TDataAntennaSizes>(sizes);
  c.FAntenna = "9.3 Meter";
  c.FSize = 16;
  EXPECT_EQ(sizes.IndexOfName("3.7 meter"), 0);
  EXPECT_EQ(sizes.IndexOfName("9.3 Meter"), 2);
  EXPECT_EQ(sizes.IndexOfName("9.3"), -1);
  // IndexOfSize finds the second row because its size code differs, although its name repeats the
  // first row's. SizeName maps a code back to the name, and gives empty text when no row has that
  // code.
  EXPECT_EQ(sizes.IndexOfSize(9), 1);
  EXPECT_EQ(sizes.IndexOfSize(17), -1);
  EXPECT_EQ(sizes.SizeName(16), "9.3 Meter");
  EXPECT_EQ(sizes.SizeName(17), "");
}

TEST(AntennaTables, PartNumberLookupsAreCaseInsensitiveFirstMatch) {
  TZorAntennaDataList antennas;
  TFeedDataList feeds;
  TTypeApprovedList approved;
  TDescListDataList lists;
  TSnowShieldsList shields;
  TAntiIceList antiIce;
  THotAirDeIceList hotAir;
  // Each table gets the same three part numbers, the third a lower-case copy of the first. Every
  // lookup must therefore return the first of two case-insensitive matches.
  for (const char* pn : {"ZA37-C-M", "ZA45-KU-MH", "za37-c-m"}) {
    add<TZorAntennaData>(antennas).SetPartNo(pn);
    add<TZorFeedData>(feeds).FFeed = pn;
    add<TZorTypeApproved>(approved).FPartNo = pn;
    add<TDescListData>(lists).FPartID = pn;
    add<TSnowShields>(shields).FSnowShield = pn;
    add<TAntiIce>(antiIce).FAnti_Ice = pn;
    add<THotAirDeIce>(hotAir).FHotair_deicing = pn;
  }
  struct Case {
    const char* table;
    std::function<int(std::string_view)> lookup;
  };
  const Case cases[] = {
      {"antennas", [&](std::string_view p) { return antennas.IndexOfAntenna(p); }},
      {"feeds", [&](std::string_view p) { return feeds.IndexOfFeed(p); }},
      {"type approved", [&](std::string_view p) { return approved.IndexOfPartNo(p); }},
      {"desc lists", [&](std::string_view p) { return lists.IndexOfPartID(p); }},
      {"snow shields", [&](std::string_view p) { return shields.IndexOfSnowShield(p); }},
      {"anti-ice", [&](std::string_view p) { return antiIce.IndexOfAntiIce(p); }},
      {"hot air", [&](std::string_view p) { return hotAir.IndexOfHotAir(p); }},
  };
  // The same four probes run against all seven tables through each table's own lookup method.
  for (const Case& c : cases) {
    EXPECT_EQ(c.lookup("ZA37-C-M"), 0) << c.table;
    EXPECT_EQ(c.lookup("Za45-kU-mh"), 1) << c.table;
    // A prefix of a stored part number is no match, and neither is the empty string.
    EXPECT_EQ(c.lookup("ZA45-KU"), -1) << c.table;
    EXPECT_EQ(c.lookup(""), -1) << c.table;
  }
}

TEST(OptionTables, SizeAndBandLookups) {
  TMotorAccessDataList access;
  TAntiIceList antiIce;
  THotAirDeIceList hotAir;
  TSTDSparesDataList spares;
  TFeedHeatList heat;
  TFeedImageList images;
  add<TMotorAccessData>(access).FSize = 8;
  add<TAntiIce>(antiIce).FSize = 10;
  add<THotAirDeIce>(hotAir).FSize = 12;
  // Size 8 appears twice, so IndexOfSize must return the first of them, index 1.
  add<TSTDSparesData>(spares).FSize = 4;
  add<TSTDSparesData>(spares).FSize = 8;
  add<TSTDSparesData>(spares).FSize = 8;
  auto& h = add<TFeedHeat>(heat);
  h.FAntennaSize = 10;
  h.FBands = {C, Ku};
  add<TFeedImage>(images).FBands = {C, XC};
  add<TFeedImage>(images).FBands = {Ku, C};

  EXPECT_TRUE(access.HasSize(8));
  EXPECT_FALSE(access.HasSize(0));
  EXPECT_TRUE(antiIce.HasSize(10));
  EXPECT_FALSE(antiIce.HasSize(8));
  EXPECT_TRUE(hotAir.HasSize(12));
  EXPECT_FALSE(hotAir.HasSize(10));
  EXPECT_EQ(spares.IndexOfSize(8), 1);
  EXPECT_EQ(spares.IndexOfSize(16), -1);
  // HasSizeAndBand needs both to match. A matching size with a band outside the set gives false,
  // and so does a band in the set with another size.
  EXPECT_TRUE(heat.HasSizeAndBand(10, Ku));
  EXPECT_FALSE(heat.HasSizeAndBand(10, Ka));
  EXPECT_FALSE(heat.HasSizeAndBand(8, C));
  // IndexOfBand returns the first row whose set holds the band. The order within a set does not
  // matter: Ku, listed second in row 1, still finds that row.
  EXPECT_EQ(images.IndexOfBand(C), 0);
  EXPECT_EQ(images.IndexOfBand(Ku), 1);
  EXPECT_EQ(images.IndexOfBand(Ka), -1);
}

TEST(AntennaTables, DescriptionBulletsFollowTheListOrderAndSkipMissingOnes) {
  TDescListDataList lists;
  TDescPartsList bullets;
  auto& l = add<TDescListData>(lists);
  l.FPartID = "ZA37-C-M";
  // The ID text mixes blanks and a quoted number. DescIDs reads 3, 1, 9, 2 from it, and
  // GetDescIDPart returns the text unchanged. No bullet row has ID 9, so DescriptionBullets leaves
  // it out and keeps the others in list order.
  l.SetDescIDPart("3, 1 \"9\",2");
  for (auto [id, text] : {std::pair{1, "one"}, {2, "two"}, {3, "three"}}) {
    auto& b = add<TDescPart>(bullets);
    b.FDescIDPart = id;
    b.FDescDesc = text;
  }
  EXPECT_EQ(l.GetDescIDPart(), "3, 1 \"9\",2");
  EXPECT_EQ(l.DescIDs(), (std::vector<int>{3, 1, 9, 2}));
  // The part lookup is case-insensitive here too. An unknown part gives an empty list rather than
  // an error.
  EXPECT_EQ(DescriptionBullets(lists, bullets, "za37-c-m"),
            (std::vector<std::string>{"three", "one", "two"}));
  EXPECT_TRUE(DescriptionBullets(lists, bullets, "ZA99").empty());
  // A non-numeric ID makes SetDescIDPart throw EMoxException.
  EXPECT_THROW(l.SetDescIDPart("1,x"), EMoxException);
  EXPECT_EQ(l.GetDescIDPart(), "3, 1 \"9\",2");  // a rejected text changes nothing
}

TEST(OptionTables, SpareCategoriesKeepBlanks) {
  TSTDSparesData s;
  // The text is split on commas only: the blank after the first comma stays in the second name,
  // and GetLomSpareCats returns one name per CRLF-ended line.
  s.SetLomSpareCats("Feed Spares, Drive Spares,Reflector Spares");
  EXPECT_EQ(s.SpareCategories(),
            (std::vector<std::string>{"Feed Spares", " Drive Spares", "Reflector Spares"}));
  EXPECT_EQ(s.GetLomSpareCats(), "Feed Spares\r\n Drive Spares\r\nReflector Spares\r\n");
}

TEST(OptionTables, RecordsAssignAndClear) {
  TZorFeedData f;
  f.FFeed = "ZF37-C-2LT";
  f.FPolarization = Linear;
  f.FApplication = TX;
  TZorFeedData copy;
  // Assign copies the fields of another record. Clear empties the strings and restores the
  // enumerations to the defaults noted below.
  copy.Assign(f);
  EXPECT_EQ(copy.FFeed, "ZF37-C-2LT");
  EXPECT_EQ(copy.FPolarization, Linear);
  copy.Clear();
  EXPECT_EQ(copy.FFeed, "");
  EXPECT_EQ(copy.FPolarization, Circular);  // feed defaults: circular, receive-only
  EXPECT_EQ(copy.FApplication, RX);
  EXPECT_EQ(TAxisPolKit().FPort, 2);
}

TEST(OptionTables, OptionsFileSections) {
  TOptionsData options;
  // Text before the first bracketed line is dropped. Inside a section, lines keep their blanks,
  // while lines that are empty or all blanks are skipped.
  options.LoadFromText(
      "stray line before any section\r\n"
      "[as12MeterKALDRune]\r\nAntennas\r\n  Feeds  \r\n\r\n   \r\n"
      "[as37Meter]\r\nMotorization\r\n"
      "[as56Meter\r\nSpares\r\n");
  ASSERT_EQ(options.Count(), 3);
  EXPECT_EQ(options.Items(0).FName, "as12MeterKALDRune");
  EXPECT_EQ(options.Items(0).FStrings.Lines(), (std::vector<std::string>{"Antennas", "  Feeds  "}));
  EXPECT_EQ(options.Items(2).FName, "as56Mete");  // no closing bracket: the last character is lost
  struct Case {
    const char* name;
    int index;
  };
  // Section names match regardless of case. The 18-meter and 45-meter names also resolve to
  // sections, at indexes 1 and 2, while the 93-meter name finds none.
  const Case cases[] = {{"as37Meter", 1}, {"AS37METER", 1}, {"as12MeterKALDRune", 0},
                        {"as18MeterKALDRune", 1}, {"as45Meter", 2}, {"as93Meter", -1}};
  for (const Case& c : cases) EXPECT_EQ(options.IndexOfOption(c.name), c.index) << c.name;
}

// A file saved as UTF-8 with a byte-order mark keeps its first section, and its text is not
// read as Windows-1252; one without the mark is Windows-1252.
TEST(OptionTables, OptionsFileWithByteOrderMark) {
  test::TempFolder tmp;
  struct Case {
    const char* bytes;
    const char* group;
  };
  const Case cases[] = {{"\xEF\xBB\xBF[as12MeterKALDRune]\r\nR\xC3\xA9" "flector\r\n", "R\xC3\xA9" "flector"},
                        {"[as12MeterKALDRune]\r\nR\xE9" "flector\r\n", "R\xC3\xA9" "flector"}};
  for (const Case& c : cases) {
    const std::string file = tmp.file("ZorOptions.dat");
    std::ofstream(file, std::ios::binary) << c.bytes;
    TOptionsData options;
    options.FFileName = file;
    // Loaded reads the file named in FFileName. The byte-order mark must not become part of the
    // first section's name, or IndexOfOption would miss it.
    options.Loaded();
    ASSERT_EQ(options.Count(), 1) << c.bytes;
    EXPECT_EQ(options.Items(0).FName, "as12MeterKALDRune");
    EXPECT_EQ(options.Items(0).FStrings.Lines(), std::vector<std::string>{c.group});
    EXPECT_EQ(options.IndexOfOption("as12MeterKALDRune"), 0);
  }
}

}  // namespace
}  // namespace zor
