#include <gtest/gtest.h>

#include <sstream>

#include "cli/command.h"

namespace zor::cli {
namespace {

struct CliRun {
  int code;
  std::string out, err;
};

CliRun runZor(std::vector<std::string> args) {
  args.insert(args.begin(), "zor");
  std::ostringstream out, err;
  const int code = runCli(args, out, err, "/nonexistent");
  return {code, out.str(), err.str()};
}

TEST(Cli, GlobalOptionsAndErrors) {
  struct Case { std::vector<std::string> args; int code; const char* outHas; const char* errHas; };
  const Case cases[] = {
      {{"--version"}, kOk, "zor ", ""},
      {{"--help"}, kOk, "usage: zor", ""},
      {{}, kUsage, "", "usage: zor"},
      {{"--app-dir"}, kUsage, "", "--app-dir needs a folder"},
      {{"--bogus"}, kUsage, "", "unknown option '--bogus'"},
      {{"frobnicate"}, kUsage, "", "unknown command 'frobnicate'"},
  };
  for (const Case& c : cases) {
    const CliRun r = runZor(c.args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_NE(r.out.find(c.outHas), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(c.errHas), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace zor::cli
