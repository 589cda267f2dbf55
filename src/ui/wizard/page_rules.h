// The wizard's page rules: for a planner state, which pages of the table are walked, which of
// their fields and messages show, and which page is a dead end. Plain functions of the planner
// and the page table, so that the form only applies what they decide.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zor {

class TRTTIPropertyEditor;
class TZorPlannerController2;
struct TWizardField;
struct TWizardPageSpec;

/// The names of the controls that the rules show and hide besides the fields (a field is named
/// after its property).
inline constexpr const char* kTypeApprovedFeedMessage = "TypeApprovedFeedMessage";
inline constexpr const char* kMotorizationPanel = "MotorizationPanel";
inline constexpr const char* kMotorNotAvailableMessage = "MotorNotAvailableMessage";
inline constexpr const char* kMotorUpgradeText = "MotorUpgradeText";
inline constexpr const char* kDeIceMessage = "DeIceMessage";
inline constexpr const char* kDehydratorMessage = "DehydratorMessage";
/// Both "Number of Runs" headings of the cable page carry this name.
inline constexpr const char* kRunsHeading = "RunsHeading";

/// What the page rules decide for one planner state. A page's inclusion counts only while the
/// page is in the wizard's current layout.
struct TPageRuleResult {
  /// Page name and whether the page is walked.
  std::vector<std::pair<std::string, bool>> include;
  /// Control name and whether it shows.
  std::vector<std::pair<std::string, bool>> visible;
  /// Control name and whether it takes input.
  std::vector<std::pair<std::string, bool>> enabled;
  /// The de-icing message's caption: 0 asks for an anti-icing controller, 1 for the snow
  /// shield's cable length.
  int deIceCaption = 0;
  /// The caption of the de-icing options field.
  std::string deIceOptionsCaption;
};

/// Runs the page rules on the planner's state.
TPageRuleResult PageRules(const TZorPlannerController2& planner);

/// A field of a page as the screen shows it now.
struct TShownField {
  /// The field's property editor and what its list offers; nullptr: not bound.
  const TRTTIPropertyEditor* editor = nullptr;
  const std::vector<std::string>* offered = nullptr;
  std::string caption;
  bool shown = false;
};

/// Why the page is a dead end: its first shown list that offers nothing, named by its caption,
/// with the field's dead-end hint. Empty when every shown list offers something.
std::string DeadEnd(const TWizardPageSpec& page,
                    const std::function<TShownField(const TWizardField&)>& shown);

}  // namespace zor
