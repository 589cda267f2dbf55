/*
 * Tests which optional catalog components a TDataContainer attaches at start-up, and the prices
 * that follow. Both are driven by the common data root and the price schedule named in a settings
 * file. Each test creates a StartupSettings before the container, so the roots are read and the
 * application directory points at the source tree before construction. The destructor clears the
 * roots and restores the directory. Start-up problems are read from the container's Errors list
 * rather than caught as exceptions.
 */
#include "shell/core/catalog_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "persist/app_dir.h"
#include "refdata/data_roots.h"
#include "shell/core/data_check.h"
#include "shell/core/data_container.h"
#include "support/temp_folder.h"

namespace zor {
namespace {

namespace fs = std::filesystem;

/// Start-up settings for one test: a settings file with the given common data root and
/// schedule, read as start-up reads it; everything is put back afterwards.
class StartupSettings {
public:
  // Only the sections given non-empty values are written. The schedule value is padded with
  // blanks, so the reader must trim them.
  StartupSettings(const std::string& commonRoot, const std::string& schedule)
      : savedApp_(applicationDir()) {
    // A folder of this test's own: ctest runs the tests of this file in parallel processes.
    {
      std::ofstream ini(dir_.file("settings.ini"), std::ios::binary);
      if (!commonRoot.empty()) ini << "[" << dataRootKey(rpCommonFiles) << "]\r\nPath=" << commonRoot << "\r\n";
      if (!schedule.empty()) ini << "[" << kStartupSettingsSection << "]\r\nSchedule= " << schedule << " \r\n";
    }
    InitDataRoots(dir_.file("settings.ini"), false);
    // The application directory is set to the source tree, so data on the default root is read
    // from there.
    setApplicationDir(ZOR_SOURCE_DIR);
  }
  ~StartupSettings() {
    // An empty file name clears the roots, so the next test starts without them.
    InitDataRoots("", false);
    setApplicationDir(savedApp_);
  }

private:
  test::TempFolder dir_;
  std::string savedApp_;
};

// Looks a part up by number and returns its catalog price. Callers pass part numbers present in
// the sample catalog.
double price(const TDataContainer& dc, const char* partNo) {
  return dc.LOMNodeData1.PartList().Entry(dc.LOMNodeData1.IndexOfPartNo(partNo))->GetPrice();
}

const std::string kOptional = std::string(ZOR_SOURCE_DIR) + "/data/optional";

TEST(CatalogOptions, ByDefaultNothingIsAttachedAndTheCatalogPricesAtList) {
  StartupSettings settings("", "");
  TDataContainer dc;
  EXPECT_EQ(dc.Errors().Text(), "");
  const TCatalogOptions& o = dc.CatalogOptions();
  EXPECT_EQ(o.Schedule(), nullptr);
  EXPECT_EQ(o.Supplemental(), nullptr);
  EXPECT_EQ(o.Obsolete(), nullptr);
  EXPECT_EQ(o.Availability(), nullptr);
  EXPECT_EQ(o.SpecMasters(), nullptr);
  EXPECT_EQ(dc.QuoteDataset1.Availability, nullptr);
  EXPECT_FALSE(dc.QuoteDataset1.CheckAvailability);
  EXPECT_EQ(dc.LOMNodeData1.Schedule(), "Default");
  dc.LOMNodeData1.SetSchedule("Dealer");  // without a schedule component nothing changes
  EXPECT_EQ(dc.LOMNodeData1.Schedule(), "Default");
  // 3500 - 3500 * 0.1 = 3150, the same figure as when the optional files are present but no
  // schedule is named.
  EXPECT_DOUBLE_EQ(price(dc, "ZA12-KU"), 3500 - 3500 * 0.1);
}

TEST(CatalogOptions, FilesUnderTheCommonRootAndANamedScheduleSwitchComponentsOn) {
  const struct {
    const char* schedule;
    const char* active;
    double antenna;  // ZA12-KU
  } cases[] = {
      {"", "Default", 3500 - 3500 * 0.1},  // files present, nothing named: attached, at list
      {"dealer", "dealer", 3200},            // the Dealer column, catalog discounts reset
      {"Export", "Export", 3395},
  };
  // Settings and container are rebuilt for each case, because settings are read only at start-up.
  // "dealer" selects the file's Dealer schedule, yet Schedule() returns the name as written in the
  // settings.
  for (const auto& c : cases) {
    StartupSettings settings(kOptional, c.schedule);
    TDataContainer dc;
    EXPECT_EQ(dc.Errors().Text(), "") << c.schedule;
    const TCatalogOptions& o = dc.CatalogOptions();
    ASSERT_NE(o.Schedule(), nullptr);
    EXPECT_EQ(o.Schedule()->ScheduleNames().Lines(), (std::vector<std::string>{"Dealer", "Export"}));
    EXPECT_EQ(dc.LOMNodeData1.Schedule(), c.active);
    EXPECT_DOUBLE_EQ(price(dc, "ZA12-KU"), c.antenna) << c.schedule;

    ASSERT_NE(o.Supplemental(), nullptr);
    EXPECT_EQ(o.Supplemental()->FileType, dftText);
    EXPECT_EQ(o.Supplemental()->Files().Count(), 2);
    ASSERT_NE(o.Availability(), nullptr);
    EXPECT_EQ(o.Obsolete()->List().Count(), 5);
    EXPECT_EQ(o.Availability()->List().Count(), 4);
    const TAvailabilityCodeList& codes = o.Availability()->List();
    // Loading prepares each code, so both found flags are already set without any earlier lookup.
    EXPECT_TRUE(codes.Code(codes.IndexOfPartNum("ZEW-50"))->OriginalFound);  // prepared on load
    EXPECT_TRUE(codes.Code(codes.IndexOfPartNum("ZEW-50"))->ReplacementFound);
    // The quote dataset shares the availability component and turns availability checks on only
    // when one is attached.
    EXPECT_EQ(dc.QuoteDataset1.Availability, o.Availability());
    EXPECT_TRUE(dc.QuoteDataset1.CheckAvailability);
    EXPECT_NE(o.SpecMasters(), nullptr);  // the sample family files
  }
}

// An unknown schedule name does not stop start-up. The schedule component is still attached, one
// error records the name and the price file, and the catalog stays on Default at the same price.
TEST(CatalogOptions, AScheduleNoFileKnowsIsAStartupError) {
  StartupSettings settings("", "Retail");
  TDataContainer dc;
  ASSERT_NE(dc.CatalogOptions().Schedule(), nullptr);
  ASSERT_EQ(dc.Errors().Count(), 1);
  EXPECT_EQ(dc.Errors().Strings(0),
            "Schedule \"Retail\" named in the settings file: Price schedule \"Retail\" is not in "
            "Sample_Price_List.dat");
  EXPECT_EQ(dc.LOMNodeData1.Schedule(), "Default");
  EXPECT_DOUBLE_EQ(price(dc, "ZA12-KU"), 3500 - 3500 * 0.1);
}

TEST(CatalogOptions, SpecMasterFilesAttachTheSpecMasters) {
  StartupSettings settings(std::string(ZOR_FIXTURES_DIR) + "/catalog/specmasters", "");
  TDataContainer dc;
  const TSpecMasters* specs = dc.CatalogOptions().SpecMasters();
  ASSERT_NE(specs, nullptr);
  EXPECT_EQ(specs->Lists().Family(specs->Lists().FamilyIndex("FlexEW"))->Count(), 2);
  // The fixture folder holds two broken family files: both are start-up errors.
  EXPECT_EQ(dc.Errors().Count(), 2) << dc.Errors().Text();
}

TEST(CatalogOptions, SampleSpecMastersRecogniseAPartPerFamily) {
  StartupSettings settings(kOptional, "");
  TDataContainer dc;
  EXPECT_EQ(dc.Errors().Text(), "");
  const TSpecMasters* specs = dc.CatalogOptions().SpecMasters();
  ASSERT_NE(specs, nullptr);
  const struct {
    const char* partNo;
    bool has;
  } cases[] = {
      {"ZA12-KU", true},     // MWAnts
      {"ZCN-N400", true},    // CoaxConn
      {"ZCX-RG11", true},    // FlexCoax
      {"ZEW-180", true},     // FlexEW
      {"ZA12-KA", false},    // no Specmaster in the catalog
      {"ZEW-52-CPR", false},
  };
  // Each part must be in the catalog, so a false result means the part has no spec record, not
  // that the part is missing.
  for (const auto& c : cases) {
    const int i = dc.LOMNodeData1.IndexOfPartNo(c.partNo);
    ASSERT_GE(i, 0) << c.partNo;
    EXPECT_EQ(specs->HasSpec(*dc.LOMNodeData1.PartList().Entry(i)), c.has) << c.partNo;
  }
  // Every family the sample catalog names has records.
  for (const char* family : {"MWAnts", "CoaxConn", "FlexCoax", "FlexEW"}) {
    const TBaseSpecMasterList* list = specs->Lists().Family(specs->Lists().FamilyIndex(family));
    ASSERT_NE(list, nullptr) << family;
    EXPECT_GT(list->Count(), 0) << family;
  }
}

TEST(CatalogOptions, SampleCustomDiscountOverTheSampleSchedule) {
  StartupSettings settings(kOptional, "");
  TDataContainer dc;
  TLOMNodeData& catalog = dc.LOMNodeData1;
  catalog.CustomDiscountsPath = kOptional + "/Discounts/";
  // Custom discounts are read from the path set after construction, so Reload must run before the
  // schedule is chosen.
  dc.CatalogOptions().Discounts()->Reload();
  EXPECT_EQ(dc.Errors().Text(), "");
  catalog.SetSchedule("dealer plus");
  EXPECT_EQ(catalog.Schedule(), "dealer plus");
  const struct {
    const char* partNo;
    double price;
  } cases[] = {
      {"ZA12-KU", 3200},                     // Dealer price, no discount item
      {"ZEW-52", 21.5 - 21.5 * 0.2},         // Dealer price, group item
      {"ZEW-52-CPR", 171 - 171 * 0.25},      // Dealer price, part item wins over its group
      {"ZEW-77", 14.84 - 14.84 * 0.2},       // list price, group item
      {"ZF12-KA-2CR", 1245 - 1245 * 0.12},   // a feed
      {"ZDH-115", 6680},                     // Dealer price
  };
  // A part item beats its group item: ZEW-52-CPR costs 171 * 0.75 = 128.25, while ZEW-52, covered
  // only by its group, costs 21.5 * 0.8 = 17.2.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(price(dc, c.partNo), c.price) << c.partNo;
}

TEST(CatalogOptions, ACustomDiscountAboveTheMaximumIsAppliedAndTheDataCheckWarns) {
  StartupSettings settings(kOptional, "");
  TDataContainer dc;
  test::TempFolder folder;
  TCustomDiscount over;
  over.Name = "Over";
  over.DefaultSchedule = "Default";
  auto item = std::make_unique<TPartDiscountItem>();
  item->Path = "ZA12-KU";
  item->Discount = 0.3;
  over.Add(std::move(item));
  // The discount is saved to its own temporary folder and picked up by Reload like any other
  // custom discount file.
  over.SaveToFile(folder.file("Over.tvd"));
  dc.LOMNodeData1.CustomDiscountsPath = folder.dir();
  dc.CatalogOptions().Discounts()->Reload();
  dc.LOMNodeData1.SetSchedule("Over");
  EXPECT_EQ(dc.LOMNodeData1.Schedule(), "Over");
  // The 30% discount is applied although it is above the maximum: 3500 - 1050 = 2450.
  EXPECT_DOUBLE_EQ(price(dc, "ZA12-KU"), 3500 - 3500 * 0.3);
  // CheckData reports the excess as exactly one warning and no error.
  const DataCheckReport report = CheckData(dc);
  EXPECT_TRUE(report.errors.empty());
  EXPECT_EQ(std::count(report.warnings.begin(), report.warnings.end(),
                       "Over.tvd: discount 0.3 for \"ZA12-KU\" is above the catalog's maximum of 25%"),
            1);
}

}  // namespace
}  // namespace zor
