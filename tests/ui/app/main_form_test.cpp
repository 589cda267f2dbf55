/*
 * Tests the main window against the fixture's copied program folder, its container and its
 * scripted prompts. They cover how the window starts, which commands are enabled, how Open tells
 * planners from quotations by content, how damaged files are reported, how Save As chooses names,
 * folders and replacement, what each answer to the unsaved-changes question does, the recent-files
 * list and the remembered window geometry. Most tests build the form with wizardHooks, so the
 * wizard and the explorer only record their runs in WizardRuns and ExplorerRuns, and then drive it
 * through actions, tool buttons or methods such as OpenPath and SavePlannerAs. Script.Answers must
 * be filled before a call that prompts, in the order the prompts come, and Script.Asked is checked
 * afterwards. The container is shared with the form, so tests prepare files through its planner
 * controller and quote dataset between form calls.
 */
#include "ui/app/main_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "persist/app_dir.h"
#include "persist/ini_file.h"
#include "quote/quotation_file.h"
#include "ui/app/main_form_fixture.h"
#include "ui/accessibility.h"

namespace zor::uitest {
namespace {

namespace fs = std::filesystem;

// Index 0 is the tree's root item and index n above 0 is the root's child n-1, so 4 is the fifth
// topic and 10 the last of the ten. The centre of visualItemRect is in viewport coordinates, which
// is what a mouse click on the viewport needs.
QPoint nodeCenter(QTreeWidget& tree, int index) {
  QTreeWidgetItem* root = tree.topLevelItem(0);
  QTreeWidgetItem* item = index == 0 ? root : root->child(index - 1);
  return tree.visualItemRect(item).center();
}

// A fresh form holds no planner: the title has no file name, the status reads "Inactive", and the
// topic tree is disabled but expanded at its root.
TEST_F(MainFormTest, StartsInactiveWithItsTopicsAndNothingToSave) {
  auto form = makeForm(wizardHooks());
  form->show();
  EXPECT_EQ(form->windowTitle(), "Zor Planner");
  EXPECT_EQ(form->StatusPanel(0)->text(), "Inactive");
  EXPECT_TRUE(form->DateLabel()->text().startsWith("Created On : "));
  QTreeWidget& tree = *form->Tree();
  ASSERT_EQ(tree.topLevelItemCount(), 1);
  QTreeWidgetItem* root = tree.topLevelItem(0);
  EXPECT_EQ(root->text(0), TfrmZorMainForm::ProductTitle);
  ASSERT_EQ(root->childCount(), 10);
  EXPECT_EQ(root->child(0)->text(0), "Contact Information");
  EXPECT_EQ(root->child(6)->text(0), "Std. Options/Spares Selection");
  EXPECT_EQ(root->child(9)->text(0), "Antenna Selection");
  EXPECT_TRUE(root->isExpanded());
  EXPECT_EQ(tree.currentItem(), root);
  EXPECT_FALSE(tree.isEnabled());

  // Save Planner and Save As wait for a planner; the tool bar's Save stays on.
  emit form->FileMenu()->aboutToShow();
  // The File menu's aboutToShow is emitted first, as opening the menu would, so the enabling is
  // checked as the menu would show it.
  EXPECT_FALSE(form->Action("SavePlanner1")->isEnabled());
  EXPECT_FALSE(form->Action("SavePlannerAs1")->isEnabled());
  EXPECT_TRUE(form->ToolButton("SaveButton")->isEnabled());
  EXPECT_FALSE(form->ToolButton("HelpButton")->isVisible());
  EXPECT_EQ(form->ToolButton("LOMButton")->toolTip(), "Show List of Materials");

  // The tool bar's Save without a planner asks for no name and writes nothing.
  QTest::mouseClick(form->ToolButton("SaveButton"), Qt::LeftButton);
  // Script.Asked holds only this notice, so no save dialog followed it.
  EXPECT_EQ(Script.Asked, QStringList{"There is no planner to save."});
}

// Without hooks the form has no wizard or explorer to run, and the commands that need them stay
// disabled, while Open stays enabled.
TEST_F(MainFormTest, MissingFormsLeaveTheirCommandsDisabled) {
  auto form = makeForm();
  EXPECT_FALSE(form->Action("NewPlanner1")->isEnabled());
  EXPECT_FALSE(form->ToolButton("LOMButton")->isEnabled());
  EXPECT_FALSE(form->ToolButton("SetupButton")->isEnabled());
  EXPECT_TRUE(form->Action("Open1")->isEnabled());
}

// Each tool button is its command's one action, which the menu holds too: the same enabling
// and the same key wherever the command is chosen.
TEST_F(MainFormTest, ToolButtonsAndMenusShareOneActionPerCommand) {
  // Each RunWizard call is counted. Returning false, as a cancelled wizard does, leaves the form
  // without a planner.
  int wizards = 0;
  TMainFormHooks hooks;
  hooks.RunWizard = [&](TOpenDocuments&, bool, const QString&, QWidget*) {
    ++wizards;
    return false;
  };
  auto form = makeForm(hooks);
  const struct {
    const char* button;
    const char* action;
  } shared[] = {{"NewButton", "NewPlanner1"},
                {"OpenButton", "Open1"},
                {"SetupButton", "ZorPlanner1"},
                {"HelpButton", "UserGuide1"}};
  // For each pair, the tool button's default action must be the named action itself, and that
  // action must also sit in at least one QMenu, so enabling and shortcut are shared.
  for (const auto& c : shared) {
    QAction* action = form->Action(c.action);
    ASSERT_TRUE(action) << c.action;
    EXPECT_EQ(form->ToolButton(c.button)->defaultAction(), action) << c.button;
    const QObjectList holders = action->associatedObjects();
    EXPECT_TRUE(std::any_of(holders.begin(), holders.end(),
                            [](QObject* o) { return qobject_cast<QMenu*>(o) != nullptr; }))
        << c.action;
  }
  EXPECT_EQ(form->ToolButton("NewButton")->text(), "New");
  EXPECT_EQ(form->ToolButton("NewButton")->toolTip(), "New Planner");
  // The window must be shown and active before a key shortcut reaches it, and qWaitForWindowActive
  // waits for that.
  form->show();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  // Ctrl+N and the New button reach the same action, and each adds one wizard run.
  QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(wizards, 1);
  QTest::mouseClick(form->ToolButton("NewButton"), Qt::LeftButton);
  EXPECT_EQ(wizards, 2);
}

// Each file is named with the other kind's extension (a planner as .vqf, a quotation as .zpf), so
// only the content can tell them apart.
TEST_F(MainFormTest, OpenGoesByTheFileSignatureNotItsName) {
  const std::string planner = writePlanner("planner-named.vqf");
  ResetNewPlanner(container().ZorPlannerController21);
  container().ZorPlannerController21.SetModified();
  container().ZorPlannerController21.BuildQuote();
  const std::string quote = file("quote-named.zpf");
  container().QuoteDataset1.SaveQuote(quote);
  // The part count is kept before ClearQuote empties the container, so the count seen after
  // reopening must come from the file.
  const int quoted = container().QuoteDataset1.QuoteList().Count();
  container().QuoteDataset1.ClearQuote();
  const std::string text = file("notes.zpf");
  std::ofstream(text) << "not a planner\n";

  auto form = makeForm(wizardHooks());
  form->show();

  // Any other content, or a file that is gone, is refused by name and changes nothing.
  const std::pair<std::string, QString> refused[] = {
      {text, "\"notes.zpf\" is neither a planner file nor a quotation."},
      {file("gone.zpf"), "\"gone.zpf\" cannot be found."}};
  // Each refusal asks twice: the Open dialog, answered with the path, then the message naming the
  // file by its short name.
  for (const auto& [bad, message] : refused) {
    Script.Asked.clear();
    Script.Answers = {QString::fromStdString(bad)};
    form->OpenFile();
    EXPECT_EQ(Script.Asked, (QStringList{"Open", message}));
    EXPECT_FALSE(form->HasPlanner());
    EXPECT_TRUE(ExplorerRuns.isEmpty());
  }

  // A quotation goes straight to the explorer, loaded into the container's quote.
  Script.Answers = {QString::fromStdString(quote)};
  // The quotation is loaded into the container's quote and passed to the explorer, but no planner
  // is taken and nothing is marked modified.
  form->OpenFile();
  EXPECT_EQ(ExplorerRuns, QStringList{QString::fromStdString(quote)});
  EXPECT_EQ(container().QuoteDataset1.QuoteList().Count(), quoted);
  EXPECT_FALSE(form->HasPlanner());
  EXPECT_FALSE(form->isWindowModified());

  // A planner is held, its quote made, its topics opened up; the wizard does not open.
  Script.Answers = {QString::fromStdString(planner)};
  // Opening a planner runs no wizard, and the held image equals the file byte for byte.
  form->OpenFile();
  EXPECT_TRUE(WizardRuns.isEmpty());
  EXPECT_EQ(form->PlannerImage(), bytes(planner));
  EXPECT_TRUE(form->Tree()->isEnabled());
  EXPECT_EQ(form->StatusPanel(0)->text(), "Edit");
  EXPECT_TRUE(form->StatusPanel(1)->text().contains(" - ")) << form->StatusPanel(1)->text().toStdString();
  EXPECT_EQ(form->StatusPanel(2)->text(), "Planner File:");
  EXPECT_GT(container().QuoteDataset1.QuoteList().Count(), 0);
  // "[*]" is Qt's place for the modified mark; isWindowModified is false right after opening, so
  // no mark shows.
  EXPECT_EQ(form->windowTitle(), "planner-named.vqf[*] - Zor Planner");
  EXPECT_FALSE(form->isWindowModified());
  emit form->FileMenu()->aboutToShow();
  EXPECT_TRUE(form->Action("SavePlanner1")->isEnabled());
}

// Half of a good planner file's bytes give a file that is cut short, written under another name.
TEST_F(MainFormTest, DamagedPlannerFileLeavesTheHeldPlannerAlone) {
  const std::string good = writePlanner("good.zpf");
  std::vector<std::uint8_t> damaged = bytes(good);
  damaged.resize(damaged.size() / 2);
  const std::string bad = file("bad.zpf");
  std::ofstream(bad, std::ios::binary).write(reinterpret_cast<const char*>(damaged.data()),
                                             static_cast<std::streamsize>(damaged.size()));
  auto form = makeForm(wizardHooks());
  // The good file opens first so that a held planner exists to compare against after the failed
  // open.
  ASSERT_TRUE(form->OpenPath(QString::fromStdString(good)));
  EXPECT_FALSE(form->OpenPath(QString::fromStdString(bad)));
  ASSERT_EQ(Script.Asked.size(), 1);
  EXPECT_TRUE(Script.Asked[0].contains("bad.zpf")) << Script.Asked[0].toStdString();
  // After the failure, both the image and the file name still belong to good.zpf.
  EXPECT_EQ(form->PlannerImage(), bytes(good));
  EXPECT_EQ(form->PlannerFileName(), QString::fromStdString(good));
}

/// A planner file holding a length below its range opens with the value corrected, and the
/// user is told which value and why before working on it.
TEST_F(MainFormTest, AnOutOfRangeValueInAPlannerFileIsCorrectedAndTold) {
  // The controller belongs to the container the form loads into, so the value read after the open
  // is the one the form took from the file.
  TZorPlannerController2& p = container().ZorPlannerController21;
  ResetNewPlanner(p);
  p.SetTransmitWaveGuide(50);
  const std::string name = file("short.zpf");
  p.SaveToFile(name);
  std::vector<std::uint8_t> image = bytes(name);
  // The length is stored as a one-byte integer after its name; -10 is 0xF6.
  const std::string entry = std::string("\x11TransmitWaveGuide\x02\x32", 20);
  // The written file is searched for the entry's bytes, and the test stops if they are not there.
  const auto at = std::search(image.begin(), image.end(), entry.begin(), entry.end());
  ASSERT_NE(at, image.end());
  *(at + static_cast<std::ptrdiff_t>(entry.size()) - 1) = 0xF6;
  std::ofstream(name, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  // The reset makes sure the value checked later comes from the file and not from the earlier
  // SetTransmitWaveGuide.
  ResetNewPlanner(p);

  auto form = makeForm(wizardHooks());
  ASSERT_TRUE(form->OpenPath(QString::fromStdString(name)));
  // The stored -10 lies below the range 0 to 10000, is set to the lower bound 0, and one message
  // lists the value with its name and rule.
  EXPECT_EQ(p.TransmitWaveGuide(), 0);
  ASSERT_EQ(Script.Asked.size(), 1);
  EXPECT_EQ(Script.Asked[0], QString::fromStdString(name) +
                                 " held values outside their range; they were corrected:\n\n"
                                 "TransmitWaveGuide: the file holds -10, set to 0 "
                                 "(Value must be between 0 and 10000)");
}

/// Every damaged or foreign file opened in the main window gets one sentence saying what it is
/// and what is wrong, the reader's own message under Details, and changes nothing.
TEST_F(MainFormTest, DamagedFilesAreToldInOneSentence) {
  // A quotation and a planner are written from a new planner, so their bytes can then be cut to
  // chosen lengths.
  ResetNewPlanner(container().ZorPlannerController21);
  container().ZorPlannerController21.SetModified();
  container().ZorPlannerController21.BuildQuote();
  const std::string quote = file("sample.vqf");
  container().QuoteDataset1.SaveQuote(quote);
  container().QuoteDataset1.ClearQuote();
  const std::vector<std::uint8_t> quoteBytes = bytes(quote);
  const std::vector<std::uint8_t> plannerBytes = bytes(writePlanner("sample.zpf"));
  // first returns the first n bytes, or the whole vector when n is larger than its size. For
  // example, first(quoteBytes, 8) gives 8 bytes.
  const auto first = [](const std::vector<std::uint8_t>& b, std::size_t n) {
    return std::string(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(std::min(n, b.size())));
  };
  const std::string partsCut = "is damaged: it ends before its list of parts is complete.";
  const std::string plannerCut = "is damaged: it ends before its planner settings are complete.";
  const struct {
    const char* name;
    std::string bytes;
    std::string message;  // after the quoted file name
  } cases[] = {
      {"empty.vqf", "", "is empty."},
      {"signature.vqf", first(quoteBytes, 8), partsCut},
      {"cut9.vqf", first(quoteBytes, 9), partsCut},
      {"cut-quarter.vqf", first(quoteBytes, quoteBytes.size() / 4), partsCut},
      {"cut-half.vqf", first(quoteBytes, quoteBytes.size() / 2), partsCut},
      {"cut-end.vqf", first(quoteBytes, quoteBytes.size() - 1), partsCut},
      {"signature.zpf", first(plannerBytes, 8), plannerCut},
      {"cut-half.zpf", first(plannerBytes, plannerBytes.size() / 2), plannerCut},
      {"cut-end.zpf", first(plannerBytes, plannerBytes.size() - 1), plannerCut},
      {"picture.vqf", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", "is neither a planner file nor a quotation."},
  };
  auto form = makeForm(wizardHooks());
  // Each case writes its file and clears the prompts. OpenPath must then fail with one sentence,
  // the quoted name plus the message (for example "\"empty.vqf\" is empty."), and one Details
  // entry that starts with the full path and ": ".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = file(c.name);
    std::ofstream(path, std::ios::binary) << c.bytes;
    Script.Asked.clear();
    Script.Details.clear();
    EXPECT_FALSE(form->OpenPath(QString::fromStdString(path)));
    ASSERT_EQ(Script.Asked.size(), 1);
    EXPECT_EQ(Script.Asked[0].toStdString(), "\"" + std::string(c.name) + "\" " + c.message);
    ASSERT_EQ(Script.Details.size(), 1);
    EXPECT_TRUE(Script.Details[0].startsWith(QString::fromStdString(path + ": ")))
        << Script.Details[0].toStdString();
    // A failed open takes nothing: no planner, no explorer run, and the container's quote stays
    // empty.
    EXPECT_FALSE(form->HasPlanner());
    EXPECT_TRUE(ExplorerRuns.isEmpty());
    EXPECT_EQ(container().QuoteDataset1.QuoteList().Count(), 0);
  }

  // The recent files open the same way.
  ASSERT_TRUE(form->OpenPath(QString::fromStdString(file("sample.zpf"))));
  // Truncating sample.zpf after it has opened makes the newest recent entry point at an empty
  // file. OpenRecent reports it the same way, and the held planner bytes stay the ones loaded
  // before.
  std::ofstream(file("sample.zpf"), std::ios::trunc);
  Script.Asked.clear();
  form->OpenRecent(0);
  EXPECT_EQ(Script.Asked, QStringList{"\"sample.zpf\" is empty."});
  EXPECT_EQ(form->PlannerImage(), plannerBytes);
}

// With wizardHooks, RunWizard gives a new planner that has never been saved, so the title reads
// "Untitled" with the modified mark.
TEST_F(MainFormTest, SaveAsWritesTheImageUnderTheZpfExtensionAndSaveRewritesIt) {
  auto form = makeForm(wizardHooks());
  form->RunWizard();
  ASSERT_TRUE(form->HasPlanner());
  EXPECT_EQ(form->windowTitle(), "Untitled[*] - Zor Planner");
  EXPECT_TRUE(form->isWindowModified());

  // The typed name gets the .zpf extension in place of .txt: site.txt is never written, site.zpf
  // is.
  Script.Answers = {QString::fromStdString(file("site.txt"))};
  ASSERT_TRUE(form->SavePlannerAs());
  const std::string saved = file("site.zpf");
  EXPECT_FALSE(fs::exists(file("site.txt")));
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_EQ(bytes(saved), form->PlannerImage());
  // Save As also records the full path in the controller's wizard file name and in status panel 2,
  // and clears the changed flag.
  EXPECT_EQ(container().ZorPlannerController21.WizardFileName(), saved);
  EXPECT_EQ(form->StatusPanel(2)->text(), QString::fromStdString("Planner File:" + saved));
  EXPECT_EQ(form->windowTitle(), "site.zpf[*] - Zor Planner");
  EXPECT_FALSE(form->PlannerChanged());

  // Save writes the held image again, under the same name, without asking.
  fs::remove(saved);
  // The file is removed first, so the check proves that Save wrote it again. Script.Asked still
  // holds only the one earlier Save As dialog.
  ASSERT_TRUE(form->SavePlanner());
  EXPECT_EQ(bytes(saved), form->PlannerImage());
  EXPECT_EQ(Script.Asked, QStringList{"Save Planner As"});
}

// A save dialog starts in the folder of the file the work belongs to, else in the quotes folder;
// a name that reaches an existing file only by the extension added is replaced only on "Replace".
TEST_F(MainFormTest, SaveAsStartsInTheFilesFolderAndAsksBeforeReplacing) {
  // Without ShowExplorer, the wizard's success does not go on to the explorer.
  TMainFormHooks hooks = wizardHooks();
  hooks.ShowExplorer = nullptr;
  auto form = makeForm(hooks);
  form->RunWizard();
  const std::string sub = file("sites");
  fs::create_directories(sub);
  std::ofstream(sub + "/old.zpf") << "kept";
  // The name "old" has no extension, and adding .zpf reaches the existing old.zpf, so the replace
  // question comes next. Cancel makes Save As fail and keeps the file's bytes.
  Script.Answers = {QString::fromStdString(sub + "/old"), TChoice::Cancel};
  EXPECT_FALSE(form->SavePlannerAs());
  // Script.Folders records each file dialog's start folder. With no planner file yet, that is the
  // quotes folder under the program folder.
  EXPECT_EQ(Script.Folders, QStringList{QDir(QString::fromStdString(applicationDir() + "quotes")).absolutePath()});
  ASSERT_EQ(Script.Asked.size(), 2);
  EXPECT_EQ(Script.Asked[1], QString::fromStdString(sub + "/old.zpf") + " already exists. Do you want to replace it?");
  EXPECT_EQ(bytes(sub + "/old.zpf"), (std::vector<std::uint8_t>{'k', 'e', 'p', 't'}));
  EXPECT_TRUE(form->PlannerFileName().isEmpty());

  // The same name answered with Replace overwrites old.zpf with the planner image.
  Script.Answers = {QString::fromStdString(sub + "/old"), TChoice::Replace};
  ASSERT_TRUE(form->SavePlannerAs());
  EXPECT_EQ(bytes(sub + "/old.zpf"), form->PlannerImage());
  // The quote has no file yet: its dialog starts in the quotes folder too; then in the
  // planner's folder once the planner has one.
  Script.Folders.clear();
  // Only the start folders matter here: the quote still has no file and starts in quotes, and the
  // planner starts in the folder of old.zpf.
  Script.Answers = {QString()};
  form->Documents().SaveQuoteAs(form.get());
  Script.Answers = {QString()};
  form->SavePlannerAs();
  EXPECT_EQ(Script.Folders, (QStringList{QDir(QString::fromStdString(applicationDir() + "quotes")).absolutePath(),
                                         QString::fromStdString(sub)}));
}

// With WizardAnswer false, the hook records "new:Default" and returns false, so there is no
// explorer run and no planner.
TEST_F(MainFormTest, NewPlannerRunsTheWizardThenTheExplorer) {
  auto form = makeForm(wizardHooks());
  WizardAnswer = false;
  QTest::mouseClick(form->ToolButton("NewButton"), Qt::LeftButton);
  EXPECT_EQ(WizardRuns, QStringList{"new:Default"});
  EXPECT_TRUE(ExplorerRuns.isEmpty());
  EXPECT_FALSE(form->HasPlanner());

  WizardAnswer = true;
  form->Action("NewPlanner1")->trigger();
  // A successful wizard runs the explorer once with the quote's file name, which is empty because
  // the quote has no file yet.
  EXPECT_EQ(ExplorerRuns, QStringList{""});
  EXPECT_TRUE(form->HasPlanner());
  EXPECT_TRUE(form->Tree()->isEnabled());
  // Neither the planner nor its quote has a file yet.
  EXPECT_TRUE(form->QuoteChanged());
  EXPECT_TRUE(form->PlannerChanged());
}

TEST_F(MainFormTest, TreeNodeOpensItsPageOfTheHeldPlanner) {
  const std::string planner = writePlanner("p.zpf");
  auto form = makeForm(wizardHooks());
  form->show();
  QTreeWidget& tree = *form->Tree();
  // A disabled tree (no planner) opens nothing.
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, nodeCenter(tree, 4));
  // The click lands on a topic while the tree is disabled, so no wizard run is recorded.
  EXPECT_TRUE(WizardRuns.isEmpty());

  ASSERT_TRUE(form->OpenPath(QString::fromStdString(planner)));
  // Each node opens the wizard for editing with its own layout name, and the root uses "Default".
  const std::pair<int, const char*> cases[] = {{0, "edit:Default"}, {4, "edit:Feeds"},
                                               {7, "edit:Spares"}, {10, "edit:AntennaSelection"}};
  for (const auto& [node, run] : cases) {
    WizardRuns.clear();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, nodeCenter(tree, node));
    EXPECT_EQ(WizardRuns, QStringList{run}) << node;
  }
  // The answers (a discount here) are taken over into the held image, which now differs.
  EXPECT_NE(form->PlannerImage(), bytes(planner));
  EXPECT_TRUE(form->PlannerChanged());
  EXPECT_TRUE(tree.topLevelItem(0)->isExpanded());
}

/// What each answer to the unsaved-changes question does for New, Open and Exit.
TEST_F(MainFormTest, UnsavedPlannerIsSavedDiscardedOrKeptAsTheUserSays) {
  // other.zpf is the file the Open cases try to open.
  const std::string other = writePlanner("other.zpf");
  enum Action { New, Open, Exit };
  const struct {
    Action action;
    TChoice answer;
    bool proceeds;
  } cases[] = {
      {New, TChoice::Save, true},     {New, TChoice::Discard, true},
      {New, TChoice::Cancel, false},  {Open, TChoice::Save, true},
      {Open, TChoice::Discard, true}, {Open, TChoice::Cancel, false},
      {Exit, TChoice::Save, true},    {Exit, TChoice::Discard, true},
      {Exit, TChoice::Cancel, false},
  };
  // n numbers each round's trace and its quote and target file names, so no round reuses another's
  // files.
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(n);
    container().QuoteDataset1.ClearQuote();  // each round starts as a fresh run does
    auto form = makeForm(wizardHooks());
    form->show();
    form->RunWizard();  // a new planner, never saved
    ASSERT_TRUE(form->PlannerChanged());
    // Only the planner is in question here: the quote is saved.
    form->Documents().Quote().SaveAs(file("quote" + std::to_string(n) + ".vqf"));
    WizardRuns.clear();
    Script.Asked.clear();
    const std::string target = file("saved" + std::to_string(n++) + ".zpf");
    // The first answer goes to the unsaved-changes question. The path is used only when Save asks
    // for a name.
    Script.Answers = {c.answer, QString::fromStdString(target)};
    bool closed = false;
    switch (c.action) {
      case New:
        form->RunWizard();
        EXPECT_EQ(WizardRuns.size(), c.proceeds ? 1 : 0);
        break;
      case Open:
        form->OpenPath(QString::fromStdString(other));
        // The planner file name equals other only when the open went ahead.
        EXPECT_EQ(form->PlannerFileName() == QString::fromStdString(other), c.proceeds);
        break;
      case Exit:
        // close() returns false when the close is refused, which is what Cancel does.
        closed = form->close();
        EXPECT_EQ(closed, c.proceeds);
        break;
    }
    ASSERT_GE(Script.Asked.size(), 1);
    EXPECT_EQ(Script.Asked[0], "Save the changes to the new planner?");
    // A save asks for the name; nothing else is asked.
    EXPECT_EQ(Script.Asked.size(), c.answer == TChoice::Save ? 2 : 1) << Script.Asked.join("|").toStdString();
    Script.Answers.clear();
    // The target file exists only when Save was chosen.
    EXPECT_EQ(fs::exists(target), c.answer == TChoice::Save);
    // Cancel leaves the planner marked changed and the window still shown.
    if (c.answer == TChoice::Cancel) {
      EXPECT_TRUE(form->PlannerChanged());
      EXPECT_TRUE(form->isVisible());
    }
  }
}

