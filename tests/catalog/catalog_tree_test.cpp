#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "catalog/lom_node_data.h"
#include "catalog/lom_tree.h"
#include "persist/stream.h"

namespace zor {
namespace {

/// A catalog container loaded from text, with its reported errors.
struct LoadedCatalog {
  TLOMContainer c;
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  explicit LoadedCatalog(std::string_view text) {
    c.OnLoadError = [this](const std::string& m) { errors.push_back(m); };
    c.OnLoadWarning = [this](const std::string& m) { warnings.push_back(m); };
    c.LoadCatalogText(text, "M_lom.dat");
  }
  std::vector<std::string> paths() const {
    std::vector<std::string> out;
    for (int i = 0; i < c.Count(); ++i) out.push_back(c.Node(i)->GetItemPath());
    return out;
  }
};

const char* const kHeader = "PartNo|Desc|USPrice|Euro_price|Can_price_meas|ProdCat\r\n"
                            "Part|Description|US|EUR|CAN/ft|Category\r\n";

TEST(CatalogFile, GroupsFormATreeByLevel) {
  LoadedCatalog cat(std::string(kHeader) +
                    "[Antennas]\r\n"
                    "{Feeds}\r\n"
                    "~C-Band\r\n"            // no closing mark: keeps a leading space
                    "#Linear#\r\n"          // closed by its second mark: the bare name
                    "[Cables]\n"
                    "^Orphan^\n");           // level 6 with no level-5 group above it
  EXPECT_EQ(cat.paths(), (std::vector<std::string>{"Antennas", "Antennas.Feeds",
                                                   "Antennas.Feeds. C-Band",
                                                   "Antennas.Feeds. C-Band.Linear", "Cables"}));
  EXPECT_EQ(cat.c.Root().Children().Count(), 2);
  EXPECT_EQ(cat.c.Node(0)->Parent(), nullptr);
  EXPECT_EQ(cat.c.Node(1)->Parent(), cat.c.Node(0));
  EXPECT_TRUE(cat.errors.empty());
  EXPECT_EQ(cat.warnings, (std::vector<std::string>{
                              "Group \"Orphan\" has no parent group and is skipped with its parts "
                              "in File M_lom.dat at line 7"}));
  EXPECT_EQ(cat.c.IndexOfName("cables"), 4);
  EXPECT_EQ(cat.c.IndexOfPath("ANTENNAS.FEEDS"), 1);
  EXPECT_EQ(cat.c.IndexOfPath("Feeds"), -1);
}

// A group line hangs under the last group of the level above it, even when a shallower group
// came in between: that line is read and warned about; a line with no group of the level above
// is skipped with its parts and warned about. Neither stops the load.
TEST(CatalogFile, GroupLinesTakeTheLastGroupOfTheLevelAbove) {
  struct Case {
    const char* name;
    const char* lines;
    std::vector<std::string> paths;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {"a deeper group after a shallower one goes under the older parent",
       "[A]\n{B}\n~C~\n[D]\n~E~\nE-1|Part of E|1\n",
       {"A", "A.B", "A.B.C", "D", "A.B.E"},
       {"Group \"E\" is placed under \"B\", not under the later group \"D\" in File M_lom.dat "
        "at line 6"}},
      {"a sub-group before any group of the level above",
       "{B}\nB-1|Part of B|1\n[A]\nA-1|Part of A|1\n",
       {"A"},
       {"Group \"B\" has no parent group and is skipped with its parts in File M_lom.dat at "
        "line 2"}},
      {"groups in order warn about nothing", "[A]\n{B}\n~C~\n[D]\n{F}\n",
       {"A", "A.B", "A.B.C", "D", "D.F"}, {}},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    LoadedCatalog cat(std::string(kHeader) + tc.lines);
    EXPECT_EQ(cat.paths(), tc.paths);
    EXPECT_EQ(cat.warnings, tc.warnings);
    EXPECT_TRUE(cat.errors.empty());
  }
  // The parts of a group placed under another parent stay with their group.
  LoadedCatalog cat(std::string(kHeader) + cases[0].lines);
  const int e = cat.c.IndexOfPath("A.B.E");
  ASSERT_GE(e, 0);
  ASSERT_EQ(cat.c.Node(e)->Parts().Count(), 1);
  EXPECT_EQ(cat.c.Node(e)->Parts().Entry(0)->PartNo(), "E-1");
  EXPECT_EQ(cat.c.PartList().Count(), 1);
}

TEST(CatalogFile, PartLinesGoToTheCurrentGroupAndTheMasterList) {
  LoadedCatalog cat(std::string(kHeader) +
                    "EARLY-1|Before any group|1\r\n"   // dropped: no group yet
                    "[Antennas]\r\n"
                    "; a comment\r\n"
                    "\r\n"
                    "ANT-12|1.2 m antenna|1500.5|1400|0|Antenna\r\n"
                    "NODESC||99\r\n"                    // dropped: empty description
                    "\t \r\n"                           // blanks and controls only
                    "ant-12|Second of the same number|10\r\n"
                    "{Feeds}\r\n"
                    "FD-1|Feed with fewer columns\r\n"); // keeps prices of the line before
  const TLOMPartList& parts = cat.c.PartList();
  ASSERT_EQ(parts.Count(), 3);
  EXPECT_TRUE(cat.errors.empty());
  const TLOMEntry* ant = parts.Entry(0);
  EXPECT_EQ(ant->PartNo(), "ANT-12");
  EXPECT_EQ(ant->DefaultPartNo(), "ANT-12");
  EXPECT_DOUBLE_EQ(ant->GetCurrencyPrice(ctUSDollar), 1500.5);
  EXPECT_DOUBLE_EQ(ant->GetCurrencyPrice(ctEuroDollar), 1400);
  EXPECT_EQ(ant->GetProdCat(), "Antenna");
  EXPECT_EQ(ant->Parent(), nullptr);
  EXPECT_EQ(parts.IndexOfPartNo("Ant-12"), 0);  // case-insensitive, first in file order
  EXPECT_EQ(parts.IndexOfPartNo("NODESC"), -1);
  EXPECT_EQ(parts.IndexOfPartNo("EARLY-1"), -1);
  EXPECT_DOUBLE_EQ(parts.Entry(2)->GetCurrencyPrice(ctUSDollar), 10);
  EXPECT_EQ(cat.c.Node(0)->Parts().Count(), 2);
  EXPECT_EQ(cat.c.Node(1)->Parts().Entry(0), parts.Entry(2));
  EXPECT_EQ(cat.c.GroupOf(parts.Entry(1)), cat.c.Node(0));
  EXPECT_EQ(cat.c.GroupOf(parts.Entry(2)), cat.c.Node(1));
  TLOMEntry loose;
  EXPECT_EQ(cat.c.GroupOf(&loose), nullptr);
}

// The part-number index over a list large enough to collide in its table: every number is found
// at its first position in any letter case, after the list grew or shrank, and after a renamed
// entry (listed twice) stopped holding a number the index still gives it.
TEST(CatalogPartList, LookupFollowsAddsDeletesAndRenames) {
  TLOMPartList parts;
  const int n = 3000;
  for (int i = 0; i < n; ++i) parts.NewEntry()->SetPartNo("P-" + std::to_string(i % 2000));
  for (int i : {0, 7, 1999})
    EXPECT_EQ(parts.IndexOfPartNo("p-" + std::to_string(i)), i);  // the first of two
  EXPECT_EQ(parts.IndexOfPartNo("P-2000"), -1);
  EXPECT_EQ(parts.IndexOfPartNo(""), -1);

  parts.NewEntry()->SetPartNo("P-NEW");
  parts.InvalidatePartIndex();  // renamed after it was listed
  EXPECT_EQ(parts.IndexOfPartNo("P-new"), n);
  parts.Delete(0);
  EXPECT_EQ(parts.IndexOfPartNo("P-0"), 1999);  // the second one, moved up by the delete
  EXPECT_EQ(parts.IndexOfPartNo("P-1"), 0);

  // Renamed without a word: the number it held leads to the other entry that has it.
  parts.Entry(0)->SetPartNo("Q-1");
  EXPECT_EQ(parts.IndexOfPartNo("P-1"), 2000);
  parts.InvalidatePartIndex();
  EXPECT_EQ(parts.IndexOfPartNo("q-1"), 0);
}

TEST(CatalogFile, DamagedLineGivesOneErrorWithFileAndLine) {
  LoadedCatalog cat(std::string(kHeader) +
                    "[Antennas]\n"
                    "ANT-1|Good|100\n"
                    "ANT-2|Bad price|12,50\n"
                    "ANT-3|Good again|300\n");
  ASSERT_EQ(cat.errors.size(), 1u);
  EXPECT_EQ(cat.errors[0], "Invalid Field Value \"USPrice\" = \"12,50\" in File M_lom.dat at line 4");
  ASSERT_EQ(cat.c.PartList().Count(), 2);
  EXPECT_EQ(cat.c.PartList().Entry(1)->PartNo(), "ANT-3");
}

TEST(CatalogFile, AnIntegerWhoseNegationOverflowsIsADamagedLine) {
  LoadedCatalog cat("PartNo|Desc|SortIndex\n-\n[G]\nP-1|One|--9223372036854775808\nP-2|Two|-7\n");
  EXPECT_EQ(cat.errors, (std::vector<std::string>{
                            "Invalid Field Value \"SortIndex\" = \"--9223372036854775808\" in File "
                            "M_lom.dat at line 3"}));
  ASSERT_EQ(cat.c.PartList().Count(), 1);
  EXPECT_EQ(cat.c.PartList().Entry(0)->PartNo(), "P-2");
}

TEST(CatalogFile, HeaderBindsUpToTheFirstUnknownName) {
  LoadedCatalog cat("PartNo|Desc|NoSuchField|USPrice\n-\n[G]\nP-1|Desc|xyz|12\n");
  ASSERT_EQ(cat.c.PartList().Count(), 1);
  EXPECT_DOUBLE_EQ(cat.c.PartList().Entry(0)->GetCurrencyPrice(ctUSDollar), 0);
  EXPECT_TRUE(cat.errors.empty());
}

TEST(CatalogFile, EmptyFileHasNoDataHeaderOnlyLoadsNothing) {
  TLOMContainer empty;
  EXPECT_THROW(empty.LoadCatalogText("", "M_lom.dat"), ENoLOMData);
  LoadedCatalog headerOnly(kHeader);
  EXPECT_EQ(headerOnly.c.Count(), 0);
  EXPECT_EQ(headerOnly.c.PartList().Count(), 0);
}

TEST(CatalogFile, Windows1252TextAndDocumentLinksAreConverted) {
  LoadedCatalog cat("PartNo|Desc|Install_Inst\n-\n[Caf\xE9]\nP-1|10\xB0 elevation kit|guide, sheet.pdf\n");
  ASSERT_EQ(cat.c.PartList().Count(), 1);
  EXPECT_EQ(cat.c.Node(0)->Name(), "Caf\xC3\xA9");
  const TLOMEntry* e = cat.c.PartList().Entry(0);
  EXPECT_EQ(e->Desc(), "10\xC2\xB0 elevation kit");
  EXPECT_EQ(e->Install_Inst().Lines(), (std::vector<std::string>{"guide.html", "sheet.pdf"}));
}

TEST(CatalogEntry, CurrencySlotsDiscountAndReset) {
  TLOMEntry e;
  TCurrenyNode::SetSharedCurrency(ctDeutschemark);
  e.SetCurrencyPrice(ctDeutschemark, 10);
  e.SetPrice(8);
  EXPECT_DOUBLE_EQ(e.GetPrice(), 8);
  e.SetDiscount(0.25);
  EXPECT_DOUBLE_EQ(e.GetPrice(), 6);
  e.ResetDiscount();
  EXPECT_DOUBLE_EQ(e.GetPrice(), 10);
  EXPECT_DOUBLE_EQ(e.Discount(), 0);
  TCurrenyNode::SetSharedCurrency(ctUSDollar);
  EXPECT_DOUBLE_EQ(e.GetPrice(), 0);
}

// The saved discount and the display node live apart from the entry's own fields; a copy takes
// the saved discount and keeps its own display node, whatever the source holds.
TEST(CatalogEntry, SavedDiscountAndDisplayNodeThroughRestoreCopyAndReset) {
  TLOMEntry e;
  EXPECT_EQ(e.SavedDiscount(), 0);
  EXPECT_EQ(e.TreeNode(), nullptr);
  e.SetSavedDiscount(0.15);
  e.SetDiscount(0.3);
  e.SetCustomFlag(true);
  e.RestoreDiscount();
  EXPECT_EQ(e.Discount(), 0.15);
  EXPECT_FALSE(e.CustomFlag());

  TLOMBaseNode group;
  TLOMEntry copy;
  copy.SetTreeNode(&group);
  copy.Assign(e);
  EXPECT_EQ(copy.SavedDiscount(), 0.15);
  EXPECT_EQ(copy.TreeNode(), &group);
  TLOMEntry plain;  // nothing but its record: a copy of it empties the rare fields
  copy.SetSpecmaster("SM-1");
  copy.Assign(plain);
  EXPECT_EQ(copy.SavedDiscount(), 0);
  EXPECT_EQ(copy.Specmaster(), "");
  EXPECT_EQ(copy.TreeNode(), &group);

  e.ResetDiscount();
  EXPECT_EQ(e.SavedDiscount(), 0);
  group.SetSavedDiscount(0.2);
  group.RestoreDiscount();
  EXPECT_EQ(group.Discount(), 0.2);
  group.ResetDiscount();
  EXPECT_EQ(group.SavedDiscount(), 0);
}

TEST(CatalogEntry, PerFootPricesSurviveScheduleResetAndCopy) {
  TLOMEntry cable;
  EXPECT_EQ(cable.GetCurrencyPriceMeas(ctCanada), 0);
  cable.SetCurrencyPrice(ctUSDollar, 285);
  cable.SetCurrencyPriceMeas(ctCanada, 3.35);
  cable.SetCurrencyPriceMeas(ctUSDollar, 2.45);
  cable.SetPrice(250);  // a schedule's price: the list price changes, the per-foot one does not
  TLOMEntry copy;
  copy.Assign(cable);
  cable.ResetDiscount();
  for (const TLOMEntry* e : {&cable, &copy}) {
    EXPECT_EQ(e->GetCurrencyPriceMeas(ctCanada), 3.35);
    EXPECT_EQ(e->GetCurrencyPriceMeas(ctUSDollar), 2.45);
    EXPECT_EQ(e->GetCurrencyPriceMeas(ctEuroDollar), 0);
  }
  EXPECT_EQ(cable.GetCurrencyPrice(ctUSDollar), 285);
  EXPECT_EQ(copy.GetCurrencyPrice(ctUSDollar), 250);
  copy.ResetDiscount();
  EXPECT_EQ(copy.GetCurrencyPrice(ctUSDollar), 285);
  cable.SetCurrencyPriceMeas(ctCanada, -0.0);
  EXPECT_TRUE(std::signbit(cable.GetCurrencyPriceMeas(ctCanada)));
}

TEST(CatalogFile, AShortLineKeepsThePerFootPriceOfTheLineBefore) {
  LoadedCatalog cat(std::string(kHeader) + "[Cables]\r\nC-1|Cable|100|90|1.5\r\nC-2|Cable too\r\nP-3|Part|5|4|0\r\n");
  ASSERT_EQ(cat.c.PartList().Count(), 3);
  EXPECT_EQ(cat.c.PartList().Entry(1)->GetCurrencyPriceMeas(ctCanada), 1.5);
  EXPECT_EQ(cat.c.PartList().Entry(1)->GetCurrencyPrice(ctEuroDollar), 90);
  EXPECT_EQ(cat.c.PartList().Entry(2)->GetCurrencyPriceMeas(ctCanada), 0);
}

TEST(CatalogGroups, DiscountsSpreadAndUniformity) {
  LoadedCatalog cat(std::string(kHeader) + "[A]\nP1|one|10\n{B}\nP2|two|20\n");
  TLOMBaseNode* a = cat.c.Node(0);
  a->SetDiscount(0.1);
  EXPECT_DOUBLE_EQ(cat.c.PartList().Entry(1)->GetPrice(), 18);
  EXPECT_TRUE(a->CheckUniform());
  cat.c.PartList().Entry(1)->SetDiscount(0.2);
  EXPECT_FALSE(a->CheckUniform());
  EXPECT_TRUE(a->UniformParts());
  EXPECT_FALSE(a->UniformChildren());
  cat.c.ResetDiscounts();
  EXPECT_DOUBLE_EQ(cat.c.PartList().Entry(1)->GetPrice(), 20);
}

TEST(CatalogComponent, CurrencyChangeFiresOnce) {
  TLOMNodeData data;
  std::vector<TCurrencyType> fired;
  data.OnCurrencyChange = [&](TCurrencyType c) { fired.push_back(c); };
  LoadedCatalog cat(std::string(kHeader) + "[A]\nP1|one|10|7\n");
  data.SetCurrencyType(ctEuroDollar);
  data.SetCurrencyType(ctEuroDollar);
  EXPECT_DOUBLE_EQ(cat.c.PartList().Entry(0)->GetPrice(), 7);
  data.SetCurrencyType(ctUSDollar);
  EXPECT_EQ(fired, (std::vector<TCurrencyType>{ctEuroDollar, ctUSDollar}));
}

TEST(CatalogComponent, LoadsItsFileAndReportsLineErrorsByBareName) {
  const auto dir = std::filesystem::temp_directory_path() / "zor_catalog_component";
  std::filesystem::create_directories(dir / "data");
  std::ofstream(dir / "data" / "M_lom.dat") << kHeader << "[A]\nP1|one|x\nP2|two|2\n";
  TLOMNodeData data;
  data.SetFileName("M_lom.dat");
  data.SetPath((dir / "data").string() + "\\");
  std::vector<std::string> errors;
  data.OnLoadError = [&](TObject* sender, const std::string& m) {
    EXPECT_EQ(sender, &data);
    errors.push_back(m);
  };
  data.LoadData();
  EXPECT_EQ(data.PartList().Count(), 1);
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "Invalid Field Value \"USPrice\" = \"x\" in File M_lom.dat at line 3"}));
  data.SetFileName("missing.dat");
  EXPECT_NO_THROW(data.LoadData());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zor

