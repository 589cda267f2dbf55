#include "ui/app/main_form.h"

#include <algorithm>
#include <fstream>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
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
#include "persist/atomic_file.h"
#include "persist/ini_file.h"
#include "persist/stream.h"
#include "planner/planner_controller.h"
#include "quote/quotation_file.h"
#include "refdata/common_types.h"
#include "shell/core/data_container.h"
#include "ui/widgets/chrome.h"
#include "ui/widgets/qt_text.h"

namespace zor {

namespace {

const QString kOpenFilter =
    "Supported Files (*.vqf *.zpf);;Velmar Quotation File (*.vqf);;Zor Planner File (*.zpf);;"
    "All Files (*)";
const QString kPlannerFilter = "Zor Planner File (*.zpf);;All Files (*)";
const QString kQuoteFilter = "Velmar Quotation File (*.vqf);;All Files (*)";


/// The hourglass while it lives; nested uses restore in turn.
class TBusyCursor {
public:
  TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TBusyCursor() { release(); }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
  void release() {
    if (FOn) QApplication::restoreOverrideCursor();
    FOn = false;
  }

private:
  bool FOn = true;
};

std::vector<std::uint8_t> plannerImage(const TZorPlannerController2& planner) {
  TMemoryStream s;
  planner.SaveToStream(s);
  return s.TakeBytes();
}

void loadPlannerImage(TZorPlannerController2& planner, const std::vector<std::uint8_t>& image) {
  TMemoryStream s(image);
  planner.LoadFromMemoryStream(s);
}

/// Whether the file holds exactly bytes (read only when its size matches).
bool sameAsFile(const std::vector<std::uint8_t>& bytes, const QString& fileName) {
  if (fileName.trimmed().isEmpty()) return false;
  std::error_code ec;
  const auto size = std::filesystem::file_size(ss(fileName), ec);
  if (ec || size != bytes.size()) return false;
  std::ifstream in(ss(fileName), std::ios::binary);
  std::vector<std::uint8_t> file(bytes.size());
  if (!in.read(reinterpret_cast<char*>(file.data()), static_cast<std::streamsize>(file.size())))
    return false;
  return file == bytes;
}

/// Whether fileName was written at or after since (a file the wizard's Finish saved).
bool writtenSince(const std::string& fileName, std::filesystem::file_time_type since) {
  if (fileName.empty()) return false;
  std::error_code ec;
  const auto t = std::filesystem::last_write_time(fileName, ec);
  // File systems keep coarse times: allow for a file stamped up to two seconds early.
  return !ec && t + std::chrono::seconds(2) >= since;
}

QString withExtension(const QString& fileName, const char* ext) {
  std::filesystem::path p(ss(fileName));
  p.replace_extension(ext);
  return qs(p.string());
}

}  // namespace

const QStringList& TfrmZorMainForm::TopicLayouts() {
  static const QStringList layouts{"Default",   "ContactInformation", "AntennaSize",
                                   "FrequencyBand", "Feeds",           "Motorization",
                                   "AntennaHeating", "Spares",         "IFLCable",
                                   "Dehydrator",    "AntennaSelection"};
  return layouts;
}

const QStringList& TfrmZorMainForm::TopicTexts() {
  static const QStringList texts{"Contact Information",       "Antenna Size Selection",
                                 "Frequency Band Selection",  "Feed Selection",
                                 "Motorization Selection",    "Antenna Heating Selection",
                                 "Std. Options/Spares Selection", "IFL Cable Selection",
                                 "Dehydrator Selection",      "Antenna Selection"};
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

  Prompts.OpenFileName = [this](const QString& caption, const QString& filter) {
    return QFileDialog::getOpenFileName(this, caption, QString(), filter);
  };
  Prompts.SaveFileName = [this](const QString& caption, const QString& filter,
                                const QString& proposed) {
    return QFileDialog::getSaveFileName(this, caption, proposed, filter);
  };
  Prompts.AskSave = [this](const QString& text) {
    return QMessageBox::warning(this, FCaption, text,
                                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                QMessageBox::Save);
  };
  Prompts.Message = [this](const QString& text) { QMessageBox::information(this, FCaption, text); };

  BuildMenus();
  BuildToolBar();
  BuildClient();
  BuildStatusBar();
  LoadSettings();
  SetTreeEnabled(false);
  UpdateActions();
  UpdateTitle();
}

TfrmZorMainForm::~TfrmZorMainForm() = default;

// ---- building ------------------------------------------------------------------------------

QAction* TfrmZorMainForm::NewAction(QMenu* menu, const char* name, const QString& text,
                                    void (TfrmZorMainForm::*slot)()) {
  QAction* a = menu->addAction(text);
  a->setObjectName(name);
  connect(a, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
  return a;
}

void TfrmZorMainForm::BuildMenus() {
  FFileMenu = menuBar()->addMenu("&File");
  FFileMenu->setObjectName("File1");
  NewAction(FFileMenu, "NewPlanner1", "&New Planner...", &TfrmZorMainForm::RunWizard)
      ->setShortcut(QKeySequence::New);
  NewAction(FFileMenu, "Open1", "&Open...", &TfrmZorMainForm::OpenFile)
      ->setShortcut(QKeySequence::Open);
  QAction* save = FFileMenu->addAction("&Save Planner");
  save->setObjectName("SavePlanner1");
  save->setShortcut(QKeySequence::Save);
  connect(save, &QAction::triggered, this, [this] { SavePlanner(); });
  QAction* saveAs = FFileMenu->addAction("S&ave Planner As...");
  saveAs->setObjectName("SavePlannerAs1");
  connect(saveAs, &QAction::triggered, this, [this] { SavePlannerAs(); });
  FFileMenu->addSeparator();
  FRecentMenu = FFileMenu->addMenu("&Recent Files");
  FRecentMenu->setObjectName("RecentFiles1");
  FFileMenu->addSeparator();
  QAction* exit = FFileMenu->addAction("E&xit");
  exit->setObjectName("Exit1");
  connect(exit, &QAction::triggered, this, &QWidget::close);
  // The enabling follows the planner each time the menu opens, as well as on every change.
  connect(FFileMenu, &QMenu::aboutToShow, this, &TfrmZorMainForm::UpdateActions);

  QMenu* setup = menuBar()->addMenu("&Setup");
  setup->setObjectName("Setup1");
  NewAction(setup, "ZorPlanner1", "&Zor Planner...", &TfrmZorMainForm::EditSalesContact);
  QMenu* help = menuBar()->addMenu("&Help");
  help->setObjectName("Help1");
  help->menuAction()->setVisible(false);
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
  const auto add = [&](const char* name, const char* text, const char* hint, auto slot) {
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setStatusTip(hint);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    connect(b, &QToolButton::clicked, this, slot);
    bar->addWidget(b);
    return b;
  };
  add("NewButton", "New", "New Planner", [this] { RunWizard(); });
  add("OpenButton", "Open", "Open File", [this] { OpenFile(); });
  add("SaveButton", "Save", "Save Planner", [this] { SavePlanner(); });
  add("LOMButton", "LOM", "Show List of Materials", [this] { ShowExplorer(); });
  add("SetupButton", "Setup", "Edit Sales Contact Information", [this] { EditSalesContact(); });
  add("HelpButton", "Help", "Help", [] {})->setVisible(false);
  bar->actions().last()->setVisible(false);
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
    const int index = item->parent() ? item->parent()->indexOfChild(item) + 1 : 0;
    EditPage(index);
  });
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
    statusBar()->addWidget(panel, i == 2 ? 1 : 0);
    FPanels[static_cast<std::size_t>(i)] = panel;
  }
  FPanels[2]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  FPanels[0]->setText("Inactive");
}

