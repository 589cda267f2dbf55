#include "ui/explorer/lom_explorer_form.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolTip>
#include <QToolButton>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QUndoStack>
#include <QVBoxLayout>

#include "quote/copy_controller.h"
#include "quote/list_dataset.h"
#include "persist/ini_file.h"
#include "persist/stream.h"
#include "quote/quotation_file.h"
#include "quote/quote_reprice.h"
#include "shell/core/catalog_options.h"
#include "shell/core/data_container.h"
#include "shell/core/price_sources.h"
#include "catalog/spec_masters.h"
#include "ui/app/document_face.h"
#include "ui/app/form_settings.h"
#include "ui/explorer/catalog_models.h"
#include "ui/explorer/lom_explorer.h"
#include "ui/explorer/quote_model.h"
#include "ui/explorer/sales_contact_form.h"
#include "ui/explorer/update_prices_form.h"
#include "ui/widgets/accessible_names.h"
#include "ui/widgets/prompts.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/user_guide.h"

namespace zor {

namespace {
const QString kFilter = "Velmar Quotation File (*.vqf);;All Files (*)";
constexpr const char* kSetup = "Setup";
constexpr const char* kCustomGroup = "Add to Custom Group...";
/// The clipboard format of copied quote lines: a quote in quotation-file format.
constexpr const char* kLinesMime = "application/x-zor-quote-lines";

/// The room around a cell's text that the style adds.
int textMargin(const QWidget* widget) {
  const QStyle* style = widget ? widget->style() : QApplication::style();
  return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
}

}  // namespace

/// Quantities typed into the grid go through the open documents, as one step of undo each.
/// The column also draws the group rows, which span the whole grid: the group's name at the
/// left, its total from the Description column on (or after the widest group name when that
/// is longer, so that the totals stay in line), so that neither is ever cut by a narrow first
/// column.
class TQuantityDelegate : public QStyledItemDelegate {
public:
  TQuantityDelegate(TOpenDocuments& documents, TQuoteModel& model, QObject* parent)
      : QStyledItemDelegate(parent), FDocuments(&documents), FModel(model) {}
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    // An editor still open while the window goes commits after the documents may have gone.
    if (!FDocuments) return QStyledItemDelegate::setModelData(editor, model, index);
    const TLOMQuoteEntry* entry = FModel.Entry(index);
    const QString text = entry ? "Quantity of " + qs(entry->GetPartNo()) : QString("Quantity");
    FDocuments->EditQuote(text, [&] { QStyledItemDelegate::setModelData(editor, model, index); });
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (!FModel.IsGroup(index)) return size;
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QFontMetrics metrics(opt.font);
    const int margin = textMargin(opt.widget);
    size.setWidth(4 * margin + std::max(NameWidth, metrics.horizontalAdvance(opt.text)) + kGap +
                  metrics.horizontalAdvance(total(index)));
    return size;
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (!FModel.IsGroup(index)) return QStyledItemDelegate::paint(painter, option, index);
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QString name = opt.text;
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    const QFontMetrics metrics(opt.font);
    int totalLeft = text.left() + std::max(NameWidth, metrics.horizontalAdvance(name)) + kGap;
    if (const auto* view = qobject_cast<const QTreeView*>(widget))
      totalLeft = std::max(totalLeft, view->header()->sectionViewportPosition(TQuoteModel::colDescription) +
                                          textMargin(widget));
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, name);
    painter->drawText(QRect(totalLeft, text.top(), std::max(0, text.right() - totalLeft + 1), text.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, total(index));
    painter->restore();
  }
  /// The widest group name of the grid, in pixels.
  int NameWidth = 0;

private:
  static constexpr int kGap = 24;
  static QString total(const QModelIndex& index) { return index.siblingAtColumn(TQuoteModel::colDescription).data().toString(); }
  QPointer<TOpenDocuments> FDocuments;
  TQuoteModel& FModel;
};

namespace {

/// The description column shows its tool tip only when the text is cut.
class TDescriptionDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (event && event->type() == QEvent::ToolTip && sizeHint(option, index).width() <= option.rect.width()) {
      QToolTip::hideText();
      return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  }
};

}  // namespace

// ---- TfrmLOMExplorer --------------------------------------------------------------------------