namespace zor {
namespace {

/// What a load gives: every part's description, the errors and the progress events.
struct LoadTrace {
  std::vector<std::string> descs;
  std::vector<std::string> errors;
  std::vector<std::pair<int, int>> progress;
};

LoadTrace traceLoad(const std::function<void(TLOMContainer&)>& load) {
  LoadTrace t;
  TLOMContainer c;
  c.OnLoadError = [&](const std::string& m) { t.errors.push_back(m); };
  c.OnLoadProgress = [&](int i, int n) { t.progress.emplace_back(i, n); };
  load(c);
  for (int i = 0; i < c.PartList().Count(); ++i) t.descs.emplace_back(c.PartList().Entry(i)->Desc());
  return t;
}

/// A stream over text that serves the bytes before failAt and then fails, in the given pass
/// over the text (1: the line count, 2: the parse after the rewind), as a file stream reports a
/// failing disk.
class FailingStream : public TStream {
public:
  FailingStream(std::string text, int failPass, std::size_t failAt)
      : FText(std::move(text)), FFailPass(failPass), FFailAt(failAt) {}
  std::size_t Read(void* buffer, std::size_t count) override {
    const std::size_t end = FPass == FFailPass ? FFailAt : FText.size();
    if (FPos >= end && FPass == FFailPass)
      throw EStreamError("Cannot read file \"M_lom.dat\". Input/output error");
    const std::size_t n = std::min(count, end - FPos);
    std::memcpy(buffer, FText.data() + FPos, n);
    FPos += n;
    return n;
  }
  std::size_t Write(const void*, std::size_t) override { return 0; }
  std::int64_t Position() const override { return static_cast<std::int64_t>(FPos); }
  void SetPosition(std::int64_t pos) override {
    FPos = static_cast<std::size_t>(pos);
    ++FPass;
  }
  std::int64_t Size() const override { return static_cast<std::int64_t>(FText.size()); }

private:
  std::string FText;
  int FFailPass;
  std::size_t FFailAt;
  std::size_t FPos = 0;
  int FPass = 1;
};

TEST(CatalogFile, AReadErrorIsALoadErrorNamingTheFileAndTakesBackWhatWasRead) {
  // A folder is no catalog: the error names it rather than calling it empty.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("zor_catalog_folder_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  TLOMContainer folder;
  try {
    folder.LoadCatalogFile(dir.string(), "M_lom.dat");
    ADD_FAILURE() << "a folder loaded as a catalog";
  } catch (const EStreamError& e) {
    EXPECT_NE(std::string(e.what()).find(dir.string()), std::string::npos) << e.what();
  }
  std::filesystem::remove(dir);

  std::string text = std::string(kHeader) + "[Antennas]\r\n{Feeds}\r\n";
  for (int i = 0; i < 200; ++i) text += "P-" + std::to_string(i) + "|Part " + std::to_string(i) + "|10\r\n";
  for (const int pass : {1, 2}) {
    SCOPED_TRACE(pass == 1 ? "while counting lines" : "while parsing");
    LoadedCatalog cat(std::string(kHeader) + "[Before]\r\nB-1|Loaded before|5\r\n");
    FailingStream in(text, pass, text.size() / 2);
    try {
      cat.c.LoadCatalogStream(in, "M_lom.dat");
      ADD_FAILURE() << "a failing read gave a catalog";
    } catch (const EStreamError& e) {
      EXPECT_STREQ(e.what(), "Cannot read file \"M_lom.dat\". Input/output error");
    }
    EXPECT_EQ(cat.paths(), std::vector<std::string>{"Before"});
    EXPECT_EQ(cat.c.Root().Children().Count(), 1);
    ASSERT_EQ(cat.c.PartList().Count(), 1);
    EXPECT_EQ(cat.c.PartList().Entry(0)->Desc(), "Loaded before");
    EXPECT_EQ(cat.c.Node(0)->Parts().Count(), 1);
    FailingStream whole(text, 0, 0);  // the same stream without a fault loads in full
    cat.c.LoadCatalogStream(whole, "M_lom.dat");
    EXPECT_EQ(cat.c.PartList().Count(), 201);
  }
}

TEST(CatalogFile, ReadInPiecesLikeAWholeText) {
  // A CR LF split across every 4 KiB boundary up to past 1 MiB (so across the reader's pieces,
  // whatever their size), lone CR and LF line ends, a line longer than 1 MiB and a last line
  // without a line end: the file reader gives the parts and the line count of the whole-text
  // reader, and reports the long line (which the whole-text reader reads as a part without a
  // description).
  std::string text = std::string(kHeader) + "[G]\r\n";
  for (std::size_t k = 1; k <= 260; ++k) {
    const std::size_t boundary = 4096 * k;
    const std::string start = "P-" + std::to_string(k) + "|";
    if (text.size() + start.size() + 2 > boundary) continue;
    text += start + std::string(boundary - 1 - text.size() - start.size(), 'x') + "\r\n";
    ASSERT_EQ(text[boundary - 1], '\r');
  }
  text += "P-A|lone CR\rP-B|lone LF\n";
  text += "P-C|after\r" + std::string((std::size_t{1} << 20) + 10, 'y') + "\nP-D|last";

  const auto file = std::filesystem::temp_directory_path() /
                    ("zor_catalog_pieces_" + std::to_string(::getpid()) + ".dat");
  std::ofstream(file, std::ios::binary) << text;
  const LoadTrace fromFile = traceLoad([&](TLOMContainer& c) { c.LoadCatalogFile(file.string(), "M_lom.dat"); });
  std::filesystem::remove(file);
  const LoadTrace fromText = traceLoad([&](TLOMContainer& c) { c.LoadCatalogText(text, "M_lom.dat"); });

  EXPECT_EQ(fromFile.descs, fromText.descs);
  ASSERT_GE(fromFile.descs.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(fromFile.descs.end() - 4, fromFile.descs.end()),
            (std::vector<std::string>{"lone CR", "lone LF", "after", "last"}));
  const int lines = static_cast<int>(fromFile.descs.size()) + 4;  // 2 header, group, long line
  ASSERT_FALSE(fromFile.progress.empty());
  EXPECT_EQ(fromFile.progress.back().second, lines);
  EXPECT_EQ(fromFile.progress, fromText.progress);
  EXPECT_EQ(fromFile.errors, (std::vector<std::string>{"Line longer than 1048576 bytes in File M_lom.dat at line " +
                                                       std::to_string(lines - 2)}));
  EXPECT_EQ(fromText.errors, std::vector<std::string>{});
}

}  // namespace
}  // namespace zor

