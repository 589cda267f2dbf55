#include "ui/report/report_painter.h"

#include <QPaintDevice>

namespace zor {

void PaintReportPage(QPainter& painter, const TPrintedPage& page) {
  const QPaintDevice* device = painter.device();
  const double sx = device->logicalDpiX() / 72.0;
  const double sy = device->logicalDpiY() / 72.0;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.scale(sx, sy);
  // Fonts are sized for the device and then scaled with everything else: point sizes are set
  // so that after the scale the text has its size in points.
  const double fontScale = 72.0 / device->logicalDpiY();
  QPen rule(Qt::black);
  rule.setWidthF(0.6);
  for (const TPrintedBand& band : page.Bands) {
    for (const TPrintedItem& item : band.Items) {
      if (item.Rule) {
        painter.setPen(rule);
        painter.drawLine(QPointF(item.Rect.left(), item.Rect.top()),
                         QPointF(item.Rect.right(), item.Rect.top()));
        continue;
      }
      QFont font = TReportFonts::Font(item.Style);
      font.setPointSizeF(font.pointSizeF() * fontScale);
      painter.setFont(font);
      painter.setPen(Qt::black);
      int flags = static_cast<int>(item.Align);
      if (item.WordWrap) flags |= Qt::TextWordWrap;
      painter.drawText(item.Rect, flags, item.Text);
    }
  }
  painter.restore();
}

}  // namespace zor