// The planner is saved, but a part added to the quote leaves only the quote changed, so closing
// asks about the quotation alone.
TEST_F(MainFormTest, ChangedQuoteIsAskedForAndSavedAsQuotation) {
  TMainFormHooks hooks = wizardHooks();
  hooks.ShowExplorer = nullptr;
  auto form = makeForm(hooks);
  form->show();
  form->RunWizard();
  container().QuoteDataset1.AddPart("ZA12-KU");
  Script.Answers = {QString::fromStdString(file("p.zpf"))};
  ASSERT_TRUE(form->SavePlannerAs());
  EXPECT_FALSE(form->PlannerChanged());
  ASSERT_TRUE(form->QuoteChanged());
  EXPECT_TRUE(form->isWindowModified());

  Script.Asked.clear();
  Script.Answers = {TChoice::Save, QString::fromStdString(file("lom.txt"))};
  EXPECT_TRUE(form->close());
  EXPECT_EQ(Script.Asked, (QStringList{"Save the changes to the new quotation?", "Save LOM As"}));
  // The typed lom.txt must come out as lom.vqf, a quotation that holds the added part.
  ASSERT_TRUE(IsQuotationFile(file("lom.vqf")));
  TLOMQuoteList saved;
  LoadQuotation(saved, file("lom.vqf"));
  EXPECT_TRUE(saved.ContainsPartNo("ZA12-KU"));
  EXPECT_FALSE(form->QuoteChanged());
}