// ---- state shown ---------------------------------------------------------------------------

void TfrmZorMainForm::UpdateStatus() {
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
  QString name;
  if (!FPlannerFile.isEmpty()) name = QFileInfo(FPlannerFile).fileName();
  else if (!FLastFile.isEmpty()) name = QFileInfo(FLastFile).fileName();
  else if (HasPlanner()) name = "Untitled";
  setWindowTitle(name.isEmpty() ? FCaption : name + "[*] - " + FCaption);
  if (!name.isEmpty()) setWindowModified(PlannerChanged() || QuoteChanged());
}

void TfrmZorMainForm::UpdateActions() {
  const bool planner = HasPlanner();
  if (QAction* a = Action("SavePlanner1")) a->setEnabled(planner);
  if (QAction* a = Action("SavePlannerAs1")) a->setEnabled(planner);
  if (QAction* a = Action("NewPlanner1")) a->setEnabled(bool(FHooks.RunWizard));
  if (QAction* a = Action("ZorPlanner1")) a->setEnabled(bool(FHooks.EditSalesContact));
  if (QToolButton* b = ToolButton("NewButton")) b->setEnabled(bool(FHooks.RunWizard));
  if (QToolButton* b = ToolButton("LOMButton")) b->setEnabled(bool(FHooks.ShowExplorer));
  if (QToolButton* b = ToolButton("SetupButton")) b->setEnabled(bool(FHooks.EditSalesContact));
  RebuildRecentMenu();
}

