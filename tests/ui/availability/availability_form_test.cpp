#include "ui/availability/availability_form.h"

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "catalog/lom_node_data.h"
#include "catalog/obsolete_parts.h"
#include "quote/quote_availability.h"
#include "quote/quote_list.h"
#include "ui/app/modal.h"
#include "ui/widgets/prompts.h"
#include "ui/accessibility.h"

namespace zor {
namespace {

using uitest::whenModal;

const std::string kFixtures = std::string(ZOR_FIXTURES_DIR) + "/catalog/";


/// The availability table of the fixtures over the sample catalog, and a quote that hits two
/// codes: the EW50 waveguide with its connector, and the 110 V dehydrator.
class AvailabilityForm : public testing::Test {
protected:
  void SetUp() override {
    catalog_.Container().LoadCatalogFile(std::string(ZOR_SOURCE_DIR) + "/data/M_lom.dat");
    obsolete_.FDataPath = rpDefaultPath;
    obsolete_.SetPath(kFixtures);
    codes_.FDataPath = rpDefaultPath;
    codes_.SetPath(kFixtures);
    codes_.SetObsoleteParts(&obsolete_);
    codes_.SetLOMData(&catalog_);
    obsolete_.LoadData();
    codes_.LoadData();
    for (const auto& [partNo, quantity] : {std::pair{"ZEW-50", 200}, {"ZEW-50-CPR", 2}, {"ZDH-110", 3}}) {
      TLOMQuoteEntry* e = quote_.NewEntry();
      e->Assign(*obsolete_.List().Part(obsolete_.List().IndexOfPartNo(partNo)));
      e->SetGroup("Site");
      e->SetQuantity(quantity);
    }
    CollectAvailabilityCodes(quote_, codes_.List(), hits_);
    ASSERT_EQ(hits_.Count(), 2);
  }

  static QStringList captions(const TGroupsListBox& box) {
    QStringList out;
    for (const QRadioButton* r : box.widget()->findChildren<QRadioButton*>()) out << r->text();
    return out;
  }
  static QRadioButton* option(const TGroupsListBox& box, int g) {
    return box.widget()->findChild<QRadioButton*>(QString("Select%1").arg(g));
  }
  static QCheckBox* check(const TGroupsListBox& box, int g, int k) {
    return box.widget()->findChild<QCheckBox*>(QString("Check%1_%2").arg(g).arg(k));
  }

