/*
 * Draws a thin flat frame on a line edit: the standard frame is off while Flat, and a bevel is
 * painted over the edit.
 */
#include "ui/widgets/align_edit.h"

#include <QPainter>
#include <QPaintEvent>

#include "ui/widgets/flat_frame.h"

namespace zor {

TPlimAlignEdit::TPlimAlignEdit(QWidget* parent) : QLineEdit(parent) {
  setFrame(false);
  // The edit starts flat (FFlat is true), so the frame is off and the text gets 2-pixel margins
  // for the bevel.
  setTextMargins(2, 2, 2, 2);
}

void TPlimAlignEdit::SetFlat(bool flat) {
  if (flat == FFlat) return;
  FFlat = flat;
  setFrame(!flat);
  setTextMargins(flat ? QMargins(2, 2, 2, 2) : QMargins());
  update();
}

void TPlimAlignEdit::paintEvent(QPaintEvent* e) {
  QLineEdit::paintEvent(e);
  if (!FFlat) return;
  QPainter p(this);
  // The bevel is drawn after the edit's own painting so it lies on top, with no colour given.
  DrawFlatFrame(p, rect(), TFlatStyle::fsBevel, QColor());
}

}  // namespace zor
