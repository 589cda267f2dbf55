// The start-up of the desktop program: options, splash, loading of the data container, and then
// the main window or the window listing the load errors.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QString>
#include <QStringList>

class QApplication;

namespace zor {

/// Command-line options of the desktop program.
struct TStartupOptions {
  /// The program folder holding data/, images/, bin/ and quotes/; empty: the executable's.
  std::string appDir;
  /// End after start-up: 0 when the main window would open, 1 when errors were listed.
  bool quitAfterLoad = false;
  /// Hidden: save pictures of the splash, the main window or the error window here.
  QString screenshotDir;
  /// A planner or quotation file to open once the main window is up (a file manager's
  /// double-click); empty for none.
  QString openFile;
};

/// Reads the options; nothing, with a message in error, for an unknown or incomplete one.
std::optional<TStartupOptions> ParseStartupOptions(const QStringList& args, QString& error);

class TDataContainer;
class TfrmMessage;
class TfrmZorMainForm;
class TProgramForms;
class TfrmZorSplash;

/// What start-up leaves behind: the loaded container and either the main window or the window
/// listing the load errors (the splash is gone by then).
struct TStartup {
  TStartup();
  TStartup(TStartup&&) noexcept;
  TStartup& operator=(TStartup&&) noexcept;
  ~TStartup();
  std::unique_ptr<TDataContainer> container;
  /// The forms the main window opens (outlives the main window).
  std::unique_ptr<TProgramForms> forms;
  std::unique_ptr<TfrmZorMainForm> mainForm;
  std::unique_ptr<TfrmMessage> messageForm;
};

/// Told after each progress report the splash has shown, with the table's number.
using TSplashObserver = std::function<void(TfrmZorSplash& splash, int fileNo)>;

/// Shows the splash, creates the data container (which loads every table from the program
/// folder) with the splash's progress, then opens the main window (keeping its recent files
/// and place in settingsFile, none when empty) or the error window. Once the message loop runs
/// the main window offers the recovery copies a run that did not end cleanly left, then opens
/// openFile when given.
/// Fails only when the container cannot be created; table errors are listed, not thrown.
TStartup StartZorPlanner(const QString& splashPicture, const TSplashObserver& observe = {},
                         const std::string& settingsFile = {}, const QString& openFile = {});

/// Shows the splash, loads the data container, opens the main or the error window and runs
/// the message loop. Returns the program's exit code.
int RunZorPlanner(QApplication& app, const TStartupOptions& options);

}  // namespace zor
