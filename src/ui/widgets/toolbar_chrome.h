// Tool-bar chrome: a menu bar made of tool buttons, a flat edit for a bar, and a page control
// that refuses to change to a disabled page.
#pragma once

#include <functional>

#include <QLineEdit>
#include <QList>
#include <QMenuBar>
#include <QPointer>
#include <QTabWidget>
#include <QToolBar>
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

/// An edit for a tool bar; Flat draws a thin sunken frame instead of the standard one.
class TPlimAlignEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TPlimAlignEdit(QWidget* parent = nullptr);
  bool Flat() const { return FFlat; }
  void SetFlat(bool flat);

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  bool FFlat = true;
};

/// A tab widget that refuses to move to a disabled page, whether by a click on its tab or by
/// the arrow keys; Flat paints over the raised edge of the page area.
class TXPageControl : public QTabWidget {
  Q_OBJECT
public:
  explicit TXPageControl(QWidget* parent = nullptr);
  bool Flat() const { return FFlat; }
  void SetFlat(bool flat);
  /// The page a key or the pointer aims at, -1 for none.
  int TargetPage() const { return FTarget; }
  /// Whether the control may change to its target page.
  bool CanChange() const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* e) override;

private:
  bool FFlat = false;
  int FTarget = -1;
};

}  // namespace zor
