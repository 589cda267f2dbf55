/*
 * TAlignSpeedButton is a flat tool button with the caption beside the icon. While AutoWidth is on,
 * it fixes its width from the caption, one glyph of the strip, Spacing, Margin and AutoEdges. Each
 * setter that changes one of these, and a font change, calls UpdateWidth to work the width out
 * again.
 */
#include "ui/widgets/speed_button.h"

#include <algorithm>

#include <QEvent>

namespace zor {

TAlignSpeedButton::TAlignSpeedButton(QWidget* parent) : QToolButton(parent) {
  setAutoRaise(true);
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

int TAlignSpeedButton::AutoWidthValue() const {
  const int caption = fontMetrics().horizontalAdvance(text());
  // One glyph's width is the strip's width divided by the glyph count. For example, a 48-pixel
  // strip of 3 glyphs gives 16.
  const int glyph = FGlyph.isNull() || FNumGlyphs <= 0 ? 0 : FGlyph.width() / FNumGlyphs;
  // A Margin of -1 (centred) counts as 0. For example, a caption of 40, a glyph of 16, Spacing 4,
  // Margin -1 and AutoEdges 2 give 40 + 16 + 4 + 0 + 4 = 64.
  return caption + glyph + Spacing + std::max(0, Margin) + 2 * FAutoEdges;
}

void TAlignSpeedButton::UpdateWidth() {
  if (FAutoWidth) setFixedWidth(AutoWidthValue());
}

void TAlignSpeedButton::SetAutoWidth(bool on) {
  if (on == FAutoWidth) return;
  FAutoWidth = on;
  UpdateWidth();
}

void TAlignSpeedButton::SetAutoEdges(int edges) {
  if (edges == FAutoEdges) return;
  FAutoEdges = edges;
  UpdateWidth();
}

void TAlignSpeedButton::SetCaption(const QString& caption) {
  setText(caption);
  UpdateWidth();
}

void TAlignSpeedButton::SetGlyph(const QPixmap& strip, int numGlyphs) {
  FGlyph = strip;
  // A count of zero or less becomes 1, so the divisions here and in AutoWidthValue never divide by
  // zero.
  FNumGlyphs = std::max(1, numGlyphs);
  if (!strip.isNull()) {
    const int w = strip.width() / FNumGlyphs;
    // Only the leftmost glyph of the strip becomes the icon.
    setIcon(QIcon(strip.copy(0, 0, w, strip.height())));
    setIconSize(QSize(w, strip.height()));
  }
  UpdateWidth();
}

void TAlignSpeedButton::SetClickDown(bool down) {
  // Being checkable lets the button keep its down state.
  setCheckable(true);
  setChecked(down);
  // A plain click would toggle the state just set; the form only needs the click handlers.
  if (down) emit clicked(true);
}

void TAlignSpeedButton::changeEvent(QEvent* e) {
  QToolButton::changeEvent(e);
  // A new font changes the caption's advance, so the width is worked out again.
  if (e->type() == QEvent::FontChange) UpdateWidth();
}

}  // namespace zor
