// A topic of the main window's tree opens the program's real wizard at that topic's pages over
// the held planner; an answer changed there and Finish reach the held planner.
#include <gtest/gtest.h>

#include <QTest>
#include <QTreeWidget>

#include "ui/app/app_forms.h"
#include "ui/app/main_form_fixture.h"
#include "ui/app/modal.h"
#include "ui/wizard/wizard_driver.h"

namespace zor::uitest {
namespace {

using wizardtest::editOf;

using wizardtest::By;

TEST_F(MainFormTest, TopicEditsItsPagesOfTheHeldPlannerInTheWizard) {
  // A 3.7 m C-band planner: its feeds come in three polarizations.
  TZorPlannerController2& source = container().ZorPlannerController21;
  ResetNewPlanner(source);
  source.SetAntennaSize(8);
  source.AntennaChanged();
  source.SetBand(C);
  source.SetPolarization(Linear);
  const std::string plannerFile = file("held.zpf");
  source.SaveToFile(plannerFile);

  TProgramForms forms(container());
  auto main = makeForm(forms.Hooks());
  main->show();
  ASSERT_TRUE(main->OpenPath(QString::fromStdString(plannerFile)));
  const TZorPlannerController2& held = main->Documents().Planner().Controller();
  ASSERT_EQ(held.Polarization(), Linear);
  const std::vector<std::uint8_t> before = main->PlannerImage();

  bool finished = false;
  whenModal<TfrmZorWizard>([&](TfrmZorWizard& wizard) {
    TPageWizard& w = wizard.Wizard();
    // The Feeds topic: its two pages only, from the first, over the held planner's answers.
    EXPECT_EQ(w.Layout(), "Feeds");
    EXPECT_EQ(w.ActivePage(), w.PageByName("wzrdpagePolarization"));
    EXPECT_EQ(wizard.Planner().AntennaSize(), held.AntennaSize());
    EXPECT_EQ(editOf(wizard, "Polarization")->Text(), "Linear");
    const std::vector<std::string> visited =
        wizardtest::walk(wizard, {{"Polarization", "Circular", By::Mouse},
                                  {"FeedSystem", "ZF37-C-2CR", By::Mouse}});
    EXPECT_EQ(visited, (std::vector<std::string>{"wzrdpagePolarization", "wzrdpageSelectAvailableFeed"}));
    finished = wizard.result() == QDialog::Accepted;
  });
  QTreeWidget& tree = *main->Tree();
  QTreeWidgetItem* feeds = tree.topLevelItem(0)->child(3);
  ASSERT_TRUE(feeds);
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(feeds).center());
  ASSERT_TRUE(finished);

  // The held planner took the answers; nothing else of it changed.
  EXPECT_EQ(held.Polarization(), Circular);
  EXPECT_EQ(held.GetPartNumber(ppFeedSystem), "ZF37-C-2CR");
  EXPECT_EQ(held.AntennaSize(), 8);
  EXPECT_EQ(held.Band(), C);
  EXPECT_NE(main->PlannerImage(), before);
}

}  // namespace
}  // namespace zor::uitest
