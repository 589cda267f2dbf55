// What a planner configuration costs so far, priced on a scratch copy so that the planner being
// edited, its Modified flag and every quote stay as they are.
#pragma once

#include <memory>

namespace zor {

class TDataContainer;
class TQuoteDataset;
class TZorPlannerController2;

/// A scratch planner and quote over the container's tables: Total copies a planner into the
/// scratch planner through its planner-file image and builds the scratch quote.
class TRunningPrice {
public:
  explicit TRunningPrice(TDataContainer& container);
  ~TRunningPrice();
  TRunningPrice(const TRunningPrice&) = delete;
  TRunningPrice& operator=(const TRunningPrice&) = delete;

  /// The quote summary's grand total for the planner's configuration (options not counted);
  /// 0 when the quote is empty. Throws what reading the image or building the quote throws.
  double Total(const TZorPlannerController2& planner);
  /// The scratch quote of the last Total.
  const TQuoteDataset& Quote() const { return *FQuote; }

private:
  std::unique_ptr<TQuoteDataset> FQuote;
  std::unique_ptr<TZorPlannerController2> FPlanner;
};

}  // namespace zor
