/*
 * Tests price schedules, custom discounts and supplemental discounts against a small catalog. The
 * Discounts fixture points the program folder at the fixtures, loads the catalog text and the
 * schedule file, and builds a TCatalogDiscounts over the catalog. A schedule is applied only after
 * SetDiscountSchedule links the schedule component. SetSchedule then either picks a schedule
 * column or a custom discount file, and re-prices every part. Bad input throws and leaves the
 * previous schedule in force. Supplemental discount tests swap the program folder themselves and
 * collect problems through the OnLoadError and OnLoadWarning callbacks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "catalog/discount_schedule.h"
#include "catalog/lom_node_data.h"
#include "catalog/schedule_editors.h"
#include "catalog/supplemental_discounts.h"
#include "persist/app_dir.h"
#include "persist/form_registry.h"
#include "persist/property_editor.h"
#include "quote/list_dataset.h"
#include "quote/quote_discounts.h"
#include "quote/quote_list.h"
#include "support/editor_for.h"

namespace zor {
namespace {

namespace fs = std::filesystem;

// ZOR_FIXTURES_DIR names the fixture folder; the trailing slash lets file names be appended
// directly.
const std::string kFixtures = std::string(ZOR_FIXTURES_DIR) + "/catalog/";

/// A small catalog: two antenna feeds under Antennas.Feeds, an antenna and a cable.
const char* const kCatalog =
    "PartNo|Desc|USPrice\r\n"
    "Part|Description|US\r\n"
    "[Antennas]\r\n"
    "ANT-12|1.2 m antenna|1000\r\n"
    "{Feeds}\r\n"
    "FEED-C|C-band feed|100\r\n"
    "FEED-X|X-band feed|200\r\n"
    "[Cables]\r\n"
    "CBL-1|Cable|50\r\n";

/// Runs with the program folder at the fixtures, so components find their files there.
class Discounts : public testing::Test {
protected:
  // Removes this test's custom discount folder left by an earlier run, so stale .tvd files cannot
  // load. The schedule is loaded only after the program folder points at the fixtures, where
  // Sample_Price_List.dat is found. MaxDiscount is 25 for the above-maximum check, and an empty
  // CustomDiscountsPath means no custom discounts until addCustom sets one.
  void SetUp() override {
    savedApp_ = applicationDir();
    fs::remove_all(fs::path(testing::TempDir()) /
                   (std::string("zor_tvd_") + testing::UnitTest::GetInstance()->current_test_info()->name()));
    setApplicationDir(kFixtures);
    catalog_.Container().LoadCatalogText(kCatalog, "M_lom.dat");
    catalog_.MaxDiscount = 25;
    catalog_.CustomDiscountsPath = "";
    schedule_.FDataPath = rpDefaultPath;
    schedule_.LoadData();
  }
  // Restores the program folder so later tests do not resolve files in the fixtures.
  void TearDown() override { setApplicationDir(savedApp_); }

  // GetPrice is the part's price after the active schedule and any custom discount, for example
  // 1200 less 10% for ANT-12 under Acme.
  double price(const char* partNo) const {
    return catalog_.PartList().PartEntry(catalog_.IndexOfPartNo(partNo))->GetPrice();
  }
  double discount(const char* partNo) const {
    return catalog_.PartList().PartEntry(catalog_.IndexOfPartNo(partNo))->Discount();
  }
  /// A custom discount written to a temporary folder as a ".tvd" file and reloaded.
  void addCustom(const std::string& name, const std::string& dflt,
                 std::vector<std::pair<std::string, double>> groups,
                 std::vector<std::pair<std::string, double>> parts) {
    // Group items are added before part items, and that order is what makes a later, deeper group
    // override an earlier one.
    TCustomDiscount d;
    d.Name = name;
    d.DefaultSchedule = dflt;
    for (auto& [path, x] : groups) {
      auto* item = new TNodeDiscountItem;
      item->Path = path;
      item->Discount = x;
      d.Add(item);
    }
    for (auto& [path, x] : parts) {
      auto* item = new TPartDiscountItem;
      item->Path = path;
      item->Discount = x;
      d.Add(item);
    }
    // The folder is named after the current test. Calling addCustom again with the same name
    // overwrites the file, which the discount editor test uses to change a discount.
    const fs::path dir = fs::path(testing::TempDir()) /
                         (std::string("zor_tvd_") + testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    d.SaveToFile((dir / (name + ".tvd")).string());
    // Reload re-reads every .tvd file in the folder; the trailing slash is part of the path
    // format.
    catalog_.CustomDiscountsPath = dir.string() + "/";
    discounts_.Reload();
  }

  std::string savedApp_;
  TLOMNodeData catalog_;
  TDiscountSchedule schedule_;
  // Declared after catalog_ so the catalog already exists when this is constructed over it.
  TCatalogDiscounts discounts_{catalog_};
};

TEST_F(Discounts, ScheduleFileGivesNamesAndRows) {
  // The schedule names come from the fixture's schedule file, which has five price rows.
  EXPECT_EQ(schedule_.ScheduleNames().Lines(), (std::vector<std::string>{"Dealer", "Export"}));
  ASSERT_EQ(schedule_.Rows().Count(), 5);
  EXPECT_EQ(schedule_.Rows().Row(2)->PartNo, "FEED-X");
  // Row 2 is FEED-X, with one price text.
  EXPECT_EQ(schedule_.Rows().Row(2)->PriceTexts.Count(), 1);
}

TEST_F(Discounts, WithoutScheduleComponentTheCatalogStaysAtList) {
  // No schedule component is linked, so the request is ignored without an error and the name stays
  // "Default".
  catalog_.SetSchedule("Dealer");
  EXPECT_EQ(catalog_.Schedule(), "Default");
  EXPECT_DOUBLE_EQ(price("ANT-12"), 1000);
}

TEST_F(Discounts, ApplyingAScheduleAndResetting) {
  discounts_.SetDiscountSchedule(&schedule_);
  int changes = 0;
  catalog_.OnScheduleChange = [&](TObject*) { ++changes; };
  struct Case {
    const char* schedule;
    double ant, feedC, feedX, cable;
  };
  // Dealer: FEED-C has 0 (kept), FEED-X is not a number (kept). Export: CBL-1 has no column.
  const Case cases[] = {{"Dealer", 1200, 100, 200, 55},
                        {"Export", 1300.5, 90, 200, 50},
                        {"Default", 1000, 100, 200, 50},
                        {"dealer", 1200, 100, 200, 55}};
  // Each case differs from the one before, so all four raise OnScheduleChange. "dealer" yields the
  // Dealer prices while Schedule() reports the name as given.
  for (const Case& c : cases) {
    catalog_.SetSchedule(c.schedule);
    EXPECT_EQ(catalog_.Schedule(), c.schedule);
    EXPECT_DOUBLE_EQ(price("ANT-12"), c.ant) << c.schedule;
    EXPECT_DOUBLE_EQ(price("FEED-C"), c.feedC) << c.schedule;
    EXPECT_DOUBLE_EQ(price("FEED-X"), c.feedX) << c.schedule;
    EXPECT_DOUBLE_EQ(price("CBL-1"), c.cable) << c.schedule;
  }
  EXPECT_EQ(changes, 4);
  catalog_.SetSchedule("dealer");  // the same value: nothing happens
  EXPECT_EQ(changes, 4);
}

TEST_F(Discounts, UnknownScheduleIsAnErrorAndChangesNothing) {
  discounts_.SetDiscountSchedule(&schedule_);
  catalog_.SetSchedule("Dealer");
  try {
    // "Retail" is no column of the schedule file, so EDiscountError names the schedule and that
    // file.
    catalog_.SetSchedule("Retail");
    FAIL() << "no error";
  } catch (const EDiscountError& e) {
    EXPECT_STREQ(e.what(), "Price schedule \"Retail\" is not in Sample_Price_List.dat");
  }
  // The failed call left the earlier Dealer schedule and its prices in place.
  EXPECT_EQ(catalog_.Schedule(), "Dealer");
  EXPECT_DOUBLE_EQ(price("ANT-12"), 1200);
}

TEST_F(Discounts, CustomDiscountPartItemsWinOverGroupItems) {
  discounts_.SetDiscountSchedule(&schedule_);
  addCustom("Acme", "Dealer", {{"Antennas", 0.1}, {"Antennas.Feeds", 0.15}}, {{"feed-x", 0.2}});
  ASSERT_EQ(discounts_.CustomDiscounts().Count(), 1);
  // The custom discount's name joins "Default" and the schedule file's columns in the list of
  // choices.
  EXPECT_EQ(discounts_.ScheduleValues(), (std::vector<std::string>{"Acme", "Default", "Dealer", "Export"}));
  // "ACME" selects the file named Acme, so matching ignores case, and Schedule() keeps the
  // spelling given.
  catalog_.SetSchedule("ACME");
  EXPECT_EQ(catalog_.Schedule(), "ACME");
  EXPECT_DOUBLE_EQ(discount("ANT-12"), 0.1);
  EXPECT_DOUBLE_EQ(discount("FEED-C"), 0.15);  // the later, deeper group item
  EXPECT_DOUBLE_EQ(discount("FEED-X"), 0.2);   // the part item
  EXPECT_DOUBLE_EQ(discount("CBL-1"), 0);
  // The custom discount's default schedule is Dealer, so ANT-12 starts at 1200 and 10% off gives
  // 1080. FEED-X has no Dealer number, so it stays at 200 and 20% off gives 160.
  EXPECT_DOUBLE_EQ(price("ANT-12"), 1200 - 1200 * 0.1);  // Dealer price, then the discount
  EXPECT_DOUBLE_EQ(price("FEED-X"), 200 - 200 * 0.2);

  // A quote made before refreshes its discounts and takes the schedule name.
  TLOMQuoteList quote;
  TLOMQuoteEntry* e = quote.NewEntry();
  e->SetPartNo("FEED-X");
  e->SetQuantity(2);
  // A quote entry made earlier gets its discount only from this refresh, which also copies the
  // schedule name as the catalog holds it.
  RefreshQuoteDiscounts(quote, catalog_);
  EXPECT_DOUBLE_EQ(e->Discount(), 0.2);
  EXPECT_EQ(quote.DiscountSchedule, "ACME");

  catalog_.SetSchedule("Default");
  EXPECT_DOUBLE_EQ(discount("FEED-X"), 0);
  EXPECT_DOUBLE_EQ(price("ANT-12"), 1000);
  // Going back to Default clears every custom discount and the custom flag set on the entries.
  EXPECT_FALSE(catalog_.PartList().PartEntry(0)->CustomFlag());
}

TEST_F(Discounts, BadCustomDiscountsAreRefusedBeforeAnythingChanges) {
  discounts_.SetDiscountSchedule(&schedule_);
  struct Case {
    const char* name;
    const char* dflt;
    double x;
    const char* message;
  };
  const Case cases[] = {
      {"Neg", "Default", -0.1, "Neg.tvd: discount -0.1 for \"CBL-1\" is outside 0..1"},
      {"Big", "Default", 1.5, "Big.tvd: discount 1.5 for \"CBL-1\" is outside 0..1"},
      {"NoCol", "Retail", 0.1, "Price schedule \"Retail\" is not in Sample_Price_List.dat"},
  };
  // Files from earlier cases stay in the folder, so each case selects its own file by name.
  for (const Case& c : cases) {
    addCustom(c.name, c.dflt, {}, {{"CBL-1", c.x}});
    try {
      catalog_.SetSchedule(c.name);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const EMoxException& e) {
      // The discount range is checked before any price changes. The same unknown-schedule error is
      // raised when a custom file's default schedule is missing.
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_EQ(catalog_.Schedule(), "Default") << c.name;
    EXPECT_DOUBLE_EQ(discount("CBL-1"), 0) << c.name;
  }
}

// The catalog's maximum is a setting that no pricing reads: a file above it is applied, and
// only the data check lists it.
TEST_F(Discounts, ACustomDiscountAboveTheCatalogMaximumIsApplied) {
  discounts_.SetDiscountSchedule(&schedule_);
  addCustom("Over", "Default", {{"Antennas.Feeds", 0.3}}, {{"CBL-1", 1.0}, {"ANT-12", 0.25}});
  catalog_.SetSchedule("Over");
  EXPECT_EQ(catalog_.Schedule(), "Over");
  // The default schedule is Default, so list prices are discounted: FEED-C 100 less 30% is 70,
  // CBL-1 at 1.0 becomes 0, and ANT-12 1000 less 25% is 750.
  EXPECT_DOUBLE_EQ(price("FEED-C"), 100 - 100 * 0.3);
  EXPECT_DOUBLE_EQ(price("CBL-1"), 0);
  EXPECT_DOUBLE_EQ(price("ANT-12"), 1000 - 1000 * 0.25);
  const TCustomDiscount& over = *discounts_.CustomDiscounts().Item(0);
  // Only values strictly above 25% are listed, so 0.25 for ANT-12 is not. Each entry names the
  // file and prints the item's path and discount.
  EXPECT_EQ(over.AboveMaximum(25),
            (std::vector<std::string>{
                "Over.tvd: discount 0.3 for \"Antennas.Feeds\" is above the catalog's maximum of 25%",
                "Over.tvd: discount 1 for \"CBL-1\" is above the catalog's maximum of 25%"}));
  EXPECT_TRUE(over.AboveMaximum(0).empty());  // no maximum set
}

TEST_F(Discounts, CustomDiscountFilesOfAnotherClassAreSkipped) {
  const fs::path dir = fs::path(testing::TempDir()) / "zor_tvd_bad";
  fs::create_directories(dir);
  TLOMQuoteList quote;
  quote.SaveToFile((dir / "quote.tvd").string());
  std::ofstream(dir / "junk.tvd", std::ios::binary) << "not a discount";
  TCustomDiscount good;
  good.Name = "Good";
  good.SaveToFile((dir / "good.tvd").string());
  TCustomDiscounts all;
  // Reload returns one message per unreadable file: the saved quote is of another class and
  // junk.tvd is not a stream, giving two errors and one loaded discount.
  const std::vector<std::string> errors = all.Reload(dir.string());
  ASSERT_EQ(all.Count(), 1);
  EXPECT_EQ(all.Item(0)->Name, "Good");
  // IndexOfName ignores case and gives -1 for an unknown name.
  EXPECT_EQ(all.IndexOfName("GOOD"), 0);
  EXPECT_EQ(all.IndexOfName("none"), -1);
  EXPECT_EQ(errors.size(), 2u);
}

TEST(CustomDiscountFile, FixtureReadsWithSignatureAndAliases) {
  TCustomDiscount d;
  // The binary fixture was written by the disabled test below. Reading it checks the stream
  // signature and the registered class aliases.
  d.LoadFromFile(kFixtures + "Acme.tvd");
  EXPECT_EQ(d.Name, "Acme");
  EXPECT_EQ(d.DefaultSchedule, "Dealer");
  ASSERT_EQ(d.Count(), 2);
  EXPECT_TRUE(d.Items(0)->Is<TNodeDiscountItem>());
  EXPECT_TRUE(d.Items(1)->Is<TPartDiscountItem>());
  EXPECT_EQ(d.Item(1)->Path, "FEED-X");
  // LoadFromFile records the path it read, and Clear empties both the items and that path.
  EXPECT_EQ(d.FileName, kFixtures + "Acme.tvd");
  for (const char* alias : {"TDIS", "TPDI", "TNDI", "TCD"})
    EXPECT_NE(ClassRegistry::instance().find(alias), nullptr) << alias;
  d.Clear();
  EXPECT_EQ(d.Count(), 0);
  EXPECT_EQ(d.FileName, "");
}

// Writes the binary fixtures; run once with --gtest_also_run_disabled_tests after a format change.
TEST(CustomDiscountFile, DISABLED_WriteFixtures) {
  TCustomDiscount d;
  d.Name = "Acme";
  d.DefaultSchedule = "Dealer";
  auto* g = new TNodeDiscountItem;
  g->Path = "Antennas.Feeds";
  g->Discount = 0.1;
  d.Add(g);
  auto* p = new TPartDiscountItem;
  p->Path = "FEED-X";
  p->Discount = 0.2;
  d.Add(p);
  d.SaveToFile(kFixtures + "Acme.tvd");
  // The enciphered .sds fixtures are made from the plain .dat fixtures, so both forms hold the
  // same lines.
  for (const char* n : {"sup_1", "sup_2"}) {
    TStringList lines;
    const std::vector<std::uint8_t> bytes = readFileBytes(kFixtures + n + ".dat");
    lines.SetText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    SaveSupplementalDiscounts(lines, kFixtures + n + ".sds");
  }
}

TEST(SupplementalDiscounts, PlainAndEncipheredFilesGiveTheSameLines) {
  const std::string savedApp = applicationDir();
  setApplicationDir(kFixtures);
  TSupplementalDiscountData text, binary;
  // The default file type reads the plain .dat files, and dftBinary reads the enciphered .sds
  // pair.
  binary.FileType = dftBinary;
  std::vector<std::string> errors;
  for (TSupplementalDiscountData* c : {&text, &binary}) {
    c->OnLoadError = [&](TObject*, const std::string& m) { errors.push_back(m); };
    c->LoadData();
    EXPECT_FALSE(c->Error());
    ASSERT_EQ(c->Files().Count(), 2);
  }
  EXPECT_TRUE(errors.empty());
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(text.Files().File(i)->BinaryText->Lines(), binary.Files().File(i)->BinaryText->Lines());
  EXPECT_EQ(binary.Files().File(0)->GroupNames.Lines(), (std::vector<std::string>{"Antennas", "Feeds"}));
  EXPECT_EQ(text.Files().File(0)->BinaryText->Strings(1), "0.05|0.1");
  setApplicationDir(savedApp);
}

TEST(SupplementalDiscounts, WrongKeyAndMissingFilesAreReported) {
  const fs::path dir = fs::path(testing::TempDir()) / "zor_sup";
  fs::create_directories(dir);
  TStringList lines;
  lines.Add("Antennas");
  lines.Add("0.05");
  TSupplementalDiscounts wrong;
  wrong.BinaryText->Assign(lines);
  // Enciphering with a different key leaves a file that cannot be read back, and removing
  // sup_2.sds adds a missing-file case.
  wrong.SaveToFile((dir / "sup_1.sds").string(), "not the key");
  fs::remove(dir / "sup_2.sds");
  const std::string savedApp = applicationDir();
  setApplicationDir(dir.string() + "/");
  TSupplementalDiscountData c;
  c.FileType = dftBinary;
  std::vector<std::string> errors, warnings;
  c.OnLoadError = [&](TObject*, const std::string& m) { errors.push_back(m); };
  c.OnLoadWarning = [&](TObject*, const std::string& m) { warnings.push_back(m); };
  c.LoadData();
  setApplicationDir(savedApp);
  EXPECT_TRUE(c.Error());
  EXPECT_EQ(c.Files().Count(), 0);
  // The unreadable file is an error naming the file, the missing one only a warning, and neither
  // ends up in Files().
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(" in sup_1.sds"), std::string::npos) << errors[0];
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].rfind("File sup_2.sds Not Found in ", 0), 0u) << warnings[0];
}


// One file of the pair alone is read and used; the missing one is a warning naming it and
// its folder, not a load error.
TEST(SupplementalDiscounts, OneFileAloneIsUsedAndTheOtherReportedMissing) {
  const fs::path dir = fs::path(testing::TempDir()) / "zor_sup_alone";
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(kFixtures + "sup_1.dat", dir / "sup_1.dat");
  const std::string savedApp = applicationDir();
  setApplicationDir(dir.string() + "/");
  TSupplementalDiscountData c;
  std::vector<std::string> errors, warnings;
  c.OnLoadError = [&](TObject*, const std::string& m) { errors.push_back(m); };
  c.OnLoadWarning = [&](TObject*, const std::string& m) { warnings.push_back(m); };
  c.LoadData();
  setApplicationDir(savedApp);
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(c.Files().Count(), 1);
  EXPECT_GT(c.Files().File(0)->BinaryText->Count(), 0);
  ASSERT_EQ(warnings.size(), 1u);
  // The warning gives the missing file name and the folder with its trailing slash.
  EXPECT_EQ(warnings[0], "File sup_2.dat Not Found in " + dir.string() +
                             "/: the supplemental discounts of the other file are used alone");
  fs::remove_all(dir);
}

TEST(SupplementalDiscounts, DamagedEncipheredFilesNameTheFileAndTheCause) {
  const fs::path dir = fs::path(testing::TempDir()) / "zor_sup_damaged";
  const std::vector<std::uint8_t> good = readFileBytes(kFixtures + "sup_1.sds");
  const std::vector<std::uint8_t> plain = readFileBytes(kFixtures + "sup_1.dat");
  const std::string path = (dir / "sup_1.sds").string();
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::string message;
  } cases[] = {
      {"plain text", plain, "Invalid Signature in Encryption Stream in sup_1.sds"},
      {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + 40),
       path + ": Stream read error: enciphered stream declares 80 bytes, 28 remain in sup_1.sds"},
      {"empty", {},
       path + ": Stream read error: enciphered stream header needs 12 bytes, 0 remain in sup_1.sds"},
  };
  const std::string savedApp = applicationDir();
  for (const auto& c : cases) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "sup_1.sds", std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
    // sup_2.sds is intact in every case, so one file still loads beside the error for sup_1.
    fs::copy_file(kFixtures + "sup_2.sds", dir / "sup_2.sds");
    setApplicationDir(dir.string() + "/");
    TSupplementalDiscountData sup;
    sup.FileType = dftBinary;
    std::vector<std::string> errors;
    sup.OnLoadError = [&](TObject*, const std::string& m) { errors.push_back(m); };
    sup.LoadData();
    setApplicationDir(savedApp);
    EXPECT_TRUE(sup.Error()) << c.what;
    ASSERT_EQ(sup.Files().Count(), 1) << c.what;  // sup_2 still loads
    ASSERT_EQ(errors.size(), 1u) << c.what;
    EXPECT_EQ(errors[0], c.message) << c.what;
  }
}

}  // namespace
}  // namespace zor

namespace zor {
namespace {

using test::editorFor;

TEST_F(Discounts, ScheduleEditorsListTheCatalogsSchedules) {
  const std::vector<std::string> onlyDefault{"Default"};
  // With Acme added, a catalog linked to the discount components offers all four names. A catalog
  // or quote without them offers only "Default".
  const std::vector<std::string> all{"Acme", "Default", "Dealer", "Export"};
  TQuoteDataset linked;
  linked.LOMNodeData = &catalog_;
  TQuoteDataset unlinked;
  TLOMNodeData bare;  // a catalog with no discounts attached
  struct Case {
    const char* what;
    TObject* instance;
    const char* prop;
    const char* editor;
    const std::vector<std::string>* values;
  } const cases[] = {
      {"catalog with discounts", &catalog_, "Schedule", "TSchedulePropertyEditor", &all},
      {"catalog without discounts", &bare, "Schedule", "TSchedulePropertyEditor", &onlyDefault},
      {"quote over the catalog", &linked, "DiscountSchedule", "TQuoteSchedulePropertyEditor", &all},
      {"quote without a catalog", &unlinked, "DiscountSchedule", "TQuoteSchedulePropertyEditor",
       &onlyDefault},
  };
  discounts_.SetDiscountSchedule(&schedule_);
  // The values are read when each editor is built in the loop, so the custom discount added here
  // appears in them.
  addCustom("Acme", "Dealer", {}, {{"FEED-X", 0.2}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto editor = editorFor(*c.instance, c.prop);
    EXPECT_EQ(editor->ClassName(), c.editor);
    EXPECT_TRUE(editor->GetAttributes().has(eaValueList));
    EXPECT_EQ(editor->ValueList(), *c.values);
  }

  // Choosing a listed value through the editor chooses the schedule.
  auto editor = editorFor(catalog_, "Schedule");
  // Setting a listed value through the editor goes through SetSchedule, so the Acme discount is
  // applied.
  editor->SetValue("Acme");
  EXPECT_EQ(catalog_.Schedule(), "Acme");
  EXPECT_DOUBLE_EQ(discount("FEED-X"), 0.2);
}

TEST_F(Discounts, ScheduleEditorsServeOnlyTheirOwnProperties) {
  // Other string properties of the catalog must not get either schedule editor.
  for (auto [instance, prop] : {std::pair<TObject*, const char*>{&catalog_, "RootName"},
                                {&catalog_, "CustomDiscountsPath"}}) {
    SCOPED_TRACE(prop);
    const std::string name = editorFor(*instance, prop)->ClassName();
    EXPECT_NE(name, "TSchedulePropertyEditor");
    EXPECT_NE(name, "TQuoteSchedulePropertyEditor");
  }
}

}  // namespace
}  // namespace zor

namespace zor {
namespace {

// The discount editor as the core sees it: records how it was shown.
class FakeDiscountEditor : public TModalForm {
public:
  // The log is held by reference and must outlive the form.
  explicit FakeDiscountEditor(std::vector<std::string>& log) : FLog(log) {}
  TComponent* FindComponent(std::string_view) override { return nullptr; }
  // Records the page control name, the page asked for and how many pages are visible, and allows
  // the selection.
  bool SelectPages(std::string_view pageControl, int page, const std::set<int>& visible) override {
    FLog.push_back(std::string(pageControl) + " " + std::to_string(page) + " of " + std::to_string(visible.size()));
    return true;
  }
  // Logs the showing, runs OnShow to stand in for the user's edits, and always answers OK.
  TModalResult ShowModal() override {
    FLog.push_back("shown");
    if (OnShow) OnShow();
    return TModalResult::mrOk;
  }
  std::function<void()> OnShow;

private:
  std::vector<std::string>& FLog;
};

TEST_F(Discounts, DiscountEditorReappliesTheScheduleWithTheEditedFiles) {
  discounts_.SetDiscountSchedule(&schedule_);
  addCustom("Acme", "Default", {{"Antennas", 0.1}}, {});
  catalog_.SetSchedule("Acme");
  ASSERT_DOUBLE_EQ(discount("FEED-C"), 0.1);
  std::vector<std::string> log;
  // EditDiscounts builds the editor through the form registry under this class name, so the fake
  // form is used.
  RegisterFormClass("TfrmDiscountEditor", [&] {
    auto form = std::make_unique<FakeDiscountEditor>(log);
    // The user raises the discount in the editor: the file changes under the catalog.
    form->OnShow = [&] { addCustom("Acme", "Default", {{"Antennas", 0.2}}, {}); };
    return form;
  });
  std::vector<bool> control;
  // Page 1 is not among the visible pages {2}, so no form is made and the callback receives false.
  catalog_.EditDiscounts(1, {2}, [&](bool v) { control.push_back(v); });
  EXPECT_TRUE(log.empty());  // page not offered: nothing at all
  catalog_.EditDiscounts(1, {0, 1}, [&](bool v) { control.push_back(v); });
  UnregisterFormClass("TfrmDiscountEditor");
  // With pages {0, 1}, page 1 is selected on MainPageControl with two pages visible, the form is
  // shown and the callback receives true.
  EXPECT_EQ(log, (std::vector<std::string>{"MainPageControl 1 of 2", "shown"}));
  EXPECT_EQ(control, (std::vector<bool>{false, true}));
  EXPECT_EQ(catalog_.Schedule(), "Acme");
  // After the editor closes, the files are re-read and Acme applied again, so FEED-C shows the new
  // 0.2.
  EXPECT_DOUBLE_EQ(discount("FEED-C"), 0.2);
  // Without an editor the files are still re-read and the schedule kept.
  catalog_.EditDiscounts(0, {0});
  EXPECT_EQ(catalog_.Schedule(), "Acme");
}

TEST(DiscountEditor, WithoutDiscountComponentsTheScheduleNameStays) {
  TLOMNodeData catalog;
  // A catalog with no discount components attached keeps "Default" and shows no editor.
  catalog.EditDiscounts(0, {0});
  EXPECT_EQ(catalog.Schedule(), "Default");
}

}  // namespace
}  // namespace zor
