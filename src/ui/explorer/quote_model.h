// The quote grid's item model: the quote data set's entries grouped by their Group, groups in
// ascending order with their totals, and the footer total; the totals are the quote summary's.
#pragma once

#include <string>
#include <vector>

#include <QAbstractItemModel>

#include "persist/listeners.h"

namespace zor {

class TLOMQuoteEntry;
class TQuoteDataset;

/// Quote rows under group rows. Column texts are the grid's: Quantity, "Part #",
/// "Description", "List" (the unit price before discount), "Disc." (the line's discount),
/// "NET" and Extended in dollar money text, so the user sees why two lines' prices differ. Only Quantity is editable; a write
/// goes through the data set into the quote entry and updates the row, its group and the
/// footer at once. The model regroups whenever the quote announces a change.
class TQuoteModel : public QAbstractItemModel {
  Q_OBJECT
public:
  enum Column { colQuantity, colPartNo, colDescription, colList, colDiscount, colNet, colExtended, colCount };
  explicit TQuoteModel(TQuoteDataset& dataset, QObject* parent = nullptr);
  ~TQuoteModel() override;

  /// Regroups the rows (the quote's change notices do this on their own).
  void Refresh();

  bool IsGroup(const QModelIndex& index) const;
  /// The quote entry of an entry row, or nullptr.
  TLOMQuoteEntry* Entry(const QModelIndex& index) const;
  /// The entry's position in the quote list, or -1.
  int ListIndex(const QModelIndex& index) const;
  QModelIndex IndexOfListRow(int listIndex, int column = 0) const;
  int GroupCount() const { return static_cast<int>(FGroups.size()); }
  const std::string& GroupName(int group) const { return FGroups.at(static_cast<std::size_t>(group)).name; }
  /// The group's total as the quote summary gives it (an option line adds 0).
  double GroupSum(int group) const;
  /// The summary's grand total: the same number as the printed "Total Cost:".
  double FooterTotal() const;
  /// The footer total in the pattern "$#,0.00".
  QString FooterText() const;

  /// The largest quantity a line takes.
  static constexpr int kMaxQuantity = 1000000;
  /// Accepts a whole number from 0 to kMaxQuantity, written with or without the locale's digit
  /// grouping; anything else is refused with a message that states the range.
  static bool ParseQuantity(const QString& text, int& quantity, QString& message);

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
  /// A quantity was refused; the old value stays.
  void QuantityRefused(const QString& message);
  /// The footer total may have changed.
  void TotalsChanged();

private:
  struct TGroupRows {
    std::string name;
    std::vector<int> rows;  // list indices, in list order
  };
  void regroup();
  /// Takes the group and footer totals from a fresh quote summary.
  void retotal();
  void aboutToChange();
  void changed();
  TQuoteDataset& FDataset;
  TConnection FAboutToChange;
  TConnection FChanged;
  /// Nesting of announced changes: the views are reset once per outermost change.
  int FChanging = 0;
  /// Set while the model writes a quantity itself: its rows stay where they are.
  bool FWriting = false;
  std::vector<TGroupRows> FGroups;
  /// Per group of FGroups, and for the whole quote, from the quote summary.
  std::vector<double> FGroupTotals;
  double FGrandTotal = 0;
  /// For each list index: its group and its row in the group.
  std::vector<std::pair<int, int>> FPlace;
};

/// "$" followed by the money text: the grid shows every amount in dollars, whatever the
/// quote's currency.
QString DollarMoneyText(double value);
/// A discount fraction as a percentage: 0.1 gives "10 %", 0.125 "12.5 %", 0 "0 %".
QString DiscountText(double discount);

}  // namespace zor
