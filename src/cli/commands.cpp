#include "cli/command.h"
#include "cli/commands_list.h"

namespace zor::cli {

std::vector<std::unique_ptr<Command>> makeCommands() {
  std::vector<std::unique_ptr<Command>> cmds;
  // Subcommands register here, in the order `zor --help` lists them.
  cmds.push_back(makeCheckDataCommand());
  cmds.push_back(makeValuesCommand());
  cmds.push_back(makePlanCommand());
  cmds.push_back(makeQuoteCommand());
  cmds.push_back(makeRepriceCommand());
  cmds.push_back(makeDumpCommand());
  cmds.push_back(makeSdsCommand());
  cmds.push_back(makeTvdCommand());
  return cmds;
}

}  // namespace zor::cli
