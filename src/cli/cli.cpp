/*
 * Runs one command-line call. Global options are read from argv up to the first word that does not
 * start with '-'; that word picks a command from makeCommands, and the rest goes to its run. Help
 * and version requests return before the process is started, so they work without a data set.
 * Otherwise startProcess runs with the chosen folder, and the command gets the resolved
 * application folder in its Context. Whatever a command throws becomes one message on err and an
 * exit code.
 */
#include <exception>

#include "cli/command.h"
#include "persist/app_dir.h"
#include "shell/core/core_init.h"

namespace zor::cli {

namespace {

constexpr const char* kVersion = "zor 0.1.0";

void printHelp(std::ostream& out, const std::vector<std::unique_ptr<Command>>& cmds) {
  out << "usage: zor [--app-dir DIR] COMMAND [ARGS...]\n"
         "       zor COMMAND --help | zor --help | zor --version\n\n"
         "The command-line face of Zor Planner: check the data set, list a planner property's\n"
         "values, write planner files, build and print quotes, dump stored files.\n\n"
         "Global options:\n"
         "  --app-dir DIR   the folder that plays the program's folder (data/, images/, bin/,\n"
         "                  quotes/); default: the folder of the zor executable\n\n"
         "Commands:\n";
  for (const auto& c : cmds) {
    std::string n = c->name();
    // resize pads shorter names to 14 columns and cuts longer ones; "check-data" gets four spaces
    // before its summary.
    n.resize(14, ' ');
    out << "  " << n << c->summary() << "\n";
  }
}

}  // namespace

int runCli(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err,
           const std::string& defaultAppDir) {
  const auto cmds = makeCommands();
  Context ctx{defaultAppDir, out, err};
  // argv[0] is the program name and is skipped.
  size_t i = 1;
  for (; i < argv.size(); ++i) {
    const std::string& a = argv[i];
    if (a == "--help" || a == "-h") {
      printHelp(out, cmds);
      return kOk;
    }
    if (a == "--version") {
      out << kVersion << "\n";
      return kOk;
    }
    if (a == "--app-dir") {
      if (i + 1 >= argv.size()) {
        err << "zor: --app-dir needs a folder\n";
        return kUsage;
      }
      ctx.appDir = argv[++i];
      continue;
    }
    if (a.rfind("--app-dir=", 0) == 0) {
      // 10 is the length of "--app-dir=", so "--app-dir=/x" gives "/x".
      ctx.appDir = a.substr(10);
      continue;
    }
    if (!a.empty() && a[0] == '-') {
      err << "zor: unknown option '" << a << "' (see zor --help)\n";
      return kUsage;
    }
    break;
  }
  if (i >= argv.size()) {
    printHelp(err, cmds);
    return kUsage;
  }
  const std::string& name = argv[i];
  for (const auto& c : cmds) {
    if (c->name() != name) continue;
    const std::vector<std::string> args(argv.begin() + static_cast<long>(i) + 1, argv.end());
    // A --help anywhere in the command's arguments wins, and it is checked before startProcess, so
    // no data is touched.
    for (const std::string& a : args)
      if (a == "--help" || a == "-h") {
        out << c->usage();
        return kOk;
      }
    try {
      startProcess(ctx.appDir, false);
      // From here on the command sees the folder startProcess settled on, not the raw option text.
      ctx.appDir = applicationDir();
      return c->run(ctx, args);
    } catch (const CliError& e) {
      err << "zor " << name << ": " << e.what() << "\n";
      return e.code();
    } catch (const std::exception& e) {
      err << "zor " << name << ": " << e.what() << "\n";
      return kFailure;
    }
  }
  err << "zor: unknown command '" << name << "' (see zor --help)\n";
  return kUsage;
}

}  // namespace zor::cli
