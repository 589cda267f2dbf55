// The Zor Planner desktop program.
#include <iostream>

#include <QApplication>

#include "shell/core/core_init.h"
#include "shell/gui/startup.h"

int main(int argc, char** argv) {
  zor::initCore();
  QApplication app(argc, argv);
  QString error;
  const auto options = zor::ParseStartupOptions(QApplication::arguments(), error);
  if (!options) {
    std::cerr << "zorplanner: " << error.toStdString() << "\n"
              << "usage: zorplanner [--app-dir DIR] [--quit-after-load]\n";
    return 2;
  }
  return zor::RunZorPlanner(app, *options);
}
