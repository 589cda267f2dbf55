// The zor command-line tool: the headless face of the core.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "shell/core/core_init.h"

int main(int argc, char** argv) {
  zor::initCore();
  std::error_code ec;
  std::string appDir = std::filesystem::canonical("/proc/self/exe", ec).parent_path().string();
  if (ec) appDir = std::filesystem::current_path().string();
  std::vector<std::string> args(argv, argv + argc);
  return zor::cli::runCli(args, std::cout, std::cerr, appDir);
}
