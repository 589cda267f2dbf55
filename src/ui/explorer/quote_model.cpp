/*
 * Shows the quote list's entries as a two-level tree: one top-level row per distinct Group name,
 * with that group's entries under it. regroup rebuilds the groups and FPlace, which maps each list
 * index back to its group and row, and then retotal reads the group and grand totals from the
 * quote summary. An index's internal id says what kind of row it is: 0 for a group row, group
 * index + 1 for an entry row. The quote's change notices wrap a full model reset, counted in
 * FChanging so nested notices reset only once. setData sets FWriting so its own write skips that
 * reset and repaints only the row, its group and the footer.
 */
#include "ui/explorer/quote_model.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QLocale>

#include "quote/list_dataset.h"
#include "quote/quote_summary.h"
#include "catalog/money.h"
#include "ui/widgets/qt_text.h"

namespace zor {

namespace {
// Entry rows carry their group's number + 1 as internal id; group rows carry 0.
constexpr quintptr kGroupId = 0;
}  // namespace

QString DollarMoneyText(double value) {
  return QString::fromStdString(CurrencySymbol(ctUSDollar) + MoneyText(value));
}

// Percent rounded to two decimals: 0.12345 becomes 1234.5, std::round makes 1235, and dividing by
// 100 gives "12.35 %".
QString DiscountText(double discount) {
  // Two decimals at most, as a price book writes them; no float noise such as 12.500000001.
  return QString::number(std::round(discount * 10000) / 100, 'g', 6) + QStringLiteral(" %");
}

TQuoteModel::TQuoteModel(TQuoteDataset& dataset, QObject* parent)
    : QAbstractItemModel(parent), FDataset(dataset) {
  // Groups are built before the subscriptions, so the model has rows from the start.
  regroup();
  TLOMQuoteList& quote = FDataset.QuoteList();
  FAboutToChange = quote.SubscribeAboutToChange([this](TQuoteList&) { aboutToChange(); });
  FChanged = quote.SubscribeChanged([this](TQuoteList&) { changed(); });
}

void TQuoteModel::aboutToChange() {
  // Only the outermost announcement begins a reset. With two nested changes, FChanging goes 0→1
  // (begin), then 1→2, and changed brings it 2→1→0, ending the reset only at 0. Notices that
  // arrive during the model's own write are not counted at all.
  if (FWriting || FChanging++ > 0) return;
  beginResetModel();
}

void TQuoteModel::changed() {
  // A changed notice with no counted announcement (FChanging 0) is ignored, so the counter never
  // goes negative and endResetModel is never called without its begin.
  if (FWriting || FChanging == 0 || --FChanging > 0) return;
  regroup();
  endResetModel();
  emit TotalsChanged();
}

TQuoteModel::~TQuoteModel() = default;

// Resets unconditionally, whatever the nesting counter holds.
void TQuoteModel::Refresh() {
  beginResetModel();
  regroup();
  endResetModel();
  emit TotalsChanged();
}

void TQuoteModel::regroup() {
  FGroups.clear();
  const TLOMQuoteList& quote = FDataset.QuoteList();
  // Every slot is overwritten below, because each entry's name is in the group list.
  FPlace.assign(static_cast<std::size_t>(quote.Count()), {-1, -1});
  std::vector<std::string> names;
  for (int i = 0; i < quote.Count(); ++i) names.push_back(quote.Item(i)->Group());
  std::vector<std::string> order = names;
  // compareText decides the order; byte order breaks its ties, so exact duplicates end up adjacent
  // and unique removes only those. Names that compareText treats as equal but that differ in bytes
  // stay separate groups.
  std::sort(order.begin(), order.end(), [](const std::string& a, const std::string& b) {
    const int c = compareText(a, b);
    return c != 0 ? c < 0 : a < b;
  });
  order.erase(std::unique(order.begin(), order.end()), order.end());
  FGroups.reserve(order.size());
  for (std::string& n : order) FGroups.push_back({std::move(n), {}});
  for (int i = 0; i < quote.Count(); ++i) {
    const auto it = std::find_if(FGroups.begin(), FGroups.end(),
                                 [&](const TGroupRows& g) { return g.name == names[static_cast<std::size_t>(i)]; });
    const int g = static_cast<int>(it - FGroups.begin());
    // The row is the group's size before the push, so rows keep list order. With groups [A, B] and
    // names [B, A, B], FPlace becomes (1,0), (0,0), (1,1).
    FPlace[static_cast<std::size_t>(i)] = {g, static_cast<int>(it->rows.size())};
    it->rows.push_back(i);
  }
  retotal();
}

void TQuoteModel::retotal() {
  // The totals every reader shows come from the quote summary; its groups are runs of the
  // sorted quote, so a group whose lines the sort does not keep together adds up its runs.
  const TQuoteSummary summary = SummarizeTotals(FDataset.QuoteList());
  // A group the summary does not name keeps a total of 0, and summary groups with no rows here are
  // skipped. With summary runs A 10, B 5, A 3, group A gets 13.
  FGroupTotals.assign(FGroups.size(), 0.0);
  for (const TQuoteGroupTotal& g : summary.Groups) {
    const auto it = std::find_if(FGroups.begin(), FGroups.end(),
                                 [&](const TGroupRows& rows) { return rows.name == g.Group; });
    if (it != FGroups.end()) {
      double& total = FGroupTotals[static_cast<std::size_t>(it - FGroups.begin())];
      total = g.Total + total;
    }
  }
  FGrandTotal = summary.GrandTotal;
}

bool TQuoteModel::IsGroup(const QModelIndex& index) const {
  return index.isValid() && index.internalId() == kGroupId;
}

int TQuoteModel::ListIndex(const QModelIndex& index) const {
  if (!index.isValid() || index.internalId() == kGroupId) return -1;
  // internalId - 1 is the group index. at() throws std::out_of_range for a row the groups do not
  // have.
  const auto& g = FGroups.at(static_cast<std::size_t>(index.internalId() - 1));
  return g.rows.at(static_cast<std::size_t>(index.row()));
}

TLOMQuoteEntry* TQuoteModel::Entry(const QModelIndex& index) const {
  const int i = ListIndex(index);
  // Also checked against the list's current count, so nullptr comes back rather than an Item call
  // past the end.
  return i >= 0 && i < FDataset.QuoteList().Count() ? FDataset.QuoteList().Item(i) : nullptr;
}

QModelIndex TQuoteModel::IndexOfListRow(int listIndex, int column) const {
  if (listIndex < 0 || listIndex >= static_cast<int>(FPlace.size())) return {};
  const auto [g, row] = FPlace[static_cast<std::size_t>(listIndex)];
  // The id g + 1 matches the one index() gives entry rows, so this equals index(row, column, group
  // row g).
  return createIndex(row, column, static_cast<quintptr>(g + 1));
}

double TQuoteModel::GroupSum(int group) const { return FGroupTotals.at(static_cast<std::size_t>(group)); }

double TQuoteModel::FooterTotal() const { return FGrandTotal; }

QString TQuoteModel::FooterText() const {
  const double total = FooterTotal();
  // "$#,0.00": a minus sign rather than the money text's parentheses.
  return (total < 0 ? "-" : "") + DollarMoneyText(std::fabs(total));
}

bool TQuoteModel::ParseQuantity(const QString& text, int& quantity, QString& message) {
  // The user's own digit grouping is accepted ("1,000" in English), and the message writes the
  // limit the same way, so that what it shows can be typed back.
  QLocale locale;
  // Clearing this makes the limit in the message print with group separators ("1,000,000" in
  // English), while toLongLong accepts digits with or without them.
  locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
  const QString t = text.trimmed();
  bool ok = false;
  const qlonglong value = locale.toLongLong(t, &ok);
  // Empty text, decimals such as "2.5", negatives and values over 1000000 are refused. The message
  // quotes the text as typed, before trimming.
  if (!ok || value < 0 || value > kMaxQuantity) {
    message = QString("'%1' is not a valid quantity. Enter a whole number from 0 to %2.")
                  .arg(text, locale.toString(kMaxQuantity));
    return false;
  }
  // Fits an int, since value is at most kMaxQuantity.
  quantity = static_cast<int>(value);
  return true;
}

QModelIndex TQuoteModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column < 0 || column >= colCount) return {};
  if (!parent.isValid())
    return row < static_cast<int>(FGroups.size()) ? createIndex(row, column, kGroupId) : QModelIndex();
  // Only column 0 of a group row has children; entry rows never do.
  if (parent.internalId() != kGroupId || parent.column() != 0) return {};
  const auto& g = FGroups.at(static_cast<std::size_t>(parent.row()));
  if (row >= static_cast<int>(g.rows.size())) return {};
  return createIndex(row, column, static_cast<quintptr>(parent.row() + 1));
}

