// A table model over any list data set: its rows and its fields as columns, with data-aware
// edits written through the data set (read-only fields refuse them).
#pragma once

#include <QAbstractTableModel>

namespace zor {

class TBaseListDataset;

/// Rows and fields of a data set (a one-row contact data set, a quote data set). Reading a
/// cell moves the data set's cursor to its row; writing goes through the field's editor into
/// the row's object at once.
class TDatasetModel : public QAbstractTableModel {
  Q_OBJECT
public:
  /// Qt::UserRole + 1: whether the field is required.
  static constexpr int RequiredRole = Qt::UserRole + 1;
  explicit TDatasetModel(TBaseListDataset& dataset, QObject* parent = nullptr);
  /// Re-reads rows and fields after the data set changed.
  void Refresh();
  /// The column of the field (case-insensitive), or -1.
  int FieldColumn(const QString& name) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
  /// The field's editor refused the value; the object keeps its old one.
  void EditRefused(const QString& message);

private:
  TBaseListDataset& FDataset;
};

}  // namespace zor
