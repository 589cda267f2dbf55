// The program run as a child process, as a user runs it: a change survives a kill through its
// recovery copy, and the recent files and the window's place survive a restart on a machine
// that had no settings folder. The child is this test program running the program's own
// start-up (the real forms, settings and recovery folders from the environment) under the
// EndToEndChild test, one step per run; the parent kills it, restarts it and checks.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <iostream>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "app/startup.h"
#include "persist/app_dir.h"
#include "quote/list_dataset.h"
#include "refdata/data_roots.h"
#include "shell/core/core_init.h"
#include "shell/core/data_container.h"
#include "shell/core/new_planner.h"
#include "ui/app/document_face.h"
#include "ui/app/main_form.h"
#include "ui/app/modal.h"
#include "ui/app/recovery.h"
#include "ui/explorer/lom_explorer_form.h"
#include "ui/widgets/prompts.h"

namespace zor {
namespace {

namespace fs = std::filesystem;

constexpr int kChangedQuantity = 7;
const QRect kPlace(40, 30, 760, 540);

// ---- the child -----------------------------------------------------------------------------

QString step() { return qEnvironmentVariable("ZOR_E2E_STEP"); }
std::string arg(const char* name) { return qEnvironmentVariable(name).toStdString(); }

/// The program as it starts for a user, on the program folder the parent made.
TStartup startProgram(const QString& openFile = {}) {
  startProcess(arg("ZOR_E2E_APP_DIR"), false);
  return StartZorPlanner(QString(), {}, settingsFileName(), openFile);
}

TEST(EndToEndChild, Step) {
  if (step().isEmpty()) GTEST_SKIP() << "runs only as the parent's child process";
  const QString quote = qEnvironmentVariable("ZOR_E2E_QUOTE");
  TScriptedPrompts prompts;
  if (step() == "edit") {
    // Opens the quotation (straight into the explorer), changes a quantity as a user does,
    // waits for the recovery copy and says so; the parent then kills the process.
    uitest::whenModal<TfrmLOMExplorer>([](TfrmLOMExplorer& explorer) {
      TOpenDocuments& documents = explorer.Documents();
      documents.EditQuote("Quantity", [&] {
        documents.Quote().Quote().Item(0)->SetQuantity(kChangedQuantity);
      });
      QTest::qWait(TRecovery::kIntervalMs + 500);
      std::cout << "AUTOSAVED" << std::endl;
      QTest::qWait(60000);
    });
    TStartup s = startProgram(quote);
    QTest::qWait(70000);
    FAIL() << "not killed";
  } else if (step() == "restore") {
    prompts.Answers = {TChoice::Restore};
    TStartup s = startProgram();
    ASSERT_TRUE(s.mainForm);
    for (int i = 0; i < 200 && prompts.Asked.isEmpty(); ++i) QTest::qWait(25);
    ASSERT_EQ(prompts.Asked.size(), 1);
    EXPECT_TRUE(prompts.Asked[0].contains(QFileInfo(quote).fileName())) << prompts.Asked[0].toStdString();
    TQuoteDocument& doc = s.mainForm->Documents().Quote();
    EXPECT_EQ(doc.FileName(), quote.toStdString());
    ASSERT_GT(doc.Quote().Count(), 0);
    EXPECT_EQ(doc.Quote().Item(0)->Quantity(), kChangedQuantity);
    EXPECT_TRUE(doc.Modified());
    prompts.Answers = {TChoice::Discard};
    EXPECT_TRUE(s.mainForm->close());
  } else if (step() == "open-two") {
    TStartup s = startProgram();
    ASSERT_TRUE(s.mainForm);
    ASSERT_TRUE(s.mainForm->OpenPath(qEnvironmentVariable("ZOR_E2E_PLANNER")));
    uitest::whenModal<TfrmLOMExplorer>([](TfrmLOMExplorer& explorer) { explorer.reject(); });
    ASSERT_TRUE(s.mainForm->OpenPath(quote));
    s.mainForm->setGeometry(kPlace);
    EXPECT_TRUE(s.mainForm->close());
  } else if (step() == "check-two") {
    TStartup s = startProgram();
    ASSERT_TRUE(s.mainForm);
    const auto& files = s.mainForm->RecentFiles().Files();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], quote.toStdString());
    EXPECT_EQ(files[1], arg("ZOR_E2E_PLANNER"));
    EXPECT_EQ(s.mainForm->size(), kPlace.size());
    EXPECT_EQ(s.mainForm->pos(), kPlace.topLeft());
  }
  EXPECT_TRUE(prompts.Unexpected.isEmpty()) << prompts.Unexpected.join("|").toStdString();
}