TfrmLOMExplorer::TfrmLOMExplorer(const TLOMExplorerSetup& setup, QWidget* parent)
    : QDialog(parent),
      FContainer(*setup.container),
      FDataset(setup.container->QuoteDataset1),
      FDocuments(setup.documents),
      FSettings(setup.settings ? setup.settings : TFormSettings::Current()),
      FChooseReplacements(setup.chooseReplacements) {
  setObjectName("frmLOMExplorer");
  setWindowTitle("LOM Explorer and Print Preview");
  setSizeGripEnabled(true);
  if (!FDocuments) {
    FOwnDocuments = std::make_unique<TOpenDocuments>(FContainer);
    FDocuments = FOwnDocuments.get();
  }
  if (!FDataset.Active()) FDataset.Open();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  FMenuBar = new QMenuBar(this);
  layout->setMenuBar(FMenuBar);
  FPages = new QTabWidget(this);
  FPages->setDocumentMode(true);
  layout->addWidget(FPages);
  FPages->addTab(buildExplorerPage(), "Explorer View");
  // The report engine's preview takes this page's place (SetPreviewWidget).
  FPreviewPage = new QLabel("The print preview shows the quotation here.", FPages);
  static_cast<QLabel*>(FPreviewPage)->setAlignment(Qt::AlignCenter);
  FPages->addTab(FPreviewPage, "Print Preview");
  FStatusBar = new QStatusBar(this);
  FStatusBar->setObjectName("StatusBar");
  FStatusBar->setSizeGripEnabled(false);
  layout->addWidget(FStatusBar);
  buildMenus();
  FPages->setCurrentIndex(0);
  connect(FPages, &QTabWidget::currentChanged, this, &TfrmLOMExplorer::tabChanged);

  NameControls(this);
  resize(721, 526);
  setMinimumSize(560, 400);
  if (QScreen* screen = QApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  readSettings();
  ExpandNodes();
  // Opening a quote, and every change of its lines (an undo too), may change what is stale.
  for (auto signal : {&TOpenDocuments::QuoteChanged, &TOpenDocuments::QuoteFileNameChanged})
    connect(FDocuments, signal, this, &TfrmLOMExplorer::notePriceChanges);
  notePriceChanges();
}

TfrmLOMExplorer::~TfrmLOMExplorer() {
  // An open cell editor commits when the grid goes: no message may reach a half-gone form.
  FModel->disconnect(this);
  // The header resizes its sections as the grid goes: the widths chosen are gone by then.
  FGrid->header()->disconnect(this);
}

QWidget* TfrmLOMExplorer::buildExplorerPage() {
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(4, 4, 4, 4);

  FToolBar = new QWidget(page);
  auto* bar = new QHBoxLayout(FToolBar);
  bar->setContentsMargins(0, 0, 0, 0);
  // The commands the tool bar shares with the grid's menu: one action each, the menu naming it
  // by its text and the tool bar by its short caption.
  auto command = [this](const char* name, const QString& text, const QString& caption,
                        const QString& hint, void (TfrmLOMExplorer::*run)()) {
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    a->setIconText(caption);
    a->setToolTip(hint);
    connect(a, &QAction::triggered, this, run);
    return a;
  };
  FAddAction = command("AddToLOM", "&Add to LOM", "&Add to LOM", "Add Selected Parts To Quotation",
                       &TfrmLOMExplorer::showAddMenu);
  FClearAction = command("GridClear", "Clear List of Materials", "&Clear LOM", "Clear The Quotation",
                         &TfrmLOMExplorer::ClearQuote);
  FDeleteAction = command("GridDelete", "Deleted Selected", "De&lete Selected",
                          "Delete All Part Numbers with a Zero Quantity", &TfrmLOMExplorer::DeleteSelected);
  auto button = [&](QAction* action) {
    auto* b = new QToolButton(FToolBar);
    b->setDefaultAction(action);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    bar->addWidget(b);
    return b;
  };
  // Alt and the underlined letter press a button from the keyboard.
  FAddButton = button(FAddAction);
  button(FClearAction);
  button(FDeleteAction);
  auto* searchLabel = new QLabel("  Search:", FToolBar);
  bar->addWidget(searchLabel);
  // A plain line edit stands for the aligned search edit of the chrome.
  FSearch = new QLineEdit(FToolBar);
  FSearch->setObjectName("SearchEdit");
  FSearch->setClearButtonEnabled(true);
  FSearch->setPlaceholderText("Part #");
  searchLabel->setBuddy(FSearch);
  bar->addWidget(FSearch, 1);
  column->addWidget(FToolBar);

  FSplitter = new QSplitter(Qt::Vertical, page);
  FSplitter->setChildrenCollapsible(false);
  FExplorer = new TLOMExplorer(FSplitter);
  if (TSpecMasters* spec = FContainer.CatalogOptions().SpecMasters())
    FExplorer->SetSpecMaster([spec](const TBaseLOMEntry& e) { return spec->HasSpec(e); });
  FExplorer->SetLOMData(&FContainer.LOMNodeData1);
  connect(FSearch, &QLineEdit::textChanged, this, [this](const QString& text) { FExplorer->Search(text); });

  auto* gridPanel = new QWidget(FSplitter);
  auto* gridColumn = new QVBoxLayout(gridPanel);
  gridColumn->setContentsMargins(0, 0, 0, 0);
  gridColumn->setSpacing(0);
  FGrid = new QTreeView(gridPanel);
  FGrid->setObjectName("QuoteGrid");
  FGrid->setAccessibleName("List of Materials");
  FModel = new TQuoteModel(FDataset, this);
  FGrid->setModel(FModel);
  FGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  FGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  FGrid->setAllColumnsShowFocus(true);
  FGrid->setUniformRowHeights(true);
  FGrid->setContextMenuPolicy(Qt::CustomContextMenu);
  // The description column takes the width left by the others, which fit their contents.
  QHeaderView* header = FGrid->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(TQuoteModel::colDescription, QHeaderView::Stretch);
  header->setMinimumSectionSize(40);
  FGrid->setItemDelegateForColumn(TQuoteModel::colDescription, new TDescriptionDelegate(FGrid));
  // A width the user gives a column is kept (and remembered) as long as contents fit in it.
  connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
    if (!FFitting && column != TQuoteModel::colDescription) FChosenWidths[column] = width;
  });
  connect(FModel, &QAbstractItemModel::modelReset, this, &TfrmLOMExplorer::fitGrid);
  // A group row spans the grid and takes no part in the fitting: only entry rows change widths.
  connect(FModel, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& topLeft) {
    if (topLeft.parent().isValid()) fitGrid();
  });
  gridColumn->addWidget(FGrid);

  auto* footer = new QWidget(gridPanel);
  footer->setObjectName("QuoteFooter");
  footer->setAutoFillBackground(true);
  footer->setBackgroundRole(QPalette::Button);
  auto* footerRow = new QHBoxLayout(footer);
  footerRow->setContentsMargins(6, 3, 6, 3);
  footerRow->addWidget(new QLabel("* Prices subject to change without notice", footer));
  footerRow->addStretch(1);
  FFooterTotal = new QLabel(footer);
  FFooterTotal->setObjectName("FooterTotal");
  QFont bold = FFooterTotal->font();
  bold.setBold(true);
  FFooterTotal->setFont(bold);
  footerRow->addWidget(FFooterTotal);
  gridColumn->addWidget(footer);
  FSplitter->setStretchFactor(0, 1);
  FSplitter->setStretchFactor(1, 1);
  FSplitter->setSizes({260, 221});
  column->addWidget(FSplitter, 1);

  connect(FModel, &TQuoteModel::TotalsChanged, this, [this] {
    FFooterTotal->setText(FModel->FooterText());
    updatePrintActions();
  });
  connect(FModel, &TQuoteModel::QuantityRefused, this, [this](const QString& m) { message(m); });
  // Whatever writes a cell, the quote document compares the quote with its file again.
  connect(FModel, &QAbstractItemModel::dataChanged, this, [this] { FDocuments->Quote().NoteChanged(); });
  FQuantityDelegate = new TQuantityDelegate(*FDocuments, *FModel, FGrid);
  FGrid->setItemDelegateForColumn(TQuoteModel::colQuantity, FQuantityDelegate);
  // The grid scrolls sideways only when the window is too narrow for the fitted columns.
  FGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FGrid->installEventFilter(this);
  // A reset view shows its groups closed: whatever regroups the grid (an edit, an undo, a quote
  // opened) opens them again. The view lays its rows out once, when next painted; the groups are
  // only marked open here (expanding all lays out every row at once, twice a step at 2,000 rows).
  // An edit that leaves the rows in place keeps the groups as they are.
  connect(FModel, &QAbstractItemModel::modelReset, this, [this] {
    for (int g = 0; g < FModel->rowCount(); ++g) FGrid->expand(FModel->index(g, 0));
  });
  FFooterTotal->setText(FModel->FooterText());
  fitGrid();

  // Keys of the grid: Delete deletes the selected rows, Ctrl+C copies them.
  auto* del = new QShortcut(QKeySequence::Delete, FGrid, nullptr, nullptr, Qt::WidgetShortcut);
  connect(del, &QShortcut::activated, this, &TfrmLOMExplorer::DeleteSelected);
  auto* copy = new QShortcut(QKeySequence::Copy, FGrid, nullptr, nullptr, Qt::WidgetShortcut);
  connect(copy, &QShortcut::activated, this, &TfrmLOMExplorer::CopySelectedRows);
  auto* paste = new QShortcut(QKeySequence::Paste, FGrid, nullptr, nullptr, Qt::WidgetShortcut);
  connect(paste, &QShortcut::activated, this, &TfrmLOMExplorer::PasteRows);
  auto* find = new QShortcut(QKeySequence::Find, this);
  connect(find, &QShortcut::activated, this, [this] {
    FPages->setCurrentIndex(0);
    FSearch->setFocus(Qt::ShortcutFocusReason);
    FSearch->selectAll();
  });
  return page;
}

