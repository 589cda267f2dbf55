/*
 * Builds the catalog browser as a splitter holding two tree views: the group hierarchy from
 * TCatalogTreeModel above, and the parts of one group from TPartListModel below. When a group
 * becomes current in the tree, showGroup passes it to the part model, and listSelectionChanged
 * rebuilds FSelected and emits PartSelectionChanged. SetLOMData stores the catalog and drops the
 * search index. LoadTree rebuilds both the tree and the index. Search finds a part through the
 * index, makes its group current, then selects its row.
 */
#include "ui/explorer/lom_explorer.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

#include "catalog/lom_node_data.h"
#include "catalog/part_search.h"
#include "ui/explorer/catalog_models.h"

namespace zor {

// FImages is declared before FPartModel, which takes a reference to it, and FSplitter before the
// two views parented to it, so each is built before it is used.
TLOMExplorer::TLOMExplorer(QWidget* parent)
    : QWidget(parent),
      FImages(std::make_unique<TExplorerImages>()),
      FTreeModel(new TCatalogTreeModel(this)),
      FPartModel(new TPartListModel(*FImages, this)),
      FSplitter(new QSplitter(Qt::Vertical, this)),
      FTree(new QTreeView(FSplitter)),
      FList(new QTreeView(FSplitter)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FSplitter);
  FSplitter->setChildrenCollapsible(false);

  FTree->setObjectName("LOMExplorerTreeView");
  FTree->setAccessibleName("Catalog Groups");
  FTree->setModel(FTreeModel);
  FTree->setHeaderHidden(true);
  FTree->setSelectionMode(QAbstractItemView::SingleSelection);
  FList->setObjectName("LOMExplorerListView");
  FList->setAccessibleName("Catalog Parts");
  FList->setModel(FPartModel);
  FList->setRootIsDecorated(false);
  FList->setUniformRowHeights(true);
  FList->setAllColumnsShowFocus(true);
  FList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FList->setSelectionBehavior(QAbstractItemView::SelectRows);
  FList->setContextMenuPolicy(Qt::CustomContextMenu);
  // Part # and Price keep their widths; the description takes what is left.
  QHeaderView* header = FList->header();
  header->setStretchLastSection(false);
  header->resizeSection(TPartListModel::colPartNo, 110);
  header->resizeSection(TPartListModel::colPrice, 100);
  header->setSectionResizeMode(TPartListModel::colDescription, QHeaderView::Stretch);

  // These values are shares rather than pixels: the tree and the list split the height 2 to 3.
  FSplitter->setSizes({2, 3});
  connect(FTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            // showGroup runs first, so the list already shows the group by the time GroupSelected
            // listeners run.
            showGroup(FTreeModel->Group(current));
            emit GroupSelected(FTreeModel->Group(current));
          });
  // Expanding or collapsing a node reports its group too, without changing which group the list
  // shows.
  for (auto signal : {&QTreeView::expanded, &QTreeView::collapsed})
    connect(FTree, signal, this, [this](const QModelIndex& index) {
      emit GroupSelected(FTreeModel->Group(index));
    });
  connect(FList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { listSelectionChanged(); });
  connect(FList->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
    emit FocusedPartChanged(FocusedPart());
  });
  connect(FList, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
    emit PartDoubleClicked(FPartModel->Entry(index.row()));
  });
  connect(FList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // Without a menu set by SetPopUpList, the request is ignored.
    if (FPopUpList) FPopUpList->popup(FList->viewport()->mapToGlobal(at));
  });
}

// Defined here, where the unique_ptr members' types are complete, so that they can be destroyed.
TLOMExplorer::~TLOMExplorer() = default;

void TLOMExplorer::SetLOMData(TLOMNodeData* catalog) {
  FCatalog = catalog;
  // The old index belongs to the previous catalog, so it is dropped even when AutoLoad is off;
  // Search rebuilds it when next needed.
  FSearchIndex.reset();
  if (AutoLoad) LoadTree();
}

void TLOMExplorer::LoadTree() {
  // The list is detached from its group before the tree root changes.
  FPartModel->SetGroup(nullptr);
  FSelected.clear();
  if (!FCatalog) {
    FTreeModel->SetRoot(nullptr);
    return;
  }
  FTreeModel->SetRoot(&FCatalog->Root());
  FTree->expand(FTreeModel->index(0, 0));
  // Built now, so that not even the first keystroke of a search waits for it.
  FSearchIndex = std::make_unique<TPartSearchIndex>(FCatalog->PartList());
}

