/*
 * The main window of the desktop program. It builds the actions, menus, tool bar, topic tree and
 * status panels, and hands file work to TOpenDocuments, crash copies to TRecovery and settings to
 * TFormSettings. The wizard, explorer and sales-contact commands run through FHooks; an empty hook
 * disables its action. Document signals drive UpdateTitle, UpdateStatus, UpdateActions and
 * SetTreeEnabled. FBusy refuses commands and closing while a hook runs with the window hidden.
 */
#include "ui/app/main_form.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "persist/app_dir.h"
#include "persist/ini_file.h"
#include "planner/planner_controller.h"
#include "quote/list_dataset.h"
#include "refdata/common_types.h"
#include "shell/core/data_container.h"
#include "ui/app/about_box.h"
#include "ui/app/document_face.h"
#include "ui/app/form_settings.h"
#include "ui/app/recovery.h"
#include "ui/widgets/accessible_names.h"
#include "ui/widgets/feedback_form.h"
#include "ui/widgets/prompts.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/user_guide.h"
#include "ui/wizard/wizard_pages.h"

namespace zor {

namespace {

// The first entry matches both file kinds, so the dialog lists planners and quotations together by
// default.
const QString kOpenFilter =
    "Supported Files (*.vqf *.zpf);;Velmar Quotation File (*.vqf);;Zor Planner File (*.zpf);;"
    "All Files (*)";

/// The hourglass while it lives; nested uses restore in turn.
class TBusyCursor {
public:
  TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TBusyCursor() { release(); }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
  // FOn makes release idempotent: the cursor can be restored early and the destructor will not pop
  // a second override.
  void release() {
    if (FOn) QApplication::restoreOverrideCursor();
    FOn = false;
  }

private:
  bool FOn = true;
};

}  // namespace

const QStringList& TfrmZorMainForm::TopicLayouts() {
  // Built once on first use, in WizardLayouts order; position k in this list is the tree node
  // index that EditPage takes.
  static const QStringList layouts = [] {
    QStringList names;
    for (const TWizardLayout& l : WizardLayouts()) names << l.name;
    return names;
  }();
  return layouts;
}

const QStringList& TfrmZorMainForm::TopicTexts() {
  // The root opens the first layout; every other layout has a node of its own below it.
  static const QStringList texts = [] {
    QStringList topics;
    // Starts at 1, so TopicTexts()[k] belongs to layout k+1: the child in row 1 opens layout 2.
    for (std::size_t i = 1; i < WizardLayouts().size(); ++i) topics << WizardLayouts()[i].topic;
    return topics;
  }();
  return texts;
}

TfrmZorMainForm::TfrmZorMainForm(TDataContainer& container, TMainFormHooks hooks,
                                 TMainFormSettings settings, QWidget* parent)
    : QMainWindow(parent),
      FContainer(container),
      FController(container.ZorPlannerController21),
      FHooks(std::move(hooks)),
      FSettings(std::move(settings)) {
  setObjectName("frmZorMainForm");
  FCaption = ApplicationTitle;
  setMinimumSize(624, 430);

  // An empty FSettings.fileName gives a helper that reads and writes nothing.
  FFormSettings = std::make_unique<TFormSettings>(FSettings.fileName);
  FDocuments = std::make_unique<TOpenDocuments>(container);
  // TRecovery takes the documents by reference, so FDocuments must be created first.
  FRecovery = std::make_unique<TRecovery>(*FDocuments, TRecovery::DefaultFolder());
  // A settings file that cannot be written is said once, where it does not interrupt.
  connect(FFormSettings.get(), &TFormSettings::WriteFailed, this,
          [this](const QString& message) { statusBar()->showMessage(message); });
  connect(FDocuments.get(), &TOpenDocuments::FileUsed, this, &TfrmZorMainForm::NoteRecent);
  for (auto signal : {&TOpenDocuments::PlannerModifiedChanged, &TOpenDocuments::QuoteModifiedChanged})
    connect(FDocuments.get(), signal, this, [this] { UpdateTitle(); });
  for (auto signal : {&TOpenDocuments::PlannerFileNameChanged, &TOpenDocuments::QuoteFileNameChanged})
    connect(FDocuments.get(), signal, this, [this] {
      UpdateTitle();
      if (HasPlanner()) UpdateStatus();
    });
  // A changed planner can change the tree, status, actions and title, so all four are refreshed
  // here.
  connect(FDocuments.get(), &TOpenDocuments::PlannerChanged, this, [this] {
    SetTreeEnabled(HasPlanner());
    if (HasPlanner()) UpdateStatus();
    UpdateActions();
    UpdateTitle();
  });

  // BuildActions must come before BuildMenus and BuildToolBar, which place its actions.
  // BuildClient creates FTree, which the next lines use. BuildMenus creates FRecentMenu, which
  // UpdateActions rebuilds.
  BuildActions();
  BuildMenus();
  BuildToolBar();
  BuildClient();
  BuildStatusBar();
  FTree->setAccessibleName("Planner Topics");
  NameControls(this);
  LoadSettings();
  SetTreeEnabled(false);
  UpdateActions();
  UpdateTitle();
}

TfrmZorMainForm::~TfrmZorMainForm() = default;

// ---- building ------------------------------------------------------------------------------

QAction* TfrmZorMainForm::NewAction(const char* name, const QString& text, auto run) {
  // Parented to the window, which owns the action; run may be a member pointer or a lambda, and
  // connect takes either.
  auto* a = new QAction(text, this);
  a->setObjectName(name);
  connect(a, &QAction::triggered, this, run);
  return a;
}

void TfrmZorMainForm::BuildActions() {
  // One action per command: the menu and the tool bar show the same one, so that its enabling
  // and its key are the same wherever it is chosen.
  FNewAction = NewAction("NewPlanner1", "&New Planner...", &TfrmZorMainForm::RunWizard);
  FNewAction->setShortcut(QKeySequence::New);
  FOpenAction = NewAction("Open1", "&Open...", &TfrmZorMainForm::OpenFile);
  FOpenAction->setShortcut(QKeySequence::Open);
  FSaveAction = NewAction("SavePlanner1", "&Save Planner", &TfrmZorMainForm::SavePlanner);
  FSaveAction->setShortcut(QKeySequence::Save);
  FSaveAsAction =
      NewAction("SavePlannerAs1", "S&ave Planner As...", &TfrmZorMainForm::SavePlannerAs);
  // The tool bar's Save stays on without a planner, to say that there is none to save; the
  // menu's waits for one.
  FSaveToolAction = NewAction("Save1", "Save", &TfrmZorMainForm::SavePlanner);
  // Called with no file name, so no quotation is loaded: the explorer opens over the current
  // documents.
  FExplorerAction = NewAction("LOM1", "LOM", [this] { ShowExplorer(); });
  FSetupAction = NewAction("ZorPlanner1", "&Zor Planner...", &TfrmZorMainForm::EditSalesContact);
  FUserGuideAction = NewAction("UserGuide1", "&User Guide", &TfrmZorMainForm::ShowUserGuide);
  FUserGuideAction->setShortcut(QKeySequence::HelpContents);
  FAboutAction = NewAction("About1", "&About Zor Planner", &TfrmZorMainForm::ShowAbout);
}

void TfrmZorMainForm::BuildMenus() {
  FFileMenu = menuBar()->addMenu("&File");
  FFileMenu->setObjectName("File1");
  FFileMenu->addActions({FNewAction, FOpenAction, FSaveAction, FSaveAsAction});
  FFileMenu->addSeparator();
  FRecentMenu = FFileMenu->addMenu("&Recent Files");
  FRecentMenu->setObjectName("RecentFiles1");
  FFileMenu->addSeparator();
  QAction* exit = FFileMenu->addAction("E&xit");
  exit->setObjectName("Exit1");
  // Exit goes through close, and therefore through closeEvent and its unsaved-work check.
  connect(exit, &QAction::triggered, this, &QWidget::close);
  // The enabling follows the planner each time the menu opens, as well as on every change.
  connect(FFileMenu, &QMenu::aboutToShow, this, &TfrmZorMainForm::UpdateActions);

  QMenu* setup = menuBar()->addMenu("&Setup");
  setup->setObjectName("Setup1");
  setup->addAction(FSetupAction);
  QMenu* help = menuBar()->addMenu("&Help");
  help->setObjectName("Help1");
  help->addActions({FUserGuideAction, FAboutAction});
}

void TfrmZorMainForm::BuildToolBar() {
  QToolBar* bar = addToolBar("Tools");
  bar->setObjectName("ToolBar1");
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setStyleSheet(
      "QToolBar { background: #1f3a5f; border: 0; spacing: 2px; padding: 2px; }"
      "QToolButton { color: white; font-weight: bold; border: 1px solid transparent;"
      " padding: 3px 10px; }"
      "QToolButton:hover { border: 1px solid #8fb0d8; }"
      "QToolButton:pressed { background: #16304f; }"
      "QToolButton:disabled { color: #8894a4; }");
  // A button shows its action under a short caption; the hint is the action's, so the menu's
  // status line says the same.
  const auto add = [&](const char* name, QAction* action, const char* caption, const char* hint) {
    // A null caption leaves the action's texts as they are; only the hidden Help button passes
    // one.
    if (caption) {
      action->setIconText(caption);
      action->setToolTip(hint);
      action->setStatusTip(hint);
    }
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setDefaultAction(action);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    // addWidget returns the tool bar's action for the button, the handle through which it is shown
    // or hidden.
    return bar->addWidget(b);
  };
  add("NewButton", FNewAction, "New", "New Planner");
  add("OpenButton", FOpenAction, "Open", "Open File");
  add("SaveButton", FSaveToolAction, "Save", "Save Planner");
  add("LOMButton", FExplorerAction, "LOM", "Show List of Materials");
  add("SetupButton", FSetupAction, "Setup", "Edit Sales Contact Information");
  // Help stays in the Help menu; its button is kept hidden.
  add("HelpButton", FUserGuideAction, nullptr, nullptr)->setVisible(false);
}

void TfrmZorMainForm::BuildClient() {
  auto* client = new QWidget(this);
  client->setObjectName("ClientPanel");
  auto* row = new QHBoxLayout(client);
  row->setContentsMargins(8, 8, 8, 8);
  row->setSpacing(12);

  auto* picture = new QLabel(client);
  picture->setObjectName("Image1");
  const QPixmap pix(qs(applicationDir() + "images/ant_24.png"));
  // A missing image leaves the label empty, though it still takes its 200-pixel column.
  if (!pix.isNull()) picture->setPixmap(pix);
  picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  picture->setMinimumWidth(200);
  picture->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  row->addWidget(picture);

  auto* right = new QVBoxLayout;
  right->setSpacing(4);
  auto* title = new QLabel(ProductTitle, client);
  title->setObjectName("TitleLabel");
  QFont tf = title->font();
  tf.setPointSizeF(tf.pointSizeF() * 1.8);
  tf.setBold(true);
  title->setFont(tf);
  auto* subtitle = new QLabel("Earth Station Antenna Planning and Quotation", client);
  subtitle->setObjectName("SubTitleLabel");
  QFont sf = subtitle->font();
  sf.setItalic(true);
  subtitle->setFont(sf);
  FDateLabel = new QLabel(client);
  FDateLabel->setObjectName("DateLabel");
  // The date shown is the modification time of the running executable.
  const QDateTime built = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
  FDateLabel->setText("Created On : " + QLocale().toString(built.date(), QLocale::ShortFormat));
  right->addWidget(title);
  right->addWidget(subtitle);
  right->addWidget(FDateLabel);

  FTree = new QTreeWidget(client);
  FTree->setObjectName("TreeView1");
  FTree->setHeaderHidden(true);
  FTree->setColumnCount(1);
  FTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FTree->setSelectionBehavior(QAbstractItemView::SelectRows);
  FTree->setAllColumnsShowFocus(true);
  FTree->setItemsExpandable(false);  // nodes cannot be collapsed
  FTree->setRootIsDecorated(false);
  FTree->setExpandsOnDoubleClick(false);
  FTree->setMouseTracking(true);
  FTree->viewport()->setCursor(Qt::PointingHandCursor);
  FTree->setToolTipDuration(0);
  // The root is node index 0; each child opens the layout one past its row.
  auto* root = new QTreeWidgetItem(FTree, {ProductTitle});
  root->setIcon(0, style()->standardIcon(QStyle::SP_DriveNetIcon));
  for (const QString& text : TopicTexts()) {
    auto* node = new QTreeWidgetItem(root, {text});
    node->setIcon(0, style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  }
  FTree->expandAll();
  // Moving the pointer over a node selects it, so the node a click will open is marked.
  connect(FTree, &QTreeWidget::itemEntered, this, [this](QTreeWidgetItem* item) {
    if (FTree->isEnabled()) FTree->setCurrentItem(item);
  });
  connect(FTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    // The root gives 0; a child in row r gives r+1, so the third child (row 2) opens layout 3.
    const int index = item->parent() ? item->parent()->indexOfChild(item) + 1 : 0;
    EditPage(index);
  });
  // Mouse events reach the viewport, not the tree widget itself, so the filter is installed there.
  FTree->viewport()->installEventFilter(this);
  right->addWidget(FTree, 1);
  row->addLayout(right, 1);
  setCentralWidget(client);
}

void TfrmZorMainForm::BuildStatusBar() {
  static constexpr int widths[3] = {50, 220, 220};
  for (int i = 0; i < 3; ++i) {
    auto* panel = new QLabel(this);
    panel->setObjectName(QString("StatusPanel%1").arg(i));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setMinimumWidth(widths[i]);
    panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // Only the last panel gets stretch, so the planner-file text takes the spare width.
    statusBar()->addWidget(panel, i == 2 ? 1 : 0);
    FPanels[static_cast<std::size_t>(i)] = panel;
  }
  FPanels[2]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  FPanels[0]->setText("Inactive");

  // The tables are loaded once: data problems found at start-up last the whole run, and every
  // quote made meanwhile may leave parts out.
  const int problems = FContainer.Warnings().Count();
  if (problems > 0) {
    FDataNote = new QLabel(this);
    FDataNote->setObjectName("DataNote");
    FDataNote->setTextFormat(Qt::RichText);
    // The href is only a marker: activating the link always opens the problem list.
    FDataNote->setText("<a href=\"problems\">" +
                       qs(DataIncompleteNote(problems)).toHtmlEscaped() + "</a>");
    FDataNote->setToolTip("Show the data problems found at start-up");
    connect(FDataNote, &QLabel::linkActivated, this, [this] { ShowDataProblems(); });
    statusBar()->addPermanentWidget(FDataNote);
  }
}

// ---- state shown ---------------------------------------------------------------------------

void TfrmZorMainForm::UpdateStatus() {
  // Callers call this only when a planner exists; "Edit" replaces the "Inactive" set at start-up.
  FPanels[0]->setText("Edit");
  const QString summary = qs(FController.AntennaSizeString()) + " - " +
                          qs(FController.QuoteDescription());
  FPanels[1]->setText(summary);
  // The panel takes its text's width, but never so much that the planner-file panel is pushed
  // under it: a long summary is cut and shown whole in the tool tip.
  const int wanted = FPanels[1]->fontMetrics().horizontalAdvance(summary) + 6 +
                     2 * FPanels[1]->frameWidth();
  FPanels[1]->setMinimumWidth(std::min(wanted, std::max(220, width() / 2)));
  FPanels[1]->setToolTip(summary);
  FPanels[2]->setText("Planner File:" + qs(FController.WizardFileName()));
}

void TfrmZorMainForm::UpdateTitle() {
  // The planner's file names the window; a quotation opened on its own does when there is none.
  QString name;
  // Order of precedence: the planner's file, then the quote's file, then "Untitled" when there is
  // a planner or a modified quote, else the bare caption.
  if (!PlannerFileName().isEmpty()) name = QFileInfo(PlannerFileName()).fileName();
  else if (!LastFileName().isEmpty()) name = QFileInfo(LastFileName()).fileName();
  else if (HasPlanner() || QuoteChanged()) name = "Untitled";
  // Qt replaces "[*]" with the modified mark; with no name there is no placeholder, so no mark is
  // ever shown.
  setWindowTitle(name.isEmpty() ? FCaption : name + "[*] - " + FCaption);
  setWindowModified(!name.isEmpty() && (PlannerChanged() || QuoteChanged()));
}

void TfrmZorMainForm::UpdateActions() {
  const bool planner = HasPlanner();
  FSaveAction->setEnabled(planner);
  FSaveAsAction->setEnabled(planner);
  // An empty hook disables its command everywhere it is shown.
  FNewAction->setEnabled(bool(FHooks.RunWizard));
  FSetupAction->setEnabled(bool(FHooks.EditSalesContact));
  FExplorerAction->setEnabled(bool(FHooks.ShowExplorer));
  // Rebuilt on every call, so opening the File menu also refreshes the recent list.
  RebuildRecentMenu();
}

void TfrmZorMainForm::SetTreeEnabled(bool enabled) {
  FTree->setEnabled(enabled);
  // A disabled tree is painted in the window colour with grey text.
  QPalette p = FTree->palette();
  // The disabled base colour is taken from the active window colour, so a disabled tree blends
  // into the form.
  p.setColor(QPalette::Disabled, QPalette::Base, p.color(QPalette::Active, QPalette::Window));
  p.setColor(QPalette::Disabled, QPalette::Text, Qt::gray);
  FTree->setPalette(p);
}

// Lookups by object name, such as "Save1" or "SaveButton".
QAction* TfrmZorMainForm::Action(const QString& objectName) const {
  return findChild<QAction*>(objectName);
}

QToolButton* TfrmZorMainForm::ToolButton(const QString& objectName) const {
  return findChild<QToolButton*>(objectName);
}

const std::vector<std::uint8_t>& TfrmZorMainForm::PlannerImage() const {
  return FDocuments->Planner().Image();
}
bool TfrmZorMainForm::HasPlanner() const { return FDocuments->Planner().HasPlanner(); }
QString TfrmZorMainForm::PlannerFileName() const { return qs(FDocuments->Planner().FileName()); }
QString TfrmZorMainForm::LastFileName() const { return qs(FDocuments->Quote().FileName()); }
bool TfrmZorMainForm::PlannerChanged() const { return FDocuments->Planner().Modified(); }
bool TfrmZorMainForm::QuoteChanged() const { return FDocuments->Quote().Modified(); }

void TfrmZorMainForm::ShowError(const QString& text) {
  prompts::Message(this, text, QMessageBox::Warning);
}

// ---- commands ------------------------------------------------------------------------------

void TfrmZorMainForm::RunWizard() {
  // A new planner rebuilds the quote, keeping the lines the user added: only the planner is
  // replaced.
  if (!FHooks.RunWizard || FBusy || !ConfirmDiscard(true, false)) return;
  // FBusy is set before hiding, so closeEvent and the other commands refuse while the wizard runs.
  FBusy = true;
  bool ok = false;
  {
    TBusyCursor busy;
    hide();
    // The hourglass covers only the hide; it is restored before the wizard runs, so the wizard
    // gets a normal cursor.
    busy.release();
    try {
      // true asks for a new planner, starting at the first layout.
      ok = FHooks.RunWizard(*FDocuments, true, TopicLayouts().front(), this);
    } catch (const std::exception& e) {
      ShowError(qs(e.what()));
    }
  }
  if (ok) {
    // The feedback form is painted at once, so it is visible while the result is taken;
    // ShowExplorer resets it.
    FFeedBack = std::make_unique<TfrmFeedBack>();
    FFeedBack->show();
    FFeedBack->repaint();
    TakeWizardResult();
  }
  // The window is shown again before FBusy is cleared; ShowExplorer returns at once while FBusy is
  // true.
  show();
  FBusy = false;
  if (ok) ShowExplorer();
  SetTreeEnabled(HasPlanner());
}

void TfrmZorMainForm::EditPage(int nodeIndex) {
  if (!FHooks.RunWizard || FBusy || !HasPlanner()) return;
  // Rejects indexes outside the layouts; the root is 0.
  if (nodeIndex < 0 || nodeIndex >= TopicLayouts().size()) return;
  FBusy = true;
  bool ok = false;
  try {
    // false edits the existing planner at the clicked layout.
    ok = FHooks.RunWizard(*FDocuments, false, TopicLayouts()[nodeIndex], this);
  } catch (const std::exception& e) {
    ShowError(qs(e.what()));
  }
  if (ok) TakeWizardResult();
  FBusy = false;
}

void TfrmZorMainForm::TakeWizardResult() {
  // The documents hold what Finish produced and know which files it wrote.
  NoteRecent(PlannerChanged() ? QString() : PlannerFileName());
  NoteRecent(QuoteChanged() ? QString() : LastFileName());
  SetTreeEnabled(HasPlanner());
  UpdateStatus();
  UpdateActions();
  UpdateTitle();
}

void TfrmZorMainForm::OpenFile() {
  if (FBusy) return;
  // The dialog starts in the planner's folder, or else in the quote's.
  const std::string current = !FDocuments->Planner().FileName().empty()
                                  ? FDocuments->Planner().FileName()
                                  : FDocuments->Quote().FileName();
  const QString file =
      prompts::OpenFileName(this, "Open", TOpenDocuments::DialogFolder(current), kOpenFilter);
  if (!file.isEmpty()) OpenPath(file);
}

bool TfrmZorMainForm::OpenPath(const QString& fileName) {
  // Types 1 and 3 open as a planner and type 2 as a quotation; any other value is reported as an
  // unknown file type.
  switch (ZorFileType(ss(fileName))) {
    case 1:
    case 3:
      // Opening a planner settles both documents, because the quote is rebuilt from the new
      // planner.
      if (!ConfirmDiscard(true, true)) return false;
      return OpenPlanner(fileName);
    case 2:
      if (!ConfirmDiscard(false, true)) return false;
      ShowExplorer(fileName);
      // Success is judged by the quote document now holding this file; a cancel or a failure
      // leaves the previous name.
      return LastFileName() == fileName;
    default:
      TOpenDocuments::ShowOpenFailure(this, fileName, TStoredFileKind::Either, "Unknown File Type");
      return false;
  }
}

bool TfrmZorMainForm::OpenPlanner(const QString& fileName) {
  TPlannerDocument& planner = FDocuments->Planner();
  try {
    // A failed open returns before anything else is changed.
    planner.Open(ss(fileName));
  } catch (const std::exception& e) {
    TOpenDocuments::ShowOpenFailure(this, fileName, TStoredFileKind::Planner, qs(e.what()));
    return false;
  }
  try {
    // A failure to build the quote is shown, but the planner still counts as opened.
    FController.SetModified();
    FController.BuildQuote();
  } catch (const std::exception& e) {
    ShowError(qs(e.what()));
  }
  // The quote was made from the planner just now: its lines are the planner's.
  FDocuments->Quote().TakeBuilt();
  NoteRecent(fileName);
  if (!planner.LoadWarnings().empty()) {
    // One corrected value per line, under a heading that names the file.
    QString text = fileName + " held values outside their range; they were corrected:\n";
    for (const std::string& change : planner.LoadWarnings()) text += "\n" + qs(change);
    prompts::Message(this, text, QMessageBox::Warning);
  }
  SetTreeEnabled(HasPlanner());
  UpdateStatus();
  UpdateActions();
  UpdateTitle();
  return true;
}

bool TfrmZorMainForm::SavePlanner() { return FDocuments->SavePlanner(this); }

bool TfrmZorMainForm::SavePlannerAs() { return FDocuments->SavePlannerAs(this); }

void TfrmZorMainForm::ShowExplorer(const QString& fileName) {
  if (FBusy) return;
  // An empty name skips loading and only shows the explorer.
  if (!fileName.isEmpty()) {
    try {
      // The hourglass lives only inside the try, so it is gone before any error dialog appears.
      TBusyCursor busy;
      FDocuments->Quote().Open(ss(fileName), ChooseOver(FHooks.ChooseReplacements, this));
    } catch (const EOpenCancelled&) {
      return;  // cancelled in the availability wizard: nothing changed
    } catch (const std::exception& e) {
      TOpenDocuments::ShowOpenFailure(this, fileName, TStoredFileKind::Quotation, qs(e.what()));
      return;
    }
    NoteRecent(fileName);
  }
  if (FHooks.ShowExplorer) {
    FBusy = true;
    hide();
    // Closes the feedback form the wizard left, before the explorer takes over.
    FFeedBack.reset();
    try {
      FHooks.ShowExplorer(*FDocuments, this);
    } catch (const std::exception& e) {
      ShowError(qs(e.what()));
    }
    FBusy = false;
    show();
    SetTreeEnabled(HasPlanner());
  }
  // Reset again for the case where there is no explorer hook.
  FFeedBack.reset();
  UpdateActions();
  UpdateTitle();
}

void TfrmZorMainForm::EditSalesContact() {
  if (!FHooks.EditSalesContact || FBusy) return;
  try {
    FHooks.EditSalesContact(this);
  } catch (const std::exception& e) {
    ShowError(qs(e.what()));
  }
}

void TfrmZorMainForm::ShowUserGuide() { zor::ShowUserGuide(this); }

void TfrmZorMainForm::ShowAbout() { zor::ShowAbout(this); }

void TfrmZorMainForm::OpenRecent(int index) {
  // The index comes from the menu position, so it is checked against the current list.
  if (index < 0 || index >= static_cast<int>(FRecent.Files().size())) return;
  const QString file = qs(FRecent.Files()[static_cast<std::size_t>(index)]);
  if (!QFileInfo(file).isFile()) {
    // A vanished file is dropped, saved and taken off the menu before the message, so the list is
    // right even if the message is dismissed.
    FRecent.Remove(ss(file));
    SaveSettings();
    RebuildRecentMenu();
    ShowError("The file \"" + file + "\" no longer exists; it was removed from the recent files.");
    return;
  }
  OpenPath(file);
}

bool TfrmZorMainForm::ConfirmDiscard(bool planner, bool quote) {
  return FDocuments->SettleUnsaved(this, planner, quote);
}

void TfrmZorMainForm::OfferRecovery() {
  // One question per left copy; Later leaves the copy in place for the next start.
  for (const TRecovery::TLeftCopy& copy : FRecovery->LeftCopies()) {
    const QString what = copy.FileName.isEmpty()
                             ? "a new " + copy.Kind
                             : "the " + copy.Kind + " \"" + QFileInfo(copy.FileName).fileName() + "\"";
    const QString when = QLocale().toString(copy.Time, QLocale::ShortFormat);
    const TChoice choice = prompts::Ask(
        this,
        "Zor Planner did not end cleanly. A recovery copy of " + what + " from " + when +
            " was kept. Restore it?",
        {TChoice::Restore, TChoice::Discard, TChoice::Later}, QMessageBox::Warning);
    if (choice == TChoice::Discard) {
      TRecovery::Discard(copy);
    } else if (choice == TChoice::Restore) {
      QString error;
      if (!FRecovery->Restore(copy, error)) ShowError(error);
    }
  }
}

void TfrmZorMainForm::ShowDataProblems() {
  const TStringList& problems = FContainer.Warnings();
  if (problems.Count() == 0) return;
  // Line breaks in the heading become spaces, and a blank line separates it from the problems.
  QStringList lines{qs(StartupWarningHeading()).replace("\r\n", " "), QString()};
  for (const std::string& line : problems.Lines()) lines << qs(line);
  prompts::Message(this, lines.join('\n'), QMessageBox::Warning);
}

// ---- recent files and settings ----------------------------------------------------------------

void TfrmZorMainForm::NoteRecent(const QString& fileName) {
  if (fileName.isEmpty()) return;
  // Stored as an absolute path, so the entry opens whatever the working folder is.
  FRecent.Add(ss(QFileInfo(fileName).absoluteFilePath()));
  // Saved at once, so the list survives a crash.
  SaveSettings();
  RebuildRecentMenu();
}

void TfrmZorMainForm::RebuildRecentMenu() {
  FRecentMenu->clear();
  const auto& files = FRecent.Files();
  for (std::size_t i = 0; i < files.size(); ++i) {
    const QString file = qs(files[i]);
    QAction* a = FRecentMenu->addAction(QString("&%1 %2").arg(i + 1).arg(QFileInfo(file).fileName()));
    a->setObjectName(QString("Recent%1").arg(i + 1));
    a->setToolTip(file);
    a->setStatusTip(file);
    a->setData(file);
    // Captures the index, not the path; OpenRecent reads FRecent when clicked, and the menu is
    // rebuilt on every change, so the two stay in step.
    connect(a, &QAction::triggered, this, [this, i] { OpenRecent(static_cast<int>(i)); });
  }
  FRecentMenu->setEnabled(!files.empty());
}

void TfrmZorMainForm::LoadSettings() {
  // The first start: a comfortable size where the screen has room for it, in the middle of the
  // screen. A remembered place (below) replaces both.
  const QSize comfortable(900, 600);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect free = screen->availableGeometry();
    // Bounded to 90% of the free area, then raised to the minimum. On a 1280x720 free area,
    // 1152x648 is the bound, so 900x600 stays; on 800x600 the bound gives 720x540.
    QSize size = comfortable.boundedTo(free.size() * 9 / 10).expandedTo(minimumSize());
    resize(size);
    move(free.center() - QPoint(size.width() / 2, size.height() / 2));
  } else {
    resize(comfortable);
  }
  // The recent list is loaded before the place; RestorePlace replaces the first-start geometry
  // only when a size was saved.
  FFormSettings->Read([this](const TCustomIniFile& ini) { FRecent.Load(ini); });
  FFormSettings->RestorePlace(*this, TMainFormSettings::WindowSection);
}

void TfrmZorMainForm::SaveSettings() {
  FFormSettings->Write([this](TCustomIniFile& ini) { FRecent.Save(ini); });
}

// ---- events --------------------------------------------------------------------------------

void TfrmZorMainForm::closeEvent(QCloseEvent* event) {
  // Refuses while a hook runs; otherwise both documents are settled, by ConfirmDiscard's defaults.
  if (FBusy || !ConfirmDiscard()) {
    event->ignore();
    return;
  }
  // The place is saved only when the close is accepted.
  FFormSettings->SavePlace(*this, TMainFormSettings::WindowSection);
  // A clean end: the work is settled, its recovery copies go.
  FRecovery->RemoveOwn();
  event->accept();
}

void TfrmZorMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  SetTreeEnabled(HasPlanner());
  // Marks the root when nothing is current, so some node is always highlighted.
  if (FTree->topLevelItemCount() > 0 && !FTree->currentItem())
    FTree->setCurrentItem(FTree->topLevelItem(0));
}

bool TfrmZorMainForm::eventFilter(QObject* watched, QEvent* event) {
  // A click on the branch area must not fold the tree, and the root stays open.
  if (watched == FTree->viewport() && event->type() == QEvent::MouseButtonDblClick) return true;
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace zor