void TfrmLOMExplorer::buildMenus() {
  auto add = [this](QMenu* menu, const QString& text, const QString& name, auto run) {
    QAction* a = menu->addAction(text);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, run);
    return a;
  };
  FFileMenu = FMenuBar->addMenu("&File");
  add(FFileMenu, "&Open LOM...", "OpenLOM", &TfrmLOMExplorer::OpenQuote)->setShortcut(QKeySequence::Open);
  add(FFileMenu, "Update P&rices...", "UpdatePrices", &TfrmLOMExplorer::UpdatePrices);
  FFileMenu->addSeparator();
  QAction* savePlanner =
      add(FFileMenu, "Save &Planner", "SavePlanner", [this] { FDocuments->SavePlanner(this); });
  QAction* savePlannerAs =
      add(FFileMenu, "Save Planner &As", "SavePlannerAs", [this] { FDocuments->SavePlannerAs(this); });
  FFileMenu->addSeparator();
  add(FFileMenu, "&Save LOM", "SaveLOM", [this] { SaveQuote(); })->setShortcut(QKeySequence::Save);
  add(FFileMenu, "S&ave LOM As...", "SaveLOMAs", [this] { SaveQuoteAs(); });
  FFileMenu->addSeparator();
  // The printed quotation's commands: they work from either tab, through the preview.
  add(FFileMenu, "Print...", "Print", [this] { runPreviewCommand(&TfrmLOMExplorer::PrintRequested); })
      ->setShortcut(QKeySequence::Print);
  add(FFileMenu, "Printer Setup...", "PrinterSetup",
      [this] { runPreviewCommand(&TfrmLOMExplorer::PrinterSetupRequested); });
  FFileMenu->addSeparator();
  add(FFileMenu, "&Export...", "Export", [this] { runPreviewCommand(&TfrmLOMExplorer::ExportRequested); });
  add(FFileMenu, "E&xit", "Exit", [this] { close(); });
  auto plannerState = [this, savePlanner, savePlannerAs] {
    const bool has = FDocuments->Planner().HasPlanner();
    savePlanner->setEnabled(has);
    savePlannerAs->setEnabled(has);
    updatePrintActions();
  };
  connect(FFileMenu, &QMenu::aboutToShow, this, plannerState);
  plannerState();
  // The actions' shortcuts work while the menu is closed.
  addActions(FFileMenu->actions());

  // Undo and redo name the step they take back or make again ("Undo Delete ZDH-220").
  FEditMenu = FMenuBar->addMenu("&Edit");
  QAction* undo = FDocuments->UndoStack().createUndoAction(FEditMenu, "&Undo");
  undo->setObjectName("Undo");
  undo->setShortcut(QKeySequence::Undo);
  QAction* redo = FDocuments->UndoStack().createRedoAction(FEditMenu, "&Redo");
  redo->setObjectName("Redo");
  redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  FEditMenu->addAction(undo);
  FEditMenu->addAction(redo);
  addActions(FEditMenu->actions());

  QMenu* setup = FMenuBar->addMenu("&Setup");
  FSalesContactAction = add(setup, "Zor Planner...", "SalesContact", &TfrmLOMExplorer::EditSalesContact);
  add(setup, "&Discount Editor...", "DiscountEditor", &TfrmLOMExplorer::EditDiscounts)->setVisible(false);

  QMenu* help = FMenuBar->addMenu("&Help");
  add(help, "&User Guide", "UserGuide", [this] { ShowUserGuide(this, HelpAnchor()); })
      ->setShortcut(QKeySequence::HelpContents);
  addActions(help->actions());

  FGridMenu = new QMenu(this);
  FGridMenu->addAction(FDeleteAction);
  FMoveToGroupMenu = FGridMenu->addMenu("Move to Group");
  FMoveToGroupMenu->setObjectName("GridMoveToGroup");
  connect(FMoveToGroupMenu, &QMenu::aboutToShow, this, &TfrmLOMExplorer::fillMoveToGroupMenu);
  FGridMenu->addAction(FClearAction);
  add(FGridMenu, "Expand Nodes", "GridExpand", &TfrmLOMExplorer::ExpandNodes);
  add(FGridMenu, "ContractNodes", "GridContract", &TfrmLOMExplorer::ContractNodes);
  connect(FGrid, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { FGridMenu->popup(FGrid->viewport()->mapToGlobal(at)); });

  FExplorerMenu = new QMenu(this);
  FAddToGroupMenu = FExplorerMenu->addMenu("Add To Group");
  add(FExplorerMenu, kCustomGroup, "ListCustomGroup", &TfrmLOMExplorer::AddSelectedToCustomGroup);
  connect(FExplorerMenu, &QMenu::aboutToShow, this, &TfrmLOMExplorer::fillAddToGroupMenu);
  FExplorer->SetPopUpList(FExplorerMenu);
}

