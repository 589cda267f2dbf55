// The zor command-line tool: the headless face of the core.
#include <iostream>
#include <string>
#include <vector>

#include "cli/command.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  // No --app-dir: the program folder is the executable's, as for the desktop program.
  return zor::cli::runCli(args, std::cout, std::cerr, "");
}
