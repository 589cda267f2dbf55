/*
 * Turns the planner's four callback hooks into Qt signals: the constructor sets each hook to a
 * lambda that emits the matching signal, and the destructor sets all four to nullptr.
 */
#include "ui/wizard/planner_events.h"

#include "planner/planner_controller.h"

namespace zor {

TPlannerEvents::TPlannerEvents(TZorPlannerController2& planner, QObject* parent)
    : QObject(parent), FPlanner(planner) {
  // A hook that was already set is replaced, not chained, so only the latest TPlannerEvents
  // receives the planner's events.
  FPlanner.OnChange = [this](TObject*) { emit changed(); };
  FPlanner.OnAntennaChange = [this](TObject*) { emit antennaChanged(); };
  FPlanner.OnMotorizationChange = [this](TObject*) { emit motorizationChanged(); };
  FPlanner.OnWizardLoaded = [this](TObject*) { emit loaded(); };
}

TPlannerEvents::~TPlannerEvents() {
  FPlanner.OnChange = nullptr;
  FPlanner.OnAntennaChange = nullptr;
  FPlanner.OnMotorizationChange = nullptr;
  FPlanner.OnWizardLoaded = nullptr;
}

}  // namespace zor
