/*
 * Drives the LOM explorer window as a user would, through mouse clicks, keys, menus and actions,
 * and checks the quote, the grid model, the undo history, the saved files and the kept settings.
 * The ExplorerForm fixture builds the window over a private copy of the sample data, shared open
 * documents with their undo stack, and a settings file in the test folder. TScriptedPrompts
 * records every question the form asks and answers from its Answers list in turn. Helpers browse
 * to a group, click list rows, type a grid quantity, and answer a pop-up menu from a timer,
 * because a menu's exec blocks until it closes.
 */
#include "ui/explorer/lom_explorer_form.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeView>
#include <QStatusBar>
#include <QTimer>
#include <QUndoStack>

#include "quote/list_dataset.h"
#include "catalog/money.h"
#include "persist/ini_file.h"
#include "planner/planner_controller.h"
#include "shell/core/new_planner.h"
#include "ui/app/document_face.h"
#include "ui/app/form_settings.h"
#include "ui/explorer/catalog_models.h"
#include "ui/explorer/explorer_fixture.h"
#include "ui/explorer/lom_explorer.h"
#include "ui/explorer/quote_model.h"
#include "ui/widgets/guide_anchor.h"
#include "ui/widgets/prompts.h"
#include "ui/widgets/user_guide.h"
#include "ui/accessibility.h"

namespace zor {
namespace {

using uitest::ExplorerWorld;

// The explorer window over the sample data and the open documents, shown and active, with
// scripted answers and its settings in the test's folder.
class ExplorerForm : public ::testing::Test {
protected:
  // Declared before documents and settings, which take the container and the folder from it;
  // members are built in declaration order.
  ExplorerWorld world;
  TScriptedPrompts prompts;
  TOpenDocuments documents{*world.container};
  TFormSettings settings{world.folder.file("config/settings.ini")};
  std::unique_ptr<TfrmLOMExplorer> form;