TEST_F(MainFormTest, QuoteChangedInTheExplorerStaysOpenAndIsAskedForOnce) {
  // The explorer works on the main window's quote: what it leaves unsaved is still the open
  // work, marked in the title and asked about once when the window closes.
  TMainFormHooks hooks = wizardHooks();
  // The explorer run adds a part without saving, so the quote is still changed after the wizard.
  hooks.ShowExplorer = [this](TOpenDocuments&, QWidget*) { container().QuoteDataset1.AddPart("ZA12-KU"); };
  auto form = makeForm(hooks);
  form->RunWizard();
  Script.Answers = {QString::fromStdString(file("p.zpf"))};
  ASSERT_TRUE(form->SavePlannerAs());
  EXPECT_TRUE(form->QuoteChanged());
  EXPECT_TRUE(form->isWindowModified());
  Script.Asked.clear();
  // Discard answers the single question, and the window closes without a save dialog.
  Script.Answers = {TChoice::Discard};
  EXPECT_TRUE(form->close());
  EXPECT_EQ(Script.Asked, QStringList{"Save the changes to the new quotation?"});
}

// The explorer saves the quote itself. Its name is pushed while the explorer runs, so the Save LOM
// dialog takes it, and ".vqf" is added.
TEST_F(MainFormTest, QuoteSavedInTheExplorerIsNotAskedFor) {
  TMainFormHooks hooks = wizardHooks();
  hooks.ShowExplorer = [this](TOpenDocuments& documents, QWidget* parent) {
    container().QuoteDataset1.AddPart("ZA12-KU");
    Script.Answers.push_back(QString::fromStdString(file("explorer")));
    documents.SaveQuoteAs(parent);
  };
  auto form = makeForm(hooks);
  form->RunWizard();
  // A quote saved inside the explorer counts as saved, becomes the last file and heads the recent
  // files.
  EXPECT_FALSE(form->QuoteChanged());
  EXPECT_EQ(form->LastFileName(), QString::fromStdString(file("explorer.vqf")));
  ASSERT_FALSE(form->RecentFiles().Files().empty());
  EXPECT_EQ(form->RecentFiles().Files()[0], file("explorer.vqf"));
}

