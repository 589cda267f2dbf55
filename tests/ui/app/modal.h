// Answering a modal dialog from a test: the dialog's own event loop runs the answer.
#pragma once

#include <functional>
#include <type_traits>

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace zor::uitest {

/// Runs act on the first modal dialog of type D that comes up (polling from the event loop).
/// A dialog that act leaves open is rejected, so a failing test ends instead of waiting.
template <class D = QDialog>
void whenModal(std::type_identity_t<std::function<void(D&)>> act) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    act(*dialog);
    if (dialog->isVisible()) dialog->reject();
  });
  timer->start();
}

}  // namespace zor::uitest
