#include "shell/core/running_price.h"

#include "persist/stream.h"
#include "planner/planner_controller.h"
#include "quote/list_dataset.h"
#include "quote/quote_summary.h"
#include "shell/core/data_container.h"
#include "shell/core/new_planner.h"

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
  image.SetPosition(0);
  FPlanner->LoadFromMemoryStream(image);
  // The copy never saw a build of its own: make sure this one runs.
  FPlanner->SetModified();
  FPlanner->BuildQuote();
  // The same total the explorer's footer, `zor quote` and the printed quotation show: the quote
  // summary's grand total is this sum, without the groups the price has no use for.
  return QuoteTotal(FQuote->QuoteList());
}

}  // namespace zor
