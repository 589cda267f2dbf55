/*
 * Mirrors a menu bar's top-level actions as text-only tool buttons in a fixed, borderless tool
 * bar. SetMenu tears down the previous buttons, their tool-bar actions and their changed
 * connections, then adds one TMenuButton per action. FButtons and FButtonActions stay
 * index-aligned, and ItemsChanged relies on that to copy each action's visibility, text and
 * enabled state.
 */
#include "ui/widgets/menu_bar.h"

#include <QEvent>
#include <QMenu>
#include <QMenuBar>

namespace zor {

TMenuBar::TMenuBar(QWidget* parent) : QToolBar(parent) {
  setMovable(false);
  setFloatable(false);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  setStyleSheet("QToolBar { border: 0px; }");
}

void TMenuBar::SetMenu(QMenuBar* menu) {
  // Setting the same menu again does nothing, so the existing buttons survive.
  if (menu == FMenu) return;
  for (const auto& link : FLinks) disconnect(link);
  FLinks.clear();
  for (QAction* a : FButtonActions) {
    removeAction(a);
    delete a;
  }
  FButtonActions.clear();
  FButtons.clear();
  FMenu = menu;
  if (!menu) return;
  for (QAction* item : menu->actions()) {
    auto* button = new TMenuButton(item, this);
    button->setFont(font());
    connect(button, &TMenuButton::pressed, this, [this] {
      if (OnMenuPop) OnMenuPop(*this);
    });
    FButtons << button;
    FButtonActions << addWidget(button);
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
  // Buttons take the bar's font again whenever it changes.
  if (e->type() == QEvent::FontChange)
    for (TMenuButton* b : FButtons) b->setFont(font());
}

}  // namespace zor