void TLOMExplorer::SetLayout(TLayout layout) {
  FLayout = layout;
  FSplitter->setOrientation(layout == TLayout::Vertical ? Qt::Vertical : Qt::Horizontal);
  // The tree gets 150 pixels and the list the rest. qMax keeps the list at least 1 pixel wide, so
  // a width of 100 gives {150, 1}.
  if (layout == TLayout::Horizontal) FSplitter->setSizes({150, qMax(1, width() - 150)});
}

void TLOMExplorer::SetSpecMaster(std::function<bool(const TBaseLOMEntry&)> hasSpec) {
  FPartModel->SetSpecMaster(std::move(hasSpec));
}

void TLOMExplorer::SelectGroup(const TLOMBaseNode* group) {
  const QModelIndex index = FTreeModel->IndexOf(group);
  // A group that is not in the tree model leaves the selection unchanged.
  if (!index.isValid()) return;
  // Making the index current fires currentChanged, which shows the group's parts and emits
  // GroupSelected.
  FTree->setCurrentIndex(index);
  FTree->scrollTo(index);
}

TLOMBaseNode* TLOMExplorer::SelectedGroup() const { return FPartModel->Group(); }

const TLOMEntry* TLOMExplorer::FocusedPart() const {
  const QModelIndex current = FList->currentIndex();
  return current.isValid() ? FPartModel->Entry(current.row()) : nullptr;
}

void TLOMExplorer::showGroup(TLOMBaseNode* group) {
  // Picking the group already shown keeps the list and its selection untouched.
  if (group == FPartModel->Group()) return;
  FPartModel->SetGroup(group);
  // This is called directly, rather than relying on a selectionChanged signal once the rows are
  // replaced.
  listSelectionChanged();
}

void TLOMExplorer::listSelectionChanged() {
  FSelected.clear();
  QModelIndexList rows = FList->selectionModel()->selectedRows();
  // selectedRows gives rows in no set order; sorting them, so that 5, 2 becomes 2, 5, makes
  // SelectedParts follow list order.
  std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  for (const QModelIndex& r : rows)
    if (const TLOMEntry* e = FPartModel->Entry(r.row())) FSelected.push_back(e);
  emit PartSelectionChanged(!FSelected.empty(), static_cast<int>(FSelected.size()));
}

const TLOMEntry* TLOMExplorer::Search(const QString& text) {
  // Every keystroke arrives here through textChanged. The same text again returns nullptr, even
  // when the previous search found a part.
  if (text == FLastSearch) return nullptr;
  FLastSearch = text;
  // Text of only spaces counts as empty, but FLastSearch keeps it untrimmed, so going from "" to "
  // " runs this branch again.
  if (text.trimmed().isEmpty()) {
    FTree->collapseAll();
    FTree->setCurrentIndex({});
    showGroup(nullptr);
    return nullptr;
  }
  if (!FCatalog) return nullptr;
  // The index is rebuilt when it is missing or when Current() reports it out of date.
  if (!FSearchIndex || !FSearchIndex->Current())
    FSearchIndex = std::make_unique<TPartSearchIndex>(FCatalog->PartList());
  const int i = FSearchIndex->Find(text.toStdString());
  // A negative index means no match, and the list keeps its previous selection.
  if (i < 0) return nullptr;
  const TLOMEntry* part = FCatalog->PartList().Entry(i);
  // Looked up on a hit rather than kept in every part: a scan of the groups' lists is quick.
  const TLOMBaseNode* group = FCatalog->Container().GroupOf(part);
  if (!group) return nullptr;
  if (group != FPartModel->Group()) {
    // The tree is collapsed only when the group changes, so a hit in the group already shown
    // leaves the tree as the user left it.
    FTree->collapseAll();
    SelectGroup(group);
  }
  // SelectGroup has already made the part model show the part's group, so the row is looked up
  // there. A group missing from the tree gives a negative row.
  const int row = FPartModel->RowOf(part);
  if (row < 0) return nullptr;
  const QModelIndex index = FPartModel->index(row, 0);
  // ClearAndSelect with Rows makes the part the only selected and the current row. The resulting
  // signals refresh FSelected and emit FocusedPartChanged.
  FList->selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  FList->scrollTo(index);
  return part;
}

}  // namespace zor
