// The zor command-line tool: the headless face of the core.
#include <cstring>
#include <iostream>

#include "shell/core/core_init.h"

int main(int argc, char** argv) {
  zor::initCore();
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::cout << "zor 0.1.0\n";
    return 0;
  }
  std::cout << "usage: zor [--app-dir DIR] COMMAND [ARGS]\n";
  return argc > 1 && std::strcmp(argv[1], "--help") == 0 ? 0 : 2;
}
