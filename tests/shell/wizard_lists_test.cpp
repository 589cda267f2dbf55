// The wizard's lists settling by themselves, for a planner edited without the wizard (zor).
#include "shell/core/wizard_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "persist/app_dir.h"
#include "planner/planner_controller.h"
#include "shell/core/data_container.h"
#include "shell/core/new_planner.h"
#include "support/editor_for.h"
#include "support/sample_data_suite.h"

namespace zor {
namespace {

using test::editorFor;
using Texts = std::vector<std::pair<std::string, std::string>>;  // property, text

using WizardLists = test::SampleDataSuite;

std::string text(TZorPlannerController2& planner, const std::string& prop) {
  return editorFor(planner, prop)->GetValue();
}

// Each case answers some questions as a user picks them; the lists it did not answer settle as
// the wizard's fields settle them: a value no longer offered gives way to the first offered
// one, an emptied part-number list is cleared, and a value still offered stands.
TEST_F(WizardLists, UnansweredListsSettleAsTheWizardsFieldsDo) {
  struct Case {
    const char* name;
    Texts answers;
    Texts settled;
  };
  const Case cases[] = {
      {"a new planner: the first size's bands and its only motor tracking",
       {},
       {{"Band", "X-Band"},
        {"MotorTracking", "Not Available"},
        {"Polarization", "Circular"},
        {"FeedSystem", "ZF12-X-2CT"}}},
      {"a type-approved antenna keeps first values in its hidden feed lists",
       {{"AntennaSize", "4.5 Meter"}, {"TypeApproval", "INTELSAT"}, {"Band", "C-Band"}},
       {{"Polarization", "Circular"}, {"FeedSystem", "ZF45-C-2CT"}}},
      {"a size whose antennas bring their feed clears the feed chosen before",
       {{"AntennaSize", "2.4 Meter KALDRune"},
        {"Band", "C-Band"},
        {"Polarization", "Linear"},
        {"FeedSystem", "ZF24-C-2LR"},
        {"AntennaSize", "2.4 Meter Prime Focus Type Approved"}},
       {{"FeedSystem", ""}}},
      {"an answer still offered stands",
       {{"AntennaSize", "3.7 Meter"},
        {"Band", "C-Band"},
        {"Polarization", "Linear"},
        {"FeedSystem", "ZF37-C-2LR"},
        {"InterfacilityLink", "Optional"}},
       {{"FeedSystem", "ZF37-C-2LR"}, {"Polarization", "Linear"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto planner = NewPlanner(*dc_);
    const TWizardListSettler lists(*planner);
    ResetNewPlanner(*planner);
    for (const auto& [prop, value] : c.answers) writeValue(*editorFor(*planner, prop), value);
    for (const auto& [prop, value] : c.settled) EXPECT_EQ(text(*planner, prop), value) << prop;
  }
}

// Without the settler nothing settles: the planner keeps what it was given.
TEST_F(WizardLists, APlannerWithoutTheSettlerKeepsItsValues) {
  auto planner = NewPlanner(*dc_);
  EXPECT_EQ(text(*planner, "Band"), "C-Band");
  {
    const TWizardListSettler lists(*planner);
    planner->PropertyChanged(-1);
    EXPECT_EQ(text(*planner, "Band"), "X-Band");
  }
  // Gone with its scope: no longer told of changes.
  writeValue(*editorFor(*planner, "AntennaSize"), "3.7 Meter");
  EXPECT_EQ(text(*planner, "Band"), "X-Band");
}

}  // namespace
}  // namespace zor
