/*
 * Implements the planner views: a picture view and three listeners that follow a planner
 * controller. Each listener is bound through rebind, and its destructor rebinds to null so the
 * controller keeps no pointer to a destroyed view. Dispatch acts only on broadcasts whose WParam
 * is the bound controller, reads the antenna size or selected part, and skips work when the shown
 * value is unchanged. Both tree views draw their flat frame through flatFrameEvent after Qt's own
 * handling.
 */
#include "ui/widgets/planner_views.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>

#include "catalog/lom_entry.h"
#include "catalog/lom_node_data.h"
#include "catalog/lom_tree.h"
#include "catalog/money.h"
#include "persist/file_resolve.h"
#include "planner/planner_controller.h"
#include "refdata/antenna_tables.h"
#include "refdata/option_tables.h"

namespace zor {

namespace {

/// Moves a listening view from one controller to another.
template <class View>
void rebind(View* view, TComponentRef<TBaseZorPlannerController>& ref,
            TBaseZorPlannerController* controller) {
  // Rebinding to the current controller does nothing, so a view is never registered twice with one
  // controller; the old registration is dropped before the reference moves.
  if (ref.Get() == controller) return;
  if (ref) ref->UnregisterListener(view);
  ref.Set(controller);
  if (controller) controller->RegisterListener(view);
}

/// Mouse-over and focus changes that repaint a flat frame; true when the hot state changed.
bool trackHot(QEvent* e, bool& hot) {
  switch (e->type()) {
    case QEvent::Enter:
      hot = true;
      return true;
    case QEvent::Leave:
      hot = false;
      return true;
    case QEvent::FocusIn:
      // Focus gain leaves hot unchanged but still asks for a repaint, since the frame colour also
      // follows hasFocus; focus loss clears hot as well.
      return true;
    case QEvent::FocusOut:
      hot = false;
      return true;
    default:
      return false;
  }
}

/// Run after the view's own event handling: repaints when the hot state changes and paints the
/// flat frame, in the base colour while hot or focused, else in the border colour.
void flatFrameEvent(QWidget* view, QEvent* e, TFlatStyle style, bool& hot, const QColor& border) {
  if (trackHot(e, hot) || e->type() == QEvent::Resize) view->update();
  // The frame is painted over what the base class drew, so this must run after its event handling;
  // fsCTL3D keeps the platform frame and draws nothing here.
  if (e->type() == QEvent::Paint && style != TFlatStyle::fsCTL3D) {
    QPainter p(view);
    DrawFlatFrame(p, view->rect(), style,
                  hot || view->hasFocus() ? view->palette().color(QPalette::Base) : border);
  }
}

}  // namespace

// ---- TPictureView -------------------------------------------------------------------------------

TPictureView::TPictureView(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  setMinimumSize(96, 96);
}

bool TPictureView::LoadFromFile(const QString& fileName) {
  QImage image;
  const bool ok = !fileName.isEmpty() && image.load(fileName);
  FPicture = ok ? image : QImage();
  update();
  return ok;
}

void TPictureView::Clear() {
  FPicture = QImage();
  update();
}

QSize TPictureView::sizeHint() const { return {200, 200}; }

void TPictureView::paintEvent(QPaintEvent*) {
  if (FPicture.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // Scale to fit, keep the aspect, never enlarge past twice the picture's own size.
  QSize size = FPicture.size().scaled(this->size(), Qt::KeepAspectRatio);
  if (size.width() > FPicture.width() * 2) size = FPicture.size() * 2;
  const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
  p.drawImage(target, FPicture);
}

// ---- TVelmarImage -------------------------------------------------------------------------------

TVelmarImage::TVelmarImage(QWidget* parent) : TPictureView(parent) {}

TVelmarImage::~TVelmarImage() { SetZorController(nullptr); }

void TVelmarImage::SetZorController(TBaseZorPlannerController* controller) {
  rebind(this, FController, controller);
}

void TVelmarImage::SetImageInfo(TImageInfo* info) { FImageInfo.Set(info); }

void TVelmarImage::Dispatch(TPropertyMessage& message) {
  // Only change broadcasts of the bound controller are handled; init messages and other senders
  // are ignored.
  if (message.Msg != CM_PROPERTYCHANGED || !FController || message.WParam != FController.Get())
    return;
  // Without image info, or when the table names no file for the size, the name is empty and the
  // picture is cleared.
  const std::string name = FImageInfo ? FImageInfo->ImageFileOfSize(FController->AntennaSize()) : "";
  if (name.empty()) {
    Clear();
  } else if (name != FFileName) {
    LoadFromFile(QString::fromStdString(resolvePath(name)));
    ++FLoads;
  }
  // The name is remembered even when the load failed, so the same name is not tried again on the
  // next broadcast.
  FFileName = name;
}

// ---- TVelmarListView ----------------------------------------------------------------------------

TVelmarListView::TVelmarListView(QWidget* parent) : QTreeWidget(parent) {
  // The border colour starts as the palette's button colour, used for the flat frame while the
  // list is neither hot nor focused.
  FBorderColor = palette().color(QPalette::Button);
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::NoSelection);
  setWordWrap(true);
  header()->setStretchLastSection(true);
}

TVelmarListView::~TVelmarListView() { SetZorPlannerController(nullptr); }

void TVelmarListView::SetZorPlannerController(TBaseZorPlannerController* controller) {
  rebind(this, FController, controller);
}

void TVelmarListView::SetFlat(TFlatStyle style) {
  FFlat = style;
  setFrameShape(style == TFlatStyle::fsCTL3D ? QFrame::StyledPanel : QFrame::NoFrame);
  // Without the platform frame, a 2-pixel margin keeps the rows clear of the frame painted in
  // event.
  setViewportMargins(style == TFlatStyle::fsCTL3D ? QMargins() : QMargins(2, 2, 2, 2));
  update();
}

void TVelmarListView::SetBorderColor(const QColor& color) {
  FBorderColor = color;
  update();
}

void TVelmarListView::ShowPart(const std::string& partNo, const TDescData* lists,
                               const TDescParts* bullets) {
  if (partNo == FPartNo) return;
  FPartNo = partNo;
  // Clearing FParts makes the next ShowParts rebuild its rows even for the same list, since the
  // rows now hold bullets.
  FParts.clear();
  setUpdatesEnabled(false);
  clear();
  if (lists && bullets) {
    for (const std::string& text : DescriptionBullets(lists->List(), bullets->List(), partNo))
      addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromStdString(text)}));
  }
  setUpdatesEnabled(true);
  ++FRefills;
}

