/*
 * Checks start-up against a scratch layout: a settings.ini under a temporary XDG_CONFIG_HOME names
 * the common-files root. startProcess must then set the program folder and that root, each with a
 * trailing slash, and create the bin and quotes subfolders.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "persist/app_dir.h"
#include "refdata/data_roots.h"
#include "shell/core/core_init.h"

namespace zor {
namespace {

namespace fs = std::filesystem;

TEST(Startup, StartProcessSetsTheFolderReadsTheRootsAndMakesTheProgramFolders) {
  const fs::path tmp = fs::temp_directory_path() / "zor_startup_test";
  fs::remove_all(tmp);
  fs::create_directories(tmp / "app");
  fs::create_directories(tmp / "config" / "ZorPlanner");
  {
    std::ofstream ini(tmp / "config" / "ZorPlanner" / "settings.ini");
    ini << "[" << dataRootKey(rpCommonFiles) << "]\r\nPath=" << (tmp / "common").string() << "\r\n";
  }
  // The variable's old value, or its absence, is remembered so the test leaves the environment as
  // it found it.
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = old ? old : "";
  setenv("XDG_CONFIG_HOME", (tmp / "config").c_str(), 1);

  startProcess((tmp / "app").string());

  EXPECT_EQ(applicationDir(), (tmp / "app").string() + "/");
  EXPECT_EQ(CommonFilesRoot(), (tmp / "common").string() + "/");
  EXPECT_TRUE(fs::is_directory(tmp / "app" / "bin"));
  EXPECT_TRUE(fs::is_directory(tmp / "app" / "quotes"));

  if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
  fs::remove_all(tmp);
}

}  // namespace
}  // namespace zor
