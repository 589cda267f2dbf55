#include "ui/widgets/flat_frame.h"

#include <QPainter>
#include <QGuiApplication>
#include <QPalette>

namespace zor {

void DrawFlatFrame(QPainter& p, const QRect& r, TFlatStyle style, const QColor& inner) {
  if (style == TFlatStyle::fsCTL3D) return;
  const QPalette pal = QGuiApplication::palette();
  p.save();
  p.setPen(pal.color(QPalette::Button));
  p.setBrush(Qt::NoBrush);
  p.drawRect(r.adjusted(0, 0, -1, -1));
  const QRect in = r.adjusted(1, 1, -2, -2);
  if (style == TFlatStyle::fsBevel) {
    p.setPen(pal.color(QPalette::Dark));
    p.drawLine(in.topLeft(), in.topRight());
    p.drawLine(in.topLeft(), in.bottomLeft());
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(in.bottomLeft(), in.bottomRight());
    p.drawLine(in.topRight(), in.bottomRight());
  } else {
    p.setPen(inner);
    p.drawRect(in);
  }
  p.restore();
}

}  // namespace zor