void TVelmarListView::SetLOMNodeData(TLOMNodeData* catalog) { FCatalog.Set(catalog); }

void TVelmarListView::SetUpdatePriceColumn(bool update) { FUpdatePriceColumn = update; }

void TVelmarListView::UpdatePriceColumnCaption() {
  if (columnCount() <= kPriceColumn) return;
  QTreeWidgetItem* header = headerItem();
  // The caption as given is remembered once, and again whenever the list is given another one.
  const QString current = header->text(kPriceColumn);
  // With a header of Price and currency US$, the first call keeps Price and shows Price US$; the
  // next call finds Price US$ equal to what it last showed, so it builds from Price again instead
  // of Price US$ US$.
  if (FPriceCaptionShown.isNull() || current != FPriceCaptionShown) FPriceCaption = current;
  QString caption = FPriceCaption;
  if (FCatalog && FUpdatePriceColumn)
    caption += ' ' + QString::fromStdString(CurrencyShortName(FCatalog->CurrencyType()));
  header->setText(kPriceColumn, caption);
  FPriceCaptionShown = caption;
}

void TVelmarListView::ShowParts(const std::vector<std::string>& partNos) {
  // The row count is checked as well as the list, so rows replaced by ShowPart or cleared
  // elsewhere are rebuilt; an equal list only gets fresh prices.
  if (partNos == FParts && topLevelItemCount() == static_cast<int>(partNos.size())) {
    RefreshPrices();
    return;
  }
  FParts = partNos;
  // Clearing FPartNo lets a later ShowPart refill the bullets even for the part shown before.
  FPartNo.clear();
  setUpdatesEnabled(false);
  clear();
  for (const std::string& partNo : partNos) {
    auto* item = new QTreeWidgetItem(this);
    item->setText(0, QString::fromStdString(partNo));
    item->setData(0, kPartRole, QString::fromStdString(partNo));
    // The index is -1 with no catalog or for a number the catalog lacks, which gives the Part Not
    // Found text.
    const int at = FCatalog ? FCatalog->IndexOfPartNo(partNo) : -1;
    const TBasePartEntry* entry = at >= 0 ? FCatalog->PartList().PartEntry(at) : nullptr;
    item->setText(1, entry ? QString::fromStdString(std::string(entry->Desc()))
                           : QStringLiteral("Part Not Found"));
    item->setTextAlignment(kPriceColumn, Qt::AlignRight | Qt::AlignVCenter);
  }
  setUpdatesEnabled(true);
  ++FRefills;
  RefreshPrices();
}

