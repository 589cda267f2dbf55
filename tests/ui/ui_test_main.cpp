// UI test runner: registers the core's classes and creates the application object that every
// widget needs, on the offscreen platform unless QT_QPA_PLATFORM names another.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "shell/core/core_init.h"
#include "ui/app/platform_messages.h"
#include "ui/widgets/prompts.h"

int main(int argc, char** argv) {
  // Settings and recovery copies of the forms under test go to a folder of this run, never to
  // the user's; a test that runs the program as a child process names its own.
  QTemporaryDir home;
  if (qEnvironmentVariableIsEmpty("ZOR_TEST_KEEP_XDG")) {
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_STATE_HOME", (home.path() + "/state").toUtf8());
  }
  zor::initCore();
  // Test discovery and plain runs need no display; a caller may still choose one.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  zor::InstallPlatformMessageFilter();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  // No test waits for a person: a prompt no test answered gets Cancel (or no file).
  zor::TScriptedPrompts unanswered;
  return RUN_ALL_TESTS();
}
