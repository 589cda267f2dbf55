// The standard options and spares grids of the wizard: one row per part of a planner part list,
// with an "Add As Option" check box as the only thing to edit.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>

namespace zor {

class TPartList;

/// Table model over a part list: part number, catalog description, price (money text without
/// the currency symbol) and whether the part is added as an option.
class TPlannerPartsModel : public QAbstractTableModel {
  Q_OBJECT
public:
  enum Column { colPartNo, colDescription, colPrice, colAddAsOption, colCount };
  explicit TPlannerPartsModel(TPartList* parts, QObject* parent = nullptr);

  /// Re-reads the row count from the list (the list may have been rebuilt).
  void Reload();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
  /// The user changed a part's option state.
  void modified();

private:
  TPartList* FParts;
  int FRows = 0;
};

/// The grid view: bold headings, word-wrapped descriptions, rows at least 28 pixels high;
/// Space toggles the check box of the current row.
class TOptionsGrid : public QTableView {
  Q_OBJECT
public:
  explicit TOptionsGrid(TPartList* parts, QWidget* parent = nullptr);
  TPlannerPartsModel& Model() const { return *FModel; }
  /// Row count from the list, rows fitted to their text.
  void Reload();

protected:
  void keyPressEvent(QKeyEvent* e) override;

private:
  TPlannerPartsModel* FModel;
};

}  // namespace zor
