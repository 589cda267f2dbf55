/*
 * Lets the user pick which lines of a reprice report take today's price. Changed lines are listed
 * first, checkable and checked; lines that are reported but unchanged follow, greyed and not
 * checkable. FRows pairs each checkable item with its report line index. Each check toggle fires
 * itemChanged into updateTotals, which recomputes the after-total from Chosen(), colours it and
 * enables Apply only while some line is checked.
 */
#include "ui/explorer/update_prices_form.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "catalog/money.h"
#include "ui/widgets/qt_text.h"

namespace zor {

namespace {

QString money(double v) { return qs(MoneyText(v)); }

/// "+450.00", "-90.00", "0.00".
QString difference(double d) {
  // Without this, zero would take the "-" branch and print "-0.00".
  if (d == 0) return money(0);
  return (d > 0 ? "+" : "-") + money(d > 0 ? d : -d);
}

/// Draws a right-aligned column with a gap after its text, so that it does not run into the
/// left-aligned column beside it.
class TGapDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The background fills the whole cell so the selection shows edge to edge. The text is drawn in
  // a rect narrowed by kGap on the right.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : nullptr;
    // With no widget style, default painting is used, without the gap.
    if (!style) return QStyledItemDelegate::paint(painter, option, index);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, painter, widget);
    o.rect.adjust(0, 0, -kGap, 0);
    style->drawControl(QStyle::CE_ItemViewItem, &o, painter, widget);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Widened by the same gap, so column sizing leaves room for it.
    return QStyledItemDelegate::sizeHint(option, index) + QSize(kGap, 0);
  }

private:
  static constexpr int kGap = 12;
};

// Joins every applicable note with "; "; a line with none gets empty text.
QString noteOf(const TRepriceLine& l) {
  QStringList notes;
  if (l.NotInCatalog()) notes << "Not in the catalog: stored price kept";
  if (l.IsCable && l.NewPerFoot != l.OldPerFoot)
    notes << "Per foot " + money(l.OldPerFoot) + " \u2192 " + money(l.NewPerFoot);
  if (!l.AvailCode.empty()) notes << "Availability code " + qs(l.AvailCode);
  if (l.Option) notes << "Option";
  return notes.join("; ");
}

}  // namespace

