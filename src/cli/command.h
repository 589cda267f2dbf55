// The zor tool's subcommands: one small class each, registered in one table; main only dispatches.
#pragma once

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace zor::cli {

/// Exit codes shared by every subcommand. kChanged: what was compared differs (a quote whose
/// prices are no longer the catalog's).
enum ExitCode : int { kOk = 0, kFailure = 1, kUsage = 2, kWarnings = 3, kChanged = 4 };

/// A failure with its own exit code; runCli prints "zor CMD: message" to stderr and exits with it.
class CliError : public std::runtime_error {
public:
  CliError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int code() const { return code_; }

private:
  int code_;
};

/// A failure message that names fileName: what itself when it does, else "fileName: what".
inline std::string namingFile(const std::string& fileName, const std::string& what) {
  return what.find(fileName) == std::string::npos ? fileName + ": " + what : what;
}

/// What a subcommand runs with: the program folder and the output streams.
struct Context {
  std::string appDir;  // holds data/, images/, bin/, quotes/
  std::ostream& out;
  std::ostream& err;
};

/// One subcommand of the zor tool.
class Command {
public:
  virtual ~Command() = default;
  virtual std::string name() const = 0;
  /// One line for `zor --help`.
  virtual std::string summary() const = 0;
  /// The full text of `zor NAME --help`.
  virtual std::string usage() const = 0;
  virtual int run(Context& ctx, const std::vector<std::string>& args) = 0;
};

/// Every subcommand, in the order `zor --help` lists them.
std::vector<std::unique_ptr<Command>> makeCommands();

/// Parses the global options, starts the process as the desktop program does (program folder:
/// --app-dir, else defaultAppDir, else the executable's folder; data roots from the per-user
/// settings), dispatches to a subcommand and maps failures to exit codes.
int runCli(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err,
           const std::string& defaultAppDir);

}  // namespace zor::cli
