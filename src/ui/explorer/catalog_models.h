// Item models over the catalog for the explorer: the tree of product groups and the parts of
// one group, with price texts, picture and discount icons and the spec-master state image.
#pragma once

#include <functional>
#include <vector>

#include <QAbstractItemModel>
#include <QAbstractTableModel>
#include <QIcon>
#include <QPixmap>

namespace zor {

class TBaseLOMEntry;
class TLOMBaseNode;
class TLOMEntry;
class TLOMParts;

/// The catalog's product groups as a tree under one root item (the catalog's root group).
class TCatalogTreeModel : public QAbstractItemModel {
  Q_OBJECT
public:
  explicit TCatalogTreeModel(QObject* parent = nullptr);
  /// Shows the tree under root (nullptr: nothing). The groups must outlive the model's use.
  void SetRoot(TLOMBaseNode* root);
  /// Only groups for which the filter says yes are shown (with their subtrees); none: all.
  void SetGroupFilter(std::function<bool(const TLOMBaseNode&)> filter);
  TLOMBaseNode* Group(const QModelIndex& index) const;
  QModelIndex IndexOf(const TLOMBaseNode* group) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
  std::vector<TLOMBaseNode*> children(const TLOMBaseNode* group) const;
  /// The group that holds group in the tree (the root for top-level groups).
  TLOMBaseNode* parentOf(const TLOMBaseNode* group) const;
  TLOMBaseNode* FRoot = nullptr;
  std::function<bool(const TLOMBaseNode&)> FFilter;
};

/// The images of the part list: part, part with a picture, the spec-master state image, and
/// at PercentIconIndex the 99 discount icons "1%" to "99%".
class TExplorerImages {
public:
  static constexpr int kPart = 0;
  static constexpr int kPicture = 1;
  static constexpr int kSpecMaster = 2;
  TExplorerImages();
  /// The icon of a discount fraction: index trunc(discount * 100 + 0.1) + 3 (the 0.1 keeps
  /// 0.29 from reading as 28 %); -1 outside 1 % .. 99 %.
  static int PercentIconIndex(double discount);
  const QPixmap& Image(int index) const { return FImages.at(static_cast<std::size_t>(index)); }
  int Count() const { return static_cast<int>(FImages.size()); }
  /// The strip the percent icons are cut from: digits 5 x 11 at x = 5 * digit, "%" at x = 50.
  static QImage DigitStrip();

private:
  std::vector<QPixmap> FImages;
};

/// The parts of one catalog group: "Part #", "Description", "Price ".
class TPartListModel : public QAbstractTableModel {
  Q_OBJECT
public:
  enum Column { colPartNo, colDescription, colPrice, colCount };
  TPartListModel(const TExplorerImages& images, QObject* parent = nullptr);
  /// Shows the parts of group (nullptr: none).
  void SetGroup(TLOMBaseNode* group);
  TLOMBaseNode* Group() const { return FGroup; }
  /// Answers whether a part has a spec-master record; none: no state images.
  void SetSpecMaster(std::function<bool(const TBaseLOMEntry&)> hasSpec);
  TLOMEntry* Entry(int row) const;
  int RowOf(const TLOMEntry* entry) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
  const TExplorerImages& FImages;
  TLOMBaseNode* FGroup = nullptr;
  std::function<bool(const TBaseLOMEntry&)> FHasSpec;
};

}  // namespace zor
