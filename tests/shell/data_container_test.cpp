#include "shell/core/data_container.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "persist/app_dir.h"

namespace zor {
namespace {

namespace fs = std::filesystem;

// Points the program folder at dir for one test.
class AppDirScope {
public:
  explicit AppDirScope(const fs::path& dir) : saved_(applicationDir()) { setApplicationDir(dir.string()); }
  ~AppDirScope() { setApplicationDir(saved_); }

private:
  std::string saved_;
};

// Runs a test in an empty current directory: a table missing beside the program is looked for
// there next, and must not be found in whatever folder the tests were started from.
class CwdScope {
public:
  CwdScope() : saved_(fs::current_path()) {
    const fs::path empty = fs::path(testing::TempDir()) / "zor_dc_cwd";
    fs::create_directories(empty);
    fs::current_path(empty);
  }
  ~CwdScope() { fs::current_path(saved_); }

private:
  fs::path saved_;
};

fs::path freshDir(const char* name) {
  const fs::path dir = fs::path(testing::TempDir()) / name;
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  return dir;
}

TEST(DataContainer, StartupTexts) {
  EXPECT_EQ(ListStartText("motors.dat", 2, 22), "Loading : \"motors.dat\"  File 2 of 22");
  EXPECT_EQ(StartupErrorHeading(),
            "The following error(s) occured during initialization.  \r\n"
            "Zor Planner will not able to operate correctly.");
}

TEST(DataContainer, LoadsTheWholeSampleSetWithoutErrors) {
  CwdScope cwd;
  AppDirScope app(ZOR_SOURCE_DIR);
  TDataContainer dc;
  EXPECT_EQ(dc.Errors().Text(), "");
  for (TMOXBaseListComponent* c : dc.MOXListController1.Components())
    EXPECT_GT(c->GetList()->Count(), 0) << c->FileName();
  EXPECT_GT(dc.OptionsData1.Count(), 0);
  EXPECT_GE(dc.LOMNodeData1.IndexOfPartNo("ZA45-C-MH"), 0);

  // Spot checks that go through every text form.
  const TAntennaSizesList& sizes = dc.AntennaSizesData1.List();
  EXPECT_EQ(globalAntennaSizes(), &sizes);
  EXPECT_EQ(sizes.SizeName(16), "9.3 Meter");
  const TZorAntennaDataList& antennas = dc.AntennaData1.List();
  const int a = antennas.IndexOfAntenna("za45-c-mh");
  ASSERT_GE(a, 0);
  EXPECT_EQ(antennas.Items(a)->FSize, 10);
  EXPECT_EQ(antennas.Items(a)->FSpeed, TMotorSpeeds{msHigh});
  EXPECT_EQ(antennas.Items(a)->FMotorized, Motorized);
  EXPECT_TRUE(antennas.Items(a)->FTypeApproved.has(NotRequired));
  const TZorMotorData& motor = *dc.MotorData1.List().Items(0);
  EXPECT_EQ(motor.GetPartNo(), "ZMD-24-M-208");
  EXPECT_EQ(motor.FMotorSpeed, msMedium);
  const TMotorAccessDataList& access = dc.MotorAccess1.List();
  EXPECT_TRUE(access.HasSize(8));
  EXPECT_FALSE(access.HasSize(0));
  EXPECT_EQ(dc.IFLCableData1.List().Items(dc.IFLCableData1.List().Count() - 1)->FCableType,
            ctLBand50Ohm);
  EXPECT_EQ(dc.AntennaMounts1.List().Items(1)->FMountOption, pmVerticalPipeMount);
  const THotAirDeIceList& hot = dc.HotAirDeIceData1.List();
  const int h = hot.IndexOfHotAir("ZHA-45-WG");
  ASSERT_GE(h, 0);
  EXPECT_EQ(hot.Items(h)->FDeIce_Type, ditWaltonGas);
  EXPECT_FALSE(hot.Items(h)->FFeedheater_Incl);
  EXPECT_EQ(dc.ImageInfo1.ImageFileOfSize(16), applicationDir() + "images/ant_93.png");
  EXPECT_TRUE(fs::exists(dc.ImageInfo1.ImageFileOfSize(16)));
  const TFeedImageList& feedImages = dc.FeedImages1.List();
  EXPECT_TRUE(fs::exists(feedImages.Items(feedImages.IndexOfBand(Ka))->ImageFile()));
  EXPECT_EQ(dc.OptionsData1.Items(dc.OptionsData1.IndexOfOption("as93Meter")).FName, "as93Meter");
}

// The groups "Add to LOM" offers: the defaults, then the user's, sorted and each once (a
// quote's group names differ by case, so the offered names do too).
TEST(DataContainer, GroupNamesStartWithTheDefaultsAndStaySortedWithoutDuplicates) {
  CwdScope cwd;
  AppDirScope app(freshDir("zor_dc_groups"));
  TDataContainer dc;
  EXPECT_EQ(dc.GroupNames().Lines(), (std::vector<std::string>{"Antenna Components", "Feed Components",
                                                                "Motorization Components",
                                                                "Optional Components"}));
  for (const char* name : {"Site Work", "Feed Components", "", "Cables", "site work"}) dc.AddGroupName(name);
  EXPECT_EQ(dc.GroupNames().Lines(),
            (std::vector<std::string>{"Antenna Components", "Cables", "Feed Components",
                                      "Motorization Components", "Optional Components", "Site Work",
                                      "site work"}));
}

TEST(DataContainer, LoadsInCreationOrderWithSplashProgress) {
  const fs::path dir = freshDir("zor_dc_progress");
  {
    std::ofstream f(dir / "data/motors.dat", std::ios::binary);
    f << "Size|MotorSpeed|Voltage|PartNo\r\nSize|Speed|Voltage|Part\r\n";
    for (int i = 2; i < 100; ++i) f << "|Medium|208|ZMD-" << i << "\r\n";
  }
  CwdScope cwd;
  AppDirScope app(dir);
  std::vector<std::string> starts;
  std::vector<int> meter;
  TDataContainer dc(
      [&](const std::string& file, int no, int files) { starts.push_back(ListStartText(file, no, files)); },
      [&](int number, int count) { meter.push_back(ListStatusPercent(number, count)); });

  EXPECT_EQ(dc.Errors().Count(), 0);
  EXPECT_EQ(dc.MotorData1.List().Count(), 98);
  // Every table is counted, the catalog read aside included.
  const int files = static_cast<int>(dc.MOXListController1.Components().size());
  ASSERT_EQ(starts.size(), 1u);  // missing tables announce nothing
  EXPECT_EQ(starts[0], "Loading : \"motors.dat\"  File 2 of " + std::to_string(files));
  std::vector<int> expected{0};
  for (int i = 7; i < 100; i += 8) expected.push_back(i * 100 / 100);
  expected.push_back(100);
  EXPECT_EQ(meter, expected);

  // The tables of this module, in the order the container creates and loads them.
  const std::vector<std::string> order{
      "Antenna_Sizes.dat", "motors.dat",     "Antennas.dat",     "Axis_pol_kits.dat",
      "DescList.dat",      "Feeds.dat",      "M_lom.dat",        "DescPart.dat",      "MotorAccess.dat",
      "images.dat",        "FeedHeat.dat",   "Ant_Mount.dat",    "STD_Options.dat",
      "STD_Spares.dat",    "IFL_Cable.dat",  "Dehydrators.dat",  "typeapproved.dat",
      "HotAir_DeIce.dat",  "SnowShields.dat", "Anti_Ice.dat",    "feedimages.dat"};
  std::vector<std::string> loaded;
  for (TMOXBaseListComponent* c : dc.MOXListController1.Components())
    if (std::find(order.begin(), order.end(), c->FileName()) != order.end())
      loaded.push_back(c->FileName());
  EXPECT_EQ(loaded, order);
}

TEST(DataContainer, DamagedTableGivesOneLocatedErrorAndMissingTablesAreEmpty) {
  CwdScope cwd;
  AppDirScope app(ZOR_FIXTURES_DIR "/shell/damaged");
  TDataContainer dc;
  ASSERT_EQ(dc.Errors().Count(), 1) << dc.Errors().Text();
  const std::string& msg = dc.Errors().Strings(0);
  EXPECT_NE(msg.find("Invalid Field Value \"Polarization\" = \"Elliptic\""), std::string::npos) << msg;
  EXPECT_NE(msg.find("at line 4  in file"), std::string::npos) << msg;
  EXPECT_NE(msg.find("Feeds.dat with Object TZorFeedData"), std::string::npos) << msg;
  EXPECT_EQ(dc.Errors().Objects(0), &dc.FeedData1);
  // Rows before the damaged line stay (and the damaged line's record, holding its defaults).
  EXPECT_EQ(dc.FeedData1.List().Count(), 2);
  EXPECT_EQ(dc.FeedData1.List().Items(0)->FSize, 8);
  EXPECT_EQ(dc.MotorData1.List().Count(), 0);
  EXPECT_EQ(dc.OptionsData1.Count(), 0);
}

// The catalog is read while the tables around it load; what every table reports and what the
// start-up screen shows still come in loading order, the catalog's between the table before it
// and the one after it.
TEST(DataContainer, TheCatalogsReportsKeepTheirPlaceInLoadingOrder) {
  const fs::path dir = freshDir("zor_dc_catalog_place");
  fs::copy_file(ZOR_FIXTURES_DIR "/shell/damaged/data/Feeds.dat", dir / "data/Feeds.dat");
  std::ofstream(dir / "data/DescPart.dat", std::ios::binary)
      << "DescIDPart|DescDesc\r\nBullet|Text\r\nfirst|Reflector\r\n";
  std::ofstream(dir / "data/M_lom.dat", std::ios::binary)
      << "PartNo|Desc|ProdCat|Discount|USPrice\r\nPart Number|Description|Category|Discount|US List\r\n"
      << "[Feeds\r\nZF-1|Feed one|Feeds|0|100\r\nZF-2|Feed two|Feeds|lots|200\r\n"
      << "{Orphan\r\n^Deep\r\nZF-3|Feed three|Feeds|0|300\r\n";
  CwdScope cwd;
  AppDirScope app(dir);
  std::vector<std::string> starts;
  TDataContainer dc([&](const std::string& file, int no, int files) {
    starts.push_back(file + " " + std::to_string(no) + "/" + std::to_string(files));
  });
  std::vector<std::string> from;
  for (int i = 0; i < dc.Errors().Count(); ++i)
    from.push_back(static_cast<TMOXBaseListComponent*>(dc.Errors().Objects(i))->FileName());
  EXPECT_EQ(from, (std::vector<std::string>{"Feeds.dat", "M_lom.dat", "DescPart.dat"})) << dc.Errors().Text();
  EXPECT_NE(dc.Errors().Strings(1).find("\"Discount\" = \"lots\""), std::string::npos) << dc.Errors().Strings(1);
  ASSERT_GE(dc.Warnings().Count(), 1);
  EXPECT_EQ(dc.Warnings().Objects(0), &dc.LOMNodeData1);  // the first loaded table that warns
  EXPECT_EQ(dc.LOMNodeData1.PartList().Count(), 1);
  const int files = static_cast<int>(dc.MOXListController1.Components().size());
  const std::string of = "/" + std::to_string(files);
  EXPECT_EQ(starts, (std::vector<std::string>{"Feeds.dat 6" + of, "M_lom.dat 7" + of, "DescPart.dat 8" + of}));
}

// Start-up builds its windows while the catalog is read: that work runs once, with every other
// table of the container in, and the load ends as a load in one go does.
TEST(DataContainer, WorkBesideTheCatalogReadRunsOnceWithTheOtherTablesIn) {
  CwdScope cwd;
  AppDirScope app(ZOR_SOURCE_DIR);
  std::vector<std::string> starts;
  int runs = 0;
  std::vector<std::string> announcedBefore;
  TDataContainer dc(TDataContainer::TLoadLater{});
  dc.Load({[&](const std::string& file, int, int) { starts.push_back(file); },
           {},
           [&] {
             ++runs;
             announcedBefore = starts;
             EXPECT_GT(dc.AntennaData1.RecordCount(), 0);
             EXPECT_GT(dc.FeedImages1.RecordCount(), 0);  // the last table the container declares
           }});
  EXPECT_EQ(runs, 1);
  ASSERT_FALSE(announcedBefore.empty());
  EXPECT_EQ(announcedBefore.back(), dc.FeedImages1.FileName());
  EXPECT_NE(std::find(announcedBefore.begin(), announcedBefore.end(), "M_lom.dat"), announcedBefore.end());
  TDataContainer inOneGo;
  EXPECT_EQ(dc.Errors().Text(), inOneGo.Errors().Text());
  EXPECT_EQ(dc.Warnings().Text(), inOneGo.Warnings().Text());
  EXPECT_EQ(dc.LOMNodeData1.PartList().Count(), inOneGo.LOMNodeData1.PartList().Count());
  EXPECT_GT(dc.LOMNodeData1.PartList().Count(), 0);
  EXPECT_THROW(dc.Load({}), std::logic_error);
}

}  // namespace
}  // namespace zor
