// Running the zor tool in-process over the bundled sample data set, for the command tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command.h"

namespace zor::cli::test {

/// What one run of the tool gave: exit code, standard output, standard error.
struct ZorRun {
  int code;
  std::string out, err;
};

/// Runs zor with args over the bundled sample data set.
inline ZorRun zor(std::vector<std::string> args) {
  args.insert(args.begin(), {"zor", "--app-dir", ZOR_SOURCE_DIR});
  std::ostringstream out, err;
  const int code = runCli(args, out, err, "");
  return {code, out.str(), err.str()};
}

/// A whole file's bytes as text.
inline std::string readText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace zor::cli::test
