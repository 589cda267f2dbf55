/*
 * Exposes the catalog to Qt views. TCatalogTreeModel shows the catalog root as the single top row
 * and maps each index to its TLOMBaseNode through the index's internal pointer. Child lists are
 * recomputed through the group filter on every call, so row numbers count only the groups the
 * filter accepts. TExplorerImages paints its icons once when constructed: three item images, an
 * empty slot, then 99 discount icons cut from a digit strip. TPartListModel lists one group's
 * parts in three columns, using icons from a TExplorerImages that it holds by reference.
 */
#include "ui/explorer/catalog_models.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QStyle>

#include "catalog/lom_tree.h"
#include "ui/widgets/qt_text.h"

namespace zor {

// ---- TCatalogTreeModel ------------------------------------------------------------------------

TCatalogTreeModel::TCatalogTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

void TCatalogTreeModel::SetRoot(TLOMBaseNode* root) {
  // Every index a view holds points at a node of the old tree, so the whole model is reset.
  beginResetModel();
  FRoot = root;
  endResetModel();
}

void TCatalogTreeModel::SetGroupFilter(std::function<bool(const TLOMBaseNode&)> filter) {
  // A new filter can change row numbers anywhere in the tree, hence the full reset.
  beginResetModel();
  FFilter = std::move(filter);
  endResetModel();
}

std::vector<TLOMBaseNode*> TCatalogTreeModel::children(const TLOMBaseNode* group) const {
  // The list is built fresh on each call and nothing is cached: index, rowCount and IndexOf each
  // walk the group's children and run the filter. A rejected group drops out with its whole
  // subtree, since its children are only reached through it.
  std::vector<TLOMBaseNode*> out;
  const TLOMNodeList& list = group->Children();
  out.reserve(static_cast<std::size_t>(list.Count()));
  for (int i = 0; i < list.Count(); ++i)
    if (!FFilter || FFilter(*list.Node(i))) out.push_back(list.Node(i));
  return out;
}

TLOMBaseNode* TCatalogTreeModel::parentOf(const TLOMBaseNode* group) const {
  // The root has no parent in the model, and nullptr also gives nullptr.
  if (!group || group == FRoot) return nullptr;
  // Groups whose Parent is null are placed under FRoot, which makes them the rows below the root
  // item.
  return group->Parent() ? group->Parent() : FRoot;
}

TLOMBaseNode* TCatalogTreeModel::Group(const QModelIndex& index) const {
  // The pointer is the node createIndex stored in index or IndexOf.
  return index.isValid() ? static_cast<TLOMBaseNode*>(index.internalPointer()) : nullptr;
}

QModelIndex TCatalogTreeModel::IndexOf(const TLOMBaseNode* group) const {
  if (!group || !FRoot) return {};
  // The root is always row 0 under the invalid index.
  if (group == FRoot) return createIndex(0, 0, FRoot);
  TLOMBaseNode* parent = parentOf(group);
  // The row is the group's position among its filtered siblings, the same numbering that index()
  // uses. A group the filter hides gives an invalid index.
  const auto siblings = children(parent);
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i] == group) return createIndex(static_cast<int>(i), 0, siblings[i]);
  return {};
}

QModelIndex TCatalogTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (!FRoot || column != 0 || row < 0) return {};
  // The top level holds exactly one row, the root.
  if (!parent.isValid()) return row == 0 ? createIndex(0, 0, FRoot) : QModelIndex();
  const auto list = children(Group(parent));
  if (row >= static_cast<int>(list.size())) return {};
  return createIndex(row, 0, list[static_cast<std::size_t>(row)]);
}

QModelIndex TCatalogTreeModel::parent(const QModelIndex& child) const {
  // For the root item parentOf gives nullptr, and IndexOf then gives an invalid index, meaning the
  // top level.
  return IndexOf(parentOf(Group(child)));
}

int TCatalogTreeModel::rowCount(const QModelIndex& parent) const {
  if (!FRoot) return 0;
  if (!parent.isValid()) return 1;
  if (parent.column() != 0) return 0;
  return static_cast<int>(children(Group(parent)).size());
}

int TCatalogTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant TCatalogTreeModel::data(const QModelIndex& index, int role) const {
  const TLOMBaseNode* g = Group(index);
  if (!g) return {};
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return QString::fromStdString(g->Name());
  if (role == Qt::DecorationRole)
    return QApplication::style()->standardIcon(g == FRoot ? QStyle::SP_DriveHDIcon : QStyle::SP_DirIcon);
  return {};
}

