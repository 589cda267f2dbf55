/*
 * Runs the desktop program's start-up. ParseStartupOptions turns the arguments into
 * TStartupOptions; RunZorPlanner prepares the process for the program folder and calls
 * StartZorPlanner. StartZorPlanner shows the splash while the data container loads its tables,
 * passing progress to the splash and an optional observer. With no load errors it builds the
 * program forms and the main window and queues recovery and the command-line file for the event
 * loop; otherwise it closes the splash and shows the error window. RunZorPlanner can save
 * screenshots and can quit straight after loading; otherwise it runs the Qt event loop.
 */
#include "shell/gui/startup.h"

#include <iostream>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "persist/app_dir.h"
#include "shell/core/core_init.h"
#include "shell/core/data_container.h"
#include "shell/gui/message_form.h"
#include "shell/gui/splash_form.h"
#include "ui/app/app_forms.h"
#include "ui/app/main_form.h"
#include "refdata/data_roots.h"

namespace zor {

std::optional<TStartupOptions> ParseStartupOptions(const QStringList& args, QString& error) {
  TStartupOptions options;
  // Index 0 is the program name and is skipped.
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    // Accepts both "--app-dir=DIR" and "--app-dir DIR"; the second form consumes the next argument
    // by advancing i. When the name is the last argument, it sets error and returns an empty but
    // present value, so the caller's branch is taken and then sees the error.
    auto value = [&](const QString& name) -> std::optional<QString> {
      if (a.startsWith(name + "=")) return a.mid(name.size() + 1);
      if (a != name) return std::nullopt;
      if (i + 1 >= args.size()) {
        error = name + " needs a folder";
        return QString();
      }
      return args[++i];
    };
    if (a == "--quit-after-load") {
      options.quitAfterLoad = true;
    } else if (auto dir = value("--app-dir")) {
      // A missing folder reaches this branch as an empty value; it is the error set inside value
      // that ends parsing.
      if (!error.isEmpty()) return std::nullopt;
      options.appDir = dir->toStdString();
    } else if (auto shots = value("--screenshot-dir")) {
      if (!error.isEmpty()) return std::nullopt;
      options.screenshotDir = *shots;
    } else if (a.startsWith("-")) {
      error = "unknown option " + a;
      return std::nullopt;
    } else if (options.openFile.isEmpty()) {
      options.openFile = a;
    } else {
      error = "only one file can be opened: " + a;
      return std::nullopt;
    }
  }
  return options;
}

namespace {

void saveShot(const QString& dir, const char* name, QWidget& w) {
  // Nothing is grabbed without a folder. processEvents lets pending paints finish first, so the
  // picture matches the screen. A failed save is only reported on stderr, and start-up goes on.
  if (dir.isEmpty()) return;
  QApplication::processEvents();
  if (!w.grab().save(QDir(dir).filePath(name)))
    std::cerr << "zorplanner: cannot write " << name << " to " << dir.toStdString() << "\n";
}

}  // namespace

TStartup::TStartup() = default;
TStartup::TStartup(TStartup&&) noexcept = default;
TStartup& TStartup::operator=(TStartup&&) noexcept = default;
TStartup::~TStartup() = default;

TStartup StartZorPlanner(const QString& splashPicture, const TSplashObserver& observe,
                         const std::string& settingsFile, const QString& openFile) {
  // The splash is shown and painted before the container is built, because the container loads its
  // tables inside its constructor on this thread.
  auto splash = std::make_unique<TfrmZorSplash>(splashPicture);
  splash->show();
  splash->repaint();
  QApplication::processEvents();

  TStartup s;
  // fileNo carries the table number from the start callback to the status callback, so the
  // observer hears it on every progress report.
  int fileNo = 0;
  try {
    s.container = std::make_unique<TDataContainer>(
        [&](const std::string& fileName, int no, int files) {
          fileNo = no;
          splash->ListStart(fileName, no, files);
          if (observe) observe(*splash, fileNo);
        },
        [&](int number, int count) {
          splash->ListStatus(number, count);
          if (observe) observe(*splash, fileNo);
        });
  } catch (...) {
    splash.reset();
    throw;
  }

  QStringList errors;
  for (const std::string& line : s.container->Errors().Lines())
    errors << QString::fromStdString(line);
  // Any error line sends start-up to the error window, and then the forms and the main window are
  // never built, so exactly one of mainForm and messageForm is set.
  if (errors.isEmpty()) {
    // The forms come first because the main window takes its hooks from them.
    s.forms = std::make_unique<TProgramForms>(*s.container);
    s.mainForm = std::make_unique<TfrmZorMainForm>(*s.container, s.forms->Hooks(),
                                                   TMainFormSettings{settingsFile});
    s.mainForm->show();
    s.mainForm->raise();
    s.mainForm->activateWindow();
    // Work that a run which did not end cleanly left is offered first, once the loop runs.
    TfrmZorMainForm* shown = s.mainForm.get();
    // The context object drops the zero-delay call if the main form is destroyed first. Recovery
    // is queued before the file opening, so it is offered first.
    QTimer::singleShot(0, shown, [shown] { shown->OfferRecovery(); });
    // A file named on the command line opens then, as if chosen with Open.
    if (!openFile.isEmpty()) {
      TfrmZorMainForm* main = s.mainForm.get();
      // The path is made absolute against the working folder as it is at start-up.
      const QString file = QFileInfo(openFile).absoluteFilePath();
      QTimer::singleShot(0, main, [main, file] { main->OpenPath(file); });
    }
  } else {
    splash.reset();
    s.messageForm = std::make_unique<TfrmMessage>(QApplication::applicationName(), errors);
    s.messageForm->show();
  }
  return s;
}

int RunZorPlanner(QApplication& app, const TStartupOptions& options) {
  // The name is set first because the error window takes its title from it.
  QApplication::setApplicationName(ApplicationTitle);
  try {
    startProcess(options.appDir);
  } catch (const std::exception& e) {
    std::cerr << "zorplanner: " << e.what() << "\n";
    // Failure here ends the program with code 1 before any window exists.
    return 1;
  }

  // The splash picture is taken once, halfway through a table after the first one.
  bool splashShot = options.screenshotDir.isEmpty();
  TStartup s;
  try {
    s = StartZorPlanner(QString::fromStdString(applicationDir() + "images/splash.png"),
                        [&](TfrmZorSplash& splash, int fileNo) {
                          // For example, table 1 at 80 takes no shot, table 2 at 50 takes it, and
                          // it is never taken again.
                          if (!splashShot && fileNo >= 2 && splash.MeterValue() >= 50) {
                            splashShot = true;
                            saveShot(options.screenshotDir, "splash.png", splash);
                          }
                        },
                        settingsFileName(), options.openFile);
  } catch (const std::exception& e) {
    std::cerr << "zorplanner: " << e.what() << "\n";
    return 1;
  }

  // StartZorPlanner leaves exactly one of the two windows, so this refers to whichever one was
  // shown.
  QWidget& shown = s.mainForm ? static_cast<QWidget&>(*s.mainForm) : *s.messageForm;
  saveShot(options.screenshotDir, s.mainForm ? "main.png" : "errors.png", shown);
  // Returns before the event loop, so the queued recovery and file opening never run; 0 means the
  // main window was reached.
  if (options.quitAfterLoad) return s.mainForm ? 0 : 1;
  // Closing the main window, or OK in the error window, ends the program.
  if (s.messageForm) QObject::connect(s.messageForm.get(), &QDialog::finished, &app, &QApplication::quit);

  return QApplication::exec();
}

}  // namespace zor
