// The Zor Planner desktop program.
#include <iostream>

#include <QApplication>
#include <QStringList>

#include "app/headless_export.h"
#include "app/startup.h"
#include "ui/app/freed_memory.h"
#include "ui/app/platform_messages.h"

int main(int argc, char** argv) {
  zor::KeepFreedMemoryForReuse();
  zor::InstallPlatformMessageFilter();
  {
    // Help, the version and a wrong option are answered before Qt looks for a display.
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    if (const auto code = zor::AnswerCommandLine(args, ZOR_VERSION, std::cout, std::cerr))
      return *code;
  }
  const bool exportOnly = zor::PrepareHeadlessExport(argc, argv);
  QApplication app(argc, argv);
  if (exportOnly) return zor::RunHeadlessExport(QApplication::arguments(), std::cerr);
  QString error;
  const auto options = zor::ParseStartupOptions(QApplication::arguments(), error);
  if (!options) {
    std::cerr << "zorplanner: " << error.toStdString() << "\n" << zor::StartupUsage().toStdString();
    return 2;
  }
  return zor::RunZorPlanner(app, *options);
}
