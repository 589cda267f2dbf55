/*
 * Shows a part list as a four-column table in which the only editable cell is the add-as-option
 * check box, and provides a table view over it where Space toggles that box. The model keeps the
 * list's row count in FRows and does not watch the list. After the list is rebuilt, Reload must
 * run before views read it again. The view's Reload calls the model's Reload and then puts the
 * current cell on the first row's check box when no cell is current. A change made through setData
 * writes the part's option state back into the list and emits modified.
 */
#include "ui/wizard/options_grid.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "catalog/lom_entry.h"
#include "catalog/money.h"
#include "planner/part_list.h"
#include "ui/widgets/qt_text.h"

namespace zor {

TPlannerPartsModel::TPlannerPartsModel(TPartList* parts, QObject* parent)
    : QAbstractTableModel(parent), FParts(parts) {
  // The count is read once here and stays as it is until Reload; nothing in the model follows
  // later changes to the list.
  FRows = FParts ? FParts->Count() : 0;
}

void TPlannerPartsModel::Reload() {
  // Wrapping the new count in beginResetModel and endResetModel makes attached views drop every
  // row and query the model again, because the parts behind each row may now be different ones.
  beginResetModel();
  FRows = FParts ? FParts->Count() : 0;
  endResetModel();
}

int TPlannerPartsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : FRows;
}

int TPlannerPartsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : colCount;
}

QVariant TPlannerPartsModel::data(const QModelIndex& index, int role) const {
  // Checks the live list as well as the index, so a row beyond the list's current Count gives an
  // empty value even if FRows is stale.
  if (!index.isValid() || !FParts || index.row() >= FParts->Count()) return {};
  const TPart* part = FParts->Parts(index.row());
  if (!part) return {};
  const TLOMEntry* entry = part->Entry();
  // Every option state other than oaDoNotAdd counts as added, so the box shows checked for each of
  // them.
  const bool added = part->OptionAdd() != oaDoNotAdd;
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
    switch (index.column()) {
      case colPartNo:
        // A part with no catalog entry still shows the part number stored on it, while its
        // description and price cells stay empty.
        return QString::fromStdString(entry ? entry->GetPartNo() : part->StoredPartNumber());
      case colDescription:
        return entry ? qs(entry->Desc()) : QString();
      case colPrice:
        return entry ? QString::fromStdString(MoneyText(entry->GetPrice())) : QString();
      case colAddAsOption:
        // The check box says it; a "True" beside it would only repeat it.
        return {};
      default:
        return {};
    }
  }
  // The cell's value in its stored words, for whoever reads the model rather than looks at it.
  if (role == Qt::EditRole && index.column() == colAddAsOption)
    return QString(added ? "True" : "False");
  if (role == Qt::CheckStateRole && index.column() == colAddAsOption)
    return added ? Qt::Checked : Qt::Unchecked;
  if (role == Qt::TextAlignmentRole) {
    // Prices align right so their digits line up; every other column aligns left, and all cells
    // are centred vertically.
    if (index.column() == colPrice) return int(Qt::AlignRight | Qt::AlignVCenter);
    return int(Qt::AlignLeft | Qt::AlignVCenter);
  }
  return {};
}

QVariant TPlannerPartsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  // The array is sized by colCount, so there is one heading per column; a section outside 0 to
  // colCount - 1 gets no heading.
  static const char* const headings[colCount] = {"Part #", "Description", "Price", "Add As Option"};
  return section >= 0 && section < colCount ? QVariant(headings[section]) : QVariant();
}

Qt::ItemFlags TPlannerPartsModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // No column gets ItemIsEditable, so the check state of this column is the only thing a user can
  // change.
  if (index.column() == colAddAsOption) f |= Qt::ItemIsUserCheckable;
  return f;
}

bool TPlannerPartsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() != colAddAsOption || !FParts ||
      index.row() >= FParts->Count())
    return false;
  bool add = false;
  // CheckStateRole comes from the check box and the Space key. EditRole accepts the same "True"
  // text that data returns, and any other text stores not added.
  if (role == Qt::CheckStateRole) add = value.toInt() == Qt::Checked;
  else if (role == Qt::EditRole) add = value.toString() == "True";
  else return false;
  // Checking stores "add as option"; unchecking "do not add", whatever the part held before.
  FParts->Parts(index.row())->SetOptionAdd(add ? oaAddAsOption : oaDoNotAdd);
  // Only this one cell changed, so views repaint just its text and box; modified then tells
  // listeners that the user made the change.
  emit dataChanged(index, index, {Qt::DisplayRole, Qt::CheckStateRole});
  emit modified();
  return true;
}

TOptionsGrid::TOptionsGrid(TPartList* parts, QWidget* parent)
    : QTableView(parent), FModel(new TPlannerPartsModel(parts, this)) {
  setModel(FModel);
  QFont bold = horizontalHeader()->font();
  bold.setBold(true);
  horizontalHeader()->setFont(bold);
  // Part number, price and check box columns fit their contents, and the description takes the
  // remaining width. With word wrap on and rows fitted to contents, a long description wraps onto
  // extra lines.
  horizontalHeader()->setSectionResizeMode(TPlannerPartsModel::colPartNo, QHeaderView::ResizeToContents);
  horizontalHeader()->setSectionResizeMode(TPlannerPartsModel::colDescription, QHeaderView::Stretch);
  horizontalHeader()->setSectionResizeMode(TPlannerPartsModel::colPrice, QHeaderView::ResizeToContents);
  horizontalHeader()->setSectionResizeMode(TPlannerPartsModel::colAddAsOption, QHeaderView::ResizeToContents);
  verticalHeader()->hide();
  // The header is hidden, but its section sizing still sets row heights, with a floor of 28 pixels
  // per row.
  verticalHeader()->setMinimumSectionSize(28);
  verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  setWordWrap(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // No click or key opens an editor; the check box changes only through its check state.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab moves focus out of the grid instead of stepping through its cells.
  setTabKeyNavigation(false);
}

void TOptionsGrid::Reload() {
  FModel->Reload();
  // A current cell is set only when the grid has rows and no cell is current, and it lands on row
  // 0's check box.
  if (FModel->rowCount() > 0 && !currentIndex().isValid())
    setCurrentIndex(FModel->index(0, TPlannerPartsModel::colAddAsOption));
}

void TOptionsGrid::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Space && currentIndex().isValid()) {
    // Space acts on the check box of the current row whatever column is current; for example, a
    // current cell at row 2, price column toggles row 2's check box cell.
    const QModelIndex cell = FModel->index(currentIndex().row(), TPlannerPartsModel::colAddAsOption);
    const bool on = cell.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    FModel->setData(cell, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    // Returning here keeps the base view from also handling Space.
    return;
  }
  QTableView::keyPressEvent(e);
}

}  // namespace zor
