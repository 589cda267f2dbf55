/*
 * Filters its own tab bar's events to block moves to a disabled page. Arrow keys and pointer
 * events record the aimed page in FTarget, and CanChange checks that page's enabled state; a
 * blocked press is swallowed before the tab bar sees it. In flat mode paintEvent covers the page
 * frame's edges in the button colour.
 */
#include "ui/widgets/page_control.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QTabBar>

namespace zor {

TXPageControl::TXPageControl(QWidget* parent) : QTabWidget(parent) {
  tabBar()->installEventFilter(this);
  installEventFilter(this);
}

void TXPageControl::SetFlat(bool flat) {
  FFlat = flat;
  setDocumentMode(flat);
  update();
}

bool TXPageControl::CanChange() const {
  return FTarget < 0 || (widget(FTarget) && widget(FTarget)->isEnabled());
}

bool TXPageControl::eventFilter(QObject* watched, QEvent* event) {
  // With no pages nothing can be aimed at, so events pass straight on.
  if (count() == 0) return QTabWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (watched != tabBar()) break;
      // Arrows wrap: with 3 pages, Left on page 0 aims at 2 and Right on page 2 aims at 0.
      if (key == Qt::Key_Left) FTarget = currentIndex() > 0 ? currentIndex() - 1 : count() - 1;
      else if (key == Qt::Key_Right) FTarget = currentIndex() < count() - 1 ? currentIndex() + 1 : 0;
      else FTarget = -1;
      if (FTarget >= 0) {
        if (CanChange()) setCurrentIndex(FTarget);
        // Left and Right are consumed here even when blocked, so the tab bar's own key handling
        // never moves onto a disabled page.
        return true;
      }
      break;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (watched == tabBar()) {
        // tabAt gives -1 off any tab, which CanChange accepts, so clicks on empty bar space pass
        // through.
        FTarget = tabBar()->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (event->type() != QEvent::MouseMove && !CanChange()) return true;
      }
      break;
    default:
      break;
  }
  return QTabWidget::eventFilter(watched, event);
}

void TXPageControl::paintEvent(QPaintEvent* e) {
  QTabWidget::paintEvent(e);
  if (!FFlat || tabPosition() != QTabWidget::North) return;
  // Cover the raised edge of the page area on its left, bottom and right.
  QPainter p(this);
  const QColor face = palette().color(QPalette::Button);
  // The cover starts 4 pixels above the tab bar's bottom edge and runs down the left side, across
  // the bottom and up the right side.
  const int top = tabBar()->geometry().bottom() - 4;
  const QRect r = rect();
  p.fillRect(QRect(r.left(), top, 3, r.bottom() - top + 1), face);
  p.fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), face);
  p.fillRect(QRect(r.right() - 1, top, 2, r.bottom() - top + 1), face);
}

}  // namespace zor