void TfrmZorMainForm::SetTreeEnabled(bool enabled) {
  FTree->setEnabled(enabled);
  // A disabled tree is painted in the window colour with grey text.
  QPalette p = FTree->palette();
  p.setColor(QPalette::Disabled, QPalette::Base, p.color(QPalette::Active, QPalette::Window));
  p.setColor(QPalette::Disabled, QPalette::Text, Qt::gray);
  FTree->setPalette(p);
}

QAction* TfrmZorMainForm::Action(const QString& objectName) const {
  return findChild<QAction*>(objectName);
}

QToolButton* TfrmZorMainForm::ToolButton(const QString& objectName) const {
  return findChild<QToolButton*>(objectName);
}

bool TfrmZorMainForm::PlannerChanged() const {
  return HasPlanner() && FPlannerImage != FPlannerSaved;
}

std::vector<std::uint8_t> TfrmZorMainForm::QuoteImage() const {
  TMemoryStream s;
  FContainer.QuoteDataset1.QuoteList().SaveToStream(s);
  return s.TakeBytes();
}

bool TfrmZorMainForm::QuoteChanged() const {
  return FContainer.QuoteDataset1.QuoteList().Count() > 0 && QuoteImage() != FQuoteSaved;
}

void TfrmZorMainForm::ShowError(const QString& text) {
  if (Prompts.Message) Prompts.Message(text);
}

// ---- commands ------------------------------------------------------------------------------

void TfrmZorMainForm::RunWizard() {
  if (!FHooks.RunWizard || FBusy || !ConfirmDiscard()) return;
  FBusy = true;
  const auto started = std::filesystem::file_time_type::clock::now();
  bool ok = false;
  {
    TBusyCursor busy;
    hide();
    busy.release();
    try {
      ok = FHooks.RunWizard(FController, true, TopicLayouts().front(), this);
    } catch (const std::exception& e) {
      ShowError(qs(e.what()));
    }
  }
  if (ok) {
    FFeedBack = std::make_unique<TfrmFeedBack>();
    FFeedBack->show();
    FFeedBack->repaint();
    TakeWizardResult(started);
  }
  show();
  FBusy = false;
  if (ok) ShowExplorer();
  SetTreeEnabled(HasPlanner());
}

void TfrmZorMainForm::EditPage(int nodeIndex) {
  if (!FHooks.RunWizard || FBusy || !HasPlanner()) return;
  if (nodeIndex < 0 || nodeIndex >= TopicLayouts().size()) return;
  FBusy = true;
  const auto started = std::filesystem::file_time_type::clock::now();
  bool ok = false;
  try {
    {
      TBusyCursor busy;
      loadPlannerImage(FController, FPlannerImage);
    }
    ok = FHooks.RunWizard(FController, false, TopicLayouts()[nodeIndex], this);
  } catch (const std::exception& e) {
    ShowError(qs(e.what()));
  }
  if (ok) TakeWizardResult(started);
  FBusy = false;
}

