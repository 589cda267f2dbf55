// Every control of every wizard page carries the name a screen reader speaks: its caption.
#include <gtest/gtest.h>

#include "ui/accessibility.h"
#include "ui/wizard/wizard_driver.h"

namespace zor {
namespace {

using wizardtest::editOf;

using wizardtest::Answer;
using wizardtest::By;

TEST(WizardAccessibility, EveryControlOnEveryPageHasAName) {
  auto data = wizardtest::loadSampleData();
  TfrmZorWizard form(*data);
  form.StartNewPlanner();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // A configuration that reaches every page: heating, motorization, cables and dehydrator.
  const std::vector<Answer> answers = {{"AntennaSize", "3.7 Meter"}, {"Band", "C-Band"},
                                       {"Polarization", "Linear"},    {"FeedSystem", "ZF37-C-2LT"},
                                       {"AntennaHeating", "Yes"},     {"DeIce", "Anti-Icing Pads"},
                                       {"AntennaSelection", "ZA37-C-M"}};
  TPageWizard& w = form.Wizard();
  int pages = 0;
  for (int guard = 0; guard < 30 && form.isVisible(); ++guard) {
    TWizardPage* page = w.ActivePage();
    ++pages;
    for (const Answer& a : answers) {
      TCustomPropertyEdit* e = editOf(form, a.prop);
      if (e && wizardtest::pageOf(e) == page) wizardtest::give(form, a);
    }
    EXPECT_EQ(uitest::UnnamedControls(form), "") << page->Title().toStdString();
    if (w.IsLastPage()) break;
    QTest::mouseClick(w.NextButton(), Qt::LeftButton);
    ASSERT_NE(w.ActivePage(), page);
  }
  EXPECT_GE(pages, 15);
  // A caption that changes with an answer renames its control.
  TCustomPropertyEdit* options = editOf(form, "DeIceOptions");
  ASSERT_TRUE(options);
  EXPECT_EQ(options->LineEdit().accessibleName(), CaptionOf(options->Caption()));
}

}  // namespace
}  // namespace zor
