/*
 * Paints a panel with up to two one-pixel bevels and BorderWidth pixels between them. Its contents
 * margins equal the bevels plus both borders, so children and the caption sit inside them. Each
 * setter clamps or stores its value and then calls UpdateMargins, which invalidates the layout and
 * repaints.
 */
#include "ui/widgets/inset_panel.h"

#include <algorithm>

#include <qdrawutil.h>
#include <QLayout>
#include <QPainter>
#include <QPaintEvent>

namespace zor {

TVelmarPanel::TVelmarPanel(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  UpdateMargins();
}

// Each bevel other than bvNone takes one pixel: the default raised outer with no inner gives 1.
int TVelmarPanel::BevelWidth() const { return (FOuter != bvNone) + (FInner != bvNone); }

void TVelmarPanel::UpdateMargins() {
  const int m = BevelWidth() + FBorderWidth + FInnerBorder;
  setContentsMargins(m, m, m, m);
  if (layout()) layout()->invalidate();
  update();
}

void TVelmarPanel::SetTransparent(bool on) {
  FTransparent = on;
  setAutoFillBackground(!on);
  setAttribute(Qt::WA_TranslucentBackground, on);
  update();
}

void TVelmarPanel::SetInnerBorder(int border) {
  FInnerBorder = std::clamp(border, 0, 100);
  UpdateMargins();
}

void TVelmarPanel::SetBorderWidth(int width) {
  FBorderWidth = std::clamp(width, 0, 1000);
  UpdateMargins();
}

void TVelmarPanel::SetBevels(TBevel outer, TBevel inner) {
  FOuter = outer;
  FInner = inner;
  UpdateMargins();
}

void TVelmarPanel::SetCaption(const QString& caption) {
  FCaption = caption;
  update();
}

QRect TVelmarPanel::InnerRect() const { return contentsRect(); }

void TVelmarPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QRect r = rect();
  auto bevel = [&](TBevel b) {
    if (b == bvNone) return;
    qDrawShadeRect(&p, r, palette(), b == bvLowered, 1);
    r.adjust(1, 1, -1, -1);
  };
  bevel(FOuter);
  // The inner border only widens the margins; no ring is painted for it.
  r.adjust(FBorderWidth, FBorderWidth, -FBorderWidth, -FBorderWidth);
  bevel(FInner);
  if (FCaption.isEmpty()) return;
  p.setPen(palette().color(QPalette::WindowText));
  // The caption goes into the contents rect with the chosen horizontal alignment, always
  // vertically centred on one line.
  p.drawText(InnerRect(), int(Alignment | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextExpandTabs),
             FCaption);
}

}  // namespace zor