// ---- the parent ----------------------------------------------------------------------------

/// A program folder with the sample data, a quotation and a planner, and empty home folders.
class EndToEnd : public ::testing::Test {
protected:
  EndToEnd() {
    const fs::path dir = fs::path(FTemp.path().toStdString()) / "program";
    fs::create_directories(dir / "bin");
    fs::copy(fs::path(ZOR_SOURCE_DIR) / "data", dir / "data", fs::copy_options::recursive);
    fs::copy(fs::path(ZOR_SOURCE_DIR) / "images", dir / "images", fs::copy_options::recursive);
    FAppDir = QString::fromStdString(dir.string());
    const std::string old = applicationDir();
    setApplicationDir(dir.string());
    {
      TDataContainer dc;
      ResetNewPlanner(dc.ZorPlannerController21);
      dc.ZorPlannerController21.SetModified();
      dc.ZorPlannerController21.BuildQuote();
      dc.ZorPlannerController21.SaveToFile(planner());
      dc.QuoteDataset1.SaveQuote(quote());
    }
    setApplicationDir(old);
  }

  std::string planner() const { return FTemp.filePath("site.zpf").toStdString(); }
  std::string quote() const { return FTemp.filePath("site.vqf").toStdString(); }
  QString config() const { return FTemp.filePath("home/config"); }
  QString state() const { return FTemp.filePath("home/state"); }

  /// Starts the child at step.
  void start(QProcess& child, const QString& step) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZOR_E2E_STEP", step);
    env.insert("ZOR_E2E_APP_DIR", FAppDir);
    env.insert("ZOR_E2E_QUOTE", QString::fromStdString(quote()));
    env.insert("ZOR_E2E_PLANNER", QString::fromStdString(planner()));
    env.insert("ZOR_TEST_KEEP_XDG", "1");
    env.insert("XDG_CONFIG_HOME", config());
    env.insert("XDG_STATE_HOME", state());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=EndToEndChild.Step"});
    ASSERT_TRUE(child.waitForStarted());
  }
  /// Runs the child at step to its end; its gtest result is the exit code.
  void run(const QString& step) {
    QProcess child;
    start(child, step);
    ASSERT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString()
                                   << child.readAllStandardError().toStdString();
  }

private:
  QTemporaryDir FTemp;
  QString FAppDir;
};

TEST_F(EndToEnd, AChangeSurvivesAKillThroughItsRecoveryCopy) {
  QProcess child;
  start(child, "edit");
  QByteArray out;
  while (!out.contains("AUTOSAVED") && child.state() == QProcess::Running)
    if (child.waitForReadyRead(60000)) out += child.readAllStandardOutput();
  ASSERT_TRUE(out.contains("AUTOSAVED")) << out.toStdString() << child.readAllStandardError().toStdString();
  ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
  ASSERT_TRUE(child.waitForFinished(10000));
  EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
  EXPECT_EQ(QDir(state() + "/ZorPlanner/recovery").entryList({"*-quotation.vqf"}).size(), 1);

  run("restore");
  // Discarding it at the end removed it.
  EXPECT_TRUE(QDir(state() + "/ZorPlanner/recovery").entryList({"*-quotation.*"}).isEmpty());
}

TEST_F(EndToEnd, RecentFilesAndWindowPlaceSurviveARestartOnAFreshMachine) {
  ASSERT_FALSE(QDir(config()).exists());
  run("open-two");
  EXPECT_TRUE(QFileInfo::exists(config() + "/ZorPlanner/settings.ini"));
  run("check-two");
}

}  // namespace
}  // namespace zor
