#include "ui/widgets/menu_button.h"

#include <QMenu>
#include <QMouseEvent>

namespace zor {

TMenuButton::TMenuButton(QAction* item, QWidget* parent) : QToolButton(parent), FItem(item) {
  setText(item->text());
  setAutoRaise(true);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  if (item->menu()) {
    setMenu(item->menu());
    setPopupMode(QToolButton::InstantPopup);
  }
  setFocusPolicy(Qt::NoFocus);
}

void TMenuButton::mousePressEvent(QMouseEvent* e) {
  // Told first, so that the items are up to date when the menu drops.
  emit pressed();
  QToolButton::mousePressEvent(e);
}

}  // namespace zor