void TVelmarListView::RefreshPrices() {
  UpdatePriceColumnCaption();
  if (columnCount() <= kPriceColumn) return;
  setUpdatesEnabled(false);
  for (int i = 0; i < topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = topLevelItem(i);
    const QVariant partNo = item->data(0, kPartRole);
    // Rows without a part number under kPartRole, such as bullet rows, are left as they are.
    if (!partNo.isValid()) continue;
    const int at = FCatalog ? FCatalog->IndexOfPartNo(partNo.toString().toStdString()) : -1;
    const TBasePartEntry* entry = at >= 0 ? FCatalog->PartList().PartEntry(at) : nullptr;
    item->setText(kPriceColumn, entry ? QString::fromStdString(entry->GetPriceText()) : QString());
    // The percent icons follow the explorer's three part images: 1 % is image 4.
    const int image = entry && entry->HasAnyDiscount()
                          ? static_cast<int>(entry->Discount() * 100 + 0.1) + 3
                          : -1;
    item->setData(kPriceColumn, kImageRole, image);
    item->setIcon(kPriceColumn, image >= 0 && SmallImages ? SmallImages(image) : QIcon());
  }
  setUpdatesEnabled(true);
}

void TVelmarListView::Dispatch(TPropertyMessage& message) {
  if ((message.Msg != CM_PROPERTYCHANGED && message.Msg != CM_PROPERTYINIT) || !FController ||
      message.WParam != FController.Get())
    return;
  // Init messages are handled too, unlike in TVelmarImage, so the list fills as soon as the
  // controller sends its first values.
  message.Result = 0;
  ShowPart(FController->GetPartNumber(ppAntennaSelection), FController->GetDescData(),
           FController->GetDescParts());
}

bool TVelmarListView::event(QEvent* e) {
  const bool result = QTreeWidget::event(e);
  flatFrameEvent(this, e, FFlat, FHot, FBorderColor);
  return result;
}

// ---- TZorTreeView -------------------------------------------------------------------------------

TZorTreeView::TZorTreeView(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setUniformRowHeights(true);
}

TZorTreeView::~TZorTreeView() { SetZorPlannerController(nullptr); }

void TZorTreeView::SetZorPlannerController(TBaseZorPlannerController* controller) {
  rebind(this, FController, controller);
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
  // With a controller bound, its catalog is used even when null; FCatalog serves only when no
  // controller is set.
  TLOMNodeData* catalog = FController ? FController->GetLOMData() : FCatalog.Get();
  const auto& idents = tiAntennaSize().idents;
  // With no ident, from a missing table or a null identOf, the root is shown without a filter.
  const std::string* ident = idents ? idents->identOf(size) : nullptr;
  if (catalog) {
    // A catalog may keep a group per size, named by the size's identifier; one that does not
    // (the groups named by what they hold) is shown from its root. Either way the size's own
    // section of the options file chooses the groups; a size without a section of its own is
    // not limited (the section after it in the file belongs to another size).
    const int at = ident ? catalog->Container().IndexOfName(*ident) : -1;
    FRoot = at >= 0 ? catalog->Container().Node(at) : &catalog->Root();
    // The previous size's filter is dropped first, so a size without a matching section shows
    // every group.
    FFilter = nullptr;
    if (FOptions && ident) {
      const int option = FOptions->IndexOfOption(*ident);
      // sameText confirms that the section found is named exactly by the ident before its strings
      // become the filter; FFilter then points into that item of FOptions and stays valid only as
      // long as the item does.
      if (option >= 0 && sameText(FOptions->Items(option).FName, *ident))
        FFilter = &FOptions->Items(option).FStrings;
    }
    Build();
  }
  // The callback fires on each size change heard, even when there is no catalog to rebuild from.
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
    // Each item carries the address of its group's parts list as a const void*, so the catalog
    // must outlive the tree's items.
    item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<const void*>(&child->Parts())));
    AddChildren(item, *child);
  }
}

void TZorTreeView::Build() {
  setUpdatesEnabled(false);
  clear();
  if (FRoot) {
    // The root itself becomes the single top item, expanded so its groups show at once.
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
  // Both change and init broadcasts pass the controller's size on; AntennaSizeChanged skips it
  // when it is the size already shown.
  AntennaSizeChanged(FController->AntennaSize());
}

bool TZorTreeView::event(QEvent* e) {
  const bool result = QTreeWidget::event(e);
  flatFrameEvent(this, e, FFlat, FHot, FBorderColor);
  return result;
}

}  // namespace zor