// ---- TExplorerImages --------------------------------------------------------------------------

namespace {

// Glyphs of the digit strip, 4 (the percent sign 5) pixels wide and 7 high.
const char* const kGlyphs[11][7] = {
    {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."},
    {"..#.", ".##.", "..#.", "..#.", "..#.", "..#.", ".###"},
    {".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"},
    {"###.", "...#", "...#", ".##.", "...#", "...#", "###."},
    {"..#.", ".##.", "#.#.", "#.#.", "####", "..#.", "..#."},
    {"####", "#...", "###.", "...#", "...#", "#..#", ".##."},
    {".##.", "#...", "#...", "###.", "#..#", "#..#", ".##."},
    {"####", "...#", "..#.", "..#.", ".#..", ".#..", ".#.."},
    {".##.", "#..#", "#..#", ".##.", "#..#", "#..#", ".##."},
    {".##.", "#..#", "#..#", ".###", "...#", "...#", ".##."},
    {"##...", "##..#", "...#.", "..#..", ".#...", "#..##", "...##"},
};

QPixmap drawnIcon(const std::function<void(QPainter&)>& draw) {
  // Each icon is 16 x 16 on a transparent background, painted by the given routine.
  QPixmap p(16, 16);
  p.fill(Qt::transparent);
  QPainter painter(&p);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  return p;
}

// Copies the ink of the strip cell at x (w wide) to the icon at x. The strip's white stays
// transparent, so the icon reads on a selected row as well as on the window's colour.
void blitCell(QImage& icon, const QImage& strip, int fromX, int toX, int w) {
  // Strip row y lands on icon row 3 + y, so the strip's 11 rows fill icon rows 3 to 13.
  for (int y = 0; y < strip.height(); ++y)
    for (int x = 0; x < w; ++x) {
      const QRgb c = strip.pixel(fromX + x, y);
      // Only exact white is skipped; every other colour is copied as it is.
      if (c != qRgb(255, 255, 255)) icon.setPixel(toX + x, 3 + y, c);
    }
}

}  // namespace

QImage TExplorerImages::DigitStrip() {
  // Eleven cells of 5 pixels make the width of 55.
  QImage strip(55, 11, QImage::Format_RGB32);
  strip.fill(Qt::white);
  // Glyph row y goes to strip row 2 + y. Each row's loop stops at the end of its string, so a
  // 4-wide glyph leaves the fifth column of its cell white as a gap.
  for (int g = 0; g < 11; ++g)
    for (int y = 0; y < 7; ++y)
      for (int x = 0; kGlyphs[g][y][x]; ++x)
        if (kGlyphs[g][y][x] == '#') strip.setPixel(5 * g + x, 2 + y, qRgb(0, 0, 128));
  return strip;
}

TExplorerImages::TExplorerImages() {
  // The icons are pushed in order, so their indexes match kPart, kPicture and kSpecMaster: 0, 1
  // and 2.
  FImages.push_back(drawnIcon([](QPainter& p) {
    p.setPen(QColor(90, 90, 90));
    p.setBrush(QColor(200, 200, 200));
    p.drawRoundedRect(QRectF(2.5, 4.5, 11, 8), 1.5, 1.5);
    p.drawLine(QPointF(5, 4.5), QPointF(5, 2.5));
    p.drawLine(QPointF(11, 4.5), QPointF(11, 2.5));
  }));
  FImages.push_back(drawnIcon([](QPainter& p) {
    p.setPen(QColor(40, 70, 120));
    p.setBrush(QColor(170, 210, 250));
    p.drawRect(QRectF(1.5, 3.5, 13, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 140, 60));
    p.drawPolygon(QPolygonF({QPointF(2, 13), QPointF(7, 7), QPointF(10, 10), QPointF(14, 6), QPointF(14, 13)}));
    p.setBrush(QColor(250, 200, 40));
    p.drawEllipse(QPointF(5, 6.5), 1.5, 1.5);
  }));
  FImages.push_back(drawnIcon([](QPainter& p) {
    p.setPen(QColor(120, 60, 0));
    p.setBrush(QColor(255, 240, 200));
    p.drawRect(QRectF(3.5, 1.5, 9, 13));
    for (double y : {4.5, 7.5, 10.5}) p.drawLine(QPointF(5.5, y), QPointF(10.5, y));
  }));
  FImages.push_back(QPixmap());  // unused slot: percent icons start at 4 for 1 %
  const QImage strip = DigitStrip();
  // Percent p lands at index p + 3, which runs from 4 to 102 and is the numbering PercentIconIndex
  // returns.
  for (int percent = 1; percent <= 99; ++percent) {
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    // The tens digit goes at icon x 0, the units at x 5 and the percent sign at x 11 (columns 11
    // to 15). For 45 %, strip cells at x 20 and 25 are copied, then the sign from x 50; below 10
    // the tens place stays empty.
    if (percent >= 10) blitCell(icon, strip, 5 * (percent / 10), 0, 5);
    blitCell(icon, strip, 5 * (percent % 10), 5, 5);
    blitCell(icon, strip, 50, 11, 5);
    FImages.push_back(QPixmap::fromImage(icon));
  }
}

int TExplorerImages::PercentIconIndex(double discount) {
  // For example, 0.5 gives 50 and index 53, while 0.005 gives 0 and 1.0 gives 100, both -1.
  // Negative fractions also give -1.
  const int percent = static_cast<int>(discount * 100 + 0.1);
  return percent >= 1 && percent <= 99 ? percent + 3 : -1;
}

// ---- TPartListModel ---------------------------------------------------------------------------

TPartListModel::TPartListModel(const TExplorerImages& images, QObject* parent)
    : QAbstractTableModel(parent), FImages(images) {}

void TPartListModel::SetGroup(TLOMBaseNode* group) {
  beginResetModel();
  FGroup = group;
  endResetModel();
}

void TPartListModel::SetSpecMaster(std::function<bool(const TBaseLOMEntry&)> hasSpec) {
  beginResetModel();
  FHasSpec = std::move(hasSpec);
  endResetModel();
}

TLOMEntry* TPartListModel::Entry(int row) const {
  // No group or an out-of-range row gives nullptr, which data turns into an empty value.
  if (!FGroup || row < 0 || row >= FGroup->Parts().Count()) return nullptr;
  return FGroup->Parts().Entry(row);
}

int TPartListModel::RowOf(const TLOMEntry* entry) const {
  return FGroup ? FGroup->Parts().IndexOf(entry) : -1;
}

int TPartListModel::rowCount(const QModelIndex& parent) const {
  // The model is a flat table, so valid parents have no children.
  return parent.isValid() || !FGroup ? 0 : FGroup->Parts().Count();
}

int TPartListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : colCount; }