void TfrmZorMainForm::TakeWizardResult(std::filesystem::file_time_type started) {
  FPlannerImage = plannerImage(FController);
  // The wizard's Finish saves the planner and the quote under the names given on its last
  // page; what it saved is not unsaved work.
  if (writtenSince(FController.WizardFileName(), started)) {
    FPlannerFile = qs(FController.WizardFileName());
    FPlannerSaved = FPlannerImage;
    NoteRecent(FPlannerFile);
  }
  if (writtenSince(FController.QuoteFileName(), started)) {
    FLastFile = qs(FController.QuoteFileName());
    FQuoteSaved = QuoteImage();
    NoteRecent(FLastFile);
  }
  SetTreeEnabled(HasPlanner());
  UpdateStatus();
  UpdateActions();
  UpdateTitle();
}

void TfrmZorMainForm::OpenFile() {
  if (FBusy || !Prompts.OpenFileName) return;
  const QString file = Prompts.OpenFileName("Open", kOpenFilter);
  if (!file.isEmpty()) OpenPath(file);
}

bool TfrmZorMainForm::OpenPath(const QString& fileName) {
  switch (ZorFileType(ss(fileName))) {
    case 1:
    case 3:
      if (!ConfirmDiscard(true, true)) return false;
      return OpenPlanner(fileName);
    case 2:
      if (!ConfirmDiscard(false, true)) return false;
      ShowExplorer(fileName);
      return FLastFile == fileName;
    default:
      ShowError("Unknown File Type : " + fileName);
      return false;
  }
}

bool TfrmZorMainForm::OpenPlanner(const QString& fileName) {
  std::vector<std::uint8_t> bytes;
  try {
    // The controller reads all or nothing: a damaged file leaves the current planner alone.
    FController.LoadFromFile(ss(fileName));
    TMemoryStream file;
    file.LoadFromFile(ss(fileName));
    bytes = file.TakeBytes();
    FController.SetModified();
    FController.BuildQuote();
  } catch (const std::exception& e) {
    if (HasPlanner()) {
      try {
        loadPlannerImage(FController, FPlannerImage);
      } catch (const std::exception&) {
      }
    }
    ShowError(qs(e.what()));
    return false;
  }
  FPlannerImage = std::move(bytes);
  FPlannerSaved = FPlannerImage;
  FPlannerFile = fileName;
  // The quote was made from the planner just now; the file it came from holds it.
  FQuoteSaved = QuoteImage();
  FLastFile.clear();
  NoteRecent(fileName);
  SetTreeEnabled(HasPlanner());
  UpdateStatus();
  UpdateActions();
  UpdateTitle();
  return true;
}

bool TfrmZorMainForm::SavePlanner() {
  if (FPlannerFile.trimmed().isEmpty()) return SavePlannerAs();
  if (!HasPlanner()) return false;
  try {
    atomicWriteFile(ss(FPlannerFile), FPlannerImage);
  } catch (const std::exception& e) {
    ShowError(qs(e.what()));
    return false;
  }
  FPlannerSaved = FPlannerImage;
  NoteRecent(FPlannerFile);
  UpdateTitle();
  return true;
}

bool TfrmZorMainForm::SavePlannerAs() {
  if (!HasPlanner()) {
    // Without a planner there is nothing to write: say so before asking for a name.
    ShowError("There is no planner to save.");
    return false;
  }
  if (!Prompts.SaveFileName) return false;
  const QString chosen = Prompts.SaveFileName("Save Planner As", kPlannerFilter, FPlannerFile);
  if (chosen.isEmpty()) return false;
  const QString file = withExtension(chosen, ".zpf");
  const std::vector<std::uint8_t> before = FPlannerImage;
  std::vector<std::uint8_t> image;
  try {
    loadPlannerImage(FController, FPlannerImage);
    FController.RelinkParts();
    FController.SetWizardFileName(ss(file));
    image = plannerImage(FController);
    atomicWriteFile(ss(file), image);
  } catch (const std::exception& e) {
    try {
      loadPlannerImage(FController, before);
    } catch (const std::exception&) {
    }
    ShowError(qs(e.what()));
    return false;
  }
  FPlannerImage = std::move(image);
  FPlannerSaved = FPlannerImage;
  FPlannerFile = file;
  NoteRecent(file);
  UpdateStatus();
  UpdateActions();
  UpdateTitle();
  return true;
}

