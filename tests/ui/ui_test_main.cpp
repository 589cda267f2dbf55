// UI test runner: registers the core's classes and creates the application object that every
// widget needs, on the offscreen platform unless QT_QPA_PLATFORM names another.
#include <gtest/gtest.h>

#include <QApplication>

#include "shell/core/core_init.h"
#include "shell/gui/platform_messages.h"

int main(int argc, char** argv) {
  zor::initCore();
  // Test discovery and plain runs need no display; a caller may still choose one.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  zor::InstallPlatformMessageFilter();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