  TLOMNodeData catalog_;
  TObsoleteParts obsolete_;
  TAvailabilityCodes codes_;
  TLOMQuoteList quote_;
  TAvailabilityCodeList hits_;
};

TEST_F(AvailabilityForm, WalksTheCodesWithNextOnlyAfterAChoice) {
  TfrmAvailabilityCodes form(hits_);
  form.show();
  EXPECT_EQ(form.windowTitle(), "Availability Code Wizard");
  const QLabel* intro = form.findChild<QLabel*>("IntroText");
  ASSERT_TRUE(intro);
  EXPECT_TRUE(intro->isVisible());
  EXPECT_TRUE(intro->text().startsWith("The quote contains parts which are either no longer available,\n"));
  EXPECT_TRUE(form.NextButton()->isEnabled());
  EXPECT_FALSE(form.OKButton()->isEnabled());

  QTest::mouseClick(form.NextButton(), Qt::LeftButton);
  EXPECT_FALSE(intro->isVisible());
  EXPECT_EQ(form.Heading()->text(), "Group 1 of 2 : EW50 waveguide is discontinued");
  EXPECT_EQ(form.Tabs()->tabText(0), "Original Part(s)");
  EXPECT_EQ(form.Tabs()->tabText(1), "Replacement Part(s)");
  // "Do Nothing" first, then the two options with what they save: 42.80 + 410.00 = 452.80
  // originally against 47.12 and 441 less 15 % = 414.902, or 38.25 less 15 % = 32.5125.
  EXPECT_EQ(captions(*form.ReplacementList()),
            (QStringList{"Option 1", "Option 2 - Represents savings of  $37.90 per unit",
                         "Option 3 - Represents savings of  $420.29 per unit"}));
  EXPECT_EQ(form.ReplacementList()->widget()->findChild<QLabel*>("None0")->text(), "Do Nothing");
  // The original side shows the two original parts with their total, without savings.
  // A single original option is no choice: no selection box, and its parts can be unticked.
  EXPECT_EQ(captions(*form.OriginalList()), QStringList{});
  EXPECT_TRUE(check(*form.OriginalList(), 0, 1)->isEnabled());
  EXPECT_TRUE(form.OriginalList()->widget()->findChild<QLabel*>("Total0"));
  EXPECT_FALSE(form.NextButton()->isEnabled());
  EXPECT_FALSE(form.BackButton()->isEnabled());

  QTest::mouseClick(option(*form.ReplacementList(), 1), Qt::LeftButton);
  EXPECT_TRUE(form.NextButton()->isEnabled());
  EXPECT_FALSE(form.OKButton()->isEnabled());
  if (const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR"); !dir.isEmpty()) {
    QApplication::processEvents();
    EXPECT_TRUE(form.grab().save(QDir(dir).filePath("availability.png")));
  }
  QTest::mouseClick(form.NextButton(), Qt::LeftButton);
  EXPECT_EQ(form.Heading()->text(), "Group 2 of 2 : ZDH-110");  // no notes: its part number
  EXPECT_FALSE(form.NextButton()->isEnabled());
  EXPECT_FALSE(form.OKButton()->isEnabled());
  QTest::mouseClick(option(*form.ReplacementList(), 2), Qt::LeftButton);
  EXPECT_TRUE(form.OKButton()->isEnabled());
  EXPECT_FALSE(form.NextButton()->isEnabled());

  // Back keeps the choice made on the first code.
  QTest::mouseClick(form.BackButton(), Qt::LeftButton);
  EXPECT_TRUE(option(*form.ReplacementList(), 1)->isChecked());
  EXPECT_TRUE(form.NextButton()->isEnabled());
}

TEST_F(AvailabilityForm, ChecksOfTheChosenOptionDecideWhatIsQuoted) {
  // The user keeps the 110 V dehydrator and takes the EW52 option without its connector.
  whenModal([](QDialog& dialog) {
    auto* form = qobject_cast<TfrmAvailabilityCodes*>(&dialog);
    ASSERT_TRUE(form);
    form->NextButton()->click();
    TGroupsListBox& box = *form->ReplacementList();
    option(box, 1)->click();
    QCheckBox* connector = check(box, 1, 1);
    ASSERT_TRUE(connector);
    EXPECT_FALSE(check(box, 2, 0)->isEnabled());  // parts of an option not chosen stay as they are
    connector->click();
    EXPECT_FALSE(check(box, 1, 1)->isChecked());
    form->NextButton()->click();
    EXPECT_EQ(form->Heading()->text(), "Group 2 of 2 : ZDH-110");
    option(*form->ReplacementList(), 0)->click();  // Do Nothing
    EXPECT_TRUE(form->OKButton()->isEnabled());
    form->OKButton()->click();
  });
  const TAvailabilityCheck changed = CheckQuoteAvailability(
      quote_, codes_, [](const TAvailabilityCodeList& c, TAvailabilityCodeList& o, TAvailabilityCodeList& r) {
        return RunAvailabilityWizard(c, o, r);
      });
  ASSERT_EQ(changed, TAvailabilityCheck::Applied);
  EXPECT_GE(quote_.IndexOfPartNo("ZEW-52"), 0);
  EXPECT_LT(quote_.IndexOfPartNo("ZEW-52-CPR"), 0);
  EXPECT_LT(quote_.IndexOfPartNo("ZEW-50"), 0);
  EXPECT_GE(quote_.IndexOfPartNo("ZDH-110"), 0);
  EXPECT_EQ(quote_.Item(quote_.IndexOfPartNo("ZEW-52"))->Quantity(), 200);
}

// Keyboard alone: after Next the focus is on the new code's options, Space chooses one and ticks
// parts, and an option with every part unticked is asked about before going on.
TEST_F(AvailabilityForm, TheKeyboardWalksTheCodesAndUntickingEverythingIsAsked) {
  TfrmAvailabilityCodes form(hits_);
  form.show();
  QApplication::setActiveWindow(&form);
  form.NextButton()->setFocus();
  QTest::keyClick(form.NextButton(), Qt::Key_Space);
  TGroupsListBox& box = *form.ReplacementList();
  EXPECT_EQ(QApplication::focusWidget(), option(box, 0)) << "the first option has the focus";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // option 2: EW52 and connector
  ASSERT_EQ(box.View().Groups()->SelectedIndex(), 1);
  EXPECT_EQ(QApplication::focusWidget(), option(box, 1)) << "the focus stays on the option chosen";
  check(box, 1, 0)->click();
  check(box, 1, 1)->click();
  {
    TScriptedPrompts script;
    script.Answers = {TChoice::No};
    form.NextButton()->click();
    ASSERT_EQ(script.Asked.size(), 1);
    EXPECT_TRUE(script.Asked[0].startsWith("No part of option 2 is ticked")) << script.Asked[0].toStdString();
    EXPECT_EQ(form.Model().Position(), 0) << "No stays on the code";
    script.Answers = {TChoice::Yes};
    form.NextButton()->click();
    EXPECT_EQ(form.Model().Position(), 1);
  }
  EXPECT_EQ(QApplication::focusWidget(), option(*form.ReplacementList(), 0));
}

TEST_F(AvailabilityForm, EscapeCancelsAndNoCodesShowsNothing) {
  whenModal([](QDialog& form) { QTest::keyClick(&form, Qt::Key_Escape); });
  TAvailabilityCodeList o, r;
  EXPECT_FALSE(RunAvailabilityWizard(hits_, o, r));
  EXPECT_EQ(r.Count(), 0);
  EXPECT_FALSE(RunAvailabilityWizard(TAvailabilityCodeList(), o, r));
}

TEST_F(AvailabilityForm, EveryControlHasAName) {
  TfrmAvailabilityCodes form(hits_);
  form.show();
  EXPECT_EQ(uitest::UnnamedControls(form), "");
}

}  // namespace
}  // namespace zor
