// The data-set check a maintainer runs: what start-up loads and reports, plus the cross-reference
// checks that start-up does not make (missing catalog parts, dangling keys, unreachable rows).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zor {

class TDataContainer;
class TObject;

/// The outcome of checking one loaded data set.
struct DataCheckReport {
  struct Table {
    std::string file;
    int rows = 0;
  };
  std::vector<Table> tables;          // in loading order
  std::vector<std::string> errors;    // load errors, as start-up collects them
  std::vector<std::string> warnings;  // cross-reference findings
};

/// The published property of obj named name as text (enumerations by name), or "" when absent.
std::string PropertyText(const TObject& obj, std::string_view name);

/// Checks a loaded container: its load errors, and every table against the others and the catalog.
DataCheckReport CheckData(const TDataContainer& data);

/// Loads the data set of the current application folder as start-up does and checks it.
DataCheckReport CheckApplicationData();

}  // namespace zor
