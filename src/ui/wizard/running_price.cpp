/*
 * Prices a planner's current state on a private copy. Total saves the given planner to a memory
 * stream and loads that image into its own planner, which is connected to its own quote dataset
 * over the container's data. It then builds the quote and returns the total cost of the last quote
 * item, so the caller's planner is only read.
 */
#include "ui/wizard/running_price.h"

#include "quote/list_dataset.h"
#include "persist/stream.h"
#include "shell/core/new_planner.h"
#include "planner/planner_controller.h"
#include "shell/core/data_container.h"

namespace zor {

TRunningPrice::TRunningPrice(TDataContainer& container)
    : FQuote(std::make_unique<TQuoteDataset>()),
      FPlanner(std::make_unique<TZorPlannerController2>()) {
  FQuote->LOMNodeData = &container.LOMNodeData1;
  FQuote->AddCharges = &container.AddChargesData1;
  ConnectPlanner(*FPlanner, container, *FQuote);
}

TRunningPrice::~TRunningPrice() = default;

double TRunningPrice::Total(const TZorPlannerController2& planner) {
  TMemoryStream image;
  planner.SaveToStream(image);
  // Rewinds the stream so the load reads the image from its start.
  image.SetPosition(0);
  FPlanner->LoadFromMemoryStream(image);
  // The copy never saw a build of its own: make sure this one runs.
  FPlanner->SetModified();
  FPlanner->BuildQuote();
  const TLOMQuoteList& quote = FQuote->QuoteList();
  // The result is zero when the quote has no items.
  return quote.Count() > 0 ? quote.Item(quote.Count() - 1)->FTotalCost : 0;
}

}  // namespace zor
