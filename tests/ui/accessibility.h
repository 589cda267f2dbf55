// Finds the controls of a window that assistive technology could not name.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <string>

#include <QStringList>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>

#include "ui/widgets/accessible_names.h"

namespace zor::uitest {

/// The input controls (edits, lists, grids, combo and spin boxes, buttons without text) and
/// the tool buttons under root that have no accessible name, or whose name is not the caption
/// of the label that is their buddy: one line each, naming the control's class and object
/// name; empty when all are named. Pop-up windows and the parts that Qt builds inside its own
/// controls are not the form's and are left out.
inline std::string UnnamedControls(QWidget& root) {
  const auto inside = [](const QWidget* w, auto* tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
      if (qobject_cast<const T*>(p)) return true;
    return false;
  };
  const auto isInput = [&](const QWidget* w) {
    if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
      return true;
    // A check box or radio button without text is named by nothing but its accessible name.
    if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && !qobject_cast<const QToolButton*>(w))
      return b->text().isEmpty() && !inside(w, static_cast<QAbstractItemView*>(nullptr));
    if (qobject_cast<const QHeaderView*>(w)) return false;  // a part of its view
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractItemView*>(w))
      return !inside(w, static_cast<QComboBox*>(nullptr)) && !inside(w, static_cast<QAbstractSpinBox*>(nullptr));
    return false;
  };
  const auto isOwnToolButton = [](const QWidget* w) {
    if (!qobject_cast<const QToolButton*>(w) || qobject_cast<const QTabBar*>(w->parentWidget()) ||
        qobject_cast<const QMenuBar*>(w->parentWidget()))
      return false;
    const QString cls = w->metaObject()->className();
    return cls != "QLineEditIconButton" && cls != "QToolBarExtension";
  };
  QList<QWidget*> widgets = root.findChildren<QWidget*>();
  widgets.prepend(&root);
  QStringList unnamed;
  for (QWidget* w : widgets) {
    if (w->window() != root.window() || !(isInput(w) || isOwnToolButton(w))) continue;
    const QString what = QString("%1 %2").arg(w->metaObject()->className(), w->objectName());
    if (w->accessibleName().isEmpty()) {
      unnamed << what + " has no name";
      continue;
    }
    for (const QLabel* label : root.findChildren<QLabel*>())
      if (label->buddy() == w && w->accessibleName() != CaptionOf(label->text()))
        unnamed << what + " is named \"" + w->accessibleName() + "\" beside \"" + label->text() + "\"";
  }
  return unnamed.join("\n").toStdString();
}

}  // namespace zor::uitest
