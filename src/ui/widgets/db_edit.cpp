/*
 * Edits one field of a data set's current row. Reload reads the value through the field's editor,
 * and Commit runs on editingFinished, writes with SetFieldText, then reads the value back. The
 * frame is overdrawn in a style chosen from the focus and hover state.
 */
#include "ui/widgets/db_edit.h"

#include <QEvent>
#include <QPainter>

#include "quote/list_dataset.h"

namespace zor {

TEIDbEdit::TEIDbEdit(QWidget* parent) : QLineEdit(parent) {
  FBorder.Color = palette().color(QPalette::Base);
  connect(this, &QLineEdit::editingFinished, this, &TEIDbEdit::Commit);
}

void TEIDbEdit::SetDataField(TBaseListDataset* dataSet, const std::string& field) {
  FDataSet = dataSet;
  FField = field;
  Reload();
}

std::string TEIDbEdit::FieldValue() const {
  // Returns empty for no data set, a closed one, no current row, or a field or editor that is not
  // found.
  if (!FDataSet || !FDataSet->Active() || FDataSet->CurrentRow() < 0) return {};
  const TField* f = FDataSet->FindField(FField);
  return f && f->Editor ? f->Editor->GetValue() : std::string();
}

void TEIDbEdit::Reload() {
  setText(QString::fromStdString(FieldValue()));
  // The edit is enabled only when the data set is active and holds the field. A current row is not
  // required.
  setEnabled(FDataSet && FDataSet->Active() && FDataSet->FindField(FField));
}

void TEIDbEdit::Commit() {
  if (!FDataSet || !FDataSet->Active() || FDataSet->CurrentRow() < 0) return;
  const std::string text = this->text().toStdString();
  // Leaving an unchanged edit writes nothing.
  if (text == FieldValue()) return;
  try {
    FDataSet->SetFieldText(FField, text);
  } catch (const std::exception&) {
    // The field keeps its value; so does what the edit shows.
  }
  // The value is always read back after the attempt: a write shows the stored value, and a refused
  // one reverts.
  setText(QString::fromStdString(FieldValue()));
}

void TEIDbEdit::SetBorder(const TEIBorder& border) {
  FBorder = border;
  update();
}

TEIBorderStyle TEIDbEdit::ActiveStyle() const {
  // A non-flat border always uses the Focused style.
  return !FBorder.Flat || hasFocus() || FHot ? FBorder.Focused : FBorder.UnFocused;
}

bool TEIDbEdit::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::Enter:
      // Hot is tracked only while unfocused, and losing focus clears it.
      if (!hasFocus()) FHot = true, update();
      break;
    case QEvent::Leave:
      if (!hasFocus()) FHot = false, update();
      break;
    case QEvent::FocusOut:
      FHot = false;
      update();
      break;
    default:
      break;
  }
  return QLineEdit::event(e);
}

void TEIDbEdit::paintEvent(QPaintEvent* e) {
  QLineEdit::paintEvent(e);
  const TEIBorderStyle style = ActiveStyle();
  // The 3D and flat styles keep QLineEdit's own frame. The other styles draw over it.
  if (style == TEIBorderStyle::bsCtl3D || style == TEIBorderStyle::bsFlat) return;
  QPainter p(this);
  const QPalette& pal = palette();
  const QRect r = rect().adjusted(0, 0, -1, -1);
  const QRect in = r.adjusted(1, 1, -1, -1);
  auto sunken = [&](const QRect& q, const QColor& topLeft, const QColor& bottomRight) {
    p.setPen(topLeft);
    p.drawLine(q.topLeft(), q.topRight());
    p.drawLine(q.topLeft(), q.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(q.bottomLeft(), q.bottomRight());
    p.drawLine(q.topRight(), q.bottomRight());
  };
  const QColor face = pal.color(QPalette::Button);
  switch (style) {
    case TEIBorderStyle::bsBevel:
      p.setPen(face);
      p.drawRect(r);
      sunken(in, pal.color(QPalette::Dark), pal.color(QPalette::Light));
      break;
    case TEIBorderStyle::bsWin31:
      p.setPen(face);
      p.drawRect(r);
      p.setPen(FBorder.Color);
      p.drawRect(in);
      break;
    case TEIBorderStyle::bsMSOffice:
      sunken(r, pal.color(QPalette::Dark), pal.color(QPalette::Light));
      p.setPen(face);
      p.drawRect(in);
      break;
    case TEIBorderStyle::bsNone:
      p.setPen(QPen(face, 2));
      // bsNone paints a 2-pixel ring in the button colour over the frame.
      p.drawRect(rect().adjusted(1, 1, -1, -1));
      break;
    default:
      break;
  }
}

}  // namespace zor
