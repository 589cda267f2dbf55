/*
 * Implements the planner options shared by planner commands and the PlannerSession that prepares a
 * planner for them. take() consumes --planner and --set from an argument list. The session
 * constructor loads and checks the data set, resets the container's own planner, and loads and
 * clamps the planner file if one is given. It then applies each --set in order through
 * WriteProperty, which checks the text against the property's editor before writing. Any refusal
 * becomes a usage error.
 */
#include "cli/planner_session.h"

#include <ostream>

#include "cli/command.h"
#include "persist/app_dir.h"
#include "persist/property_editor.h"
#include "planner/option_editors.h"
#include "planner/planner_controller.h"
#include "quote/list_dataset.h"
#include "shell/core/data_container.h"
#include "shell/core/new_planner.h"
#include "shell/core/wizard_lists.h"

namespace zor::cli {

namespace {

// Every usage failure is a CliError with kUsage, so callers exit 2. [[noreturn]] lets callers
// continue past a failed check without an else.
[[noreturn]] void usage(const std::string& message) { throw CliError(kUsage, message); }

}  // namespace

bool PlannerOptions::take(const std::vector<std::string>& args, size_t& i) {
  const std::string& a = args[i];
  if (a == "--planner") {
    if (i + 1 >= args.size()) usage("--planner needs a planner file");
    plannerFile = args[++i];
    return true;
  }
  if (a == "--set") {
    if (i + 1 >= args.size()) usage("--set needs PROPERTY=TEXT");
    const std::string& s = args[++i];
    const size_t eq = s.find('=');
    // eq == 0 rejects an empty name such as "=x". Splitting at the first '=' turns "A=b=c" into A
    // with text "b=c", and an empty TEXT is accepted.
    if (eq == std::string::npos || eq == 0)
      usage("--set needs PROPERTY=TEXT, got '" + s + "'");
    settings.emplace_back(s.substr(0, eq), s.substr(eq + 1));
    return true;
  }
  return false;
}

const char* PlannerOptions::Help() {
  return "  --planner F.zpf  start from the planner file F instead of a new planner (the\n"
         "                   wizard's starting point over the data set)\n"
         "  --set P=TEXT     write TEXT to the planner property P through its property editor,\n"
         "                   as the wizard does when a user picks or types it; repeatable,\n"
         "                   applied in order after --planner. A list property takes only the\n"
         "                   texts `zor values P` lists (any letter case). A refused write\n"
         "                   prints the editor's message and exits with 2.\n";
}

PlannerSession::PlannerSession(const PlannerOptions& options, std::ostream& warnings) {
  data_ = std::make_unique<TDataContainer>();
  const TStringList& problems = data_->Warnings();
  for (int i = 0; i < problems.Count(); ++i) warnings << "zor: warning: " << problems.Strings(i) << "\n";
  const TStringList& errors = data_->Errors();
  if (errors.Count() > 0) {
    std::string msg = "the data set has " + std::to_string(errors.Count()) +
                      " load error(s) (zor check-data lists them); the first: " + errors.Strings(0);
    throw CliError(kFailure, msg);
  }
  // Missing tables are no load errors, but without sizes or a catalog nothing can be planned
  // or priced: most likely --app-dir names the wrong folder.
  if (data_->AntennaSizesData1.List().Count() == 0 || data_->LOMNodeData1.PartList().Count() == 0)
    throw CliError(kFailure, "no data set in " + applicationDir() +
                                 "data/: the antenna sizes or the catalog are missing (zor check-data)");
  // The container's own planner and quote, as the desktop program uses them: a planner file
  // then holds the same component name and data connections whichever program wrote it.
  quote_ = &data_->QuoteDataset1;
  planner_ = &data_->ZorPlannerController21;
  settler_ = std::make_unique<TWizardListSettler>(*planner_);
  // The planner is reset before loading, so without --planner the session starts from a new
  // planner, and a planner file is read over that fresh state.
  ResetNewPlanner(*planner_);
  if (!options.plannerFile.empty()) {
    try {
      planner_->LoadFromFile(options.plannerFile);
    } catch (const std::exception& e) {
      throw CliError(kFailure, namingFile(options.plannerFile, e.what()));
    }
    // Values the file holds outside the admitted ranges are changed, and each change is reported
    // as a warning rather than a failure.
    for (const std::string& change : ClampToAdmittedRanges(*planner_))
      warnings << "zor: warning: " << options.plannerFile << ": " << change << "\n";
  }
  // Settings run after loading and clamping, in command-line order, so a later --set of the same
  // property overwrites an earlier one.
  for (const auto& [name, text] : options.settings) WriteProperty(*planner_, name, text);
}

PlannerSession::~PlannerSession() = default;

void WriteProperty(TZorPlannerController2& planner, const std::string& name, const std::string& text) {
  const PropInfo* prop = planner.classInfo().findProp(name);
  if (!prop) usage("the planner has no property '" + name + "' (zor values lists them)");
  // This prefix names the setting in any refusal message built below.
  const std::string what = "--set " + prop->name + "=" + text + ": ";
  try {
    const std::unique_ptr<TRTTIPropertyEditor> editor = CreateEditor(planner, *prop);
    // CheckAdmitted runs first, so a refused text never reaches writeValue. An exception from
    // creating the editor, checking or writing becomes a usage error carrying its message.
    CheckAdmitted(*editor, text);
    writeValue(*editor, text);
  } catch (const std::exception& e) {
    usage(what + e.what());
  }
}

}  // namespace zor::cli
