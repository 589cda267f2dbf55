// The start-up of the desktop program: options, splash, loading of the data container, and then
// the main window or the window listing the load errors.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <QString>
#include <QStringList>

class QApplication;

namespace zor {

/// Command-line options of the desktop program.
struct TStartupOptions {
  /// The program folder holding data/, images/, bin/ and quotes/; empty: the executable's.
  std::string appDir;
  /// End after start-up without waiting for the user: 0 when the main window would open, 1
  /// when errors were listed or the start-up failed, 3 when data problems were listed.
  bool quitAfterLoad = false;
  /// Hidden: save pictures of the splash, the main window or the error window here.
  QString screenshotDir;
  /// A planner or quotation file to open once the main window is up (a file manager's
  /// double-click); empty for none.
  QString openFile;
};

/// Reads the options; nothing, with a message in error, for an unknown or incomplete one.
std::optional<TStartupOptions> ParseStartupOptions(const QStringList& args, QString& error);

/// The usage lines of the desktop program, each ending in a line break.
QString StartupUsage();

/// Answers what needs no window, from the raw command line and before the application object
/// exists (it needs a display): --help and --version print to out and give 0; an option that
/// neither this program nor Qt takes, or one without its value, prints the usage to err and
/// gives 2. Nothing when the program should start.
std::optional<int> AnswerCommandLine(const QStringList& args, const QString& version,
                                     std::ostream& out, std::ostream& err);

class TDataContainer;
class TfrmMessage;
class TfrmZorMainForm;
class TProgramForms;
class TfrmZorSplash;

/// What start-up leaves behind: the loaded container and either the main window or the window
/// listing the load errors, or neither when the user quit at the data problems (the splash is
/// gone by then).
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
  /// The user chose Quit in the window listing the data problems: no window is open.
  bool quit = false;
};

/// Told after each progress report the splash has shown, with the table's number.
using TSplashObserver = std::function<void(TfrmZorSplash& splash, int fileNo)>;
/// Decides, for the window listing the data problems, whether start-up goes on.
using TProblemsAnswer = std::function<bool(TfrmMessage& window)>;

/// Shows the splash, creates the data container and loads every table from the program folder
/// with the splash's progress, building the main window (keeping its recent files and place in
/// settingsFile, none when empty) while the catalog is read; then opens the main window or, after
/// load errors, the error window. Data problems (a table
/// missing or empty, a line skipped) are listed first in a window where the user continues or
/// quits (answer decides instead when given; the window goes through prompts::Run otherwise).
/// Once the message loop runs the main window offers the recovery copies a run that did not
/// end cleanly left, then opens openFile when given.
/// Fails only when the container cannot be created; table errors are listed, not thrown.
TStartup StartZorPlanner(const QString& splashPicture, const TSplashObserver& observe = {},
                         const std::string& settingsFile = {}, const QString& openFile = {},
                         const TProblemsAnswer& answer = {});

/// Shows the splash, loads the data container, opens the main or the error window and runs
/// the message loop. A start-up that fails shows its message in the error window (and on
/// standard error). Returns the program's exit code: 1 after errors, a failed start-up or Quit.
int RunZorPlanner(QApplication& app, const TStartupOptions& options);

}  // namespace zor
