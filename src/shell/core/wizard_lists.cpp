#include "shell/core/wizard_lists.h"

#include "planner/planner_controller.h"
#include "refdata/common_types.h"

namespace zor {

const std::vector<std::string>& WizardListProperties() {
  // clang-format off
  static const std::vector<std::string> names = {
      "AntennaSize", "TypeApproval",                              // antenna size
      "Band",                                                     // frequency band
      "Polarization",                                             // polarization
      "FeedSystem",                                               // feed selection
      "IncludeMotorization", "MotorUpgrade",                      // motorization
      "MotorTracking", "MotorVoltage", "MotorSpeed",              // motorization (continued)
      "PipeMount",                                                // antenna mount
      "AntennaHeating", "FeedHeater",                             // antenna heating
      "DeIce", "DeIceType", "DeIceOptions", "AntiIceController",  // antenna heating (continued)
      "InterfacilityLink",                                        // interfacility link
      "CableRunType",                                             // interfacility link (continued)
      "IncludeDehydrator",                                        // dehydrators
      "DehydratorVoltage",                                        // dehydrators (continued)
      "AntennaSelection"};                                        // antenna selection
  // clang-format on
  return names;
}

TWizardListSettler::TWizardListSettler(TZorPlannerController2& planner) : FPlanner(planner) {
  for (const std::string& name : WizardListProperties()) {
    const PropInfo* prop = planner.classInfo().findProp(name);
    if (!prop) continue;
    FFields.push_back({CreateEditor(planner, *prop), prop->type == &tiPartNumber()});
  }
  planner.RegisterListener(this);
}

TWizardListSettler::~TWizardListSettler() { FPlanner.UnregisterListener(this); }

void TWizardListSettler::Dispatch(TPropertyMessage& message) {
  if (message.Msg != CM_PROPERTYCHANGED || message.WParam != &FPlanner) return;
  message.Result = 0;
  // A settled value broadcasts a change of its own, which settles every list again before the
  // walk goes on, as it does for the wizard's fields.
  for (Field& f : FFields) {
    TRTTIPropertyEditor& ed = *f.editor;
    const bool list = ed.GetAttributes().has(eaValueList);
    if (!list && !f.partNumber) continue;
    const std::vector<std::string> offered = offeredValues(ed);
    // Only a list takes its first value; only a part number is cleared.
    if (offered.empty() ? !f.partNumber : !list) continue;
    if (const auto value = settledValue(offered, ed.GetValue(), f.partNumber)) ed.SetValue(*value);
  }
}

}  // namespace zor