QAction* TfrmLOMExplorer::Action(const QString& objectName) const {
  for (QAction* a : findChildren<QAction*>())
    if (a->objectName() == objectName) return a;
  return nullptr;
}

QToolButton* TfrmLOMExplorer::ToolButton(const QString& text) const {
  for (QToolButton* b : FToolBar->findChildren<QToolButton*>())
    if (CaptionOf(b->text()) == CaptionOf(text)) return b;
  return nullptr;
}

bool TfrmLOMExplorer::Unsaved() const { return FDocuments->Quote().Modified(); }

QString TfrmLOMExplorer::QuoteFileName() const { return qs(FDocuments->Quote().FileName()); }

void TfrmLOMExplorer::message(const QString& text) { prompts::Message(this, text, QMessageBox::Warning); }

void TfrmLOMExplorer::fitGrid() {
  // Group rows span the grid; every other column but the description is as wide as its widest
  // text (or the width the user chose, when wider).
  QHeaderView* header = FGrid->header();
  QFont bold = FGrid->font();
  bold.setBold(true);
  const QFontMetrics groupMetrics(bold);
  FQuantityDelegate->NameWidth = 0;
  for (int g = 0; g < FModel->GroupCount(); ++g) {
    FGrid->setFirstColumnSpanned(g, {}, true);
    FQuantityDelegate->NameWidth =
        std::max(FQuantityDelegate->NameWidth, groupMetrics.horizontalAdvance(qs(FModel->GroupName(g))));
  }
  std::vector<int> widths(TQuoteModel::colCount, 0);
  for (int c = 0; c < TQuoteModel::colCount; ++c) widths[static_cast<std::size_t>(c)] = header->sectionSizeHint(c);
  QStyleOptionViewItem option;
  option.initFrom(FGrid);
  option.widget = FGrid;
  option.font = FGrid->font();  // what the view draws with; initFrom leaves the default
  // An entry row's first cell sits behind the branch area and one level of indentation.
  const int indent = FGrid->indentation() * (FGrid->rootIsDecorated() ? 2 : 1);
  for (int g = 0; g < FModel->GroupCount(); ++g) {
    const QModelIndex group = FModel->index(g, 0);
    for (int r = 0; r < FModel->rowCount(group); ++r)
      for (int c = 0; c < TQuoteModel::colCount; ++c) {
        // The description takes the width the others leave: its long texts are not measured.
        if (c == TQuoteModel::colDescription) continue;
        const int w = cellWidth(option, FModel->index(r, c, group)) + (c == 0 ? indent : 0);
        widths[static_cast<std::size_t>(c)] = std::max(widths[static_cast<std::size_t>(c)], w);
      }
  }
  FFitting = true;
  for (int c = 0; c < TQuoteModel::colCount; ++c) {
    if (c == TQuoteModel::colDescription) continue;
    const auto chosen = FChosenWidths.find(c);
    const int width = std::max(widths[static_cast<std::size_t>(c)], chosen == FChosenWidths.end() ? 0 : chosen->second);
    if (header->sectionSize(c) != width) header->resizeSection(c, width);
  }
  FFitting = false;
  fitScrollBar();
}