void TfrmZorMainForm::ShowExplorer(const QString& fileName) {
  if (FBusy) return;
  TQuoteDataset& quote = FContainer.QuoteDataset1;
  if (!fileName.isEmpty()) {
    try {
      TBusyCursor busy;
      quote.LoadQuote(ss(fileName));
    } catch (const std::exception& e) {
      ShowError(qs(e.what()));
      return;
    }
    FLastFile = fileName;
    // The availability check may have changed the quote on loading; then it is not saved.
    FQuoteSaved = quote.QuoteList().Modified() ? std::vector<std::uint8_t>{} : QuoteImage();
    NoteRecent(fileName);
  }
  if (FHooks.ShowExplorer) {
    FBusy = true;
    hide();
    FFeedBack.reset();
    QString last;
    try {
      last = FHooks.ShowExplorer(fileName.isEmpty() ? FLastFile : fileName, this);
    } catch (const std::exception& e) {
      ShowError(qs(e.what()));
    }
    FBusy = false;
    if (!last.isEmpty()) FLastFile = last;
    NoteQuoteSaved();
    // The explorer asked about its unsaved changes before closing; not asking again.
    FQuoteSaved = QuoteImage();
    show();
    SetTreeEnabled(HasPlanner());
  }
  FFeedBack.reset();
  UpdateActions();
  UpdateTitle();
}

void TfrmZorMainForm::NoteQuoteSaved() {
  const std::vector<std::uint8_t> image = QuoteImage();
  if (image == FQuoteSaved || !sameAsFile(image, FLastFile)) return;
  FQuoteSaved = image;
  NoteRecent(FLastFile);
}

void TfrmZorMainForm::EditSalesContact() {
  if (!FHooks.EditSalesContact || FBusy) return;
  try {
    FHooks.EditSalesContact(this);
  } catch (const std::exception& e) {
    ShowError(qs(e.what()));
  }
}

void TfrmZorMainForm::OpenRecent(int index) {
  if (index < 0 || index >= static_cast<int>(FRecent.Files().size())) return;
  const QString file = qs(FRecent.Files()[static_cast<std::size_t>(index)]);
  if (!QFileInfo(file).isFile()) {
    FRecent.Remove(ss(file));
    SaveSettings();
    RebuildRecentMenu();
    ShowError("The file \"" + file + "\" no longer exists; it was removed from the recent files.");
    return;
  }
  OpenPath(file);
}

bool TfrmZorMainForm::SaveQuote() {
  QString file = FLastFile;
  if (file.trimmed().isEmpty()) {
    if (!Prompts.SaveFileName) return false;
    const QString chosen = Prompts.SaveFileName("Save LOM As", kQuoteFilter, QString());
    if (chosen.isEmpty()) return false;
    file = qs(QuotationFileName(ss(chosen)));
  }
  try {
    FContainer.QuoteDataset1.SaveQuote(ss(file));
  } catch (const std::exception& e) {
    ShowError(qs(e.what()));
    return false;
  }
  FLastFile = file;
  FQuoteSaved = QuoteImage();
  NoteRecent(file);
  UpdateTitle();
  return true;
}

