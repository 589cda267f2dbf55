// The Zor Planner desktop program.
#include <iostream>

#include <QApplication>

#include "shell/gui/platform_messages.h"
#include "shell/gui/startup.h"

int main(int argc, char** argv) {
  zor::InstallPlatformMessageFilter();
  QApplication app(argc, argv);
  QString error;
  const auto options = zor::ParseStartupOptions(QApplication::arguments(), error);
  if (!options) {
    std::cerr << "zorplanner: " << error.toStdString() << "\n"
              << "usage: zorplanner [--app-dir DIR] [--quit-after-load] [FILE.zpf | FILE.vqf]\n";
    return 2;
  }
  return zor::RunZorPlanner(app, *options);
}
