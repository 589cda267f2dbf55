/*
 * Draws a part-number edit with a description area below its edit line, and a drop-down list whose
 * rows show each part number in a label strip above its description. TPartEdit holds an optional
 * catalog and describer; LookUp runs OnFilterPart on the number and then asks the describer, and
 * both the edit's description and the list rows use it. A free-notification link clears the
 * catalog and describer when the catalog is removed. When the property offers no items, the edit
 * shows a no-match text and disables itself.
 */
#include "ui/widgets/part_edit.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include "catalog/part_numbers.h"

namespace zor {

void DrawWrappedText(QPainter& painter, const QRect& rect, const QString& text) {
  if (text.isEmpty() || rect.width() <= 0 || rect.height() <= 0) return;
  const QFontMetrics fm(painter.font());
  QTextLayout layout(text, painter.font());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  int y = 0;
  QList<QPair<int, int>> lines;  // start and length of each line that fits
  bool more = false;
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(rect.width());
    // The first line is kept even if taller than the rect; after it, a line that would overflow
    // stops the loop and sets more. With 14-pixel lines in a 40-pixel rect, two lines fit and the
    // third would need 42.
    if (y + fm.height() > rect.height() && !lines.isEmpty()) {
      more = true;
      break;
    }
    lines.append({line.textStart(), line.textLength()});
    y += fm.height();
  }
  layout.endLayout();
  for (int i = 0; i < lines.size(); ++i) {
    QString part = text.mid(lines[i].first, lines[i].second);
    if (i == lines.size() - 1 && more) {
      // The last shown line is elided over the rest of the whole text, so the ellipsis marks the
      // cut.
      part = fm.elidedText(text.mid(lines[i].first), Qt::ElideRight, rect.width());
    }
    // Each line is trimmed so the spaces left at wrap points do not indent it.
    painter.drawText(QRect(rect.left(), rect.top() + i * fm.height(), rect.width(), fm.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, part.trimmed());
  }
}

namespace {

// Paints the rows of a part list: header strip with the part number, description below.
class TPartItemDelegate : public QStyledItemDelegate {
public:
  explicit TPartItemDelegate(TPartEdit& edit) : QStyledItemDelegate(&edit), FEdit(edit) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    // Every row is as tall as the edit itself, matching setUniformItemSizes.
    return {option.rect.width(), FEdit.height()};
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QString partNo = index.data().toString();
    const QRect r = option.rect;
    const int strip = FEdit.EditLineHeight() - 2;
    const QRect header(r.left(), r.top(), r.width(), strip);
    const QRect body(r.left(), r.top() + strip, r.width(), r.height() - strip);
    p->save();
    p->fillRect(header, FEdit.LabelColor());
    p->setFont(FEdit.CaptionFont());
    p->setPen(FEdit.palette().color(QPalette::WindowText));
    p->drawText(header.adjusted(2, 1, -2, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                QString("Part Number: %1").arg(partNo));
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& pal = FEdit.palette();
    p->fillRect(body, pal.color(selected ? QPalette::Highlight : QPalette::Base));
    p->setFont(FEdit.font());
    p->setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // Descriptions are drawn only when ListOfMaterials() is true; otherwise the body stays blank.
    if (FEdit.ListOfMaterials()) {
      const auto desc = FEdit.LookUp(partNo.toStdString());
      QString shown = partNo;
      // A found description wins; otherwise the filtered number is shown, or the raw number when
      // there is no filter.
      if (desc) {
        shown = QString::fromStdString(*desc);
      } else if (FEdit.OnFilterPart) {
        std::string filtered = partNo.toStdString();
        FEdit.OnFilterPart(filtered);
        shown = QString::fromStdString(filtered);
      }
      DrawWrappedText(*p, body.adjusted(2, 2, -2, -2), shown);
    }
    p->restore();
  }

private:
  TPartEdit& FEdit;
};

}  // namespace

// ---- TPartPopUp ---------------------------------------------------------------------------------

TPartPopUp::TPartPopUp(TPartEdit& edit) : TCustomPopUpListBox(edit) {
  setItemDelegate(new TPartItemDelegate(edit));
  setUniformItemSizes(true);
}

QPoint TPartPopUp::GetDropPosition() const {
  // The list drops from just below the edit line, lined up with the inner line edit's left edge.
  return FEdit.mapToGlobal(QPoint(FEdit.LineEdit().x(), FEdit.EditLineHeight() - 1));
}

int TPartPopUp::GetDropWidth() const { return FEdit.width() - FEdit.LineEdit().x(); }

int TPartPopUp::GetDropHeight() const {
  const QScreen* screen = FEdit.screen() ? FEdit.screen() : QGuiApplication::primaryScreen();
  // 768 is the fallback screen height when no screen is known.
  const int screenHeight = screen ? screen->geometry().height() : 768;
  return PartDropHeight(count(), FEdit.height(), GetDropPosition().y(), screenHeight);
}

// ---- TPartEdit ----------------------------------------------------------------------------------

TPartEdit::TPartEdit(QWidget* parent) : TCustomPropertyEdit(parent) {
  FDescriptionFont = font();
  FDescriptionColor = palette().color(QPalette::Base);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // At least the edit line plus 8 pixels tall, starting at three edit lines.
  setMinimumHeight(EditLineHeight() + 8);
  resize(width(), EditLineHeight() * 3);
  RecreatePopUp();
}

TPartEdit::~TPartEdit() {
  // Unregisters the link so the catalog no longer holds this edit.
  if (FCatalog) FCatalog->RemoveFreeNotification(&FLink);
}

std::unique_ptr<TCustomPopUpListBox> TPartEdit::CreatePopUp() {
  auto popUp = std::make_unique<TPartPopUp>(*this);
  popUp->hide();
  return popUp;
}

void TPartEdit::SetDescription(const QString& text) {
  FDescription = text;
  update(DescriptionRect());
}

void TPartEdit::SetDescriptionFont(const QFont& font) {
  FDescriptionFont = font;
  update();
}

void TPartEdit::SetDescriptionColor(const QColor& color) {
  if (color == FDescriptionColor) return;
  FDescriptionColor = color;
  update();
}

void TPartEdit::SetListOfMaterials(TComponent* catalog, TPartDescriber describe) {
  // The old catalog's notification is removed before switching catalogs.
  if (FCatalog) FCatalog->RemoveFreeNotification(&FLink);
  FCatalog = catalog;
  // A describer is kept only together with a catalog.
  FDescribe = catalog ? std::move(describe) : TPartDescriber{};
  if (FCatalog) FCatalog->FreeNotification(&FLink);
}

void TPartEdit::TCatalogLink::Notification(TComponent* component, TOperation operation) {
  // Only the removal of the current catalog clears it; other notifications are ignored.
  if (operation == TOperation::opRemove && component == FEdit.FCatalog) {
    FEdit.FCatalog = nullptr;
    FEdit.FDescribe = nullptr;
  }
}

std::optional<std::string> TPartEdit::LookUp(std::string partNo) const {
  if (!FCatalog || !FDescribe) return std::nullopt;
  // partNo is taken by value so the filter can rewrite it without touching the caller's string.
  if (OnFilterPart) OnFilterPart(partNo);
  return FDescribe(partNo);
}

QRect TPartEdit::DescriptionRect() const {
  QRect r = rect();
  // The description starts one pixel below the edit line; that pixel holds the separator drawn in
  // paintEvent.
  r.setTop(EditLineHeight() + 1);
  return r;
}

void TPartEdit::DoPropChange() {
  TCustomPropertyEdit::DoPropChange();
  if (FCatalog) {
    const auto desc = LookUp(Text().toStdString());
    // A number the catalog does not know shows ErrorMessage as its description.
    SetDescription(desc ? QString::fromStdString(*desc) : ErrorMessage);
  } else {
    SetDescription(QString());
  }
}

void TPartEdit::ShowNoMatch() {
  SetText(NoMatchingPart);
  SetDescription(ErrorMessage);
  setEnabled(false);
}

void TPartEdit::LoadFromProperty() {
  TCustomPropertyEdit::LoadFromProperty();
  if (!Editor()) return;
  // The stored value stays: only a later change of the controller clears it.
  if (Items().empty()) ShowNoMatch();
  else setEnabled(true);
}

void TPartEdit::CMPropertyChanged(TPropertyMessage& message) {
  TCustomPropertyEdit::CMPropertyChanged(message);
  if (message.WParam != Component() || !Editor()) return;
  // An empty item list means no part matches: the value is settled against the empty list and
  // written back if settledValue gives one, then the no-match state is shown.
  if (Items().empty()) {
    try {
      if (const auto value = settledValue(Items(), Editor()->GetValue(), true))
        Editor()->SetValue(*value);
    } catch (const std::exception& e) {
      ShowError(QString::fromUtf8(e.what()));
    }
    ShowNoMatch();
  } else {
    setEnabled(true);
  }
}

void TPartEdit::CMPropertyInit(TPropertyMessage& message) {
  TCustomPropertyEdit::CMPropertyInit(message);
  // Only an init message for this edit's own component refreshes the description.
  if (message.WParam == Component()) DoPropChange();
}

void TPartEdit::paintEvent(QPaintEvent* e) {
  TCustomPropertyEdit::paintEvent(e);
  QPainter p(this);
  const QRect area = DescriptionRect();
  if (height() >= area.top()) {
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, area.top() - 1, width() - 1, area.top() - 1);
  }
  p.fillRect(area, FDescriptionColor);
  p.setFont(FDescriptionFont);
  // A disabled edit, as after ShowNoMatch, draws its description in the disabled text colour.
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
  DrawWrappedText(p, area.adjusted(2, 2, -2, -2), FDescription);
}

}  // namespace zor