namespace zor {
namespace {

TEST(CatalogFile, PriceTextsGiveTheNearestDouble) {
  // Plain decimals take a short path; each must equal what a full parse gives, and the forms
  // that path leaves alone (exponents, long mantissas, signs, spaces) still read.
  const struct {
    const char* text;
    double price;
  } cases[] = {
      {"0", 0},          {"0.1", 0.1},          {"1234567.89", 1234567.89},
      {"-5.25", -5.25},  {"+7", 7},             {" 12.5 ", 12.5},
      {".5", 0.5},       {"3.", 3},             {"1e3", 1000},
      {"2.5E-1", 0.25},  {"0.30000000000000004", 0.30000000000000004},
      {"12345678901234567", 12345678901234567.0},
  };
  for (const auto& c : cases) {
    LoadedCatalog cat(std::string(kHeader) + "[G]\r\nP-1|Part|" + c.text + "\r\n");
    ASSERT_EQ(cat.errors, std::vector<std::string>{}) << c.text;
    ASSERT_EQ(cat.c.PartList().Count(), 1) << c.text;
    EXPECT_EQ(cat.c.PartList().Entry(0)->GetCurrencyPrice(ctUSDollar), c.price) << c.text;
  }
  LoadedCatalog bad(std::string(kHeader) + "[G]\r\nP-1|Part|1.2.3\r\n");
  ASSERT_EQ(bad.errors.size(), 1u);
  EXPECT_NE(bad.errors[0].find("\"USPrice\" = \"1.2.3\""), std::string::npos) << bad.errors[0];
}

}  // namespace
}  // namespace zor
