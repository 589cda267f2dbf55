/*
 * Implements `zor check-data`, which runs CheckApplicationData once and prints its report as
 * aligned text or as JSON. The report's table list, errors and warnings decide the exit code. The
 * report holds the loaded tables with their row counts, the errors and the warnings, and both
 * forms print them in the report's order. The only argument accepted is --json.
 */
#include "cli/command.h"
#include "cli/commands_list.h"
#include "cli/json_text.h"

#include <algorithm>
#include "shell/core/data_check.h"

namespace zor::cli {

namespace {

/// `zor check-data`: loads the data set as start-up does and reports what a maintainer must fix.
class CheckDataCommand : public Command {
public:
  std::string name() const override { return "check-data"; }
  std::string summary() const override { return "load the data set and check its cross-references"; }
  std::string usage() const override {
    return "usage: zor [--app-dir DIR] check-data [--json]\n\n"
           "Loads every table of DIR/data exactly as the program does at start-up and prints one\n"
           "line per table in loading order (file name, records loaded; the catalog counts parts);\n"
           "every load error; then warnings: a table or the catalog that is missing (with the\n"
           "folders searched) or has no data rows, lines and files the load skipped, and the\n"
           "cross-reference findings: part numbers the catalog lacks,\n"
           "sizes or bullets that no table defines, and rows that repeat an earlier row's key\n"
           "(the first match wins, so they are never found).\n\n"
           "  --json   print {\"tables\": [{\"file\", \"rows\"}], \"errors\": [...], \"warnings\": [...]}\n\n"
           "Exit status: 0 clean, 1 load errors, 3 warnings only, 2 usage error.\n";
  }

  int run(Context& ctx, const std::vector<std::string>& args) override {
    bool json = false;
    // Any argument but --json is a usage error, and it is reported before any data is loaded.
    for (const std::string& a : args) {
      if (a == "--json") {
        json = true;
      } else {
        ctx.err << "zor check-data: unexpected argument '" << a << "' (see zor check-data --help)\n";
        return kUsage;
      }
    }
    const DataCheckReport rep = CheckApplicationData();
    if (json) {
      ctx.out << "{\n  \"tables\": [";
      // Each item but the first is preceded by a comma, so the array has no trailing comma; an
      // empty one prints as "[]".
      for (size_t i = 0; i < rep.tables.size(); ++i)
        ctx.out << (i ? "," : "") << "\n    {\"file\": " << jsonString(rep.tables[i].file)
                << ", \"rows\": " << rep.tables[i].rows << "}";
      ctx.out << (rep.tables.empty() ? "" : "\n  ") << "],\n";
      // Prints one string array; last drops the comma after the final key so the object stays
      // valid JSON.
      auto list = [&](const char* key, const std::vector<std::string>& items, bool last) {
        ctx.out << "  \"" << key << "\": [";
        for (size_t i = 0; i < items.size(); ++i)
          ctx.out << (i ? "," : "") << "\n    " << jsonString(items[i]);
        ctx.out << (items.empty() ? "" : "\n  ") << "]" << (last ? "\n" : ",\n");
      };
      list("errors", rep.errors, false);
      list("warnings", rep.warnings, true);
      ctx.out << "}\n";
    } else {
      size_t width = 0;
      // The column width is the longest file name, and each row is padded to width + 2. With
      // "a.dat" and "parts.dat" the width is 9, so "a.dat" gets six spaces before its count.
      for (const auto& t : rep.tables) width = std::max(width, t.file.size());
      for (const auto& t : rep.tables)
        ctx.out << t.file << std::string(width + 2 - t.file.size(), ' ') << t.rows << "\n";
      for (const std::string& e : rep.errors) ctx.out << "error: " << e << "\n";
      for (const std::string& w : rep.warnings) ctx.out << "warning: " << w << "\n";
      ctx.out << rep.tables.size() << " tables, " << rep.errors.size() << " errors, "
              << rep.warnings.size() << " warnings\n";
    }
    // Errors decide the code even when warnings are present too; kWarnings is returned only when
    // there are no errors.
    if (!rep.errors.empty()) return kFailure;
    return rep.warnings.empty() ? kOk : kWarnings;
  }
};

}  // namespace

std::unique_ptr<Command> makeCheckDataCommand() { return std::make_unique<CheckDataCommand>(); }

}  // namespace zor::cli
