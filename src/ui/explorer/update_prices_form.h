// The dialog "Update Prices": the lines of a saved quote whose prices differ from today's
// catalog, each with a check box, and the quote's total before and after the checked changes.
#pragma once

#include <vector>

#include <QColor>
#include <QDialog>

#include "quote/quote_reprice.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zor {

/// Lists a repricing report: a checkable row per changed line (checked at first), and below
/// them, without a check box, the parts that left the catalog and those with an availability
/// code. The caller applies Chosen() when the dialog is accepted.
class TfrmUpdatePrices : public QDialog {
  Q_OBJECT
public:
  TfrmUpdatePrices(const TRepriceReport& report, TCurrencyType currency, QWidget* parent = nullptr);

  /// The quote indexes of the checked lines, in quote order.
  std::vector<int> Chosen() const;
  /// The quote's total with the checked changes taken.
  double TotalAfter() const { return FReport.TotalWith(Chosen()); }

  QTreeWidget* List() const { return FList; }
  QLabel* TotalBefore() const { return FBefore; }
  QLabel* TotalAfterLabel() const { return FAfter; }
  QPushButton* ApplyButton() const { return FApply; }

  /// The colours of a price that went up and of one that went down.
  static QColor UpColour() { return {176, 32, 32}; }
  static QColor DownColour() { return {0, 118, 40}; }

  enum Column { colPart, colDescription, colOldNet, colNewNet, colDifference, colNote, colCount };

private:
  void updateTotals();

  TRepriceReport FReport;
  QTreeWidget* FList = nullptr;
  QLabel* FBefore = nullptr;
  QLabel* FAfter = nullptr;
  QPushButton* FApply = nullptr;
  /// The checkable rows and the quote index each stands for.
  std::vector<std::pair<QTreeWidgetItem*, int>> FRows;
};

}  // namespace zor
