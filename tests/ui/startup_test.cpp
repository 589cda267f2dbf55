/*
 * Runs the full program start-up against a temporary copy of the sample data and checks what it
 * produces. This covers splash progress reported through a callback, the main window or, for a
 * damaged table, an error form, command-line option parsing, a file opened from the command line,
 * and catalog prices unchanged under a decimal-comma locale. ProgramFolder points the application
 * directory at its copy for the life of each test and restores the previous one on destruction.
 */
#include "shell/gui/startup.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include <QPointer>
#include <QApplication>
#include <QLabel>
#include <QTreeWidget>

#include "persist/app_dir.h"
#include "refdata/data_roots.h"
#include "shell/core/data_container.h"
#include "shell/core/new_planner.h"
#include "shell/gui/message_form.h"
#include "shell/gui/splash_form.h"
#include "ui/app/main_form.h"

namespace zor {
namespace {

namespace fs = std::filesystem;

// A program folder holding a copy of the sample data, removed afterwards; restores the
// program folder it replaced.
class ProgramFolder {
public:
  ProgramFolder() : FOld(applicationDir()) {
    // The process id in the name keeps concurrent test processes apart; remove_all clears anything
    // left over from an earlier run with the same id.
    FDir = fs::temp_directory_path() / ("zor_startup_" + std::to_string(::getpid()));
    fs::remove_all(FDir);
    fs::create_directories(FDir);
    fs::copy(fs::path(ZOR_SOURCE_DIR) / "data", FDir / "data", fs::copy_options::recursive);
    setApplicationDir(FDir.string());
  }
  // Restores the previous directory before deleting the folder it replaced.
  ~ProgramFolder() {
    setApplicationDir(FOld);
    fs::remove_all(FDir);
  }
  const fs::path& Dir() const { return FDir; }
  // Replaces the first occurrence of from in the data file name.
  void damage(const std::string& name, const std::string& from, const std::string& to) {
    const fs::path p = FDir / "data" / name;
    std::stringstream text;
    text << std::ifstream(p, std::ios::binary).rdbuf();
    std::string s = text.str();
    const auto at = s.find(from);
    // Inside this void method ASSERT_NE returns only from damage itself, so a missing from leaves
    // the file untouched and marks the test failed.
    ASSERT_NE(at, std::string::npos);
    s.replace(at, from.size(), to);
    // Writes back in binary with truncation, so everything but the replaced text stays byte for
    // byte.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << s;
  }

private:
  std::string FOld;
  fs::path FDir;
};

TEST(Startup, SplashFollowsTheLoadThenTheMainWindowListsTheTables) {
  ProgramFolder folder;
  QStringList labels;
  std::vector<int> meters;
  QPointer<TfrmZorSplash> splash;
  // The callback runs on each progress update; it records a label only when it differs from the
  // previous one, and it records every meter value.
  TStartup s = StartZorPlanner(QString(), [&](TfrmZorSplash& sp, int) {
    splash = &sp;
    if (labels.isEmpty() || labels.back() != sp.LabelText()) labels << sp.LabelText();
    meters.push_back(sp.MeterValue());
  });
  // Once StartZorPlanner returns, the splash form has been destroyed, which the QPointer shows by
  // becoming null.
  EXPECT_TRUE(splash.isNull());
  ASSERT_GE(labels.size(), 2);
  const int files = s.container->MOXListController1.Files();
  // Antenna_Sizes.dat loads first and motors.dat second, out of the total counted by the list
  // controller.
  EXPECT_EQ(labels[0], QString("Loading : \"Antenna_Sizes.dat\"  File 1 of %1").arg(files));
  EXPECT_EQ(labels[1], QString("Loading : \"motors.dat\"  File 2 of %1").arg(files));
  for (int m : meters) EXPECT_TRUE(m >= 0 && m <= 100) << m;
  // At least one update must report a full meter.
  EXPECT_NE(std::find(meters.begin(), meters.end(), 100), meters.end());
  ASSERT_TRUE(s.mainForm);
  EXPECT_FALSE(s.messageForm);
  EXPECT_EQ(s.mainForm->StatusPanel(0)->text(), "Inactive");
  EXPECT_FALSE(s.mainForm->HasPlanner());
}

TEST(Startup, OneDamagedTableGivesOneErrorLineAndNoMainWindow) {
  ProgramFolder folder;
  // Swapping a valid value in motors.dat for an unknown one makes exactly that table fail to load.
  folder.damage("motors.dat", "|Medium|", "|Warp Speed|");
  QPointer<TfrmZorSplash> splash;
  TStartup s = StartZorPlanner(QString(), [&](TfrmZorSplash& sp, int) { splash = &sp; });
  EXPECT_TRUE(splash.isNull());
  EXPECT_FALSE(s.mainForm);
  ASSERT_TRUE(s.messageForm);
  ASSERT_EQ(s.messageForm->Lines().size(), 1);
  EXPECT_TRUE(s.messageForm->Lines()[0].contains("motors.dat")) << s.messageForm->Lines()[0].toStdString();
}

TEST(Startup, OptionsTakeOneFileToOpen) {
  const struct {
    QStringList args;
    bool ok;
    QString file;
  } cases[] = {
      {{"zorplanner", "site.zpf"}, true, "site.zpf"},
      {{"zorplanner", "--app-dir", "/opt/zor", "quote.vqf"}, true, "quote.vqf"},
      {{"zorplanner"}, true, ""},
      {{"zorplanner", "a.zpf", "b.zpf"}, false, ""},
      {{"zorplanner", "--bogus"}, false, ""},
  };
  for (const auto& c : cases) {
    QString error;
    const auto options = ParseStartupOptions(c.args, error);
    // More than one file name or an unknown option is rejected with an error text; --app-dir
    // consumes its value, so the name after it is still taken as the file.
    EXPECT_EQ(options.has_value(), c.ok) << c.args.join(' ').toStdString();
    if (options) EXPECT_EQ(options->openFile, c.file);
    else EXPECT_FALSE(error.isEmpty());
  }
}

TEST(Startup, FileNamedOnTheCommandLineOpensOnceTheLoopRuns) {
  ProgramFolder folder;
  const QString planner = QString::fromStdString(applicationDir() + "site.zpf");
  {
    // A fresh new planner is saved in its own scope, so this container is gone before start-up
    // runs.
    TDataContainer container;
    ResetNewPlanner(container.ZorPlannerController21);
    container.ZorPlannerController21.SaveToFile(planner.toStdString());
  }
  TStartup s = StartZorPlanner(QString(), {}, {}, planner);
  ASSERT_TRUE(s.mainForm);
  EXPECT_FALSE(s.mainForm->HasPlanner());
  // The file opens only once pending events are processed, not during StartZorPlanner itself.
  QApplication::processEvents();
  EXPECT_TRUE(s.mainForm->HasPlanner());
  EXPECT_EQ(s.mainForm->PlannerFileName(), planner);
  EXPECT_TRUE(s.mainForm->Tree()->isEnabled());
}

/// The catalog prices after start-up, in file order.
std::vector<double> catalogPrices(const TDataContainer& dc) {
  std::vector<double> prices;
  const TLOMPartList& parts = dc.LOMNodeData1.PartList();
  for (int i = 0; i < parts.Count(); ++i) prices.push_back(parts.Entry(i)->GetPrice());
  return prices;
}

TEST(Startup, PricesAreTheSameUnderAUserLocaleWithADecimalComma) {
  // The sample schedule with decimal prices and a custom discount on top, named in the settings.
  ProgramFolder folder;
  // The settings point the common-files root at the optional data and pick the Dealer Plus
  // schedule, whose discounts are copied into the program folder.
  fs::copy(fs::path(ZOR_SOURCE_DIR) / "data" / "optional" / "Discounts", folder.Dir() / "Discounts");
  const fs::path settings = folder.Dir() / "settings.ini";
  std::ofstream(settings, std::ios::binary)
      << "[" << dataRootKey(rpCommonFiles) << "]\r\nPath=" << ZOR_SOURCE_DIR << "/data/optional\r\n"
      << "[" << kStartupSettingsSection << "]\r\nSchedule=Dealer Plus\r\n";
  InitDataRoots(settings.string(), false);
  const auto load = [] {
    TStartup s = StartZorPlanner(QString());
    EXPECT_FALSE(s.messageForm) << (s.messageForm ? s.messageForm->Lines().join("\n").toStdString() : "");
    EXPECT_EQ(s.container->LOMNodeData1.Schedule(), "Dealer Plus");
    return catalogPrices(*s.container);
  };
  const std::vector<double> prices = load();

  // Saves the current locale name so it can be restored after the decimal-comma run.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
    // Drops the settings file before skipping, just as the end of the test does, so later tests
    // start from the default roots.
    InitDataRoots("", false);
    GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed (scripts/setup generates it)";
  }
  const std::vector<double> underComma = load();
  std::setlocale(LC_ALL, saved.c_str());
  InitDataRoots("", false);
  ASSERT_FALSE(prices.empty());
  // Exact equality: loading under de_DE, where the decimal separator is a comma, must read the
  // same prices as the first load.
  EXPECT_EQ(underComma, prices);
}

}  // namespace
}  // namespace zor