QModelIndex TQuoteModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalId() == kGroupId) return {};
  // The parent is always the group row's column 0, at row id - 1.
  return createIndex(static_cast<int>(child.internalId() - 1), 0, kGroupId);
}

int TQuoteModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return static_cast<int>(FGroups.size());
  if (parent.internalId() != kGroupId || parent.column() != 0) return 0;
  return static_cast<int>(FGroups.at(static_cast<std::size_t>(parent.row())).rows.size());
}

int TQuoteModel::columnCount(const QModelIndex&) const { return colCount; }

QVariant TQuoteModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (IsGroup(index)) {
    if (role == Qt::DisplayRole) {
      // A group row shows its name under Quantity and its total under Description. Its other
      // columns are empty but bold.
      if (index.column() == colQuantity) return QString::fromStdString(GroupName(index.row()));
      if (index.column() == colDescription) return "Group Total: " + DollarMoneyText(GroupSum(index.row()));
    }
    if (role == Qt::FontRole) {
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    return {};
  }
  const TLOMQuoteEntry* e = Entry(index);
  if (!e) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      switch (index.column()) {
        // EditRole gives text, so the editor starts with a string that ParseQuantity reads back;
        // DisplayRole gives the int.
        case colQuantity: return role == Qt::EditRole ? QVariant(QString::number(e->Quantity())) : QVariant(e->Quantity());
        case colPartNo: return QString::fromStdString(e->GetPartNo());
        case colDescription: return qs(e->Desc());
        case colList: return DollarMoneyText(e->UnitListPrice());
        case colDiscount: return DiscountText(e->Discount());
        case colNet: return DollarMoneyText(e->GetPrice());
        case colExtended: return DollarMoneyText(e->Extended());
        default: return {};
      }
    case Qt::TextAlignmentRole:
      if (index.column() == colQuantity || index.column() == colPartNo) return Qt::AlignCenter;
      // Relies on enum order: List, Disc., NET and Extended are right-aligned.
      if (index.column() >= colList) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    case Qt::ToolTipRole:
      if (index.column() == colDescription) return qs(e->Desc());
      // The List, Disc. and NET columns share one tooltip that explains the net price.
      if (index.column() >= colList && index.column() <= colNet)
        return QStringLiteral("%1 list, %2 off: %3 net")
            .arg(DollarMoneyText(e->UnitListPrice()), DiscountText(e->Discount()), DollarMoneyText(e->GetPrice()));
      return {};
    default: return {};
  }
}

