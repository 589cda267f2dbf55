/*
 * Implements `zor values`. It builds a PlannerSession from the shared --planner and --set options,
 * which applies them before anything is printed. For each requested property, or every property
 * the planner's class info lists, it creates the property editor and prints the editor's value
 * text and offered values. Output is either indented text or one JSON object keyed by property
 * name. A wizard-list property that offers nothing gets a note on stderr, but the exit code stays
 * 0.
 */
#include <algorithm>

#include "cli/command.h"
#include "cli/commands_list.h"
#include "cli/json_text.h"
#include "cli/planner_session.h"
#include "persist/property_editor.h"
#include "planner/planner_controller.h"
#include "shell/core/wizard_lists.h"

namespace zor::cli {

namespace {

// Linear search of the wizard-list property names; only those properties get the "nothing can be
// chosen" note.
bool isWizardList(const std::string& name) {
  const std::vector<std::string>& lists = WizardListProperties();
  return std::find(lists.begin(), lists.end(), name) != lists.end();
}

/// `zor values`: what the wizard would show for planner properties: the value text and the
/// admissible texts, from each property's editor.
class ValuesCommand : public Command {
public:
  std::string name() const override { return "values"; }
  std::string summary() const override { return "show planner properties' values and admissible values"; }
  std::string usage() const override {
    return std::string(
               "usage: zor values [--planner F.zpf] [--set P=TEXT]... [--json] [PROP...]\n\n"
               "For each planner property PROP (default: every published property, in order)\n"
               "prints the value text its property editor shows and, indented below it, the texts\n"
               "it offers for the configuration, in the editor's order, each once (as the\n"
               "wizard's list shows them). A list of the wizard that offers nothing to\n"
               "choose for the configuration is named on standard error.\n\n") +
           PlannerOptions::Help() +
           "  --json           print {\"PROP\": {\"value\": \"...\", \"values\": [\"...\"]}}\n\n"
           "Exit status: 0 done, 1 data set or planner file unreadable, 2 usage error or a\n"
           "refused --set.\n";
  }

  int run(Context& ctx, const std::vector<std::string>& args) override {
    PlannerOptions options;
    bool json = false;
    std::vector<std::string> names;
    for (size_t i = 0; i < args.size(); ++i) {
      // take() consumes --planner and --set together with their arguments and advances i past
      // them; every other argument falls through to the checks below.
      if (options.take(args, i)) continue;
      const std::string& a = args[i];
      if (a == "--json") json = true;
      else if (!a.empty() && a[0] == '-')
        throw CliError(kUsage, "unknown option '" + a + "' (see zor values --help)");
      else names.push_back(a);
    }
    // The constructor loads the data set and applies --planner and then each --set, so the values
    // printed below already reflect those settings.
    PlannerSession session(options, ctx.err);
    TZorPlannerController2& planner = session.Planner();
    std::vector<const PropInfo*> props;
    if (names.empty()) {
      props = planner.classInfo().props();
    } else {
      for (const std::string& n : names) {
        const PropInfo* p = planner.classInfo().findProp(n);
        if (!p) throw CliError(kUsage, "the planner has no property '" + n + "'");
        props.push_back(p);
      }
    }
    ctx.out << (json ? "{" : "");
    bool first = true;
    for (const PropInfo* p : props) {
      // A fresh editor is created for each property and released at the end of the iteration.
      const std::unique_ptr<TRTTIPropertyEditor> editor = CreateEditor(planner, *p);
      const std::string value = editor->GetValue();
      const std::vector<std::string> values = offeredValues(*editor);
      if (offersNothing(*editor, values) && isWizardList(p->name))
        ctx.err << "zor values: nothing can be chosen for " << p->name << " with these settings\n";
      if (json) {
        ctx.out << (first ? "\n  " : ",\n  ") << jsonString(p->name) << ": {\"value\": "
                << jsonString(value) << ", \"values\": [";
        for (size_t i = 0; i < values.size(); ++i) ctx.out << (i ? ", " : "") << jsonString(values[i]);
        ctx.out << "]}";
      } else {
        ctx.out << p->name << ": " << value << "\n";
        for (const std::string& v : values) ctx.out << "  " << v << "\n";
      }
      first = false;
    }
    // With no properties, the JSON closes as "{}" on one line; text mode writes nothing more.
    ctx.out << (json ? (first ? "}\n" : "\n}\n") : "");
    return kOk;
  }
};

}  // namespace

std::unique_ptr<Command> makeValuesCommand() { return std::make_unique<ValuesCommand>(); }

}  // namespace zor::cli
