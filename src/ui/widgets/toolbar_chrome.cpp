/*
 * TMenuBar rebuilds its buttons from a QMenuBar's top-level actions, one TMenuButton each. The
 * lists FButtons and FButtonActions are parallel by index. Each item's changed signal runs
 * ItemsChanged, which copies visibility, text and enabled state onto the buttons. TPlimAlignEdit
 * swaps the standard frame for a bevel it paints itself. TXPageControl filters its tab bar's keys
 * and mouse presses, records the page they aim at, and swallows a press aimed at a disabled page.
 */
#include "ui/widgets/toolbar_chrome.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QTabBar>

#include "ui/widgets/flat_frame.h"

namespace zor {

// ---- TMenuButton / TMenuBar ---------------------------------------------------------------------

TMenuButton::TMenuButton(QAction* item, QWidget* parent) : QToolButton(parent), FItem(item) {
  setText(item->text());
  setAutoRaise(true);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  if (item->menu()) {
    setMenu(item->menu());
    // With InstantPopup, pressing the button drops the menu at once.
    setPopupMode(QToolButton::InstantPopup);
  }
  // The buttons take no focus, so a click leaves the focus in the form.
  setFocusPolicy(Qt::NoFocus);
}

void TMenuButton::mousePressEvent(QMouseEvent* e) {
  // Told first, so that the items are up to date when the menu drops.
  emit pressed();
  QToolButton::mousePressEvent(e);
}

TMenuBar::TMenuBar(QWidget* parent) : QToolBar(parent) {
  setMovable(false);
  setFloatable(false);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  setStyleSheet("QToolBar { border: 0px; }");
}

void TMenuBar::SetMenu(QMenuBar* menu) {
  // Setting the same menu again keeps the buttons and connections as they are.
  if (menu == FMenu) return;
  // Cutting the links stops changes in the old items from reaching ItemsChanged.
  for (const auto& link : FLinks) disconnect(link);
  FLinks.clear();
  for (QAction* a : FButtonActions) {
    removeAction(a);
    delete a;
  }
  FButtonActions.clear();
  FButtons.clear();
  FMenu = menu;
  // Without a menu, the bar stays empty.
  if (!menu) return;
  for (QAction* item : menu->actions()) {
    auto* button = new TMenuButton(item, this);
    button->setFont(font());
    connect(button, &TMenuButton::pressed, this, [this] {
      if (OnMenuPop) OnMenuPop(*this);
    });
    FButtons << button;
    FButtonActions << addWidget(button);
    // Index i of FButtons and FButtonActions must name the same item; ItemsChanged depends on
    // this.
    FLinks << connect(item, &QAction::changed, this, &TMenuBar::ItemsChanged);
  }
  ItemsChanged();
}

void TMenuBar::ItemsChanged() {
  for (int i = 0; i < FButtons.size(); ++i) {
    QAction* item = FButtons[i]->Item();
    FButtonActions[i]->setVisible(item->isVisible());
    FButtons[i]->setVisible(item->isVisible());
    FButtons[i]->setText(item->text());
    FButtons[i]->setEnabled(item->isEnabled());
  }
}

void TMenuBar::changeEvent(QEvent* e) {
  QToolBar::changeEvent(e);
  // The buttons follow the bar's font whenever it changes, as they do when they are created.
  if (e->type() == QEvent::FontChange)
    for (TMenuButton* b : FButtons) b->setFont(font());
}

// ---- TPlimAlignEdit -----------------------------------------------------------------------------

TPlimAlignEdit::TPlimAlignEdit(QWidget* parent) : QLineEdit(parent) {
  // FFlat starts true, so the edit begins frameless with the 2-pixel margins of the flat look.
  setFrame(false);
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
  // The bevel is painted after the base edit, so it lies over its edges.
  DrawFlatFrame(p, rect(), TFlatStyle::fsBevel, QColor());
}

// ---- TXPageControl ------------------------------------------------------------------------------

TXPageControl::TXPageControl(QWidget* parent) : QTabWidget(parent) {
  // Only events on the tab bar set a target. Events on the widget itself pass straight to
  // QTabWidget.
  tabBar()->installEventFilter(this);
  installEventFilter(this);
}

void TXPageControl::SetFlat(bool flat) {
  FFlat = flat;
  setDocumentMode(flat);
  update();
}

bool TXPageControl::CanChange() const {
  // A target of -1 allows the change; a target index with no page widget refuses it.
  return FTarget < 0 || (widget(FTarget) && widget(FTarget)->isEnabled());
}

bool TXPageControl::eventFilter(QObject* watched, QEvent* event) {
  if (count() == 0) return QTabWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (watched != tabBar()) break;
      // The arrows wrap. With 4 pages, Left on page 0 aims at page 3, and Right on page 3 aims at
      // page 0.
      if (key == Qt::Key_Left) FTarget = currentIndex() > 0 ? currentIndex() - 1 : count() - 1;
      else if (key == Qt::Key_Right) FTarget = currentIndex() < count() - 1 ? currentIndex() + 1 : 0;
      else FTarget = -1;
      if (FTarget >= 0) {
        if (CanChange()) setCurrentIndex(FTarget);
        // An arrow key is consumed even when the change is refused, so the tab bar cannot move to
        // the disabled page itself.
        return true;
      }
      break;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (watched == tabBar()) {
        // tabAt gives -1 off any tab. A mouse move only records the target; a press or double
        // click aimed at a disabled page is swallowed.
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
  // The strips start 4 pixels above the tab bar's bottom edge. They cover 3 pixels on the left, 2
  // at the bottom and 2 on the right.
  const int top = tabBar()->geometry().bottom() - 4;
  const QRect r = rect();
  p.fillRect(QRect(r.left(), top, 3, r.bottom() - top + 1), face);
  p.fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), face);
  p.fillRect(QRect(r.right() - 1, top, 2, r.bottom() - top + 1), face);
}

}  // namespace zor