int TfrmLOMExplorer::cellWidth(const QStyleOptionViewItem& option, const QModelIndex& cell) {
  // Measuring lays the text out, which at 2,000 rows took most of an edit's time; an entry
  // row's cell needs the same width wherever its text stands in its column (no font, icon or
  // check box of its own), so each text is measured once.
  QHash<QString, int>& known = FCellWidths[static_cast<std::size_t>(cell.column())];
  const QString text = cell.data(Qt::DisplayRole).toString();
  if (const auto it = known.constFind(text); it != known.cend()) return *it;
  constexpr qsizetype kRemembered = 100000;  // a long session's texts stay a few megabytes
  if (known.size() >= kRemembered) known.clear();
  const int width = FGrid->itemDelegateForIndex(cell)->sizeHint(option, cell).width();
  known.insert(text, width);
  return width;
}

void TfrmLOMExplorer::fitScrollBar() {
  QHeaderView* header = FGrid->header();
  int fixed = header->minimumSectionSize();
  for (int c = 0; c < TQuoteModel::colCount; ++c)
    if (c != TQuoteModel::colDescription) fixed += header->sectionSize(c);
  FGrid->setHorizontalScrollBarPolicy(fixed <= FGrid->viewport()->width() ? Qt::ScrollBarAlwaysOff
                                                                          : Qt::ScrollBarAsNeeded);
}

bool TfrmLOMExplorer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FGrid && event->type() == QEvent::Resize) fitScrollBar();
  // Texts take other widths in another font or style: they are measured again.
  if (watched == FGrid && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
    for (QHash<QString, int>& known : FCellWidths) known.clear();
  return QDialog::eventFilter(watched, event);
}

std::vector<int> TfrmLOMExplorer::selectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : FGrid->selectionModel()->selectedRows())
    if (const int i = FModel->ListIndex(index); i >= 0) rows.push_back(i);
  std::sort(rows.begin(), rows.end());
  return rows;
}

QString TfrmLOMExplorer::partNames(const std::vector<int>& rows) const {
  constexpr std::size_t kNamed = 3;
  QStringList names;
  for (std::size_t i = 0; i < rows.size() && i < kNamed; ++i)
    names << qs(FDataset.QuoteList().Item(rows[i])->GetPartNo());
  if (rows.size() > kNamed) return names.join(", ") + QString(" and %1 more").arg(rows.size() - kNamed);
  if (names.size() == 1) return names.front();
  const QString last = names.takeLast();
  return names.join(", ") + " and " + last;
}

// ---- adding parts -----------------------------------------------------------------------------

QStringList TfrmLOMExplorer::AddMenuNames() const {
  QStringList names;
  const TStringList& groups = FContainer.GroupNames();
  for (int i = 0; i < groups.Count(); ++i) names << qs(groups.Strings(i));
  names << kCustomGroup;
  return names;
}

QStringList TfrmLOMExplorer::QuoteGroupNames() const {
  std::set<std::string> groups{"Options"};
  const TLOMQuoteList& quote = FDataset.QuoteList();
  for (int i = 0; i < quote.Count(); ++i) groups.insert(quote.Item(i)->Group());
  QStringList names;
  for (const std::string& g : groups) names << qs(g);
  return names;
}

QString TfrmLOMExplorer::HelpAnchor() const {
  return FPages->currentIndex() == 0 ? QStringLiteral("the-lom-explorer")
                                     : QStringLiteral("printing-preview-and-exporting");
}

void TfrmLOMExplorer::showAddMenu() {
  QMenu menu(this);
  for (const QString& name : AddMenuNames()) {
    QAction* a = menu.addAction(name);
    if (name == kCustomGroup) {
      menu.insertSeparator(a);
      connect(a, &QAction::triggered, this, &TfrmLOMExplorer::AddSelectedToCustomGroup);
    } else {
      connect(a, &QAction::triggered, this, [this, name] { AddSelectedToGroup(name); });
    }
  }
  menu.exec(FAddButton->mapToGlobal(QPoint(0, FAddButton->height())));
}