QVariant TPartListModel::data(const QModelIndex& index, int role) const {
  const TLOMEntry* e = index.isValid() ? Entry(index.row()) : nullptr;
  if (!e) return {};
  switch (role) {
    case Qt::DisplayRole:
      switch (index.column()) {
        case colPartNo: return QString::fromStdString(e->GetPartNo());
        case colDescription: return qs(e->Desc());
        case colPrice: return QString::fromStdString(e->GetPriceText());
        default: return {};
      }
    case Qt::ToolTipRole:
      return index.column() == colDescription ? qs(e->Desc()) : QVariant();
    case Qt::TextAlignmentRole:
      return index.column() == colPrice ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case Qt::DecorationRole:
      if (index.column() == colPartNo) {
        // Parts with a graphic index of 0 or more show the picture icon, others the plain part
        // icon.
        const QPixmap& item = FImages.Image(e->GraphicIndex() >= 0 ? TExplorerImages::kPicture : TExplorerImages::kPart);
        if (!FHasSpec || !FHasSpec(*e)) return item;
        // The state image stands left of the item image, as in a list view.
        QPixmap both(32, 16);
        // The 32 x 16 pixmap is built anew on each request, with the state image at x 0 and the
        // item image at x 16.
        both.fill(Qt::transparent);
        QPainter p(&both);
        p.drawPixmap(0, 0, FImages.Image(TExplorerImages::kSpecMaster));
        p.drawPixmap(16, 0, item);
        return both;
      }
      // A discount icon appears only when the part has a discount whose fraction falls between 1 %
      // and 99 %.
      if (index.column() == colPrice && e->HasAnyDiscount()) {
        const int i = TExplorerImages::PercentIconIndex(e->Discount());
        if (i >= 0) return FImages.Image(i);
      }
      return {};
    default: return {};
  }
}

QVariant TPartListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case colPartNo: return QStringLiteral("Part #");
    case colDescription: return QStringLiteral("Description");
    case colPrice: return QStringLiteral("Price ");
    default: return {};
  }
}

}  // namespace zor
