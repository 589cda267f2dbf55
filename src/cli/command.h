// The zor tool's subcommands: one small class each, registered in one table; main only dispatches.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace zor::cli {

/// Exit codes shared by every subcommand.
enum ExitCode : int { kOk = 0, kFailure = 1, kUsage = 2, kWarnings = 3 };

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

/// Parses the global options, dispatches to a subcommand and maps failures to exit codes.
int runCli(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err,
           const std::string& defaultAppDir);

}  // namespace zor::cli
