// The catalog explorer: the tree of product groups and the part list of the selected group,
// with the selected parts, selection events and the part-number search.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QWidget>

class QMenu;
class QSplitter;
class QTreeView;

namespace zor {

class TBaseLOMEntry;
class TCatalogTreeModel;
class TExplorerImages;
class TLOMBaseNode;
class TLOMEntry;
class TLOMNodeData;
class TPartListModel;
class TPartSearchIndex;

/// The catalog browser of the explorer window. The group tree and the part list are plain Qt
/// tree views over the catalog models.
class TLOMExplorer : public QWidget {
  Q_OBJECT
public:
  enum class TLayout { Vertical, Horizontal };
  explicit TLOMExplorer(QWidget* parent = nullptr);
  ~TLOMExplorer() override;

  /// The catalog shown; with AutoLoad the tree is built at once.
  void SetLOMData(TLOMNodeData* catalog);
  TLOMNodeData* LOMData() const { return FCatalog; }
  bool AutoLoad = true;
  /// Builds the tree from the catalog's root group, the root expanded one level.
  void LoadTree();
  /// Vertical: tree above the list; horizontal: tree 150 pixels wide at the left.
  void SetLayout(TLayout layout);
  TLayout Layout() const { return FLayout; }
  /// Answers whether a part has a spec-master record (the list's state image); none: no images.
  void SetSpecMaster(std::function<bool(const TBaseLOMEntry&)> hasSpec);
  /// The list's pop-up menu.
  void SetPopUpList(QMenu* menu) { FPopUpList = menu; }

  /// Selects the group's node and shows its parts.
  void SelectGroup(const TLOMBaseNode* group);
  TLOMBaseNode* SelectedGroup() const;
  /// The parts selected in the list, in list order.
  const std::vector<const TLOMEntry*>& SelectedParts() const { return FSelected; }
  /// The part with the list's focus, or nullptr.
  const TLOMEntry* FocusedPart() const;

  /// Looks a part up by number as a user types it: nothing when the text is the previous one;
  /// an empty text collapses the tree and empties the list; otherwise the exact part, else the
  /// first part in catalog order whose number starts with the text (case ignored), becomes the
  /// only selected item of its group's list. Returns the part found (or nullptr).
  const TLOMEntry* Search(const QString& text);

  QTreeView* TreeView() const { return FTree; }
  QTreeView* ListView() const { return FList; }
  TPartListModel& PartModel() const { return *FPartModel; }
  TCatalogTreeModel& TreeModel() const { return *FTreeModel; }
  const TExplorerImages& Images() const { return *FImages; }

signals:
  /// The list's focus moved to another part (nullptr: none).
  void FocusedPartChanged(const zor::TLOMEntry* focused);
  /// The list's selection changed: whether any part is selected, and how many.
  void PartSelectionChanged(bool anySelected, int count);
  /// A group's node became current, or was expanded or collapsed.
  void GroupSelected(zor::TLOMBaseNode* group);
  /// A part of the list was double-clicked.
  void PartDoubleClicked(const zor::TLOMEntry* part);

private:
  void showGroup(TLOMBaseNode* group);
  void listSelectionChanged();
  std::unique_ptr<TExplorerImages> FImages;
  TCatalogTreeModel* FTreeModel;
  TPartListModel* FPartModel;
  QSplitter* FSplitter;
  QTreeView* FTree;
  QTreeView* FList;
  QMenu* FPopUpList = nullptr;
  TLOMNodeData* FCatalog = nullptr;
  TLayout FLayout = TLayout::Vertical;
  std::vector<const TLOMEntry*> FSelected;
  std::unique_ptr<TPartSearchIndex> FSearchIndex;
  QString FLastSearch;
};

}  // namespace zor
