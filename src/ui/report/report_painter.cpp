#include "ui/report/report_painter.h"

#include <QPaintDevice>

namespace zor {

void PaintReportPage(QPainter& painter, const TPrintedPage& page) {
  const QPaintDevice* device = painter.device();
  const double sx = device->logicalDpiX() / 72.0;
  const double sy = device->logicalDpiY() / 72.0;
  // Places scale from points to device pixels, but the painter is not scaled: a font set in
  // points is then sized for the device itself, so glyph advances keep their precision (a
  // scaled painter would draw a tiny font enlarged, its rounded advances widening every line).
  auto toDevice = [sx, sy](const QRectF& r) {
    return QRectF(r.left() * sx, r.top() * sy, r.width() * sx, r.height() * sy);
  };
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  QPen rule(Qt::black);
  rule.setWidthF(0.6 * sy);
  for (const TPrintedBand& band : page.Bands) {
    for (const TPrintedItem& item : band.Items) {
      if (item.TableOnly) continue;
      if (item.Rule) {
        painter.setPen(rule);
        const QRectF r = toDevice(item.Rect);
        painter.drawLine(QPointF(r.left(), r.top()), QPointF(r.right(), r.top()));
        continue;
      }
      painter.setFont(TReportFonts::Font(item.Style));
      painter.setPen(Qt::black);
      // Memos print the lines they were measured as; nothing is clipped to the measured box, as
      // a device's glyphs may be a hair wider than the measure.
      const int flags = static_cast<int>(item.Align) | Qt::TextDontClip;
      if (!item.WordWrap) {
        painter.drawText(toDevice(item.Rect), flags, item.Text);
        continue;
      }
      const double lh = TReportFonts::LineHeight(item.Style);
      QRectF line(item.Rect.left(), item.Rect.top(), item.Rect.width(), lh);
      for (const QString& text : item.Lines) {
        painter.drawText(toDevice(line), flags, text);
        line.translate(0, lh);
      }
    }
  }
  painter.restore();
}

}  // namespace zor