TEST_F(MainFormTest, RecentFilesKeepTheEightNewestAndDropOnesThatAreGone) {
  std::vector<std::string> planners;
  // Ten planners, r0 to r9, are opened in order, then r5 again.
  for (int i = 0; i < 10; ++i) planners.push_back(writePlanner("r" + std::to_string(i) + ".zpf"));
  {
    auto form = makeForm(wizardHooks());
    for (const std::string& p : planners) ASSERT_TRUE(form->OpenPath(QString::fromStdString(p)));
    ASSERT_TRUE(form->OpenPath(QString::fromStdString(planners[5])));  // moves up, not twice
    // Eight are kept, newest first: [r5, r9, r8, r7, r6, r4, r3, r2]; r0 and r1 fell off, and r5
    // moved up rather than being listed twice.
    const auto& files = form->RecentFiles().Files();
    ASSERT_EQ(files.size(), 8u);
    EXPECT_EQ(files[0], planners[5]);
    EXPECT_EQ(files[1], planners[9]);
    EXPECT_EQ(files[7], planners[2]);
    const auto actions = form->RecentMenu()->actions();
    ASSERT_EQ(actions.size(), 8);
    // Menu entries are numbered from 1 with an ampersand for the key and show only the file name.
    EXPECT_EQ(actions[0]->text(), "&1 r5.zpf");
    // Closing writes the list to the settings file that the next form reads.
    EXPECT_TRUE(form->close());
  }
  // The next run lists them again from the settings file.
  fs::remove(planners[9]);
  // The quote is cleared so the new form starts without the quote the earlier opens left behind.
  container().QuoteDataset1.ClearQuote();
  auto form = makeForm(wizardHooks());
  // r9 is still listed although removed; it is dropped only when chosen.
  ASSERT_EQ(form->RecentFiles().Files().size(), 8u);
  // Choosing the missing r9 tells the user and removes it from both the list and the menu, taking
  // no planner.
  form->RecentMenu()->actions()[1]->trigger();  // r9: gone since
  ASSERT_EQ(Script.Asked.size(), 1);
  EXPECT_TRUE(Script.Asked[0].contains("r9.zpf")) << Script.Asked[0].toStdString();
  EXPECT_EQ(form->RecentFiles().Files().size(), 7u);
  EXPECT_EQ(form->RecentMenu()->actions().size(), 7);
  EXPECT_FALSE(form->HasPlanner());
  // After the drop, index 1 is r8.
  form->RecentMenu()->actions()[1]->trigger();  // now r8
  EXPECT_EQ(form->PlannerFileName(), QString::fromStdString(planners[8]));
  TMOXINIFile ini(settingsFile());
  // r8, opened last, is saved as File1, and File8 is empty because seven files remain.
  EXPECT_EQ(ini.ReadString(TRecentFiles::Section, "File1", ""), planners[8]);
  EXPECT_EQ(ini.ReadString(TRecentFiles::Section, "File8", ""), "");
}