bool TQuoteModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || index.column() != colQuantity) return false;
  const int listIndex = ListIndex(index);
  if (listIndex < 0) return false;
  int quantity = 0;
  QString message;
  if (!ParseQuantity(value.toString(), quantity, message)) {
    emit QuantityRefused(message);
    return false;
  }
  // Reopens the data set when it is closed, before the bookmark is used.
  if (!FDataset.Active()) FDataset.Open();
  {
    // The quote announces the new quantity; the groups stay as they are, so the rows are
    // repainted below instead of the whole grid being reset.
    FWriting = true;
    // The destructor clears FWriting even if GotoBookmark or SetFieldOrdinal throws.
    struct Reset {
      bool& flag;
      ~Reset() { flag = false; }
    } reset{FWriting};
    // The data set's bookmark is the list index.
    FDataset.GotoBookmark(listIndex);
    FDataset.SetFieldOrdinal("Quantity", quantity);
  }
  // Membership is unchanged, so only the totals are recomputed, not the groups.
  retotal();
  emit dataChanged(this->index(index.row(), 0, index.parent()), this->index(index.row(), colCount - 1, index.parent()));
  const QModelIndex group = index.parent();
  // The group row is repainted for its "Group Total" text.
  emit dataChanged(group, this->index(group.row(), colCount - 1));
  emit TotalsChanged();
  return true;
}

Qt::ItemFlags TQuoteModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Only an entry row's Quantity cell can be edited.
  if (!IsGroup(index) && index.column() == colQuantity) f |= Qt::ItemIsEditable;
  return f;
}

QVariant TQuoteModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::TextAlignmentRole) return Qt::AlignCenter;
  if (role != Qt::DisplayRole) return {};
  switch (section) {
    case colQuantity: return QStringLiteral("Quantity");
    case colPartNo: return QStringLiteral("Part #");
    case colDescription: return QStringLiteral("Description");
    case colList: return QStringLiteral("List");
    case colDiscount: return QStringLiteral("Disc.");
    case colNet: return QStringLiteral("NET");
    case colExtended: return QStringLiteral("Extended");
    default: return {};
  }
}

}  // namespace zor
