// The Zor Planner desktop program.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

#include "shell/core/core_init.h"

int main(int argc, char** argv) {
  zor::initCore();
  QApplication app(argc, argv);
  QApplication::setApplicationName("Zor Planner");
  QMainWindow window;
  window.setWindowTitle("Zor Planner");
  window.setCentralWidget(new QLabel("Zor Planner", &window));
  window.show();
  if (app.arguments().contains("--quit")) QTimer::singleShot(0, &app, &QApplication::quit);
  return QApplication::exec();
}