void TfrmLOMExplorer::fillAddToGroupMenu() {
  FAddToGroupMenu->clear();
  for (const QString& name : QuoteGroupNames())
    connect(FAddToGroupMenu->addAction(name), &QAction::triggered, this, [this, name] { AddSelectedToGroup(name); });
}

namespace {
QString addText(const std::vector<const TLOMEntry*>& parts) {
  if (parts.size() == 1) return "Add " + qs(parts.front()->GetPartNo());
  return QString("Add %1 Parts").arg(parts.size());
}
}  // namespace

void TfrmLOMExplorer::addParts(const std::vector<const TLOMEntry*>& parts, const QString& group, bool option) {
  if (parts.empty()) return;
  TLOMQuoteList& quote = FDataset.QuoteList();
  // A part the quote holds already is wanted once more: its line (in whatever group it is)
  // gets one more, rather than the add doing nothing.
  std::vector<const TLOMEntry*> added;
  std::vector<std::string> again;
  for (const TLOMEntry* part : parts)
    (quote.ContainsPartNo(part->GetPartNo()) ? again.push_back(part->GetPartNo()) : added.push_back(part));
  const QString text = added.empty() && again.size() == 1 ? "Raise Quantity of " + qs(again.front())
                       : added.empty()                    ? QString("Raise %1 Quantities").arg(again.size())
                                                          : addText(parts);
  FDocuments->EditQuote(text, [&] {
    {
      const TQuoteUpdate update(quote);
      for (const std::string& partNo : again) {
        TLOMQuoteEntry* e = quote.Item(quote.IndexOfPartNo(partNo));
        e->SetQuantity(e->Quantity() + 1);
      }
      if (!again.empty()) quote.SetModified();
    }
    FDataset.AddParts(parts, ss(group), option);
  });
  if (again.empty()) return;
  std::vector<int> rows;
  for (const std::string& partNo : again) rows.push_back(quote.IndexOfPartNo(partNo));
  std::sort(rows.begin(), rows.end());
  const TLOMQuoteEntry* first = quote.Item(rows.front());
  FStatusBar->showMessage(
      rows.size() == 1
          ? QString("%1 was already in the quote (%2): its quantity is now %3.")
                .arg(qs(first->GetPartNo()), qs(first->Group()))
                .arg(first->Quantity())
          : partNames(rows) + " were already in the quote: each quantity was raised by one.");
}

void TfrmLOMExplorer::AddSelectedToGroup(const QString& group) {
  addParts(FExplorer->SelectedParts(), group, group == "Options");
}

void TfrmLOMExplorer::AddSelectedToCustomGroup() {
  const std::optional<QString> answer = prompts::InputText(this, "New Group Entry", "Group Name");
  const QString group = answer ? answer->trimmed() : QString();
  if (!group.isEmpty()) {
    FContainer.AddGroupName(ss(group));
    addParts(FExplorer->SelectedParts(), group, false);
  }
  ExpandNodes();
}

// ---- quote maintenance ------------------------------------------------------------------------

void TfrmLOMExplorer::DeleteSelected() {
  std::vector<int> rows = selectedRows();
  if (rows.empty()) return;
  const QString names = partNames(rows);
  if (!prompts::Confirm(this, "Delete " + names + " from the List of Materials?", TChoice::Yes)) return;
  FDocuments->EditQuote("Delete " + names, [&] {
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
      FDataset.GotoBookmark(*it);
      FDataset.Delete();
    }
  });
}

void TfrmLOMExplorer::MoveSelectedToGroup(const QString& group) {
  const std::vector<int> rows = selectedRows();
  if (rows.empty() || group.trimmed().isEmpty()) return;
  TLOMQuoteList& quote = FDataset.QuoteList();
  FDocuments->EditQuote("Move " + partNames(rows) + " to " + group, [&] {
    quote.NoteChanging();
    for (int i : rows) {
      TLOMQuoteEntry* e = quote.Item(i);
      e->SetGroup(ss(group));
      e->FOption = group == "Options";
    }
    quote.SetModified();
    quote.Recalculate();
    quote.NoteChanged();
  });
}

void TfrmLOMExplorer::fillMoveToGroupMenu() {
  FMoveToGroupMenu->clear();
  QStringList names = QuoteGroupNames();
  for (const QString& n : AddMenuNames())
    if (n != kCustomGroup && !names.contains(n)) names << n;
  names.sort();
  for (const QString& name : names)
    connect(FMoveToGroupMenu->addAction(name), &QAction::triggered, this, [this, name] { MoveSelectedToGroup(name); });
}

void TfrmLOMExplorer::ClearQuote() {
  if (FDataset.QuoteList().Count() == 0) return;
  // Undo brings the lines back, but one click must still not throw the quote away unasked.
  if (!prompts::Confirm(this, "Clear the whole List of Materials?", TChoice::Yes)) return;
  FDocuments->EditQuote("Clear List of Materials", [&] { FDataset.ClearQuote(); });
}

void TfrmLOMExplorer::ExpandNodes() { FGrid->expandAll(); }
void TfrmLOMExplorer::ContractNodes() { FGrid->collapseAll(); }

