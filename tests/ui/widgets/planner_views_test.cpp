#include "ui/widgets/planner_views.h"

#include <gtest/gtest.h>

#include "quote/list_dataset.h"
#include "shell/core/new_planner.h"
#include "shell/core/data_container.h"
#include "ui/wizard/wizard_driver.h"

namespace zor {
namespace {

class PlannerViews : public ::testing::Test {
protected:
  static void SetUpTestSuite() { data = wizardtest::loadSampleData().release(); }
  static void TearDownTestSuite() {
    delete data;
    data = nullptr;
  }
  void SetUp() override {
    quote.LOMNodeData = &data->LOMNodeData1;
    planner = NewPlanner(*data, &quote);
  }
  static TDataContainer* data;
  TQuoteDataset quote;
  std::unique_ptr<TZorPlannerController2> planner;
};
TDataContainer* PlannerViews::data = nullptr;

TEST_F(PlannerViews, AntennaPictureLoadsOnlyWhenItsFileChangesAndClearsWithoutOne) {
  TVelmarImage image;
  image.SetImageInfo(&data->ImageInfo1);
  image.SetZorController(planner.get());
  planner->SetAntennaSize(8);  // 3.7 Meter
  planner->PropertyChanged(-1);
  EXPECT_FALSE(image.Picture().isNull());
  EXPECT_EQ(image.Loads(), 1);
  planner->PropertyChanged(-1);
  EXPECT_EQ(image.Loads(), 1);
  // Another controller's broadcast is not for this picture.
  auto other = NewPlanner(*data, &quote);
  other->SetAntennaSize(10);
  other->PropertyChanged(-1);
  EXPECT_EQ(image.Loads(), 1);
  // A size without a picture row clears it.
  planner->SetAntennaSize(200);
  planner->PropertyChanged(-1);
  EXPECT_TRUE(image.Picture().isNull());
  EXPECT_EQ(image.FileName(), "");
  // Unbound on destruction: the controller keeps no dangling listener.
  const int listeners = planner->ListenerCount();
  { TVelmarImage gone; gone.SetZorController(planner.get()); }
  EXPECT_EQ(planner->ListenerCount(), listeners);
}

TEST_F(PlannerViews, DescriptionListRefillsOnlyForAnotherPart) {
  TVelmarListView list;
  list.setHeaderLabels({"Antenna Description Bullets"});
  list.SetZorPlannerController(planner.get());
  planner->SetPartNumber(ppAntennaSelection, "ZA12-KU");
  planner->PropertyChanged(-1);
  EXPECT_GT(list.topLevelItemCount(), 0);
  const int refills = list.Refills();
  planner->PropertyInit();
  EXPECT_EQ(list.Refills(), refills);
  planner->SetPartNumber(ppAntennaSelection, "NO-SUCH-PART");
  planner->PropertyChanged(-1);
  EXPECT_EQ(list.topLevelItemCount(), 0);
  EXPECT_EQ(list.Refills(), refills + 1);
}

// The sample catalog names its groups by display name ("3.7 Meter"), not by the size's
// identifier ("as37Meter"): the tree stays as it is, and the change is still announced once.
TEST_F(PlannerViews, GroupTreeIgnoresASizeWithoutItsGroupButAnnouncesTheChangeOnce) {
  TZorTreeView tree;
  tree.SetOptionsData(&data->OptionsData1);
  int changes = 0;
  tree.OnAntennaChange = [&] { ++changes; };
  tree.SetZorPlannerController(planner.get());
  planner->SetAntennaSize(8);
  planner->PropertyChanged(-1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(tree.AntennaSize(), 8);
  EXPECT_EQ(tree.topLevelItemCount(), 0);
  planner->PropertyChanged(-1);
  EXPECT_EQ(changes, 1);
  // The whole catalog when loaded without a controller.
  TZorTreeView whole;
  whole.SetLOMNodeData(&data->LOMNodeData1);
  whole.LoadCatalog();
  ASSERT_EQ(whole.topLevelItemCount(), 1);
  EXPECT_GE(whole.topLevelItem(0)->childCount(), 1);
}

}  // namespace
}  // namespace zor
