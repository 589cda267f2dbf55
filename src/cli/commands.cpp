#include "cli/command.h"

namespace zor::cli {

std::vector<std::unique_ptr<Command>> makeCommands() {
  std::vector<std::unique_ptr<Command>> cmds;
  // Subcommands register here, in the order `zor --help` lists them.
  return cmds;
}

}  // namespace zor::cli
