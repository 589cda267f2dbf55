// What the planner commands (values, plan, quote) share: the --planner and --set options, the
// loaded data set and one planner over it.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zor {
class TDataContainer;
class TZorPlannerController2;
class TQuoteDataset;
class TWizardListSettler;
}  // namespace zor

namespace zor::cli {

/// The options every planner command takes: the planner file to start from and the property
/// writes to apply to it, in order.
struct PlannerOptions {
  std::string plannerFile;
  std::vector<std::pair<std::string, std::string>> settings;  // property name, text

  /// Takes args[i] (and the value after it) when it is --planner F or --set P=T, advancing i
  /// past what it took; false when args[i] is neither. A missing or malformed value is a
  /// usage error (CliError).
  bool take(const std::vector<std::string>& args, size_t& i);

  /// The option lines the planner commands' help texts share.
  static const char* Help();
};

/// The data set of the program folder, loaded as start-up does, and its planner reset as a new
/// planner (the wizard's starting point), or the planner file loaded into it, with the --set
/// writes applied. Its lists settle after every change as the wizard's fields settle them, so
/// that the same answers give the planner the wizard gives. A data set with load errors, an unreadable planner file or a refused write is a
/// CliError (exit 1 for data and files, 2 for a refused write). The data set's warnings (a
/// table missing or empty, a line skipped) go to warnings, one "zor: warning: " line each, and
/// the session goes on.
class PlannerSession {
public:
  PlannerSession(const PlannerOptions& options, std::ostream& warnings);
  ~PlannerSession();
  PlannerSession(const PlannerSession&) = delete;
  PlannerSession& operator=(const PlannerSession&) = delete;

  TDataContainer& Data() const { return *data_; }
  TZorPlannerController2& Planner() const { return *planner_; }
  TQuoteDataset& Quote() const { return *quote_; }

private:
  std::unique_ptr<TDataContainer> data_;
  TQuoteDataset* quote_ = nullptr;                // the container's QuoteDataset1
  TZorPlannerController2* planner_ = nullptr;     // the container's ZorPlannerController21
  std::unique_ptr<TWizardListSettler> settler_;  // freed before the container, which holds the planner
};

/// Writes text to the planner property named name through the editor the registry gives it,
/// by the rule the wizard's edit control follows (writeValue: a pick-only list admits only
/// what it offers, in any letter case, and the current value). A refused text is a CliError
/// with exit code 2 carrying the message.
void WriteProperty(TZorPlannerController2& planner, const std::string& name, const std::string& text);

}  // namespace zor::cli
