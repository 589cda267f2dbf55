#include "ui/widgets/catalog_group_tree.h"

#include <QEvent>

#include "catalog/lom_node_data.h"
#include "catalog/lom_tree.h"
#include "planner/planner_controller.h"
#include "refdata/option_tables.h"
#include "ui/widgets/component_ref.h"

namespace zor {

TZorTreeView::TZorTreeView(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setUniformRowHeights(true);
}

TZorTreeView::~TZorTreeView() { SetZorPlannerController(nullptr); }

void TZorTreeView::SetZorPlannerController(TBaseZorPlannerController* controller) {
  rebindListener(this, FController, controller);
}

void TZorTreeView::SetOptionsData(TOptionsData* options) { FOptions.Set(options); }

void TZorTreeView::SetLOMNodeData(TLOMNodeData* catalog) { FCatalog.Set(catalog); }

void TZorTreeView::SetFlat(TFlatStyle style) {
  FFlat = style;
  setFrameShape(style == TFlatStyle::fsCTL3D ? QFrame::StyledPanel : QFrame::NoFrame);
  setViewportMargins(style == TFlatStyle::fsCTL3D ? QMargins() : QMargins(2, 2, 2, 2));
  update();
}

void TZorTreeView::SetBorderColor(const QColor& color) {
  FBorderColor = color;
  update();
}

void TZorTreeView::LoadCatalog() {
  FRoot = FCatalog ? &FCatalog->Root() : nullptr;
  Build();
}

void TZorTreeView::AntennaSizeChanged(TAntennaSize size) {
  // The first size heard of is shown even when it is the initial one.
  if (FSizeShown && size == FSize) return;
  FSize = size;
  FSizeShown = true;
  TLOMNodeData* catalog = FController ? FController->GetLOMData() : FCatalog.Get();
  const auto& idents = tiAntennaSize().idents;
  const std::string* ident = idents ? idents->identOf(size) : nullptr;
  if (catalog) {
    // A catalog may keep a group per size, named by the size's identifier; one that does not
    // (the groups named by what they hold) is shown from its root. Either way the size's own
    // section of the options file chooses the groups; a size without a section of its own is
    // not limited (the section after it in the file belongs to another size).
    const int at = ident ? catalog->Container().IndexOfName(*ident) : -1;
    FRoot = at >= 0 ? catalog->Container().Node(at) : &catalog->Root();
    FFilter = nullptr;
    if (FOptions && ident) {
      const int option = FOptions->IndexOfOption(*ident);
      if (option >= 0 && sameText(FOptions->Items(option).FName, *ident))
        FFilter = &FOptions->Items(option).FStrings;
    }
    Build();
  }
  if (OnAntennaChange) OnAntennaChange();
}

void TZorTreeView::AddChildren(QTreeWidgetItem* parent, const TLOMBaseNode& group) {
  const TLOMNodeList& children = group.Children();
  for (int i = 0; i < children.Count(); ++i) {
    const auto* child = children.ItemAs<TLOMBaseNode>(i);
    if (!child) continue;
    // A group the filter rejects is left out with all its sub-groups.
    if (FFilter && FFilter->IndexOf(child->Name()) < 0) continue;
    auto* item = new QTreeWidgetItem(parent, QStringList{QString::fromStdString(child->Name())});
    item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<const void*>(&child->Parts())));
    AddChildren(item, *child);
  }
}

void TZorTreeView::Build() {
  setUpdatesEnabled(false);
  clear();
  if (FRoot) {
    auto* top = new QTreeWidgetItem(this, QStringList{QString::fromStdString(FRoot->Name())});
    AddChildren(top, *FRoot);
    top->setExpanded(true);
  }
  setUpdatesEnabled(true);
  ++FBuilds;
}

void TZorTreeView::Dispatch(TPropertyMessage& message) {
  if ((message.Msg != CM_PROPERTYCHANGED && message.Msg != CM_PROPERTYINIT) || !FController ||
      message.WParam != FController.Get())
    return;
  message.Result = 0;
  AntennaSizeChanged(FController->AntennaSize());
}

bool TZorTreeView::event(QEvent* e) {
  const bool result = QTreeWidget::event(e);
  flatFrameEvent(this, e, FFlat, FHot, FBorderColor);
  return result;
}

}  // namespace zor
