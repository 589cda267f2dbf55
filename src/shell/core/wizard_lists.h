// The lists the planner wizard offers settle by themselves: after every change of the planner,
// a listed property whose value is no longer offered takes the first offered value, and a part
// number whose list has emptied is cleared. The wizard's fields do it one by one as they refill;
// anything else that edits a planner by the wizard's answers (the zor tool) puts one
// TWizardListSettler in their place, so that the same answers give the same planner and bill.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "persist/notification.h"
#include "persist/property_editor.h"

namespace zor {

class TZorPlannerController2;

/// The planner properties the wizard shows as lists to pick from, in the order of its fields
/// (page order), which is the order in which they hear of a change and settle.
const std::vector<std::string>& WizardListProperties();

/// Settles the wizard's lists of one planner after each change broadcast, in the wizard's field
/// order, as the wizard's fields would. Registered with the planner while it lives; the planner
/// must outlive it.
class TWizardListSettler : public IPropertyListener {
public:
  explicit TWizardListSettler(TZorPlannerController2& planner);
  ~TWizardListSettler();
  TWizardListSettler(const TWizardListSettler&) = delete;
  TWizardListSettler& operator=(const TWizardListSettler&) = delete;

  void Dispatch(TPropertyMessage& message) override;

private:
  struct Field {
    std::unique_ptr<TRTTIPropertyEditor> editor;
    bool partNumber = false;  // an emptied part-number list clears the property
  };
  TZorPlannerController2& FPlanner;
  std::vector<Field> FFields;
};

}  // namespace zor
