/*
 * Shows a TBaseListDataset as a flat Qt table, with each record as a row and each entry of
 * Fields() as a column, and no child rows. Both reading and writing a cell first move the data
 * set's shared cursor with GotoBookmark(row), so data() changes cursor state even though it is
 * const. Writes convert the QVariant according to the field type. Any conversion or setter failure
 * is reported through EditRefused instead of escaping to the view.
 */
#include "ui/explorer/dataset_model.h"

#include "quote/list_dataset.h"
#include "catalog/money.h"

namespace zor {

TDatasetModel::TDatasetModel(TBaseListDataset& dataset, QObject* parent)
    : QAbstractTableModel(parent), FDataset(dataset) {
  // The data set is opened here so that rowCount reports records from the start; a data set that
  // is already active is left as it is.
  if (!FDataset.Active()) FDataset.Open();
}

void TDatasetModel::Refresh() {
  beginResetModel();
  // Reopening happens between the begin and end of the reset, so views drop their cached indexes
  // before the counts change and query them again afterwards.
  if (!FDataset.Active()) FDataset.Open();
  endResetModel();
}

int TDatasetModel::FieldColumn(const QString& name) const {
  const auto& fields = FDataset.Fields();
  // This is a linear scan by position where the first match wins, so a duplicated name always
  // gives the lower column.
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (sameText(fields[i].Def.Name, name.toStdString())) return static_cast<int>(i);
  return -1;
}

int TDatasetModel::rowCount(const QModelIndex& parent) const {
  // A valid parent would mean a child of a row, and this table has none. An inactive data set
  // shows no rows.
  return parent.isValid() || !FDataset.Active() ? 0 : FDataset.RecordCount();
}

int TDatasetModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(FDataset.Fields().size());
}

QVariant TDatasetModel::data(const QModelIndex& index, int role) const {
  // Rows past RecordCount and columns past the field list give an empty QVariant, which keeps the
  // Fields() index below in range.
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const TField& f = FDataset.Fields()[static_cast<std::size_t>(index.column())];
  // This is answered before the cursor moves, since it depends only on the field's definition and
  // not on the row.
  if (role == RequiredRole) return f.Def.Required;
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  // The field's Ordinal, Number and Text are read only after this move, so they are the values of
  // index.row().
  FDataset.GotoBookmark(index.row());
  switch (f.Def.DataType) {
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint: return static_cast<qlonglong>(f.Ordinal);
    case TFieldType::ftFloat:
      // Only DisplayRole gets the formatted currency text. EditRole gets the raw double, so an
      // editor opens with a number such as 12.5 that converts back in setData.
      if (f.Def.Currency && role == Qt::DisplayRole) return QString::fromStdString(MoneyTextWithCurrency(f.Number));
      return f.Number;
    case TFieldType::ftDateTime: return f.Number;
    default: return QString::fromStdString(f.Text);
  }
}

bool TDatasetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // flags() is the single gate here, so read-only and memo columns refuse edits.
  if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
  const TField& f = FDataset.Fields()[static_cast<std::size_t>(index.column())];
  const std::string name = f.Def.Name;
  try {
    FDataset.GotoBookmark(index.row());
    switch (f.Def.DataType) {
      case TFieldType::ftInteger:
      case TFieldType::ftLargeint: {
        bool ok = false;
        const qlonglong v = value.toLongLong(&ok);
        // A value such as "12a" fails toLongLong, so nothing is written to the data set and the
        // message reaches EditRefused.
        if (!ok) throw EMoxException("'" + value.toString().toStdString() + "' is not a whole number for " + name);
        FDataset.SetFieldOrdinal(name, v);
        break;
      }
      case TFieldType::ftFloat:
      case TFieldType::ftDateTime: {
        bool ok = false;
        const double v = value.toDouble(&ok);
        if (!ok) throw EMoxException("'" + value.toString().toStdString() + "' is not a number for " + name);
        FDataset.SetFieldNumber(name, v);
        break;
      }
      default: FDataset.SetFieldText(name, value.toString().toStdString()); break;
    }
  } catch (const std::exception& e) {
    // Conversion errors and setter failures alike end here as a signal and a false return, and no
    // dataChanged is emitted for them.
    emit EditRefused(QString::fromUtf8(e.what()));
    return false;
  }
  // A write can change computed fields of the row (a quantity changes the totals).
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
  return true;
}

Qt::ItemFlags TDatasetModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const TField& f = FDataset.Fields()[static_cast<std::size_t>(index.column())];
  // Memo fields stay read-only in this model even when their definition allows edits.
  if (!f.Def.ReadOnly && f.Def.DataType != TFieldType::ftMemo) flags |= Qt::ItemIsEditable;
  return flags;
}

QVariant TDatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // The vertical header numbers rows from 1, so row 0 shows 1.
  if (orientation == Qt::Vertical) return section + 1;
  if (section < 0 || section >= columnCount()) return {};
  return QString::fromStdString(FDataset.Fields()[static_cast<std::size_t>(section)].Def.Name);
}

}  // namespace zor
