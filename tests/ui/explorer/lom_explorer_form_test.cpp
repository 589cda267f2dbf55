#include "ui/explorer/lom_explorer_form.h"

#include <gtest/gtest.h>

#include <fstream>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "quote/list_dataset.h"
#include "catalog/money.h"
#include "persist/ini_file.h"
#include "ui/explorer/catalog_models.h"
#include "ui/explorer/explorer_fixture.h"
#include "ui/explorer/lom_explorer.h"
#include "ui/explorer/quote_model.h"

namespace zor {
namespace {

using uitest::ExplorerWorld;
using uitest::ScriptedPrompts;

// The explorer window over the sample data, shown and active, with scripted answers.
class ExplorerForm : public ::testing::Test {
protected:
  ExplorerWorld world;
  ScriptedPrompts prompts;
  bool hasPlanner = false;
  int plannerSaves = 0;
  std::unique_ptr<TfrmLOMExplorer> form;

  void SetUp() override { open(); }
  void open() {
    TLOMExplorerSetup setup;
    setup.container = world.container.get();
    setup.prompts = &prompts;
    setup.planner.HasPlanner = [this] { return hasPlanner; };
    setup.planner.SavePlanner = [this] { ++plannerSaves; };
    form = std::make_unique<TfrmLOMExplorer>(setup);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  TLOMQuoteList& quote() { return world.container->QuoteDataset1.QuoteList(); }
  TLOMExplorer& explorer() { return *form->Explorer(); }
  TQuoteModel& model() { return *form->Model(); }

  // Clicks the group's node in the tree, as a user browsing the catalog.
  void browseTo(const std::string& groupName) {
    TLOMContainer& groups = world.container->LOMNodeData1.Container();
    const QModelIndex index = explorer().TreeModel().IndexOf(groups.Node(groups.IndexOfName(groupName)));
    ASSERT_TRUE(index.isValid()) << groupName;
    QTreeView* tree = explorer().TreeView();
    tree->scrollTo(index);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
    ASSERT_EQ(explorer().SelectedGroup()->Name(), groupName);
  }
  // Clicks the list rows (Ctrl+click after the first).
  void pickRows(std::initializer_list<int> rows) {
    QTreeView* list = explorer().ListView();
    bool first = true;
    for (int row : rows) {
      const QModelIndex index = explorer().PartModel().index(row, 0);
      list->scrollTo(index);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, first ? Qt::KeyboardModifiers() : Qt::ControlModifier,
                        list->visualRect(index).center());
      first = false;
    }
  }
  // The quote's groups with their part numbers, as the grid shows them.
  std::vector<std::pair<std::string, std::vector<std::string>>> gridContent() {
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    for (int g = 0; g < model().rowCount(); ++g) {
      const QModelIndex group = model().index(g, 0);
      out.push_back({model().GroupName(g), {}});
      for (int r = 0; r < model().rowCount(group); ++r)
        out.back().second.push_back(model().index(r, TQuoteModel::colPartNo, group).data().toString().toStdString());
    }
    return out;
  }
  QModelIndex gridRow(int group, int row, int column = 0) {
    return model().index(row, column, model().index(group, 0));
  }
  void selectGridRows(std::initializer_list<std::pair<int, int>> rows) {
    QTreeView* grid = form->Grid();
    grid->setFocus();
    grid->selectionModel()->clearSelection();
    for (auto [g, r] : rows)
      grid->selectionModel()->select(gridRow(g, r), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  // Types into the quantity cell as a user does: F2, the text, Enter.
  void typeQuantity(const QModelIndex& cell, const QString& text) {
    QTreeView* grid = form->Grid();
    grid->setFocus();
    grid->setCurrentIndex(cell);
    QTest::keyClick(grid, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the view commits the editor's text on the next turn
  }
  void addAntennaKitAndSpares() {
    browseTo("Antennas");
    pickRows({0, 2});
    prompts.confirms.clear();
    form->AddSelectedToGroup("Antenna Components");
    browseTo("Feeds");
    pickRows({1});
    prompts.inputs.push_back(QString("Spares Kit"));
    form->AddSelectedToCustomGroup();
  }
};

TEST_F(ExplorerForm, BrowseAndAddToNamedAndCustomGroups) {
  EXPECT_EQ(form->windowTitle(), "LOM Explorer and Print Preview");
  EXPECT_EQ(form->AddMenuNames(), QStringList({"Antenna Components", "Feed Components", "Motorization Components",
                                               "Optional Components", "Add to Custom Group..."}));
  addAntennaKitAndSpares();
  EXPECT_EQ(prompts.questions.back(), "New Group Entry/Group Name");
  using Content = std::vector<std::pair<std::string, std::vector<std::string>>>;
  EXPECT_EQ(gridContent(), (Content{{"Antenna Components", {"ZA12-KA", "ZA12-X"}}, {"Spares Kit", {"ZF12-KA-2CT"}}}));
  // The custom name joins the named groups, sorted; the list's menu offers the quote's groups.
  EXPECT_EQ(form->AddMenuNames()[4], "Spares Kit");
  EXPECT_EQ(form->QuoteGroupNames(), QStringList({"Antenna Components", "Options", "Spares Kit"}));
  for (int i = 0; i < quote().Count(); ++i) {
    EXPECT_EQ(quote().Item(i)->Quantity(), 1);
    EXPECT_FALSE(quote().Item(i)->FOption);
  }
  EXPECT_TRUE(form->Grid()->isExpanded(model().index(0, 0)));
  EXPECT_EQ(form->FooterTotal()->text(), model().FooterText());
  EXPECT_TRUE(form->Unsaved());

  // Adding a quoted part again adds nothing; "Options" adds options.
  browseTo("Antennas");
  pickRows({0, 5});
  form->AddSelectedToGroup("Options");
  EXPECT_EQ(quote().Count(), 4);
  EXPECT_TRUE(quote().Item(3)->FOption);
  EXPECT_EQ(gridContent()[1].first, "Options");
  // A cancelled or empty custom name adds nothing.
  prompts.inputs.push_back(std::nullopt);
  prompts.inputs.push_back(QString("  "));
  form->AddSelectedToCustomGroup();
  form->AddSelectedToCustomGroup();
  EXPECT_EQ(quote().Count(), 4);
}

TEST_F(ExplorerForm, QuantityTypedInTheGridUpdatesSumsOrIsRefused) {
  addAntennaKitAndSpares();
  const QModelIndex cell = gridRow(0, 1);
  TLOMQuoteEntry* entry = model().Entry(cell);
  ASSERT_TRUE(entry);
  const double before = model().FooterTotal();
  typeQuantity(cell, "3");
  EXPECT_EQ(entry->Quantity(), 3);
  EXPECT_DOUBLE_EQ(model().FooterTotal(), before + 2 * entry->GetPrice());
  EXPECT_EQ(form->FooterTotal()->text(), DollarMoneyText(model().FooterTotal()));
  EXPECT_EQ(model().index(0, TQuoteModel::colDescription).data().toString(),
            "Group Total: " + DollarMoneyText(model().GroupSum(0)));
  EXPECT_TRUE(prompts.messages.isEmpty());

  typeQuantity(cell, "-2");
  EXPECT_EQ(entry->Quantity(), 3);
  ASSERT_EQ(prompts.messages.size(), 1);
  EXPECT_TRUE(prompts.messages[0].contains("'-2' is not a valid quantity"));
  typeQuantity(cell, "1.5");
  EXPECT_EQ(entry->Quantity(), 3);
  EXPECT_EQ(prompts.messages.size(), 2);
  EXPECT_EQ(gridRow(0, 1).data().toInt(), 3);
}

TEST_F(ExplorerForm, DeleteAndClearAskFirst) {
  addAntennaKitAndSpares();
  selectGridRows({{0, 0}, {1, 0}});
  prompts.confirms.push_back(false);
  QTest::keyClick(form->Grid(), Qt::Key_Delete);
  EXPECT_EQ(prompts.questions.back(), "Delete all 2 selected records?");
  EXPECT_EQ(quote().Count(), 3);

  prompts.confirms.push_back(true);
  QTest::keyClick(form->Grid(), Qt::Key_Delete);
  ASSERT_EQ(quote().Count(), 1);
  EXPECT_EQ(quote().Item(0)->GetPartNo(), "ZA12-X");
  EXPECT_EQ(model().rowCount(), 1);
  EXPECT_EQ(form->FooterTotal()->text(), DollarMoneyText(quote().Item(0)->Extended()));

  prompts.confirms.push_back(false);
  form->ToolButton("Clear LOM")->click();
  EXPECT_EQ(prompts.questions.back(), "Clear the whole List of Materials? This cannot be undone.");
  EXPECT_EQ(quote().Count(), 1);
  prompts.confirms.push_back(true);
  form->Action("GridClear")->trigger();
  EXPECT_EQ(quote().Count(), 0);
  EXPECT_EQ(model().rowCount(), 0);
  EXPECT_EQ(form->FooterTotal()->text(), "$0.00");
}

TEST_F(ExplorerForm, SaveReopenAndCompareTheQuote) {
  addAntennaKitAndSpares();
  typeQuantity(gridRow(0, 0), "2");
  const std::string chosen = world.folder.file("quote.txt");
  prompts.saveNames.push_back(QString::fromStdString(chosen));
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);  // no name yet: Save As
  const QString saved = QString::fromStdString(world.folder.file("quote.vqf"));
  EXPECT_EQ(form->QuoteFileName(), saved);
  EXPECT_FALSE(std::filesystem::exists(chosen));
  ASSERT_TRUE(std::filesystem::exists(saved.toStdString()));
  EXPECT_FALSE(form->Unsaved());
  const auto before = gridContent();
  const double total = model().FooterTotal();

  prompts.confirms.push_back(true);
  form->ClearQuote();
  // Opening another file with unsaved changes asks first; Cancel keeps everything.
  prompts.saveAnswers.push_back(QMessageBox::Cancel);
  form->OpenQuote();
  EXPECT_EQ(quote().Count(), 0);
  prompts.saveAnswers.push_back(QMessageBox::No);
  prompts.openNames.push_back(saved);
  form->Action("OpenLOM")->trigger();
  EXPECT_EQ(gridContent(), before);
  EXPECT_DOUBLE_EQ(model().FooterTotal(), total);
  EXPECT_EQ(gridRow(0, 0).data().toInt(), 2);
  EXPECT_FALSE(form->Unsaved());
}

TEST_F(ExplorerForm, AWrongFileIsRefusedAndChangesNothing) {
  addAntennaKitAndSpares();
  const std::string other = world.folder.file("notes.vqf");
  std::ofstream(other) << "not a quotation";
  form->SetQuoteFileName("kept.vqf");
  prompts.saveAnswers.push_back(QMessageBox::No);
  prompts.openNames.push_back(QString::fromStdString(other));
  form->OpenQuote();
  ASSERT_EQ(prompts.messages.size(), 1);
  EXPECT_EQ(prompts.messages[0], "Invalid File Format for " + QString::fromStdString(other));
  EXPECT_EQ(quote().Count(), 3);
  EXPECT_EQ(form->QuoteFileName(), "kept.vqf");
}

TEST_F(ExplorerForm, PreviewTabNeedsAQuote) {
  form->Pages()->setCurrentIndex(1);
  EXPECT_EQ(form->Pages()->currentIndex(), 0);
  EXPECT_EQ(prompts.messages, QStringList({"List of Materials is Empty"}));
  addAntennaKitAndSpares();
  int prepared = 0;
  form->OnPreparePreview = [&] { ++prepared; };
  form->Pages()->setCurrentIndex(1);
  EXPECT_EQ(form->Pages()->currentIndex(), 1);
  EXPECT_EQ(prepared, 1);
  EXPECT_FALSE(form->Action("SalesContact")->isEnabled());
  form->Pages()->setCurrentIndex(0);
  EXPECT_TRUE(form->Action("SalesContact")->isEnabled());
}

TEST_F(ExplorerForm, PrintSetupAndExportWorkFromEitherTab) {
  const char* const names[] = {"Print", "PrinterSetup", "Export"};
  QStringList ran;
  form->SetPreviewCommands({[&] { ran << "print"; }, [&] { ran << "setup"; }, [&] { ran << "export"; }});
  // Nothing to print yet.
  for (const char* n : names) EXPECT_FALSE(form->Action(n)->isEnabled()) << n;
  addAntennaKitAndSpares();
  for (const char* n : names) EXPECT_TRUE(form->Action(n)->isEnabled()) << n;
  int prepared = 0;
  form->OnPreparePreview = [&] { ++prepared; };
  // From the explorer view the command first prepares the preview, then runs there.
  form->Action("Export")->trigger();
  EXPECT_EQ(form->Pages()->currentIndex(), 1);
  EXPECT_EQ(prepared, 1);
  form->Action("Print")->trigger();
  form->Action("PrinterSetup")->trigger();
  EXPECT_EQ(prepared, 1);
  EXPECT_EQ(ran, (QStringList{"export", "print", "setup"}));
  EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(",").toStdString();
  form->Pages()->setCurrentIndex(0);
  prompts.confirms.push_back(true);
  form->ClearQuote();
  for (const char* n : names) EXPECT_FALSE(form->Action(n)->isEnabled()) << n;
}

TEST_F(ExplorerForm, SearchKeysAndCopy) {
  QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(form->SearchEdit()->hasFocus());
  QTest::keyClicks(form->SearchEdit(), "za1");
  ASSERT_EQ(explorer().SelectedParts().size(), 1u);
  EXPECT_EQ(explorer().SelectedParts()[0]->GetPartNo(), "ZA12-KA");
  QTest::keyClicks(form->SearchEdit(), "8-c");
  EXPECT_EQ(explorer().SelectedParts()[0]->GetPartNo(), "ZA18-C");
  form->AddSelectedToGroup("Antenna");
  form->SearchEdit()->clear();
  EXPECT_EQ(explorer().PartModel().rowCount(), 0);

  selectGridRows({{0, 0}});
  QTest::keyClick(form->Grid(), Qt::Key_C, Qt::ControlModifier);
  const QString text = QApplication::clipboard()->text();
  EXPECT_TRUE(text.startsWith("1\tZA18-C\t")) << text.toStdString();
  EXPECT_TRUE(text.endsWith(QString::fromStdString(MoneyTextWithCurrency(quote().Item(0)->GetTotal()))));
}

TEST_F(ExplorerForm, PlannerCommandsOnlyWithAPlanner) {
  QAction* save = form->Action("SavePlanner");
  emit form->FileMenu()->aboutToShow();
  EXPECT_FALSE(save->isEnabled());
  EXPECT_FALSE(form->Action("SavePlannerAs")->isEnabled());
  hasPlanner = true;
  emit form->FileMenu()->aboutToShow();
  EXPECT_TRUE(save->isEnabled());
  save->trigger();
  EXPECT_EQ(plannerSaves, 1);
}

TEST_F(ExplorerForm, ClosingAsksToSaveAndKeepsTheSettings) {
  addAntennaKitAndSpares();
  form->Grid()->header()->resizeSection(TQuoteModel::colNet, 123);
  form->SetPaperSize("A4");
  prompts.saveAnswers.push_back(QMessageBox::Cancel);
  form->Action("Exit")->trigger();
  EXPECT_TRUE(form->isVisible());
  prompts.saveAnswers.push_back(QMessageBox::No);
  QTest::keyClick(form.get(), Qt::Key_Escape);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->result(), QDialog::Rejected);

  const TMOXINIFile ini(world.folder.file("bin/ZorPlanner.INI"));
  EXPECT_EQ(ini.ReadInteger("Setup", "NETWidth", 0), 123);
  EXPECT_EQ(ini.ReadString("Setup", "PaperSize", ""), "A4");
  open();
  EXPECT_EQ(form->Grid()->header()->sectionSize(TQuoteModel::colNet), 123);
  EXPECT_EQ(form->PaperSize(), "A4");
}

}  // namespace
}  // namespace zor
