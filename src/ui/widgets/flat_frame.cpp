/*
 * Draws a thin two-ring frame in place of a widget's sunken border and keeps it in step with hover
 * and focus. A view calls flatFrameEvent after its own event handling: trackHot updates the
 * caller's hot flag and asks for a repaint, and on a paint event DrawFlatFrame paints the rings,
 * choosing the inner colour from hot and focus.
 */
#include "ui/widgets/flat_frame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace zor {

namespace {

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
      // Focus in leaves hot alone; the paint step checks hasFocus itself, so only a repaint is
      // needed.
      return true;
    case QEvent::FocusOut:
      hot = false;
      return true;
    default:
      return false;
  }
}

}  // namespace

void DrawFlatFrame(QPainter& p, const QRect& r, TFlatStyle style, const QColor& inner) {
  // The standard style draws nothing and leaves the widget's own border.
  if (style == TFlatStyle::fsCTL3D) return;
  const QPalette pal = QGuiApplication::palette();
  p.save();
  p.setPen(pal.color(QPalette::Button));
  p.setBrush(Qt::NoBrush);
  // A 100x20 rect gives an outer ring over pixels 0..99 by 0..19 and an inner rect over 1..98 by
  // 1..18.
  p.drawRect(r.adjusted(0, 0, -1, -1));
  const QRect in = r.adjusted(1, 1, -2, -2);
  // Dark on top and left and light on bottom and right make the inner ring look sunken.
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

void flatFrameEvent(QWidget* view, QEvent* e, TFlatStyle style, bool& hot, const QColor& border) {
  // Resize also repaints so the frame follows the new edge.
  if (trackHot(e, hot) || e->type() == QEvent::Resize) view->update();
  // Painting after the view's own handling puts the frame over whatever the view drew.
  if (e->type() == QEvent::Paint && style != TFlatStyle::fsCTL3D) {
    QPainter p(view);
    DrawFlatFrame(p, view->rect(), style,
                  hot || view->hasFocus() ? view->palette().color(QPalette::Base) : border);
  }
}

}  // namespace zor
