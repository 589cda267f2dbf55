// The page rules as plain functions of a planner and the page table, without a form.
#include "ui/wizard/page_rules.h"

#include <gtest/gtest.h>

#include <map>

#include "persist/property_editor.h"
#include "planner/planner_controller.h"
#include "quote/list_dataset.h"
#include "shell/core/new_planner.h"
#include "support/editor_for.h"
#include "ui/wizard/wizard_driver.h"
#include "ui/wizard/wizard_pages.h"

namespace zor {
namespace {

using Answers = std::vector<std::pair<const char*, const char*>>;  // property, text

class PageRulesTest : public wizardtest::SampleData {
protected:
  /// The rules for a new planner given the answers, in order.
  TPageRuleResult rulesFor(const Answers& answers) {
    TQuoteDataset quote;
    quote.LOMNodeData = &data->LOMNodeData1;
    std::unique_ptr<TZorPlannerController2> planner = NewPlanner(*data, &quote);
    // Each answer is written as text through its property's editor, in the listed order, before
    // the rules are read.
    for (const auto& [prop, text] : answers) writeValue(*test::editorFor(*planner, prop), text);
    // The rules are computed from the planner's state alone, without a form.
    return PageRules(*planner);
  }
  static std::map<std::string, bool> asMap(const std::vector<std::pair<std::string, bool>>& v) {
    // The map's range constructor keeps the first pair for a name that appears twice.
    return {v.begin(), v.end()};
  }
};

TEST_F(PageRulesTest, FollowTheAnswers) {
  const struct {
    const char* name;
    Answers answers;
    std::map<std::string, bool> include;
    std::map<std::string, bool> visible;
    const char* optionsCaption;
  } cases[] = {
      {"type approved: the feed comes with the antenna, no run counts",
       {{"AntennaSize", "3.7 Meter"}, {"TypeApproval", "INTELSAT"}},
       {{"wzrdpageSelectAvailableFeed", false}},
       {{"Polarization", false}, {kTypeApprovedFeedMessage, true}, {kRunsHeading, false},
        {"LBandCableRuns", false}, {"TransmitWaveGuideRuns", false}},
       "De-Icing Options"},
      {"motorized size without motorization",
       {{"AntennaSize", "3.7 Meter"}, {"IncludeMotorization", "No"}},
       {{"wzrdpageSelectAvailableFeed", true}, {"wzrdpageMotorizationContinued", false}},
       {{kMotorizationPanel, true}, {kMotorNotAvailableMessage, false}, {kRunsHeading, true}},
       "De-Icing Options"},
      {"a size that cannot be motorized",
       {{"AntennaSize", "1.2 Meter KALDRune"}, {"IncludeMotorization", "Yes"}},
       {{"wzrdpageMotorizationContinued", false}},
       {{kMotorizationPanel, false}, {kMotorNotAvailableMessage, true}},
       "De-Icing Options"},
      {"anti-icing pads ask for a controller",
       {{"AntennaSize", "3.7 Meter"}, {"DeIce", "Anti-Icing Pads"}},
       {},
       {{kDeIceMessage, true}, {"AntiIceController", true}, {"DeIceType", false}},
       "Anti-Icing Options"},
      {"hot-air de-icing asks for its type",
       {{"AntennaSize", "4.5 Meter"}, {"AntennaHeating", "Yes"}, {"DeIce", "Hot Air De-Icing"}},
       {{"wzrdpageAntennaHeatingContinued", true}},
       {{"DeIceType", true}, {kDeIceMessage, false}, {"AntiIceController", false}},
       "De-Icing Options"},
      {"no interfacility cable",
       {{"InterfacilityLink", "No"}},
       {{"wzrdpageIterfacilityLinkCableContinued", false}},
       {},
       "De-Icing Options"},
  };
  // Each case checks only the pages and controls it names; entries that the result holds but the
  // case omits are not checked.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TPageRuleResult r = rulesFor(c.answers);
    const auto include = asMap(r.include);
    const auto visible = asMap(r.visible);
    for (const auto& [page, on] : c.include) {
      // A name missing from the result fails the case instead of counting as false.
      ASSERT_TRUE(include.count(page)) << page;
      EXPECT_EQ(include.at(page), on) << page;
      // Each page named in a case must also exist in the wizard's page table.
      EXPECT_TRUE(FindWizardPage(page)) << page;
    }
    for (const auto& [control, on] : c.visible) {
      ASSERT_TRUE(visible.count(control)) << control;
      EXPECT_EQ(visible.at(control), on) << control;
    }
    // Only the "Anti-Icing Pads" answer for DeIce switches the caption to "Anti-Icing Options";
    // every other case keeps "De-Icing Options".
    EXPECT_EQ(r.deIceOptionsCaption, c.optionsCaption);
  }
}

// A page is a dead end at its first shown list that offers nothing, named by the field's caption
// without its colon, with the field's own hint (or the general one).
TEST_F(PageRulesTest, DeadEndNamesTheFirstShownEmptyListWithItsHint) {
  TQuoteDataset quote;
  quote.LOMNodeData = &data->LOMNodeData1;
  std::unique_ptr<TZorPlannerController2> planner = NewPlanner(*data, &quote);
  const TWizardPageSpec& page = *FindWizardPage("wzrdpageMotorizationContinued");
  auto tracking = test::editorFor(*planner, "MotorTracking");
  auto voltage = test::editorFor(*planner, "MotorVoltage");
  // Offered-value lists for the cases: none offers nothing, and some offers one item.
  const std::vector<std::string> none, some{"x"};
  const struct {
    const char* name;
    std::map<std::string, std::pair<bool, const std::vector<std::string>*>> fields;  // shown, offered
    std::string reason;
  } cases[] = {
      {"every list offers something", {{"MotorTracking", {true, &some}}, {"MotorVoltage", {true, &some}}}, ""},
      {"an empty list", {{"MotorTracking", {true, &some}}, {"MotorVoltage", {true, &none}}},
       "Nothing can be chosen for Motor Voltage with the answers so far. Choose another satellite "
       "tracking or motor speed on this page, or go back and choose another antenna size."},
      {"a hidden empty list", {{"MotorTracking", {true, &some}}, {"MotorVoltage", {false, &none}}}, ""},
      {"the first of two", {{"MotorTracking", {true, &none}}, {"MotorVoltage", {true, &none}}},
       std::string("Nothing can be chosen for Satellite Tracking with the answers so far. ") + kDeadEndHint},
  };
  for (const auto& c : cases) {
    // The callback gives DeadEnd the editor, the offered list, the caption and the shown flag of
    // each field on the page. A field the case does not name gets a default TShownField. The first
    // shown field with an empty list names the dead end, so a hidden empty list gives no reason.
    const std::string reason = DeadEnd(page, [&](const TWizardField& f) {
      const auto it = c.fields.find(f.prop);
      if (it == c.fields.end()) return TShownField{};
      // Only the two motor fields are in the cases, so the editor is picked by property name
      // between them.
      const TRTTIPropertyEditor* editor = std::string(f.prop) == "MotorTracking" ? tracking.get() : voltage.get();
      return TShownField{editor, it->second.second, f.caption, it->second.first};
    });
    EXPECT_EQ(reason, c.reason) << c.name;
  }
}

}  // namespace
}  // namespace zor
