// The Zor Planner desktop program.
#include <iostream>

#include <QApplication>

#include "shell/gui/headless_export.h"
#include "shell/gui/platform_messages.h"
#include "shell/gui/startup.h"

int main(int argc, char** argv) {
  zor::InstallPlatformMessageFilter();
  // PrepareHeadlessExport runs before QApplication is constructed; when it reports export only,
  // the export runs on Qt's argument list and no window is ever created.
  const bool exportOnly = zor::PrepareHeadlessExport(argc, argv);
  QApplication app(argc, argv);
  if (exportOnly) return zor::RunHeadlessExport(QApplication::arguments(), std::cerr);
  QString error;
  const auto options = zor::ParseStartupOptions(QApplication::arguments(), error);
  if (!options) {
    // Unreadable options exit with code 2, apart from the 1 that RunZorPlanner returns when
    // start-up itself fails.
    std::cerr << "zorplanner: " << error.toStdString() << "\n"
              << "usage: zorplanner [--app-dir DIR] [--quit-after-load] [FILE.zpf | FILE.vqf]\n"
              << "       zorplanner [--app-dir DIR] --export QUOTE.vqf OUT.{pdf,xlsx,csv,html,odt,png}\n";
    return 2;
  }
  return zor::RunZorPlanner(app, *options);
}