QString TfrmLOMExplorer::SelectedRowsText() const {
  const std::vector<int> rows = selectedRows();
  if (rows.empty()) return {};
  const TLOMQuoteList& quote = FDataset.QuoteList();
  if (TEntryCopyController::Current()) {
    TLOMQuoteList selected;
    for (int i : rows) selected.AddCopy(*quote.Item(i));
    return qs(QuoteClipboardText(selected));
  }
  // Without a copy controller every row is copied as the data set's line text.
  QStringList lines;
  for (int i : rows) {
    FDataset.GotoBookmark(i);
    lines << qs(FDataset.RowText());
  }
  return lines.join("\r\n");
}

void TfrmLOMExplorer::CopySelectedRows() {
  const std::vector<int> rows = selectedRows();
  if (rows.empty()) return;
  // The text for other programs, and the lines themselves for a paste into a quote.
  TLOMQuoteList selected;
  for (int i : rows) selected.AddCopy(*FDataset.QuoteList().Item(i));
  TMemoryStream image;
  selected.SaveToStream(image);
  auto* data = new QMimeData;
  data->setText(SelectedRowsText());
  data->setData(kLinesMime, QByteArray(reinterpret_cast<const char*>(image.Memory()),
                                       static_cast<qsizetype>(image.Size())));
  QApplication::clipboard()->setMimeData(data);
}

void TfrmLOMExplorer::PasteRows() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (!data || !data->hasFormat(kLinesMime)) return;
  const QByteArray bytes = data->data(kLinesMime);
  TLOMQuoteList pasted;
  try {
    TMemoryStream image(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    pasted.LoadFromStream(image);
  } catch (const std::exception& e) {
    message(qs(e.what()));
    return;
  }
  QStringList parts;
  for (int i = 0; i < pasted.Count(); ++i)
    if (!FDataset.QuoteList().ContainsPartNo(pasted.Item(i)->GetPartNo()))
      parts << qs(pasted.Item(i)->GetPartNo());
  if (parts.isEmpty()) return;
  const QString text = parts.size() == 1 ? "Paste " + parts.front() : QString("Paste %1 Parts").arg(parts.size());
  FDocuments->EditQuote(text, [&] {
    FDataset.MergeList(pasted);
    FDataset.QuoteList().Recalculate();
  });
}

// ---- files ------------------------------------------------------------------------------------

bool TfrmLOMExplorer::settleUnsaved() { return FDocuments->SettleUnsaved(this, false, true); }

void TfrmLOMExplorer::OpenQuote() {
  if (!settleUnsaved()) return;
  const QString name = prompts::OpenFileName(this, "Open LOM",
                                             TOpenDocuments::DialogFolder(FDocuments->Quote().FileName()),
                                             kFilter);
  if (name.isEmpty()) return;
  // Only a quotation is opened: a later Save must never write a quote over another kind of file.
  if (!IsQuotationFile(ss(name))) {
    TOpenDocuments::ShowOpenFailure(this, name, TStoredFileKind::Quotation,
                                    "Invalid File Format for " + name);
    return;
  }
  try {
    FDocuments->Quote().Open(ss(name), ChooseOver(FChooseReplacements, this));
  } catch (const EOpenCancelled&) {
    return;  // the user said so: the quote held before stays, and there is nothing to tell
  } catch (const std::exception& e) {
    TOpenDocuments::ShowOpenFailure(this, name, TStoredFileKind::Quotation, QString::fromUtf8(e.what()));
    return;
  }
  emit FDocuments->FileUsed(name);
  ExpandNodes();
}