TfrmUpdatePrices::TfrmUpdatePrices(const TRepriceReport& report, TCurrencyType currency,
                                   QWidget* parent)
    : QDialog(parent), FReport(report) {
  setObjectName("frmUpdatePrices");
  setWindowTitle("Update Prices");
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);

  auto* heading = new QLabel(this);
  heading->setObjectName("Heading");
  heading->setWordWrap(true);
  heading->setText(
      "Today's catalog against this quote: " + qs(DescribeReport(report)) +
      ".\nChecked lines take today's price, each keeping its own discount. Prices in " +
      qs(CurrencyLongName(currency)) + ", net per unit.");
  layout->addWidget(heading);

  FList = new QTreeWidget(this);
  FList->setObjectName("PriceList");
  FList->setAccessibleName("Price changes");
  FList->setColumnCount(colCount);
  FList->setHeaderLabels({"Part No", "Description", "Old Net", "New Net", "Difference", "Note"});
  FList->setRootIsDecorated(false);
  FList->setUniformRowHeights(true);
  FList->setAllColumnsShowFocus(true);
  FList->setSelectionMode(QAbstractItemView::SingleSelection);
  for (int c : {colOldNet, colNewNet, colDifference})
    FList->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
  const auto addRow = [this](const TRepriceLine& l, bool checkable) {
    auto* item = new QTreeWidgetItem(FList);
    item->setText(colPart, qs(l.PartNo));
    item->setText(colDescription, qs(l.Desc));
    item->setToolTip(colDescription, qs(l.Desc));
    item->setText(colOldNet, money(l.OldNet));
    item->setText(colNewNet, money(l.NewNet));
    item->setText(colDifference, difference(l.NewNet - l.OldNet));
    item->setText(colNote, noteOf(l));
    item->setToolTip(colNote, noteOf(l));
    for (int c : {colOldNet, colNewNet, colDifference})
      item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    // Only New Net and Difference are coloured: up colour for a rise, down colour for a fall, none
    // when equal.
    if (l.NewNet != l.OldNet) {
      const QColor colour = l.NewNet > l.OldNet ? UpColour() : DownColour();
      item->setForeground(colNewNet, colour);
      item->setForeground(colDifference, colour);
    }
    if (checkable) {
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(colPart, Qt::Checked);
      // Only checkable rows enter FRows, so Chosen never returns an unchanged line.
      FRows.emplace_back(item, l.Index);
    } else {
      // Unchecked-only rows are greyed in every column with the disabled text colour.
      item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
      for (int c = 0; c < colCount; ++c)
        item->setForeground(c, palette().color(QPalette::Disabled, QPalette::Text));
    }
  };
  // The changes to choose from first, then what the user should know of but cannot apply.
  for (const TRepriceLine& l : report.Lines)
    if (l.Changed()) addRow(l, true);
  // Lines that are neither changed nor reported get no row.
  for (const TRepriceLine& l : report.Lines)
    if (!l.Changed() && l.Reported()) addRow(l, false);
  QHeaderView* header = FList->header();
  header->setStretchLastSection(true);
  header->resizeSection(colPart, 130);
  header->resizeSection(colDescription, 230);
  for (int c : {colOldNet, colNewNet}) header->resizeSection(c, 85);
  header->resizeSection(colDifference, 100);
  // FList owns the delegate. It applies only to Difference, the right-aligned column that sits
  // before the left-aligned Note.
  FList->setItemDelegateForColumn(colDifference, new TGapDelegate(FList));
  // The first change has the focus, unselected, so that its colours show.
  if (!FRows.empty()) FList->setCurrentItem(FRows.front().first, colPart, QItemSelectionModel::NoUpdate);
  layout->addWidget(FList, 1);

  auto* totals = new QGridLayout;
  // value is an out-parameter; FBefore and FAfter are set here, before 744 and 745 use them.
  const auto totalRow = [&](int row, const QString& caption, QLabel*& value) {
    totals->addWidget(new QLabel(caption, this), row, 0);
    value = new QLabel(this);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = value->font();
    bold.setBold(true);
    value->setFont(bold);
    totals->addWidget(value, row, 1);
  };
  totalRow(0, "Total before:", FBefore);
  totalRow(1, "Total after:", FAfter);
  FBefore->setObjectName("TotalBefore");
  FAfter->setObjectName("TotalAfter");
  totals->setColumnStretch(2, 1);
  layout->addLayout(totals);

  auto* buttons = new QDialogButtonBox(this);
  FApply = buttons->addButton("&Apply", QDialogButtonBox::AcceptRole);
  FApply->setObjectName("Apply");
  buttons->addButton(QDialogButtonBox::Cancel)->setObjectName("Cancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  // Connected after every row is added and FAfter and FApply exist, so setCheckState calls during
  // construction never reach updateTotals.
  connect(FList, &QTreeWidget::itemChanged, this, [this] { updateTotals(); });
  FBefore->setText(money(report.TotalBefore));
  updateTotals();
  resize(880, 380);
}

// Report line indexes of checked rows, in row order.
std::vector<int> TfrmUpdatePrices::Chosen() const {
  std::vector<int> chosen;
  for (const auto& [item, index] : FRows)
    if (item->checkState(colPart) == Qt::Checked) chosen.push_back(index);
  return chosen;
}

void TfrmUpdatePrices::updateTotals() {
  const std::vector<int> chosen = Chosen();
  const double after = FReport.TotalWith(chosen);
  const double d = after - FReport.TotalBefore;
  // The change shows in parentheses only when nonzero: after 1450 against 1000 gives the money
  // text of 1450 followed by "(+450.00)".
  FAfter->setText(money(after) + (d == 0 ? QString() : "  (" + difference(d) + ")"));
  QPalette p = FAfter->palette();
  p.setColor(QPalette::WindowText, d > 0   ? UpColour()
                                   : d < 0 ? DownColour()
                                           : palette().color(QPalette::WindowText));
  FAfter->setPalette(p);
  // Apply stays disabled while no line is checked.
  FApply->setEnabled(!chosen.empty());
}

}  // namespace zor
