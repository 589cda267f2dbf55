/*
 * Tests the program's start-up (StartZorPlanner, RunZorPlanner and ParseStartupOptions) on a
 * temporary copy of the sample data. Covered are the splash progress, damaged, missing or emptied
 * tables, the data problems window and its Continue and Quit answers, command-line options with
 * and without a display, a file opened once the event loop runs, a failed start, and prices under
 * a decimal-comma locale. ProgramFolder switches both the program folder and the working folder
 * for each test and puts them back afterwards. TScriptedPrompts answers the dialogs and records
 * what they asked.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QLabel>
#include <QTreeWidget>

#include "persist/app_dir.h"
#include "refdata/data_roots.h"
#include "shell/core/data_container.h"
#include "shell/core/new_planner.h"
#include "ui/app/main_form.h"
#include "ui/app/message_form.h"
#include "ui/app/splash_form.h"
#include "ui/widgets/prompts.h"
#include "ui/wizard/zor_wizard.h"
#include "support/sample_tables.h"

namespace zor {
namespace {

namespace fs = std::filesystem;

// A program folder holding a copy of the sample data, removed afterwards; restores the
// program folder it replaced. It is the working folder meanwhile too: a table missing from the
// program folder is looked for under the working folder next, which must not find the copy
// that the build puts beside the tests.
class ProgramFolder {
public:
  // Both the previous program folder and the previous working folder are kept so the destructor
  // can restore them.
  ProgramFolder() : FOld(applicationDir()), FOldWorking(fs::current_path()) {
    // The process id in the folder name keeps test processes that run at the same time from
    // sharing a folder.
    FDir = fs::temp_directory_path() / ("zor_startup_" + std::to_string(::getpid()));
    // A folder left over from an earlier run with the same id is removed first, so the copy below
    // starts from nothing.
    fs::remove_all(FDir);
    fs::create_directories(FDir);
    fs::copy(fs::path(ZOR_SOURCE_DIR) / "data", FDir / "data", fs::copy_options::recursive);
    setApplicationDir(FDir.string());
    fs::current_path(FDir);
  }
  ~ProgramFolder() {
    // The working folder is moved out of FDir before FDir is removed.
    fs::current_path(FOldWorking);
    setApplicationDir(FOld);
    fs::remove_all(FDir);
  }
  const fs::path& Dir() const { return FDir; }
  // Replaces the first occurrence of from in the data file name.
  void damage(const std::string& name, const std::string& from, const std::string& to) {
    const fs::path p = FDir / "data" / name;
    std::stringstream text;
    // The whole file is read in binary mode, so its line endings stay as they are.
    text << std::ifstream(p, std::ios::binary).rdbuf();
    std::string s = text.str();
    const auto at = s.find(from);
    // If the text is not found, the ASSERT returns from damage and the test fails, and nothing is
    // written.
    ASSERT_NE(at, std::string::npos);
    s.replace(at, from.size(), to);
    // The file is truncated and rewritten, so the replacement may be longer or shorter than the
    // text it replaces.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << s;
  }

private:
  std::string FOld;
  fs::path FOldWorking;
  fs::path FDir;
};

TEST(Startup, SplashFollowsTheLoadThenTheMainWindowListsTheTables) {
  ProgramFolder folder;
  QStringList labels;
  std::vector<int> meters;
  QPointer<TfrmZorSplash> splash;
  // The callback runs once per progress step. A label is recorded only when it differs from the
  // last one recorded, while every meter value is recorded.
  TStartup s = StartZorPlanner(QString(), [&](TfrmZorSplash& sp, int) {
    splash = &sp;
    if (labels.isEmpty() || labels.back() != sp.LabelText()) labels << sp.LabelText();
    meters.push_back(sp.MeterValue());
  });
  // The QPointer being null shows the splash was destroyed before StartZorPlanner returned.
  EXPECT_TRUE(splash.isNull());
  ASSERT_GE(labels.size(), 2);
  // N in "File k of N" is the number of components of the list controller, and the first two files
  // loaded are the antenna sizes and the motors.
  const int files = static_cast<int>(s.container->MOXListController1.Components().size());
  EXPECT_EQ(labels[0], QString("Loading : \"Antenna_Sizes.dat\"  File 1 of %1").arg(files));
  EXPECT_EQ(labels[1], QString("Loading : \"motors.dat\"  File 2 of %1").arg(files));
  for (int m : meters) EXPECT_TRUE(m >= 0 && m <= 100) << m;
  // The meter must stay within 0 to 100 throughout and must reach 100 at least once.
  EXPECT_NE(std::find(meters.begin(), meters.end(), 100), meters.end());
  ASSERT_TRUE(s.mainForm);
  EXPECT_FALSE(s.messageForm);
  // A clean start opens the main window with no planner loaded and the first status panel reading
  // "Inactive".
  EXPECT_EQ(s.mainForm->StatusPanel(0)->text(), "Inactive");
  EXPECT_FALSE(s.mainForm->HasPlanner());
}

TEST(Startup, OneDamagedTableGivesOneErrorLineAndNoMainWindow) {
  ProgramFolder folder;
  // A field value in motors.dat is replaced with one the load does not accept. This is a load
  // error: one line naming the file goes to the message form, and no main window opens.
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
    // One positional argument is the file to open, and `--app-dir` consumes the folder after it.
    // Two files or an unknown option give no options and a non-empty error.
    const auto options = ParseStartupOptions(c.args, error);
    EXPECT_EQ(options.has_value(), c.ok) << c.args.join(' ').toStdString();
    if (options) EXPECT_EQ(options->openFile, c.file);
    else EXPECT_FALSE(error.isEmpty());
  }
}

TEST(Startup, HelpVersionAndWrongOptionsAreAnsweredWithoutADisplay) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The display variables are removed, so any case that needed a window would fail; help, version
  // and usage errors must be answered first.
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(name);
  const struct {
    QStringList args;
    int code;
    QString out;  // expected in standard output
    QString err;  // expected in standard error
  } cases[] = {
      {{"--help"}, 0, "usage: zorplanner [--app-dir DIR]", ""},
      {{"-platform", "offscreen", "-h"}, 0, "--quit-after-load", ""},
      {{"--version"}, 0, "zorplanner 0.1", ""},
      {{"--bogus"}, 2, "", "unknown option --bogus\nusage: zorplanner"},
      {{"-style", "fusion", "--app-dir"}, 2, "", "--app-dir needs a folder\nusage:"},
      {{"a.zpf", "b.vqf"}, 2, "", "only one file can be opened"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QString(ZOR_BINARY_DIR) + "/zorplanner", c.args);
    ASSERT_TRUE(program.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    // Usage errors still end normally with exit code 2, and each message goes only to its own
    // stream: help and version to standard output, errors to standard error.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), c.code) << err.toStdString();
    if (c.out.isEmpty()) EXPECT_TRUE(out.isEmpty()) << out.toStdString();
    else EXPECT_TRUE(out.contains(c.out)) << out.toStdString();
    if (c.err.isEmpty()) EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    else EXPECT_TRUE(err.contains(c.err)) << err.toStdString();
  }
}

TEST(Startup, FileNamedOnTheCommandLineOpensOnceTheLoopRuns) {
  ProgramFolder folder;
  // applicationDir() is joined directly with the file name, so it ends in a separator.
  const QString planner = QString::fromStdString(applicationDir() + "site.zpf");
  {
    TDataContainer container;
    ResetNewPlanner(container.ZorPlannerController21);
    container.ZorPlannerController21.SaveToFile(planner.toStdString());
  }
  TStartup s = StartZorPlanner(QString(), {}, {}, planner);
  ASSERT_TRUE(s.mainForm);
  // The file named on the command line is not opened during StartZorPlanner but on the first pass
  // of the event loop, which processEvents runs here.
  EXPECT_FALSE(s.mainForm->HasPlanner());
  QApplication::processEvents();
  EXPECT_TRUE(s.mainForm->HasPlanner());
  EXPECT_EQ(s.mainForm->PlannerFileName(), planner);
  EXPECT_TRUE(s.mainForm->Tree()->isEnabled());
}

/// Whether a main window exists now.
bool mainWindowExists() {
  // This looks at every top-level widget, so a main window shown by any path counts.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<TfrmZorMainForm*>(w)) return true;
  return false;
}

/// Answers the window listing the data problems with choice, keeping what it listed and
/// whether a main window existed while it was up.
struct ProblemsAnswer {
  explicit ProblemsAnswer(TChoice choice) {
    Script.Answers = {choice};
    // Showing runs while the dialog is up. An ASSERT failure inside it returns only from this
    // lambda, so Lines then stays empty.
    Script.Showing = [this](QDialog& dialog) {
      const auto* window = qobject_cast<TfrmMessage*>(&dialog);
      ASSERT_TRUE(window);
      Lines = window->Lines();
      // This records whether a main window already existed while the problems were being listed,
      // which must be false.
      MainWindowMeanwhile = mainWindowExists();
    };
  }
  TScriptedPrompts Script;
  QStringList Lines;
  bool MainWindowMeanwhile = false;
};

// Each table start-up reads, and the catalog, deleted or emptied in turn: the window listing
// the data problems names it before any main window exists; Continue then opens the main
// window, whose status bar says the data is incomplete.
TEST(Startup, AMissingOrEmptiedTableIsListedBeforeTheMainWindow) {
  ProgramFolder folder;
  const auto& tables = test::kSampleTables;
  for (std::size_t i = 0; i < std::size(tables); ++i) {
    // Every other table is deleted, the rest emptied: both ways are seen for tables and catalog.
    const bool deleted = i % 2 == 0 || tables[i] == std::string("M_lom.dat");
    const std::string table = tables[i];
    SCOPED_TRACE(table + (deleted ? " deleted" : " emptied"));
    const fs::path file = folder.Dir() / "data" / table;
    std::stringstream bytes;
    // The original bytes are kept so the file can be rewritten after this round and the next table
    // starts from complete data.
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    if (deleted) fs::remove(file);
    else std::ofstream(file, std::ios::binary | std::ios::trunc);

    ProblemsAnswer answer(TChoice::Continue);
    TStartup s = StartZorPlanner(QString());
    // However many problems there are, they are asked about in one window only.
    EXPECT_EQ(answer.Script.Asked.size(), 1);
    EXPECT_FALSE(answer.MainWindowMeanwhile);
    // A missing table and an emptied table have different message prefixes, and either one may be
    // any line of the list.
    const QString expected = QString::fromStdString(table) + (deleted ? " was not found (looked in " : " is empty (");
    EXPECT_TRUE(std::any_of(answer.Lines.begin(), answer.Lines.end(),
                            [&](const QString& line) { return line.startsWith(expected); }))
        << answer.Lines.join('\n').toStdString();
    ASSERT_TRUE(s.mainForm);
    ASSERT_TRUE(s.mainForm->DataNote());
    // The note's text comes from DataIncompleteNote, given the number of lines the problems window
    // listed.
    EXPECT_TRUE(s.mainForm->DataNote()->text().contains(QString::fromStdString(
        DataIncompleteNote(static_cast<int>(answer.Lines.size())))))
        << s.mainForm->DataNote()->text().toStdString();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes.str();
  }
  // With every table back there is nothing to say.
  TScriptedPrompts none;
  // A fresh script that records nothing asked shows that no problems window appears once every
  // table is restored.
  TStartup s = StartZorPlanner(QString());
  EXPECT_TRUE(none.Asked.isEmpty());
  ASSERT_TRUE(s.mainForm);
  EXPECT_FALSE(s.mainForm->DataNote());
}

// A line the load had to skip is a data problem too, not a load error: the program starts.
TEST(Startup, ASkippedCatalogLineIsListedAndTheProgramGoesOn) {
  ProgramFolder folder;
  // An orphan group with one part is inserted before the next bracketed header. The load skips it
  // and lists it as a data problem, so start-up goes on to the main window with no message form.
  folder.damage("M_lom.dat", "\r\n[", "\r\n{Orphan}\r\nORPHAN-1|A part of no group|1\r\n[");
  ProblemsAnswer answer(TChoice::Continue);
  TStartup s = StartZorPlanner(QString());
  ASSERT_EQ(answer.Lines.size(), 1) << answer.Lines.join('\n').toStdString();
  EXPECT_TRUE(answer.Lines[0].startsWith("Group \"Orphan\" has no parent group and is skipped"))
      << answer.Lines[0].toStdString();
  EXPECT_FALSE(s.messageForm);
  ASSERT_TRUE(s.mainForm);
  EXPECT_TRUE(s.mainForm->DataNote()->text().contains("Data incomplete: 1 problem"));
}

TEST(Startup, QuitAtTheDataProblemsOpensNoWindowAndEndsWithOne) {
  ProgramFolder folder;
  fs::remove(folder.Dir() / "data" / "motors.dat");
  {
    ProblemsAnswer answer(TChoice::Quit);
    TStartup s = StartZorPlanner(QString());
    // Without it the whole program below would wait in its message loop.
    ASSERT_TRUE(s.quit);
    EXPECT_FALSE(s.mainForm);
    EXPECT_FALSE(s.messageForm);
    EXPECT_FALSE(mainWindowExists());
  }
  // The whole program: Quit is its exit status 1, before any main window.
  ProblemsAnswer answer(TChoice::Quit);
  TStartupOptions options;
  options.appDir = folder.Dir().string();
  // The whole program run with Quit answered returns exit status 1, and no main window appears
  // while the problems are listed.
  EXPECT_EQ(RunZorPlanner(*qApp, options), 1);
  EXPECT_FALSE(answer.MainWindowMeanwhile);
  EXPECT_TRUE(answer.Lines.join('\n').contains("motors.dat was not found")) << answer.Lines.join('\n').toStdString();
  // The data roots are reset to their defaults so the tests that follow do not inherit this run's
  // settings.
  InitDataRoots("", false);
}

TEST(Startup, WhileDataIsIncompleteTheWizardsPriceSaysSo) {
  ProgramFolder folder;
  fs::remove(folder.Dir() / "data" / "motors.dat");
  ProblemsAnswer answer(TChoice::Continue);
  TStartup s = StartZorPlanner(QString());
  ASSERT_TRUE(s.mainForm);
  const QString note = "Data incomplete: 1 problem";
  EXPECT_TRUE(s.mainForm->DataNote()->text().contains(note)) << s.mainForm->DataNote()->text().toStdString();
  // The note opens the list of the problems.
  answer.Script.Asked.clear();
  // Emitting the "problems" link on the note opens the problems list again. Asked was cleared just
  // before, so exactly one new prompt is counted.
  emit s.mainForm->DataNote()->linkActivated("problems");
  ASSERT_EQ(answer.Script.Asked.size(), 1);
  EXPECT_TRUE(answer.Script.Asked[0].contains("motors.dat was not found")) << answer.Script.Asked[0].toStdString();

  TfrmZorWizard wizard(*s.container);
  wizard.StartNewPlanner();
  wizard.UpdateRunningPrice();
  // Even with incomplete data the wizard still shows a running total, and the label ends with the
  // same note as the main window.
  EXPECT_TRUE(wizard.findChild<QLabel*>("RunningPrice")->text().startsWith("Quote total so far: $"));
  EXPECT_TRUE(wizard.findChild<QLabel*>("RunningPrice")->text().endsWith(note)) << wizard.findChild<QLabel*>("RunningPrice")->text().toStdString();

  // Pictures for a person to look at.
  const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
  // Screenshots are taken only when `ZOR_SCREENSHOT_DIR` is set, and show() with processEvents
  // lays the wizard out before it is grabbed.
  if (!dir.isEmpty()) {
    wizard.show();
    QApplication::processEvents();
    EXPECT_TRUE(s.mainForm->grab().save(dir + "/main_incomplete.png"));
    EXPECT_TRUE(wizard.grab().save(dir + "/wizard_incomplete.png"));
  }
}

TEST(Startup, AFailedStartShowsItsMessageInTheErrorWindowAndOnStandardError) {
  ProgramFolder folder;
  // A program folder that is a file: its bin/ and quotes/ folders cannot be made.
  const fs::path notAFolder = folder.Dir() / "program";
  // Writing a regular file where the program folder should be means the folders beneath it cannot
  // be created, so start-up fails.
  std::ofstream(notAFolder) << "x";
  TScriptedPrompts script;
  QString shown;
  script.Showing = [&](QDialog& dialog) {
    if (auto* window = qobject_cast<TfrmMessage*>(&dialog)) shown = window->Lines().join('\n');
  };
  TStartupOptions options;
  options.appDir = notAFolder.string();
  std::stringstream err;
  // Standard error is redirected into err for the run and put back before any check, so failure
  // output reaches the console.
  std::streambuf* saved = std::cerr.rdbuf(err.rdbuf());
  const int code = RunZorPlanner(*qApp, options);
  std::cerr.rdbuf(saved);
  InitDataRoots("", false);
  EXPECT_EQ(code, 1);
  ASSERT_EQ(script.Asked.size(), 1);
  // The prompt begins with the message window's heading, with CRLF turned into LF so the
  // comparison matches.
  EXPECT_TRUE(script.Asked[0].startsWith(TfrmMessage::HeadingText("Zor Planner").replace("\r\n", "\n")));
  EXPECT_TRUE(shown.contains("program")) << shown.toStdString();
  // The same message goes to standard error after a "zorplanner: " prefix.
  EXPECT_NE(err.str().find("zorplanner: " + shown.toStdString()), std::string::npos) << err.str();
  EXPECT_FALSE(mainWindowExists());
}

/// The catalog prices after start-up, in file order.
std::vector<double> catalogPrices(const TDataContainer& dc) {
  std::vector<double> prices;
  const TLOMPartList& parts = dc.LOMNodeData1.PartList();
  // The prices are collected in the part list's order, so the two loads below can be compared
  // entry by entry.
  for (int i = 0; i < parts.Count(); ++i) prices.push_back(parts.Entry(i)->GetPrice());
  return prices;
}

TEST(Startup, PricesAreTheSameUnderAUserLocaleWithADecimalComma) {
  // The sample schedule with decimal prices and a custom discount on top, named in the settings.
  ProgramFolder folder;
  fs::copy(fs::path(ZOR_SOURCE_DIR) / "data" / "optional" / "Discounts", folder.Dir() / "Discounts");
  const fs::path settings = folder.Dir() / "settings.ini";
  // The settings are written with CRLF line ends. They point the common files root at the optional
  // sample data and name the "Dealer Plus" schedule, and InitDataRoots then reads them.
  std::ofstream(settings, std::ios::binary)
      << "[" << dataRootKey(rpCommonFiles) << "]\r\nPath=" << ZOR_SOURCE_DIR << "/data/optional\r\n"
      << "[" << kStartupSettingsSection << "]\r\nSchedule=Dealer Plus\r\n";
  InitDataRoots(settings.string(), false);
  const auto load = [] {
    // Each load is a full new start, and it must produce no error window and pick up the schedule
    // named in the settings.
    TStartup s = StartZorPlanner(QString());
    EXPECT_FALSE(s.messageForm) << (s.messageForm ? s.messageForm->Lines().join("\n").toStdString() : "");
    EXPECT_EQ(s.container->LOMNodeData1.Schedule(), "Dealer Plus");
    return catalogPrices(*s.container);
  };
  const std::vector<double> prices = load();

  // The current locale's name is copied into a std::string, because the buffer setlocale returns
  // may be overwritten by the next call.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  // If the locale is missing, the data roots are reset before skipping, as the normal path does at
  // the end.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
    InitDataRoots("", false);
    GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed (scripts/setup generates it)";
  }
  const std::vector<double> underComma = load();
  // The saved locale is restored before any assertion, so a failed check does not leave the
  // process under the comma locale.
  std::setlocale(LC_ALL, saved.c_str());
  InitDataRoots("", false);
  ASSERT_FALSE(prices.empty());
  // The comparison is exact: reading prices must not depend on the locale's decimal separator.
  EXPECT_EQ(underComma, prices);
}

}  // namespace
}  // namespace zor
