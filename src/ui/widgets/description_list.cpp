/*
 * Fills one tree widget in either of two modes. ShowPart lists a part's description bullets, and
 * ShowParts lists catalog parts whose prices RefreshPrices fills in. Each mode clears the other's
 * remembered state, FParts or FPartNo, so switching back always rebuilds. The controller and
 * catalog are held through TComponentRef, so a freed one reads as null. Dispatch refills the
 * bullets from the controller's antenna selection.
 */
#include "ui/widgets/description_list.h"

#include <QEvent>
#include <QHeaderView>

#include "catalog/lom_entry.h"
#include "catalog/lom_node_data.h"
#include "catalog/lom_tree.h"
#include "catalog/money.h"
#include "planner/planner_controller.h"
#include "refdata/antenna_tables.h"
#include "ui/widgets/component_ref.h"

namespace zor {

TVelmarListView::TVelmarListView(QWidget* parent) : QTreeWidget(parent) {
  FBorderColor = palette().color(QPalette::Button);
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::NoSelection);
  setWordWrap(true);
  header()->setStretchLastSection(true);
}

// Unregisters this view from the controller it follows before the view goes away.
TVelmarListView::~TVelmarListView() { SetZorPlannerController(nullptr); }

void TVelmarListView::SetZorPlannerController(TBaseZorPlannerController* controller) {
  // rebindListener unregisters from the old controller and registers with the new one. Passing the
  // same controller again does nothing.
  rebindListener(this, FController, controller);
}

void TVelmarListView::SetFlat(TFlatStyle style) {
  FFlat = style;
  setFrameShape(style == TFlatStyle::fsCTL3D ? QFrame::StyledPanel : QFrame::NoFrame);
  // Without the 3D frame, the viewport keeps a 2-pixel margin on each side.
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
  // Forgetting the parts makes the next ShowParts rebuild, even for the same numbers.
  FParts.clear();
  // Updates stay off while the rows are rebuilt, so the list repaints once.
  setUpdatesEnabled(false);
  clear();
  if (lists && bullets) {
    for (const std::string& text : DescriptionBullets(lists->List(), bullets->List(), partNo))
      addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromStdString(text)}));
  }
  setUpdatesEnabled(true);
  // FRefills counts each rebuild in either mode.
  ++FRefills;
}

void TVelmarListView::SetLOMNodeData(TLOMNodeData* catalog) { FCatalog.Set(catalog); }

void TVelmarListView::SetUpdatePriceColumn(bool update) { FUpdatePriceColumn = update; }

void TVelmarListView::UpdatePriceColumnCaption() {
  if (columnCount() <= kPriceColumn) return;
  QTreeWidgetItem* header = headerItem();
  // The caption as given is remembered once, and again whenever the list is given another one.
  const QString current = header->text(kPriceColumn);
  // For example, given "Price", the list shows "Price US$". On the next call the header still
  // reads "Price US$", which equals what was shown, so the base stays "Price" and the currency is
  // not added twice.
  if (FPriceCaptionShown.isNull() || current != FPriceCaptionShown) FPriceCaption = current;
  QString caption = FPriceCaption;
  if (FCatalog && FUpdatePriceColumn)
    caption += ' ' + QString::fromStdString(CurrencyShortName(FCatalog->CurrencyType()));
  header->setText(kPriceColumn, caption);
  FPriceCaptionShown = caption;
}

void TVelmarListView::ShowParts(const std::vector<std::string>& partNos) {
  // Numbers that are already shown row for row only need repricing.
  if (partNos == FParts && topLevelItemCount() == static_cast<int>(partNos.size())) {
    RefreshPrices();
    return;
  }
  FParts = partNos;
  // Forgetting the bullet part makes the next ShowPart refill, even for the same number.
  FPartNo.clear();
  setUpdatesEnabled(false);
  clear();
  for (const std::string& partNo : partNos) {
    auto* item = new QTreeWidgetItem(this);
    item->setText(0, QString::fromStdString(partNo));
    // The part number is stored apart from the displayed text so that RefreshPrices can find the
    // part again.
    item->setData(0, kPartRole, QString::fromStdString(partNo));
    const int at = FCatalog ? FCatalog->IndexOfPartNo(partNo) : -1;
    const TBasePartEntry* entry = at >= 0 ? FCatalog->PartList().PartEntry(at) : nullptr;
    item->setText(1, entry ? QString::fromStdString(std::string(entry->Desc()))
                           : QStringLiteral("Part Not Found"));
    // A narrow column cuts the description: the whole text shows as the row's hint.
    item->setToolTip(1, item->text(1));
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
    // Rows without a part number, such as bullet rows, are left as they are.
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
  // Only property-change and property-init messages whose WParam is the followed controller are
  // acted on.
  if ((message.Msg != CM_PROPERTYCHANGED && message.Msg != CM_PROPERTYINIT) || !FController ||
      message.WParam != FController.Get())
    return;
  message.Result = 0;
  ShowPart(FController->GetPartNumber(ppAntennaSelection), FController->GetDescData(),
           FController->GetDescParts());
}

bool TVelmarListView::event(QEvent* e) {
  // The base class handles the event first. flatFrameEvent then gets the flat style, hot flag and
  // border colour.
  const bool result = QTreeWidget::event(e);
  flatFrameEvent(this, e, FFlat, FHot, FBorderColor);
  return result;
}

}  // namespace zor
