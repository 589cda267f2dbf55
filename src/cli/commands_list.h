// Factories of the zor subcommands, one per file; makeCommands() lists them.
#pragma once

#include <memory>

#include "cli/command.h"

namespace zor::cli {

std::unique_ptr<Command> makeCheckDataCommand();
std::unique_ptr<Command> makeDumpCommand();
std::unique_ptr<Command> makeSdsCommand();
std::unique_ptr<Command> makeTvdCommand();
std::unique_ptr<Command> makeValuesCommand();
std::unique_ptr<Command> makePlanCommand();
std::unique_ptr<Command> makeQuoteCommand();
std::unique_ptr<Command> makeRepriceCommand();

}  // namespace zor::cli
