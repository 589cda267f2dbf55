// Finish rebuilds the open quote from the planner: the lines the user added by hand stay, the
// user's changes to the planner's own lines are named before they are lost, and Cancel leaves
// the planner and the quote as they were.
#include <gtest/gtest.h>

#include <QTest>

#include "quote/list_dataset.h"
#include "support/temp_folder.h"
#include "shell/core/planner_document.h"
#include "shell/core/quote_document.h"
#include "ui/widgets/prompts.h"
#include "ui/wizard/wizard_driver.h"

namespace zor {
namespace {

using wizardtest::editOf;

using wizardtest::By;

class WizardRebuild : public wizardtest::SampleData {
protected:
  static TDataContainer& emptied() {
    data->QuoteDataset1.ClearQuote();
    return *data;
  }

  TDataContainer& dc = emptied();
  TScriptedPrompts prompts;
  TPlannerDocument planner{dc.ZorPlannerController21};
  TQuoteDocument quote{dc.QuoteDataset1};
  bool wizardStayedOpen = false;

  /// The wizard on the open planner (a new one at first): the size chosen when given, then
  /// Finish. True when it finished; the documents then hold what it produced.
  bool finish(const char* size = nullptr, const std::function<void(TfrmZorWizard&)>& answer = {}) {
    TfrmZorWizard form(dc);
    if (planner.HasPlanner()) form.LoadPlanner(planner.Controller());
    else form.StartNewPlanner();
    form.SetQuoteDocument(&quote);
    form.SetLayout("AntennaSize");
    form.show();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    if (size) wizardtest::pick(*editOf(form, "AntennaSize"), size, By::Mouse);
    if (answer) answer(form);
    form.Wizard().SetLayout("AntennaSelection");
    QTest::mouseClick(form.Wizard().FinishButton(), Qt::LeftButton);
    wizardStayedOpen = form.isVisible();
    if (form.result() != QDialog::Accepted) return false;
    form.TakeOver(planner);
    return true;
  }
  TLOMQuoteEntry* line(const char* partNo) {
    const int i = quote.Quote().IndexOfPartNo(partNo);
    return i < 0 ? nullptr : quote.Quote().Item(i);
  }
};

TEST_F(WizardRebuild, AHandAddedPartSurvivesASizeChange) {
  ASSERT_TRUE(finish());
  ASSERT_TRUE(line("ZA12-X"));
  TLOMQuoteEntry* added = dc.QuoteDataset1.AddPart("ZDH-220");
  ASSERT_TRUE(added);
  added->SetGroup("Spares Kit");
  added->SetQuantity(3);

  ASSERT_TRUE(finish("1.8 Meter KALDRune"));
  EXPECT_TRUE(prompts.Asked.isEmpty()) << prompts.Asked.join("|").toStdString();
  EXPECT_FALSE(line("ZA12-X"));
  ASSERT_TRUE(line("ZDH-220"));
  EXPECT_EQ(line("ZDH-220")->Quantity(), 3);
  EXPECT_EQ(line("ZDH-220")->Group(), "Spares Kit");
  EXPECT_EQ(dc.ZorPlannerController21.AntennaSizeString(), "1.8 Meter KALDRune");
  // The next rebuild still knows it as the user's own.
  ASSERT_TRUE(finish("2.4 Meter KALDRune"));
  EXPECT_EQ(line("ZDH-220")->Quantity(), 3);
}

TEST_F(WizardRebuild, AChangedCableQuantityIsNamedThenLostAndCancelChangesNothing) {
  ASSERT_TRUE(finish());
  ASSERT_TRUE(line("ZCX-RG11"));
  line("ZCX-RG11")->SetQuantity(150);
  const std::vector<std::uint8_t> quoteBefore = quote.Image();
  const std::vector<std::uint8_t> plannerBefore = planner.Image();

  prompts.Answers = {TChoice::Cancel};
  EXPECT_FALSE(finish("1.8 Meter KALDRune"));
  ASSERT_EQ(prompts.Asked.size(), 1);
  EXPECT_EQ(prompts.Asked[0],
            "Rebuilding the quote from the planner loses your changes to lines the planner "
            "makes: the quantity of ZCX-RG11 (150 instead of 100).");
  // The wizard stays open for another try; the open work is as it was.
  EXPECT_TRUE(wizardStayedOpen);
  EXPECT_EQ(quote.Image(), quoteBefore);
  EXPECT_EQ(planner.Image(), plannerBefore);
  EXPECT_EQ(dc.ZorPlannerController21.AntennaSizeString(), "1.2 Meter KALDRune");

  prompts.Answers = {TChoice::Rebuild};
  ASSERT_TRUE(finish("1.8 Meter KALDRune"));
  EXPECT_EQ(prompts.Asked.size(), 2);
  EXPECT_EQ(line("ZCX-RG11")->Quantity(), 100);
  EXPECT_EQ(dc.ZorPlannerController21.AntennaSizeString(), "1.8 Meter KALDRune");
}

// What Finish wrote is no unsaved work: the documents take the files it saved as theirs.
TEST_F(WizardRebuild, FilesFinishSavedBelongToTheDocumentsUnchanged) {
  test::TempFolder tmp;
  ASSERT_TRUE(finish(nullptr, [&](TfrmZorWizard& form) {
    form.Planner().SetWizardFileName(tmp.file("site.zpf"));
    form.Planner().SetQuoteFileName(tmp.file("site.vqf"));
  }));
  EXPECT_EQ(planner.FileName(), tmp.file("site.zpf"));
  EXPECT_FALSE(planner.Modified());
  EXPECT_EQ(quote.FileName(), tmp.file("site.vqf"));
  EXPECT_FALSE(quote.Modified());
  // Without names the same Finish leaves both to be saved.
  ASSERT_TRUE(finish("1.8 Meter KALDRune", [](TfrmZorWizard& form) {
    form.Planner().SetWizardFileName("");
    form.Planner().SetQuoteFileName("");
  }));
  EXPECT_TRUE(planner.Modified());
  EXPECT_TRUE(quote.Modified());
}

}  // namespace
}  // namespace zor
