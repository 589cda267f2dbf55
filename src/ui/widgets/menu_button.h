// A button of the menu bar: one top-level menu item.
#pragma once

#include <QToolButton>

namespace zor {

/// A button of TMenuBar: shows one top-level menu item and drops its menu.
class TMenuButton : public QToolButton {
  Q_OBJECT
public:
  TMenuButton(QAction* item, QWidget* parent);
  QAction* Item() const { return FItem; }

signals:
  void pressed();

protected:
  void mousePressEvent(QMouseEvent* e) override;

private:
  QAction* FItem;
};

}  // namespace zor
