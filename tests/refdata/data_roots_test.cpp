/*
 * Tests the start-up data roots. settingsFileName finds the settings file under XDG_CONFIG_HOME,
 * InitDataRoots reads one Path value per section into DataRoot, and resolveDataFile matches data
 * file paths regardless of case and separator. The first test runs in order: it writes the
 * settings, points the environment at them, reads the roots and then loads a data list through
 * them. It restores the environment variable and the application directory it changes, since both
 * are process-wide.
 */
#include "refdata/data_roots.h"

#include "persist/app_dir.h"
#include "refdata/antenna_tables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace zor {
namespace {

namespace fs = std::filesystem;

TEST(DataRoots, ReadFromTheSettingsFileUnderXdgConfigHome) {
  const fs::path base = fs::path(testing::TempDir()) / "zor_roots";
  fs::remove_all(base);
  const fs::path app = base / "app";
  fs::create_directories(app);
  fs::create_directories(base / "config/ZorPlanner");
  // Saved by an editor that writes UTF-8 with a byte-order mark before the first section.
  std::ofstream(base / "config/ZorPlanner/settings.ini")
      << "\xEF\xBB\xBF[Software\\Velmar\\Common Files]\r\nPath=  C:\\Velmar\\Common  \r\n"
      << "[software\\velmar\\dravik]\r\npath=/srv/dravik/\r\n"
      << "[Software\\Velmar\\Tessik]\r\nOther=x\r\n";
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = old ? old : "";
  // settingsFileName is called while the variable points at the temporary folder. The old value is
  // restored at once, or removed when there was none, so later tests see the environment
  // unchanged.
  setenv("XDG_CONFIG_HOME", (base / "config").c_str(), 1);
  const std::string settings = settingsFileName();
  if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");

  EXPECT_EQ(settings, (base / "config/ZorPlanner/settings.ini").string());
  const std::string savedApp = applicationDir();
  setApplicationDir(app.string());
  // The file starts with a byte-order mark and one section name differs in case, yet all sections
  // must be read. The Path value loses its surrounding blanks and its backslashes become forward
  // slashes.
  InitDataRoots(settings);
  // rpDefaultPath comes from the application directory, not from the settings file.
  EXPECT_EQ(DataRoot(rpDefaultPath), app.string() + "/");
  EXPECT_EQ(DataRoot(rpCommonFiles), "C:/Velmar/Common/");  // separator appended
  EXPECT_EQ(DataRoot(rpDravik), "/srv/dravik/");             // already ends with one
  EXPECT_EQ(GraphicsFolder(), "/srv/dravik/images/");
  EXPECT_EQ(DataRoot(rpTessik), "");                          // no Path value
  EXPECT_EQ(DataRoot(rpQuillet), "");                         // no section
  // InitDataRoots also creates bin and quotes under the application directory.
  EXPECT_TRUE(fs::is_directory(app / "bin"));
  EXPECT_TRUE(fs::is_directory(app / "quotes"));

  // A data-list component on a root looks in the root itself; Path is ignored there.
  const fs::path common = base / "common";
  fs::create_directories(common / "data");
  const char* table = "DescIDPart|DescDesc\r\nId|Text\r\n1|from the root\r\n";
  std::ofstream(common / "Bullets.dat", std::ios::binary) << table;
  std::ofstream(common / "data/Bullets.dat", std::ios::binary)
      << "DescIDPart|DescDesc\r\nId|Text\r\n1|from data\r\n";
  std::ofstream(base / "config/ZorPlanner/settings.ini")
      << "[Software\\Velmar\\Common Files]\r\nPath=" << common.string() << "\r\n";
  // The file is rewritten to point the common root at a new folder. Bullets.dat exists both there
  // and under data, each with different text, so the loaded row shows which file was opened.
  InitDataRoots(settings);
  for (TRegistryPaths root : {rpCommonFiles, rpDefaultPath}) {
    TVelmarDataListComponent c(nullptr, std::make_unique<TDescPartsList>());
    c.FDataPath = root;
    c.SetPath("data\\");
    c.SetFileName("Bullets.dat");
    if (root == rpDefaultPath) setApplicationDir(common.string());
    c.LoadData();
    auto& list = static_cast<TDescPartsList&>(*c.GetList());
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0)->FDescDesc, root == rpCommonFiles ? "from the root" : "from data");
  }
  setApplicationDir(app.string());

  // A settings file that does not exist clears the roots read before.
  InitDataRoots((base / "missing.ini").string());
  EXPECT_EQ(DataRoot(rpCommonFiles), "");
  setApplicationDir(savedApp);
}

TEST(DataRoots, DataFilesResolveCaseInsensitivelyWithEitherSeparator) {
  const fs::path base = fs::path(testing::TempDir()) / "zor_resolve";
  fs::remove_all(base);
  fs::create_directories(base / "Data");
  std::ofstream(base / "Data/Motors.DAT") << "x";
  const std::string want = (base / "Data/Motors.DAT").string();
  EXPECT_EQ(resolveDataFile(want), want);
  // The backslash and the lower-case folder and file names still resolve to the file as it is
  // spelled on disk.
  EXPECT_EQ(resolveDataFile(base.string() + "/data\\motors.dat"), want);
  EXPECT_EQ(resolveDataFile(base.string() + "/data/nothere.dat"), "");
  EXPECT_EQ(resolveDataFile(base.string() + "/data"), "");  // a folder is no data file
}

}  // namespace
}  // namespace zor
