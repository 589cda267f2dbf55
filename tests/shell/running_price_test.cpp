// The running price: what the configuration so far costs, priced on a scratch copy.
#include "shell/core/running_price.h"

#include <gtest/gtest.h>

#include "persist/app_dir.h"
#include "persist/stream.h"
#include "planner/part_list.h"
#include "planner/planner_controller.h"
#include "quote/list_dataset.h"
#include "quote/quote_summary.h"
#include "shell/core/data_container.h"
#include "shell/core/new_planner.h"
#include "support/sample_data_suite.h"

namespace zor {
namespace {

class RunningPrice : public test::SampleDataSuite {
protected:
  static std::vector<std::uint8_t> image(const TZorPlannerController2& p) {
    TMemoryStream s;
    p.SaveToStream(s);
    return s.TakeBytes();
  }
};

// The total is the summary's grand total of the quote the planner builds: standard options
// taken into the quote count, those offered as options do not. The planner priced keeps its
// state and its Modified flag.
TEST_F(RunningPrice, IsTheGrandTotalOfTheBuiltQuoteAndLeavesThePlannerAlone) {
  TQuoteDataset quote;
  std::unique_ptr<TZorPlannerController2> planner = NewPlanner(*dc_, &quote);
  planner->SetAntennaSize(8);  // 3.7 Meter: standard options to choose from
  TPartList& options = *planner->StandardOptions();
  ASSERT_GT(options.Count(), 1);
  for (int i = 0; i < options.Count(); ++i) options.Parts(i)->SetOptionAdd(oaAddAsOption);
  options.Parts(0)->SetOptionAdd(oaAddToQuote);
  const auto before = image(*planner);
  const bool modified = planner->Modified();

  TRunningPrice price(*dc_);
  const double total = price.Total(*planner);
  EXPECT_GT(total, 0);
  const TQuoteSummary summary = SummarizeQuote(price.Quote().QuoteList());
  EXPECT_EQ(total, summary.GrandTotal);
  EXPECT_GT(summary.OptionTotal, 0);  // the options offered are priced, not counted
  EXPECT_EQ(image(*planner), before);
  EXPECT_EQ(planner->Modified(), modified);

  // Taking one more option into the quote adds what the option costs.
  options.Parts(1)->SetOptionAdd(oaAddToQuote);
  EXPECT_GT(price.Total(*planner), total);
}

}  // namespace
}  // namespace zor