void TfrmLOMExplorer::UpdatePrices() {
  TLOMQuoteList& quote = FDataset.QuoteList();
  const TPriceSources sources = PriceSourcesOf(FContainer);
  const TRepriceReport report = CompareWithCatalog(quote, sources);
  if (!report.AnyReported()) {
    prompts::Message(this, "Every line of this quote has today's catalog price.");
    return;
  }
  TfrmUpdatePrices dialog(report, quote.CurrencyType, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const std::vector<int> chosen = dialog.Chosen();
  if (chosen.empty()) return;
  const QString text = chosen.size() == 1 ? "Update Price of " + qs(quote.Item(chosen.front())->GetPartNo())
                                          : QString("Update %1 Prices").arg(chosen.size());
  FDocuments->EditQuote(text, [&] { ApplyCurrentPrices(quote, sources, chosen); });
}

void TfrmLOMExplorer::notePriceChanges() {
  // A quote made just now has today's prices; one read from a file may not.
  if (!FChangedPrices) FChangedPrices = std::make_unique<TChangedPrices>();
  const int changed = FDocuments->Quote().FileName().empty()
                          ? 0
                          : FChangedPrices->Count(FDataset.QuoteList(), PriceSourcesOf(FContainer));
  if (changed == 0) {
    FStatusBar->clearMessage();
    return;
  }
  FStatusBar->showMessage((changed == 1 ? QString("1 price") : QString("%1 prices").arg(changed)) +
                          " changed since this quote was saved \u2014 File \u25B8 Update Prices\u2026");
}

bool TfrmLOMExplorer::SaveQuote() { return FDocuments->SaveQuote(this); }

bool TfrmLOMExplorer::SaveQuoteAs() { return FDocuments->SaveQuoteAs(this); }

// ---- tabs, setup, closing ---------------------------------------------------------------------

void TfrmLOMExplorer::SetPreviewWidget(QWidget* preview) {
  const int at = FPages->indexOf(FPreviewPage);
  const QSignalBlocker block(FPages);
  FPages->removeTab(at);
  delete FPreviewPage;
  FPreviewPage = preview;
  FPages->insertTab(at, preview, "Print Preview");
  FPages->setCurrentIndex(0);
}

namespace {
struct TPrintRequest {
  const char* action;
  void (TfrmLOMExplorer::*request)();
};
constexpr TPrintRequest kPrintRequests[] = {{"Print", &TfrmLOMExplorer::PrintRequested},
                                            {"PrinterSetup", &TfrmLOMExplorer::PrinterSetupRequested},
                                            {"Export", &TfrmLOMExplorer::ExportRequested}};
}  // namespace

void TfrmLOMExplorer::updatePrintActions() {
  const bool quote = FDataset.QuoteList().Count() > 0;
  for (const TPrintRequest& r : kPrintRequests)
    if (QAction* a = Action(r.action))
      a->setEnabled(quote && isSignalConnected(QMetaMethod::fromSignal(r.request)));
}

void TfrmLOMExplorer::connectNotify(const QMetaMethod& signal) {
  QDialog::connectNotify(signal);
  for (const TPrintRequest& r : kPrintRequests)
    if (signal == QMetaMethod::fromSignal(r.request)) updatePrintActions();
}

void TfrmLOMExplorer::runPreviewCommand(void (TfrmLOMExplorer::*request)()) {
  if (!isSignalConnected(QMetaMethod::fromSignal(request))) return;
  // Entering the preview tab prepares the quotation, or says why there is none.
  FPages->setCurrentIndex(FPages->indexOf(FPreviewPage));
  if (FPages->currentWidget() == FPreviewPage) emit(this->*request)();
}

void TfrmLOMExplorer::tabChanged(int index) {
  if (index == 0) {
    ExpandNodes();
    FSalesContactAction->setEnabled(true);
    return;
  }
  if (FDataset.QuoteList().Count() == 0 || !FDataset.Active()) {
    {
      const QSignalBlocker block(FPages);
      FPages->setCurrentIndex(0);
    }
    message("List of Materials is Empty");
    return;
  }
  SortQuote(FDataset.QuoteList());
  FDataset.QuoteList().Recalculate();
  FSalesContactAction->setEnabled(false);
  emit PreviewEntered();
}

void TfrmLOMExplorer::EditSalesContact() {
  try {
    zor::EditSalesContact(FContainer, this);
  } catch (const std::exception& e) {
    message(QString::fromUtf8(e.what()));
  }
}

void TfrmLOMExplorer::EditDiscounts() {
  try {
    FContainer.LOMNodeData1.EditDiscounts(0, {0}, [this](bool visible) { setVisible(visible); });
  } catch (const std::exception& e) {
    message(QString::fromUtf8(e.what()));
  }
  FExplorer->PartModel().SetGroup(FExplorer->PartModel().Group());
}

void TfrmLOMExplorer::reject() {
  // Escape, Exit and the close box all end here.
  writeSettings();
  QDialog::reject();
}

// ---- form settings ----------------------------------------------------------------------------

namespace {
struct TWidthKey {
  const char* key;
  int column;
};
constexpr TWidthKey kWidths[] = {{"PartNoWidth", TQuoteModel::colPartNo},
                                 {"ExtendedWidth", TQuoteModel::colExtended},
                                 {"NETWidth", TQuoteModel::colNet},
                                 {"QuantityWidth", TQuoteModel::colQuantity}};
}  // namespace

void TfrmLOMExplorer::readSettings() {
  if (!FSettings) return;
  FSettings->Read([this](const TCustomIniFile& ini) {
    if (ini.ValueExists(kSetup, "Width")) {
      const QRect r(ini.ReadInteger(kSetup, "Left", x()), ini.ReadInteger(kSetup, "Top", y()),
                    ini.ReadInteger(kSetup, "Width", width()), ini.ReadInteger(kSetup, "Height", height()));
      // A position from another screen set-up must not put the window out of reach.
      const QScreen* screen = QApplication::screenAt(r.center());
      if (screen && r.width() >= minimumWidth() && r.height() >= minimumHeight()) setGeometry(r);
    }
    for (const TWidthKey& w : kWidths) {
      const int width = ini.ReadInteger(kSetup, w.key, 0);
      if (width >= 20 && width <= 2000) FChosenWidths[w.column] = width;
    }
  });
  fitGrid();
}

void TfrmLOMExplorer::writeSettings() const {
  // The paper of the printed quotation is the preview's to keep: it has one writer.
  if (!FSettings) return;
  FSettings->Write([this](TCustomIniFile& ini) {
    const QRect r = geometry();
    ini.WriteInteger(kSetup, "Left", r.x());
    ini.WriteInteger(kSetup, "Top", r.y());
    ini.WriteInteger(kSetup, "Width", r.width());
    ini.WriteInteger(kSetup, "Height", r.height());
    // Only widths the user chose: fitted widths follow the quote shown and are not kept.
    for (const TWidthKey& w : kWidths)
      if (const auto chosen = FChosenWidths.find(w.column); chosen != FChosenWidths.end())
        ini.WriteInteger(kSetup, w.key, chosen->second);
  });
}

}  // namespace zor
