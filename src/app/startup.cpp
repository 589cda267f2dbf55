#include "app/startup.h"

#include <iostream>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "persist/app_dir.h"
#include "shell/core/core_init.h"
#include "shell/core/data_container.h"
#include "ui/app/app_forms.h"
#include "ui/app/main_form.h"
#include "ui/app/message_form.h"
#include "ui/app/splash_form.h"
#include "ui/widgets/prompts.h"
#include "refdata/data_roots.h"

namespace zor {

std::optional<TStartupOptions> ParseStartupOptions(const QStringList& args, QString& error) {
  TStartupOptions options;
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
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

QString StartupUsage() {
  return "usage: zorplanner [--app-dir DIR] [--quit-after-load] [FILE.zpf | FILE.vqf]\n"
         "       zorplanner [--app-dir DIR] --export QUOTE.vqf OUT.{pdf,xlsx,csv,html,odt,png}\n"
         "       zorplanner --help | --version\n";
}

namespace {

QString helpText() {
  return StartupUsage() +
         "\n"
         "Zor Planner plans an earth-station antenna in a wizard and prices its list of materials\n"
         "from the parts catalog.\n"
         "\n"
         "  FILE                 a planner (.zpf) or quotation (.vqf) file to open at start\n"
         "  --app-dir DIR        the program folder holding data/ and images/ (default: the\n"
         "                       folder of this program)\n"
         "  --quit-after-load    end once the data has loaded: 0 when the main window would\n"
         "                       open, 1 on load errors, 3 on data problems\n"
         "  --export QUOTE OUT   write the printed quotation of QUOTE to OUT (the format by its\n"
         "                       extension) without opening a window\n"
         "  --help, --version    print this text, or the version, and end\n"
         "\n"
         "Qt's own options (-platform NAME, -style NAME, ...) are taken too.\n";
}

// The options Qt's application object takes for itself, with one dash or two; the value
// options take the next argument unless written NAME=VALUE.
bool isQtOption(const QString& arg, bool& takesNext) {
  static const QStringList values{"platform", "platformpluginpath", "platformtheme", "plugin",
                                  "qwindowgeometry", "qwindowicon", "qwindowtitle", "session",
                                  "display", "geometry", "title", "name", "icon", "style",
                                  "stylesheet", "qmljsdebugger"};
  static const QStringList flags{"reverse", "widgetcount", "nograb", "dograb", "sync",
                                 "testability"};
  if (!arg.startsWith('-')) return false;
  QString name = arg.mid(arg.startsWith("--") ? 2 : 1);
  const qsizetype eq = name.indexOf('=');
  if (eq >= 0) name.truncate(eq);
  takesNext = eq < 0 && values.contains(name);
  return values.contains(name) || (eq < 0 && flags.contains(name));
}

}  // namespace

std::optional<int> AnswerCommandLine(const QStringList& args, const QString& version,
                                     std::ostream& out, std::ostream& err) {
  QStringList ours;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (i > 0 && (a == "--help" || a == "-h")) {
      out << helpText().toStdString();
      return 0;
    }
    if (i > 0 && a == "--version") {
      out << "zorplanner " << version.toStdString() << "\n";
      return 0;
    }
    bool takesNext = false;
    if (i > 0 && isQtOption(a, takesNext)) {
      if (takesNext) ++i;
      continue;
    }
    ours << a;
  }
  // The export reads its own arguments.
  if (ours.contains("--export")) return std::nullopt;
  QString error;
  if (ParseStartupOptions(ours, error)) return std::nullopt;
  err << "zorplanner: " << error.toStdString() << "\n" << StartupUsage().toStdString();
  return 2;
}

namespace {

void saveShot(const QString& dir, const char* name, QWidget& w) {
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
                         const std::string& settingsFile, const QString& openFile,
                         const TProblemsAnswer& answer) {
  // The start-up screen comes up when the first table is announced. By then the catalog, by far
  // the largest table, is being read on its own thread, so the screen's set-up (its picture and
  // fonts, some 25 ms) runs beside that read instead of before it.
  std::unique_ptr<TfrmZorSplash> splash;
  const auto screen = [&]() -> TfrmZorSplash& {
    if (!splash) {
      splash = std::make_unique<TfrmZorSplash>(splashPicture);
      splash->show();
      splash->repaint();
      QApplication::processEvents();
    }
    return *splash;
  };

  TStartup s;
  int fileNo = 0;
  // The main window is built while the catalog is still read: it needs none of the data until
  // it is shown. It is kept when the load ends clean, the usual case.
  const auto buildMainWindow = [&] {
    s.forms = std::make_unique<TProgramForms>(*s.container);
    s.mainForm = std::make_unique<TfrmZorMainForm>(*s.container, s.forms->Hooks(),
                                                   TMainFormSettings{settingsFile});
  };
  try {
    s.container = std::make_unique<TDataContainer>(TDataContainer::TLoadLater{});
    s.container->Load({[&](const std::string& fileName, int no, int files) {
                         fileNo = no;
                         screen().ListStart(fileName, no, files);
                         if (observe) observe(*splash, fileNo);
                       },
                       [&](int number, int count) {
                         screen().ListStatus(number, count);
                         if (observe) observe(*splash, fileNo);
                       },
                       buildMainWindow});
  } catch (...) {
    // The windows refer to the container: they go first.
    s.mainForm.reset();
    s.forms.reset();
    splash.reset();
    throw;
  }

  QStringList errors;
  for (const std::string& line : s.container->Errors().Lines())
    errors << QString::fromStdString(line);
  QStringList problems;
  for (const std::string& line : s.container->Warnings().Lines())
    problems << QString::fromStdString(line);
  if (!errors.isEmpty() || !problems.isEmpty()) {
    // The errors, or the data problems, are seen before any main window exists; one that goes
    // on after the problems is built afresh, knowing them.
    s.mainForm.reset();
    s.forms.reset();
  }
  if (errors.isEmpty() && !problems.isEmpty()) {
    // Quotes made from incomplete data leave parts out: the user hears of it before quoting.
    splash.reset();
    TfrmMessage window(QApplication::applicationName(), problems, TStartupProblems::Warnings);
    if (!(answer ? answer(window) : prompts::Run(window, window.Text()))) {
      s.quit = true;
      return s;
    }
  }
  if (errors.isEmpty()) {
    if (!s.mainForm) buildMainWindow();
    s.mainForm->show();
    s.mainForm->raise();
    s.mainForm->activateWindow();
    // Work that a run which did not end cleanly left is offered first, once the loop runs.
    TfrmZorMainForm* shown = s.mainForm.get();
    QTimer::singleShot(0, shown, [shown] { shown->OfferRecovery(); });
    // A file named on the command line opens then, as if chosen with Open.
    if (!openFile.isEmpty()) {
      TfrmZorMainForm* main = s.mainForm.get();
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

namespace {

/// A start-up that failed: the message goes to standard error and, unless the run ends by
/// itself, to the error window, so that a user who started the program from a file manager
/// sees it too.
int failedStart(const std::string& message, const TStartupOptions& options) {
  std::cerr << "zorplanner: " << message << "\n";
  TfrmMessage window(QApplication::applicationName(), {QString::fromStdString(message)});
  if (options.quitAfterLoad) {
    window.show();
    saveShot(options.screenshotDir, "errors.png", window);
  } else {
    prompts::Run(window, window.Text());
  }
  return 1;
}

}  // namespace

int RunZorPlanner(QApplication& app, const TStartupOptions& options) {
  QApplication::setApplicationName(ApplicationTitle);
  // The splash picture is taken once, halfway through a table after the first one.
  bool splashShot = options.screenshotDir.isEmpty();
  const auto observe = [&](TfrmZorSplash& splash, int fileNo) {
    if (!splashShot && fileNo >= 2 && splash.MeterValue() >= 50) {
      splashShot = true;
      saveShot(options.screenshotDir, "splash.png", splash);
    }
  };
  // A run that ends by itself does not wait for the user at the data problems.
  TProblemsAnswer answer;
  if (options.quitAfterLoad)
    answer = [&](TfrmMessage& window) {
      window.show();
      saveShot(options.screenshotDir, "problems.png", window);
      return false;
    };
  TStartup s;
  try {
    startProcess(options.appDir);
    s = StartZorPlanner(QString::fromStdString(applicationDir() + "images/splash.png"), observe,
                        settingsFileName(), options.openFile, answer);
  } catch (const std::exception& e) {
    return failedStart(e.what(), options);
  } catch (...) {
    return failedStart("The start-up stopped on an unknown error.", options);
  }
  if (s.quit) return options.quitAfterLoad ? 3 : 1;

  QWidget& shown = s.mainForm ? static_cast<QWidget&>(*s.mainForm) : *s.messageForm;
  saveShot(options.screenshotDir, s.mainForm ? "main.png" : "errors.png", shown);
  if (options.quitAfterLoad) return s.mainForm ? 0 : 1;
  // Closing the main window, or OK in the error window, ends the program.
  if (s.messageForm) QObject::connect(s.messageForm.get(), &QDialog::finished, &app, &QApplication::quit);

  return QApplication::exec();
}

}  // namespace zor
