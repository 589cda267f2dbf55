/*
 * Tests the top-level `zor` command run in-process through runCli, which writes to two string
 * streams and returns an exit code. runZor puts the program name in front and passes
 * "/nonexistent" as runCli's fourth argument. The first test maps bad or bare global options to
 * kUsage and to text on the right stream. The second builds a throwaway program folder,
 * common-files folder and settings file, points XDG_CONFIG_HOME and the working folder at them,
 * and runs check-data. It restores both, and re-reads the usual data roots, before any expectation
 * is checked.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/command.h"
#include "persist/app_dir.h"
#include "refdata/data_roots.h"

namespace zor::cli {
namespace {

struct CliRun {
  int code;
  std::string out, err;
};

CliRun runZor(std::vector<std::string> args) {
  args.insert(args.begin(), "zor");
  std::ostringstream out, err;
  const int code = runCli(args, out, err, "/nonexistent");
  return {code, out.str(), err.str()};
}

TEST(Cli, GlobalOptionsAndErrors) {
  struct Case { std::vector<std::string> args; int code; const char* outHas; const char* errHas; };
  // An empty outHas or errHas is found in any string, so it checks nothing for that stream.
  const Case cases[] = {
      {{"--version"}, kOk, "zor ", ""},
      {{"--help"}, kOk, "usage: zor", ""},
      {{}, kUsage, "", "usage: zor"},
      {{"--app-dir"}, kUsage, "", "--app-dir needs a folder"},
      {{"--bogus"}, kUsage, "", "unknown option '--bogus'"},
      {{"frobnicate"}, kUsage, "", "unknown command 'frobnicate'"},
  };
  for (const Case& c : cases) {
    const CliRun r = runZor(c.args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_NE(r.out.find(c.outHas), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(c.errHas), std::string::npos) << r.err;
  }
}

// The tool starts as the desktop program does: the catalog comes from the common-files root that
// the per-user settings name. Unlike the desktop program it creates no folders of its own.
TEST(Cli, StartsWithTheSettingsDataRootsAndCreatesNoProgramFolders) {
  namespace fs = std::filesystem;
  // A fixed folder name under the system temp folder, removed first so that files left by an
  // earlier run cannot change what check-data reads.
  const fs::path tmp = fs::temp_directory_path() / "zor_cli_start_test";
  fs::remove_all(tmp);
  fs::create_directories(tmp / "app" / "data");
  fs::create_directories(tmp / "common");
  fs::create_directories(tmp / "config" / "ZorPlanner");
  const std::string fixtures = ZOR_FIXTURES_DIR "/cli/";
  fs::copy_file(fixtures + "clean/data/Antenna_Sizes.dat", tmp / "app" / "data" / "Antenna_Sizes.dat");
  // M_lom.dat is copied from the faulty fixture set into the common-files root, while the program
  // folder holds only Antenna_Sizes.dat.
  fs::copy_file(fixtures + "faulty/data/M_lom.dat", tmp / "common" / "M_lom.dat");
  {
    std::ofstream ini(tmp / "config" / "ZorPlanner" / "settings.ini");
    ini << "[" << dataRootKey(rpCommonFiles) << "]\r\nPath=" << (tmp / "common").string() << "\r\n";
  }
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = old ? old : "";
  setenv("XDG_CONFIG_HOME", (tmp / "config").c_str(), 1);
  const fs::path cwd = fs::current_path();
  fs::current_path(tmp / "app");

  const CliRun r = runZor({"--app-dir", (tmp / "app").string(), "check-data"});

  // Restored before the expectations, so a failing check still leaves later tests with the
  // original environment and working folder.
  fs::current_path(cwd);
  if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
  InitDataRoots(settingsFileName(), false);  // later tests see the usual roots again
  // The row "M_lom.dat" with 3 can only come from the faulty copy, which lives in the root the
  // settings file names.
  EXPECT_NE(r.out.find("\nM_lom.dat          3\n"), std::string::npos) << r.out << r.err;
  // applicationDir() is the --app-dir folder with a trailing slash added.
  EXPECT_EQ(applicationDir(), (tmp / "app").string() + "/");
  EXPECT_FALSE(fs::exists(tmp / "app" / "bin"));
  EXPECT_FALSE(fs::exists(tmp / "app" / "quotes"));
  fs::remove_all(tmp);
}

}  // namespace
}  // namespace zor::cli