bool TfrmZorMainForm::ConfirmDiscard(bool planner, bool quote) {
  if (planner && PlannerChanged()) {
    const QString name = FPlannerFile.isEmpty() ? "the new planner" : "\"" + QFileInfo(FPlannerFile).fileName() + "\"";
    switch (Prompts.AskSave ? Prompts.AskSave("The planner " + name + " has changed.\nSave the planner?")
                            : QMessageBox::Discard) {
      case QMessageBox::Save:
        if (!SavePlanner()) return false;
        break;
      case QMessageBox::Discard:
        break;
      default:
        return false;
    }
  }
  if (quote && QuoteChanged()) {
    const QString name = FLastFile.isEmpty() ? "the quotation" : "\"" + QFileInfo(FLastFile).fileName() + "\"";
    switch (Prompts.AskSave ? Prompts.AskSave("The list of materials of " + name +
                                              " has changed.\nSave the quotation?")
                            : QMessageBox::Discard) {
      case QMessageBox::Save:
        if (!SaveQuote()) return false;
        break;
      case QMessageBox::Discard:
        break;
      default:
        return false;
    }
  }
  return true;
}

// ---- recent files and settings ----------------------------------------------------------------

void TfrmZorMainForm::NoteRecent(const QString& fileName) {
  if (fileName.isEmpty()) return;
  FRecent.Add(ss(QFileInfo(fileName).absoluteFilePath()));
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
    connect(a, &QAction::triggered, this, [this, i] { OpenRecent(static_cast<int>(i)); });
  }
  FRecentMenu->setEnabled(!files.empty());
}

void TfrmZorMainForm::LoadSettings() {
  resize(minimumSize());
  if (FSettings.fileName.empty()) return;
  try {
    const TMOXINIFile ini(FSettings.fileName);
    FRecent.Load(ini);
    const char* s = TMainFormSettings::WindowSection;
    const int w = ini.ReadInteger(s, "Width", 0), h = ini.ReadInteger(s, "Height", 0);
    if (w > 0 && h > 0) {
      const QRect place(ini.ReadInteger(s, "Left", 0), ini.ReadInteger(s, "Top", 0), w, h);
      // A place on a screen that is gone (another monitor set-up) is not used.
      bool visible = false;
      for (const QScreen* screen : QGuiApplication::screens())
        visible = visible || screen->availableGeometry().intersects(place);
      resize(place.size().expandedTo(minimumSize()));
      if (visible) move(place.topLeft());
      if (ini.ReadBool(s, "Maximized", false)) setWindowState(windowState() | Qt::WindowMaximized);
    }
  } catch (const std::exception&) {
    // Settings are a preference: an unreadable file leaves the defaults.
  }
}

void TfrmZorMainForm::SaveSettings() {
  if (FSettings.fileName.empty()) return;
  try {
    TMOXINIFile ini(FSettings.fileName);
    FRecent.Save(ini);
    ini.UpdateFile();
  } catch (const std::exception&) {
    // A settings file that cannot be written loses only preferences.
  }
}

void TfrmZorMainForm::SaveWindowPlace() {
  if (FSettings.fileName.empty()) return;
  try {
    TMOXINIFile ini(FSettings.fileName);
    const char* s = TMainFormSettings::WindowSection;
    const QRect place = normalGeometry().isValid() ? normalGeometry() : geometry();
    ini.WriteInteger(s, "Left", place.x());
    ini.WriteInteger(s, "Top", place.y());
    ini.WriteInteger(s, "Width", place.width());
    ini.WriteInteger(s, "Height", place.height());
    ini.WriteBool(s, "Maximized", isMaximized());
    FRecent.Save(ini);
    ini.UpdateFile();
  } catch (const std::exception&) {
  }
}

// ---- events --------------------------------------------------------------------------------

void TfrmZorMainForm::closeEvent(QCloseEvent* event) {
  if (FBusy || !ConfirmDiscard()) {
    event->ignore();
    return;
  }
  SaveWindowPlace();
  event->accept();
}

void TfrmZorMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  SetTreeEnabled(HasPlanner());
  if (FTree->topLevelItemCount() > 0 && !FTree->currentItem())
    FTree->setCurrentItem(FTree->topLevelItem(0));
}

bool TfrmZorMainForm::eventFilter(QObject* watched, QEvent* event) {
  // A click on the branch area must not fold the tree, and the root stays open.
  if (watched == FTree->viewport() && event->type() == QEvent::MouseButtonDblClick) return true;
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace zor
