// A flat tool bar that shows a menu's top-level items as buttons.
#pragma once

#include <functional>

#include <QList>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

#include "ui/widgets/menu_button.h"

namespace zor {

/// A flat tool bar that shows a menu's top-level items as buttons. A hidden item hides its
/// button; OnMenuPop fires when a mouse button goes down on one, so that the form can update
/// the items' enabled state before the menu drops.
class TMenuBar : public QToolBar {
  Q_OBJECT
public:
  explicit TMenuBar(QWidget* parent = nullptr);
  QMenuBar* Menu() const { return FMenu; }
  /// Replaces the buttons by one per top-level item of menu (none without a menu).
  void SetMenu(QMenuBar* menu);
  const QList<TMenuButton*>& Buttons() const { return FButtons; }
  std::function<void(TMenuBar&)> OnMenuPop;

protected:
  void changeEvent(QEvent* e) override;

private:
  void ItemsChanged();
  QPointer<QMenuBar> FMenu;
  QList<TMenuButton*> FButtons;
  QList<QAction*> FButtonActions;
  QList<QMetaObject::Connection> FLinks;
};

}  // namespace zor