TEST_F(MainFormTest, FirstStartIsComfortableAndCentred) {
  auto form = makeForm();
  form->show();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // At least 900 x 600 where the screen has the room (nine tenths of it), never under the minimum.
  EXPECT_GE(form->width(), std::min(900, screen.width() * 9 / 10));
  EXPECT_GE(form->height(), std::min(600, screen.height() * 9 / 10));
  EXPECT_TRUE(screen.contains(form->frameGeometry())) << screen.width() << "x" << screen.height();
  // The frame's centre may lie at most 40 pixels, counting x plus y, from the centre of the
  // available screen area.
  const QPoint off = form->frameGeometry().center() - screen.center();
  EXPECT_LE(off.manhattanLength(), 40) << off.x() << "," << off.y();
}

TEST_F(MainFormTest, EveryControlHasAName) {
  auto form = makeForm();
  form->show();
  // The result is compared with an empty string, so any unnamed controls appear in the failure
  // output.
  EXPECT_EQ(UnnamedControls(*form), "");
}

TEST_F(MainFormTest, RemembersItsSizeAndPlace) {
  {
    auto form = makeForm();
    form->show();
    // The geometry set here is written to the settings file when the window closes.
    form->setGeometry(60, 50, 800, 520);
    EXPECT_TRUE(form->close());
  }
  TMOXINIFile ini(settingsFile());
  EXPECT_EQ(ini.ReadInteger(TMainFormSettings::WindowSection, "Width", 0), 800);
  auto form = makeForm();
  // The next form takes its size from the settings. The position is checked only for not lying
  // above the top of the screen.
  EXPECT_EQ(form->size(), QSize(800, 520));
  EXPECT_EQ(form->pos().y() >= 0, true);
}

}  // namespace
}  // namespace zor::uitest
