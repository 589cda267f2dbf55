// A planner as the wizard starts it: connected to the data container's tables, catalog and a
// quote data set, with the wizard's starting values and the new-planner reset applied.
#pragma once

#include <memory>

#include "planner/planner_controller.h"

namespace zor {

class TDataContainer;
class TQuoteDataset;

/// Connects every table of the container, its catalog and additional charges, and quote as the
/// data set BuildQuote fills. Leaves the configuration alone.
void ConnectPlanner(TZorPlannerController2& planner, TDataContainer& container, TQuoteDataset& quote);

/// Gives the planner the wizard's starting values (tracking at medium speed, two runs of every
/// cable, no snow-shield controller cable), then resets it as a new planner: the antenna-size
/// recalculation, a change broadcast and a property-init broadcast. It ends marked modified.
void ResetNewPlanner(TZorPlannerController2& planner);

/// A new planner over the container, filling quote (the container's QuoteDataset1 when none).
std::unique_ptr<TZorPlannerController2> NewPlanner(TDataContainer& container,
                                                   TQuoteDataset* quote = nullptr);

}  // namespace zor
