/*
 * Implements `zor plan`. PlannerOptions takes the planner options shared with other commands, and
 * --out names the target. A PlannerSession built from those options prepares the planner with the
 * --set writes before it is saved. Argument faults are thrown as CliError with kUsage, and the
 * caller prints them and returns the code.
 */
#include "cli/command.h"
#include "cli/commands_list.h"
#include "cli/planner_session.h"
#include "planner/planner_controller.h"

namespace zor::cli {

namespace {

/// `zor plan`: writes a planner file from a new planner or a given one with property writes.
class PlanCommand : public Command {
public:
  std::string name() const override { return "plan"; }
  std::string summary() const override { return "write a planner file (.zpf)"; }
  std::string usage() const override {
    return std::string(
               "usage: zor plan [--planner F.zpf] [--set P=TEXT]... --out OUT.zpf\n\n"
               "Writes the planner, after the --set writes, to OUT as a planner file. OUT is\n"
               "written as given (no extension is changed) and replaced atomically: on failure\n"
               "the old OUT stays.\n\n") +
           PlannerOptions::Help() +
           "  --out OUT.zpf    the planner file to write\n\n"
           "Exit status: 0 done, 1 data set, planner file or OUT unreadable or unwritable,\n"
           "2 usage error or a refused --set.\n";
  }

  int run(Context& ctx, const std::vector<std::string>& args) override {
    PlannerOptions options;
    std::string out;
    for (size_t i = 0; i < args.size(); ++i) {
      // take consumes any option it knows, with its value, so only the remaining words reach the
      // checks below.
      if (options.take(args, i)) continue;
      const std::string& a = args[i];
      if (a == "--out") {
        if (i + 1 >= args.size()) throw CliError(kUsage, "--out needs a file name");
        out = args[++i];
      } else {
        throw CliError(kUsage, "unexpected argument '" + a + "' (see zor plan --help)");
      }
    }
    // Checked before the session is built, so a missing --out fails without loading the data set.
    if (out.empty()) throw CliError(kUsage, "no --out OUT.zpf given (see zor plan --help)");
    PlannerSession session(options, ctx.err);
    try {
      session.Planner().SaveToFile(out);
    } catch (const std::exception& e) {
      // A save failure is reported under the name of OUT, with kFailure.
      throw CliError(kFailure, namingFile(out, e.what()));
    }
    return kOk;
  }
};

}  // namespace

std::unique_ptr<Command> makePlanCommand() { return std::make_unique<PlanCommand>(); }

}  // namespace zor::cli