  // Every test starts with the window open; open() can be called again after a close to build a
  // fresh window on the same documents and settings.
  void SetUp() override { open(); }
  void open() {
    TLOMExplorerSetup setup;
    setup.container = world.container.get();
    setup.documents = &documents;
    setup.settings = &settings;
    form = std::make_unique<TfrmLOMExplorer>(setup);
    form->show();
    form->activateWindow();
    // Key clicks go to the focus widget of the active window, so the window must be active before
    // any test types.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  TLOMQuoteList& quote() { return world.container->QuoteDataset1.QuoteList(); }
  TLOMExplorer& explorer() { return *form->Explorer(); }
  TQuoteModel& model() { return *form->Model(); }

  // Clicks the group's node in the tree, as a user browsing the catalog.
  void browseTo(const std::string& groupName) {
    TLOMContainer& groups = world.container->LOMNodeData1.Container();
    // Maps the catalog node to its tree index; an invalid index means the group name was not
    // found.
    const QModelIndex index = explorer().TreeModel().IndexOf(groups.Node(groups.IndexOfName(groupName)));
    ASSERT_TRUE(index.isValid()) << groupName;
    QTreeView* tree = explorer().TreeView();
    // scrollTo comes first so the row's visual rectangle lies inside the viewport and the click
    // lands on it.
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
      // Ctrl adds each later row to the selection instead of replacing it.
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
    // F2 opens the line editor and gives it the focus; a failed cast means no editor opened.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    // selectAll makes the typed text replace the old quantity instead of joining it.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the view commits the editor's text on the next turn
  }
  // Presses keys in the next pop-up menu once it shows (a menu's exec waits for them).
  static void pressInMenu(const std::vector<Qt::Key>& keys, int tries) {
    // Polls every 10 ms, up to 200 tries (about two seconds), for the pop-up; if none shows,
    // nothing is pressed.
    QWidget* menu = QApplication::activePopupWidget();
    if (!menu) {
      if (tries < 200) QTimer::singleShot(10, [keys, tries] { pressInMenu(keys, tries + 1); });
      return;
    }
    for (Qt::Key key : keys) QTest::keyClick(menu, key);
  }
  void answerMenu(std::vector<Qt::Key> keys) {
    // Queued before the key that opens the menu, so the first poll runs inside the menu's own
    // event loop.
    QTimer::singleShot(0, [keys] { pressInMenu(keys, 0); });
  }
  void addAntennaKitAndSpares() {
    // Leaves the quote with ZA12-KA and ZA12-X (Antennas rows 0 and 2) in Antenna Components, and
    // ZF12-KA-2CT (Feeds row 1) in a custom group named Spares Kit by the scripted answer.
    browseTo("Antennas");
    pickRows({0, 2});
    form->AddSelectedToGroup("Antenna Components");
    browseTo("Feeds");
    pickRows({1});
    prompts.Answers.push_back(QString("Spares Kit"));
    form->AddSelectedToCustomGroup();
  }
};

TEST_F(ExplorerForm, BrowseAndAddToNamedAndCustomGroups) {
  EXPECT_EQ(form->windowTitle(), "LOM Explorer and Print Preview");
  // Four named groups, then the entry for a custom group.
  EXPECT_EQ(form->AddMenuNames(), QStringList({"Antenna Components", "Feed Components", "Motorization Components",
                                               "Optional Components", "Add to Custom Group..."}));
  addAntennaKitAndSpares();
  // The only question asked is the custom group's name.
  EXPECT_EQ(prompts.Asked, QStringList{"New Group Entry"});
  using Content = std::vector<std::pair<std::string, std::vector<std::string>>>;
  EXPECT_EQ(gridContent(), (Content{{"Antenna Components", {"ZA12-KA", "ZA12-X"}}, {"Spares Kit", {"ZF12-KA-2CT"}}}));
  // The custom name joins the named groups, sorted; the list's menu offers the quote's groups.
  EXPECT_EQ(form->AddMenuNames()[4], "Spares Kit");
  EXPECT_EQ(form->QuoteGroupNames(), QStringList({"Antenna Components", "Options", "Spares Kit"}));
  // Every line starts at quantity 1, and none is an option.
  for (int i = 0; i < quote().Count(); ++i) {
    EXPECT_EQ(quote().Item(i)->Quantity(), 1);
    EXPECT_FALSE(quote().Item(i)->FOption);
  }
  EXPECT_TRUE(form->Grid()->isExpanded(model().index(0, 0)));
  EXPECT_EQ(form->FooterTotal()->text(), model().FooterText());
  EXPECT_TRUE(form->Unsaved());

  // Adding a quoted part again gives its line (in its own group) one more; "Options" adds options.
  browseTo("Antennas");
  pickRows({0, 5});
  form->AddSelectedToGroup("Options");
  EXPECT_EQ(quote().Count(), 4);
  EXPECT_TRUE(quote().Item(3)->FOption);
  EXPECT_EQ(quote().Item(quote().IndexOfPartNo("ZA12-KA"))->Quantity(), 2);
  EXPECT_EQ(quote().Item(quote().IndexOfPartNo("ZA12-KA"))->Group(), "Antenna Components");
  EXPECT_EQ(gridContent()[1].first, "Options");
  // A cancelled or empty custom name adds nothing.
  prompts.Answers = {TChoice::Cancel, QString("  ")};
  // The first call gets Cancel and the second a name of only spaces; both leave four lines.
  form->AddSelectedToCustomGroup();
  form->AddSelectedToCustomGroup();
  EXPECT_EQ(quote().Count(), 4);
}

TEST_F(ExplorerForm, QuantityTypedInTheGridUpdatesSumsOrIsRefused) {
  addAntennaKitAndSpares();
  // Group 0, row 1 is ZA12-X at quantity 1.
  const QModelIndex cell = gridRow(0, 1);
  TLOMQuoteEntry* entry = model().Entry(cell);
  ASSERT_TRUE(entry);
  const double before = model().FooterTotal();
  typeQuantity(cell, "3");
  EXPECT_EQ(entry->Quantity(), 3);
  // Going from 1 to 3 adds two more unit prices to the footer total.
  EXPECT_DOUBLE_EQ(model().FooterTotal(), before + 2 * entry->GetPrice());
  EXPECT_EQ(form->FooterTotal()->text(), DollarMoneyText(model().FooterTotal()));
  EXPECT_EQ(model().index(0, TQuoteModel::colDescription).data().toString(),
            "Group Total: " + DollarMoneyText(model().GroupSum(0)));
  // Cleared so the refusals below are counted from zero.
  prompts.Asked.clear();

  typeQuantity(cell, "-2");
  // A refused value leaves the entry at 3 and asks one question quoting the typed text.
  EXPECT_EQ(entry->Quantity(), 3);
  ASSERT_EQ(prompts.Asked.size(), 1);
  EXPECT_TRUE(prompts.Asked[0].contains("'-2' is not a valid quantity"));
  typeQuantity(cell, "1.5");
  EXPECT_EQ(entry->Quantity(), 3);
  EXPECT_EQ(prompts.Asked.size(), 2);
  // The cell shows 3 again, not the refused text.
  EXPECT_EQ(gridRow(0, 1).data().toInt(), 3);

  // The user's digit grouping is taken, and the refusal writes the range the same way.
  typeQuantity(cell, "1,000");
  EXPECT_EQ(entry->Quantity(), 1000);
  // 1,000,001 is one above the top of the range, 1,000,000, so it is refused as the third
  // question.
  typeQuantity(cell, "1,000,001");
  EXPECT_EQ(entry->Quantity(), 1000);
  ASSERT_EQ(prompts.Asked.size(), 3);
  EXPECT_TRUE(prompts.Asked[2].endsWith("Enter a whole number from 0 to 1,000,000.")) << prompts.Asked[2].toStdString();
}

TEST_F(ExplorerForm, AddingAQuotedPartAgainByKeysRaisesItsQuantity) {
  addAntennaKitAndSpares();
  // Line count and undo depth before the keys, to show that adding again raises a quantity instead
  // of adding a line.
  const int lines = quote().Count();
  const int steps = documents.UndoStack().count();
  // Ctrl+F, the part number, then Alt+A and the add menu's first group.
  QTest::keyClick(form->Grid(), Qt::Key_F, Qt::ControlModifier);
  ASSERT_EQ(QApplication::focusWidget(), form->SearchEdit());
  QTest::keyClicks(form->SearchEdit(), "ZA12-KA");
  ASSERT_EQ(explorer().SelectedParts().size(), 1u);
  for (int times = 1; times <= 2; ++times) {
    // The form is active again once the menu has closed, as a window manager makes it.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Queued before Alt+A, so the timer finds the add menu open.
    answerMenu({Qt::Key_Down, Qt::Key_Return});
    QTest::keyClick(form->focusWidget(), Qt::Key_A, Qt::AltModifier);
    // A mnemonic presses its button as a click does, after a moment.
    for (int wait = 0; wait < 100 && documents.UndoStack().count() == steps + times - 1; ++wait) QTest::qWait(10);
    // Each pass leaves the line count as it was and raises ZA12-KA by one: to 2, then to 3.
    EXPECT_EQ(quote().Count(), lines);
    EXPECT_EQ(quote().Item(quote().IndexOfPartNo("ZA12-KA"))->Quantity(), 1 + times);
  }
  EXPECT_EQ(form->StatusBar()->currentMessage(),
            "ZA12-KA was already in the quote (Antenna Components): its quantity is now 3.");
  // Each raise is its own undo step, named after the part.
  EXPECT_EQ(documents.UndoStack().undoText(), "Raise Quantity of ZA12-KA");
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  // Ctrl+Z takes back only the last raise, from 3 to 2.
  QTest::keyClick(form->Grid(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(quote().Item(quote().IndexOfPartNo("ZA12-KA"))->Quantity(), 2);

  // Two parts at once, one new and one quoted: the new one is added, the other one raised.
  browseTo("Antennas");
  // Row 0 is ZA12-KA again, going from 2 to 3; row 1 is new and adds one line.
  pickRows({0, 1});
  form->AddSelectedToGroup("Antenna Components");
  EXPECT_EQ(quote().Count(), lines + 1);
  EXPECT_EQ(quote().Item(quote().IndexOfPartNo("ZA12-KA"))->Quantity(), 3);
  EXPECT_EQ(form->StatusBar()->currentMessage(),
            "ZA12-KA was already in the quote (Antenna Components): its quantity is now 3.");
}

TEST_F(ExplorerForm, ColumnsFitGroupNamesAndAmountsAtTheDefaultSize) {
  form->close();
  open();  // at the default size: no settings were kept
  // 721 × 526 is the window's size when no settings hold one.
  EXPECT_EQ(form->size(), QSize(721, 526));
  addAntennaKitAndSpares();
  browseTo("Antennas");
  pickRows({3});
  // A group name long enough to test the width of the group rows.
  prompts.Answers.push_back(QString("IFL Cable and Related Components"));
  form->AddSelectedToCustomGroup();
  // Amounts in the billions.
  typeQuantity(gridRow(1, 0), "900,000");
  typeQuantity(gridRow(0, 1), "1,000,000");
  QCoreApplication::processEvents();
  QTreeView* grid = form->Grid();
  QHeaderView* header = grid->header();
  QStyleOptionViewItem option;
  option.initFrom(grid);
  for (int g = 0; g < model().rowCount(); ++g) {
    const QModelIndex group = model().index(g, 0);
    // Group rows draw in the font their FontRole gives; the group's name and its total must both
    // fit the row's width in that font.
    const QFontMetrics bold(group.data(Qt::FontRole).value<QFont>());
    const QString total = model().index(g, TQuoteModel::colDescription).data().toString();
    const int rowWidth = grid->visualRect(group).width();
    EXPECT_GE(rowWidth, bold.horizontalAdvance(group.data().toString()) + bold.horizontalAdvance(total))
        << model().GroupName(g);
    // The delegate's wanted width must fit as well, not only the bare text.
    EXPECT_GE(rowWidth, grid->itemDelegateForIndex(group)->sizeHint(option, group).width()) << model().GroupName(g);
  }
  for (int c : {TQuoteModel::colPartNo, TQuoteModel::colList, TQuoteModel::colDiscount, TQuoteModel::colNet,
                TQuoteModel::colExtended})
    EXPECT_GE(header->sectionSize(c), static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(c)) << c;
  // The extended column must fit the widest amount these quantities give, written in the grid's
  // font.
  EXPECT_EQ(header->sectionSize(TQuoteModel::colExtended) >= QFontMetrics(grid->font()).horizontalAdvance("$4,270,250,000.00"), true);
  // The description takes the rest: the last column ends at the grid's right edge.
  EXPECT_GT(header->sectionSize(TQuoteModel::colDescription), header->sectionSize(TQuoteModel::colQuantity));
  EXPECT_LE(header->sectionViewportPosition(TQuoteModel::colExtended) + header->sectionSize(TQuoteModel::colExtended),
            grid->viewport()->width());

  // Back at small amounts the columns give the room back; in a larger font they fit again.
  const int wide = header->sectionSize(TQuoteModel::colExtended);
  typeQuantity(gridRow(1, 0), "1");
  typeQuantity(gridRow(0, 1), "1");
  EXPECT_LT(header->sectionSize(TQuoteModel::colExtended), wide);
  QFont larger = grid->font();
  // pointSizeF is -1 for a font sized in pixels, so the pixel size is doubled instead.
  if (larger.pointSizeF() > 0) larger.setPointSizeF(larger.pointSizeF() * 2);
  else larger.setPixelSize(larger.pixelSize() * 2);
  grid->setFont(larger);
  // The columns are checked after a quantity change made in the larger font.
  typeQuantity(gridRow(0, 1), "2");
  for (int c : {TQuoteModel::colPartNo, TQuoteModel::colList, TQuoteModel::colDiscount, TQuoteModel::colNet,
                TQuoteModel::colExtended})
    EXPECT_GE(header->sectionSize(c), static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(c)) << c;
}

TEST_F(ExplorerForm, DeleteAndClearAskFirst) {
  addAntennaKitAndSpares();
  // Group 0 row 0 and group 1 row 0: ZA12-KA and ZF12-KA-2CT.
  selectGridRows({{0, 0}, {1, 0}});
  prompts.Answers = {TChoice::Cancel};
  // Delete asks first and names both parts; Cancel leaves all three lines.
  QTest::keyClick(form->Grid(), Qt::Key_Delete);
  EXPECT_EQ(prompts.Asked.back(), "Delete ZA12-KA and ZF12-KA-2CT from the List of Materials?");
  EXPECT_EQ(quote().Count(), 3);

  prompts.Answers = {TChoice::Yes};
  QTest::keyClick(form->Grid(), Qt::Key_Delete);
  ASSERT_EQ(quote().Count(), 1);
  EXPECT_EQ(quote().Item(0)->GetPartNo(), "ZA12-X");
  EXPECT_EQ(model().rowCount(), 1);
  // With ZA12-X alone, the footer equals its extended amount.
  EXPECT_EQ(form->FooterTotal()->text(), DollarMoneyText(quote().Item(0)->Extended()));

  prompts.Answers = {TChoice::Cancel};
  // The Clear LOM button and the GridClear action ask the same question; Cancel keeps the line,
  // Yes clears it.
  form->ToolButton("Clear LOM")->click();
  EXPECT_EQ(prompts.Asked.back(), "Clear the whole List of Materials?");
  EXPECT_EQ(quote().Count(), 1);
  prompts.Answers = {TChoice::Yes};
  form->Action("GridClear")->trigger();
  EXPECT_EQ(quote().Count(), 0);
  EXPECT_EQ(model().rowCount(), 0);
  EXPECT_EQ(form->FooterTotal()->text(), "$0.00");
}

TEST_F(ExplorerForm, SaveReopenAndCompareTheQuote) {
  addAntennaKitAndSpares();
  typeQuantity(gridRow(0, 0), "2");
  const std::string chosen = world.folder.file("quote.txt");
  prompts.Answers = {QString::fromStdString(chosen)};
  // The quote has no file name yet, so Ctrl+S asks for one; the scripted answer ends in .txt.
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);  // no name yet: Save As
  const QString saved = QString::fromStdString(world.folder.file("quote.vqf"));
  // The extension becomes .vqf, and nothing is written under the chosen .txt name.
  EXPECT_EQ(form->QuoteFileName(), saved);
  EXPECT_FALSE(std::filesystem::exists(chosen));
  ASSERT_TRUE(std::filesystem::exists(saved.toStdString()));
  EXPECT_FALSE(form->Unsaved());
  const auto before = gridContent();
  const double total = model().FooterTotal();

  prompts.Answers = {TChoice::Yes};
  // Yes confirms the clear, so the empty quote now differs from the saved file.
  form->ClearQuote();
  // Opening another file with unsaved changes asks first; Cancel keeps everything.
  prompts.Asked.clear();
  prompts.Answers = {TChoice::Cancel};
  form->OpenQuote();
  // The question names the quote's file.
  EXPECT_EQ(prompts.Asked, QStringList{"Save the changes to the quotation \"quote.vqf\"?"});
  EXPECT_EQ(quote().Count(), 0);
  // Discard drops the changes, then the saved file's name answers the open dialog.
  prompts.Answers = {TChoice::Discard, saved};
  form->Action("OpenLOM")->trigger();
  EXPECT_EQ(gridContent(), before);
  EXPECT_DOUBLE_EQ(model().FooterTotal(), total);
  // The quantity of 2 typed before saving comes back from the file.
  EXPECT_EQ(gridRow(0, 0).data().toInt(), 2);
  EXPECT_FALSE(form->Unsaved());
}

TEST_F(ExplorerForm, AWrongFileIsRefusedAndChangesNothing) {
  addAntennaKitAndSpares();
  const std::string notes = world.folder.file("notes.vqf");
  // A .vqf name holding plain text and a real planner file are the two wrong kinds of file.
  std::ofstream(notes) << "not a quotation";
  const std::string planner = world.folder.file("site.zpf");
  {
    TZorPlannerController2& p = world.container->ZorPlannerController21;
    ResetNewPlanner(p);
    p.SaveToFile(planner);
  }
  const std::pair<std::string, QString> cases[] = {
      {notes, "\"notes.vqf\" is neither a planner file nor a quotation."},
      {planner, "\"site.zpf\" is a planner file, not a quotation."}};
  for (const auto& [other, message] : cases) {
    prompts.Asked.clear();
    // Discard for the unsaved changes, then the wrong file's name.
    prompts.Answers = {TChoice::Discard, QString::fromStdString(other)};
    form->OpenQuote();
    // Three questions: save the changes, which file, then the refusal that names the file.
    ASSERT_EQ(prompts.Asked.size(), 3);
    EXPECT_EQ(prompts.Asked[2], message);
    // A refused file leaves the three lines, no file name and the change mark.
    EXPECT_EQ(quote().Count(), 3);
    EXPECT_EQ(form->QuoteFileName(), "");
    EXPECT_TRUE(form->Unsaved());
  }
}

TEST_F(ExplorerForm, PreviewTabNeedsAQuote) {
  form->Pages()->setCurrentIndex(1);
  // With an empty quote the preview tab is refused: the index goes back to 0 and one question is
  // asked.
  EXPECT_EQ(form->Pages()->currentIndex(), 0);
  EXPECT_EQ(prompts.Asked, QStringList({"List of Materials is Empty"}));
  addAntennaKitAndSpares();
  int prepared = 0;
  QObject::connect(form.get(), &TfrmLOMExplorer::PreviewEntered, [&] { ++prepared; });
  form->Pages()->setCurrentIndex(1);
  EXPECT_EQ(form->Pages()->currentIndex(), 1);
  // Entering the preview with a quote emits PreviewEntered exactly once.
  EXPECT_EQ(prepared, 1);
  // The sales contact command is off while the preview tab is shown.
  EXPECT_FALSE(form->Action("SalesContact")->isEnabled());
  form->Pages()->setCurrentIndex(0);
  EXPECT_TRUE(form->Action("SalesContact")->isEnabled());
}

// A tool bar button is its command's action, the same one the grid's menu holds.
TEST_F(ExplorerForm, ToolBarAndGridMenuShareOneActionPerCommand) {
  const struct {
    const char* caption;
    const char* action;
  } shared[] = {{"Clear LOM", "GridClear"}, {"Delete Selected", "GridDelete"}};
  // The same QAction object sits on the tool button and in the grid's menu, so its enabled state
  // and trigger are shared by both.
  for (const auto& c : shared) {
    QAction* action = form->Action(c.action);
    ASSERT_TRUE(action) << c.action;
    EXPECT_EQ(form->ToolButton(c.caption)->defaultAction(), action) << c.caption;
    EXPECT_TRUE(form->GridMenu()->actions().contains(action)) << c.action;
  }
  QAction* add = form->Action("AddToLOM");
  ASSERT_TRUE(add);
  EXPECT_EQ(form->ToolButton("Add to LOM")->defaultAction(), add);
}

TEST_F(ExplorerForm, PrintSetupAndExportWorkFromEitherTab) {
  const char* const names[] = {"Print", "PrinterSetup", "Export"};
  QStringList ran;
  QObject::connect(form.get(), &TfrmLOMExplorer::PrintRequested, [&] { ran << "print"; });
  QObject::connect(form.get(), &TfrmLOMExplorer::PrinterSetupRequested, [&] { ran << "setup"; });
  QObject::connect(form.get(), &TfrmLOMExplorer::ExportRequested, [&] { ran << "export"; });
  // Nothing to print yet.
  for (const char* n : names) EXPECT_FALSE(form->Action(n)->isEnabled()) << n;
  addAntennaKitAndSpares();
  // Adding parts turns all three commands on.
  for (const char* n : names) EXPECT_TRUE(form->Action(n)->isEnabled()) << n;
  int prepared = 0;
  QObject::connect(form.get(), &TfrmLOMExplorer::PreviewEntered, [&] { ++prepared; });
  // From the explorer view the command first prepares the preview, then runs there.
  form->Action("Export")->trigger();
  // Export from the explorer tab moves to the preview tab, emitting PreviewEntered once.
  EXPECT_EQ(form->Pages()->currentIndex(), 1);
  EXPECT_EQ(prepared, 1);
  form->Action("Print")->trigger();
  form->Action("PrinterSetup")->trigger();
  // Print and printer setup run on the preview tab already open, so no second preparation.
  EXPECT_EQ(prepared, 1);
  EXPECT_EQ(ran, (QStringList{"export", "print", "setup"}));
  // The three commands asked nothing; the only question is the custom group's name.
  EXPECT_EQ(prompts.Asked, QStringList{"New Group Entry"}) << prompts.Asked.join(",").toStdString();
  form->Pages()->setCurrentIndex(0);
  prompts.Answers = {TChoice::Yes};
  form->ClearQuote();
  // Clearing the quote turns the three commands off again.
  for (const char* n : names) EXPECT_FALSE(form->Action(n)->isEnabled()) << n;
}

TEST_F(ExplorerForm, SearchKeysAndCopy) {
  QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(form->SearchEdit()->hasFocus());
  // The search runs on each key: za1 lands on ZA12-KA, and za18-c, after the next keys, on ZA18-C.
  QTest::keyClicks(form->SearchEdit(), "za1");
  ASSERT_EQ(explorer().SelectedParts().size(), 1u);
  EXPECT_EQ(explorer().SelectedParts()[0]->GetPartNo(), "ZA12-KA");
  QTest::keyClicks(form->SearchEdit(), "8-c");
  EXPECT_EQ(explorer().SelectedParts()[0]->GetPartNo(), "ZA18-C");
  form->AddSelectedToGroup("Antenna");
  form->SearchEdit()->clear();
  // Clearing the search field empties the part list.
  EXPECT_EQ(explorer().PartModel().rowCount(), 0);

  selectGridRows({{0, 0}});
  QTest::keyClick(form->Grid(), Qt::Key_C, Qt::ControlModifier);
  const QString text = QApplication::clipboard()->text();
  // The copied row is tab-separated, starting with quantity and part number and ending with the
  // total in currency.
  EXPECT_TRUE(text.startsWith("1\tZA18-C\t")) << text.toStdString();
  EXPECT_TRUE(text.endsWith(QString::fromStdString(MoneyTextWithCurrency(quote().Item(0)->GetTotal()))));
}

TEST_F(ExplorerForm, PlannerCommandsOnlyWithAPlanner) {
  QAction* save = form->Action("SavePlanner");
  // The File menu updates its commands when it is about to show, so the signal is emitted by hand.
  emit form->FileMenu()->aboutToShow();
  EXPECT_FALSE(save->isEnabled());
  EXPECT_FALSE(form->Action("SavePlannerAs")->isEnabled());
  // Once the documents hold a planner, Save is enabled.
  documents.Planner().Take(world.container->ZorPlannerController21);
  emit form->FileMenu()->aboutToShow();
  EXPECT_TRUE(save->isEnabled());
  // The planner has no file yet: Save asks for one.
  prompts.Answers = {QString::fromStdString(world.folder.file("site"))};
  save->trigger();
  // The typed name site gets .zpf added, and saving clears the planner's change mark.
  EXPECT_TRUE(std::filesystem::exists(world.folder.file("site.zpf")));
  EXPECT_FALSE(documents.Planner().Modified());
}

// Add, quantity, group change, delete, paste and clear are each one step, named in the Edit
// menu, undone with Ctrl+Z and made again with Ctrl+Shift+Z or Ctrl+Y.
TEST_F(ExplorerForm, EveryStepUndoesAndRedoesByName) {
  QUndoStack& undo = documents.UndoStack();
  QAction* undoAction = form->Action("Undo");
  ASSERT_TRUE(undoAction);
  EXPECT_FALSE(undoAction->isEnabled());
  // The grid takes the focus before each key so the shortcut reaches the grid's actions.
  auto keys = [&](QKeyCombination key) {
    form->Grid()->setFocus();
    QTest::keyClick(form->Grid(), key.key(), key.keyboardModifiers());
  };
  struct Step {
    const char* text;
    std::function<void()> act;
  };
  const Step steps[] = {
      {"Add ZA12-KA", [&] {
         browseTo("Antennas");
         pickRows({0});
         form->AddSelectedToGroup("Antenna Components");
       }},
      {"Add 2 Parts", [&] {
         browseTo("Antennas");
         pickRows({2, 5});
         form->AddSelectedToGroup("Options");
       }},
      {"Quantity of ZA12-KA", [&] { typeQuantity(gridRow(0, 0), "4"); }},
      {"Move ZA12-KA to Spares Kit", [&] {
         selectGridRows({{0, 0}});
         form->MoveSelectedToGroup("Spares Kit");
       }},
      {"Delete ZA12-KA", [&] {
         selectGridRows({{1, 0}});
         // Copied before the delete so the paste step has ZA12-KA on the clipboard.
         QTest::keyClick(form->Grid(), Qt::Key_C, Qt::ControlModifier);
         prompts.Answers = {TChoice::Yes};
         QTest::keyClick(form->Grid(), Qt::Key_Delete);
       }},
      {"Paste ZA12-KA", [&] { QTest::keyClick(form->Grid(), Qt::Key_V, Qt::ControlModifier); }},
      {"Clear List of Materials", [&] {
         prompts.Answers = {TChoice::Yes};
         form->ClearQuote();
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.text);
    // Image gives the quote's bytes; every step must change them.
    const std::vector<std::uint8_t> before = documents.Quote().Image();
    step.act();
    const std::vector<std::uint8_t> after = documents.Quote().Image();
    ASSERT_NE(after, before);
    EXPECT_EQ(undoAction->text(), QString("&Undo ") + step.text);
    keys(Qt::CTRL | Qt::Key_Z);
    // Undo restores exactly the bytes from before the step.
    EXPECT_EQ(documents.Quote().Image(), before);
    keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    EXPECT_EQ(documents.Quote().Image(), after);
    keys(Qt::CTRL | Qt::Key_Z);
    // Ctrl+Z, then Ctrl+Y as the second redo key; the stack ends at its top, so Redo is off.
    keys(Qt::CTRL | Qt::Key_Y);
    EXPECT_EQ(documents.Quote().Image(), after);
    EXPECT_EQ(form->Action("Redo")->isEnabled(), false);
  }
  // Seven steps, each undone and redone, leave seven entries.
  EXPECT_EQ(undo.count(), 7);
  EXPECT_EQ(form->EditMenu()->title(), "&Edit");
}

TEST_F(ExplorerForm, UndoingBackToTheSavedQuoteClearsTheChangeMark) {
  addAntennaKitAndSpares();
  // The name q gets .vqf, the file the open below reads.
  prompts.Answers = {QString::fromStdString(world.folder.file("q"))};
  ASSERT_TRUE(form->SaveQuote());
  EXPECT_FALSE(form->Unsaved());
  typeQuantity(gridRow(0, 0), "5");
  EXPECT_TRUE(form->Unsaved());
  QTest::keyClick(form->Grid(), Qt::Key_Z, Qt::ControlModifier);
  // Undoing back to the saved state clears the change mark; redoing sets it again.
  EXPECT_FALSE(form->Unsaved());
  QTest::keyClick(form->Grid(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_TRUE(form->Unsaved());
  // Opening a file starts a new history.
  prompts.Answers = {TChoice::Discard, QString::fromStdString(world.folder.file("q.vqf"))};
  form->OpenQuote();
  // Opening a file empties the undo stack.
  EXPECT_EQ(documents.UndoStack().count(), 0);
}

TEST_F(ExplorerForm, ClosingKeepsTheWorkOpenAndTheSettings) {
  addAntennaKitAndSpares();
  // A column width set here must be written to the settings and restored.
  form->Grid()->header()->resizeSection(TQuoteModel::colNet, 123);
  prompts.Asked.clear();
  // Escape closes the window as a rejected dialog.
  QTest::keyClick(form.get(), Qt::Key_Escape);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->result(), QDialog::Rejected);
  // The quote is the opener's open work: it is asked about where it would be lost, not here.
  EXPECT_TRUE(prompts.Asked.isEmpty());
  EXPECT_TRUE(documents.Quote().Modified());

  // The settings folder did not exist: the helper made it.
  const TMOXINIFile ini(settings.FileName());
  // NETWidth holds the net column's width.
  EXPECT_EQ(ini.ReadInteger("Setup", "NETWidth", 0), 123);
  // The paper is the preview's key: the explorer does not write it.
  EXPECT_FALSE(ini.ValueExists("Setup", "PaperSize"));
  open();
  // A new window reads the width back from the settings.
  EXPECT_EQ(form->Grid()->header()->sectionSize(TQuoteModel::colNet), 123);
}

// F1 opens the user guide at the part of the window in view: the explorer, or printing on the
// preview tab. Both sections are in the guide the build rendered.
TEST_F(ExplorerForm, F1OpensTheGuideAtTheSectionOfTheTabInView) {
  // Points the program folder at the build folder for this test, as ExplorerWorld does for its
  // copy, so F1 reads the rendered guide.
  const test::AppDirScope built(ZOR_BINARY_DIR);
  std::ifstream in(std::string(ZOR_BINARY_DIR) + "/docs/user-guide.html");
  // The whole guide as text, used to check that each anchor exists in it.
  const std::string html{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  addAntennaKitAndSpares();
  const std::pair<int, const char*> tabs[] = {{0, "The LOM explorer"}, {1, "Printing, preview and exporting"}};
  for (const auto& [tab, heading] : tabs) {
    SCOPED_TRACE(heading);
    form->Pages()->setCurrentIndex(tab);
    ASSERT_EQ(form->Pages()->currentIndex(), tab);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form.get(); }));
    // F1 goes to the focus widget, or to the form when nothing has the focus.
    QTest::keyClick(form->focusWidget() ? form->focusWidget() : form.get(), Qt::Key_F1);
    // The viewer is a direct child of the form.
    auto* viewer = form->findChild<TUserGuideViewer*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(viewer);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    EXPECT_EQ(viewer->Anchor(), GuideAnchor(heading));
    EXPECT_NE(html.find("<a name=\"" + GuideAnchor(heading).toStdString() + "\">"), std::string::npos);
    // A scroll value above 0 shows the browser moved to the section instead of staying at the top.
    EXPECT_GT(viewer->Browser()->verticalScrollBar()->value(), 0);
  }
}

TEST_F(ExplorerForm, EveryControlHasAName) {
  addAntennaKitAndSpares();
  // An empty string means every control has an accessible name.
  EXPECT_EQ(uitest::UnnamedControls(*form), "");
  EXPECT_EQ(form->ToolButton("Add to LOM")->accessibleName(), "Add to LOM");
  EXPECT_EQ(form->SearchEdit()->accessibleName(), "Search");
}

}  // namespace
}  // namespace zor
