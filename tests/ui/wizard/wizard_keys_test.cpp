// The wizard from the keyboard alone: numbers typed and held to the range the planner admits,
// lists that follow typed text and the arrow keys and open under their field, fields that show
// the planner's values, and Finish on a key of its own.
#include <gtest/gtest.h>

#include <functional>

#include <QClipboard>
#include <QScrollBar>

#include "planner/planner_controller.h"
#include "ui/widgets/part_edit.h"
#include "ui/widgets/prompts.h"
#include "ui/wizard/wizard_driver.h"

namespace zor {
namespace {


using wizardtest::By;

class WizardKeys : public wizardtest::WizardTest {
protected:
  void TearDown() override {
    prompts.Answers = {TChoice::Discard};
    if (form->isVisible()) form->reject();
  }
  /// Shows the page of a field and puts the focus in it, as Tab would.
  QLineEdit& focus(const char* prop) {
    TCustomPropertyEdit& e = edit(prop);
    EXPECT_TRUE(form->Wizard().Activate(wizardtest::pageOf(&e))) << prop;
    e.LineEdit().setFocus(Qt::TabFocusReason);
    return e.LineEdit();
  }
  /// Picks a value from a field's list on its page.
  void choose(const char* prop, const char* text) {
    focus(prop);
    wizardtest::pick(edit(prop), text, By::Keys);
  }
  /// A motorized size with the cable page included: every number field can be reached.
  void reachNumbers() {
    choose("AntennaSize", "3.7 Meter");
    choose("InterfacilityLink", "Yes");
  }
  void typeInto(QLineEdit& line, const QString& text) {
    QTest::keyClick(&line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&line, text);
  }
  /// Every property edit of the form.
  QList<TCustomPropertyEdit*> edits() const { return form->findChildren<TCustomPropertyEdit*>(); }

  TScriptedPrompts prompts;
  QStringList& messages = prompts.Asked;
};

TEST_F(WizardKeys, NumbersAreTypedAndCommittedOnEnterOrOnLeaving) {
  reachNumbers();
  TZorPlannerController2& p = form->Planner();
  QLineEdit& cable = focus("MotorCableLength");
  EXPECT_FALSE(cable.isReadOnly());
  typeInto(cable, "500");
  QTest::keyClick(&cable, Qt::Key_Return);
  EXPECT_EQ(p.MotorCableLength(), 500);
  EXPECT_EQ(cable.text(), "500");
  // Enter moved on to the next page.
  EXPECT_NE(form->Wizard().ActivePage(), wizardtest::pageOf(&edit("MotorCableLength")));

  // Backspace edits the typed text; leaving the field commits it.
  focus("MotorCableLength");
  QTest::keyClick(&cable, Qt::Key_End);
  QTest::keyClick(&cable, Qt::Key_Backspace);
  EXPECT_EQ(cable.text(), "50");
  QTest::keyClick(&cable, Qt::Key_Tab);
  EXPECT_EQ(p.MotorCableLength(), 50);

  // The arrows step by one step, Page Up and Page Down by ten, never out of the range.
  struct Step { Qt::Key key; int expected; };
  const Step steps[] = {{Qt::Key_Up, 75}, {Qt::Key_PageUp, 325}, {Qt::Key_Down, 300},
                        {Qt::Key_PageDown, 50}, {Qt::Key_PageDown, 25}};
  focus("MotorCableLength");
  for (const Step& s : steps) {
    QTest::keyClick(&cable, s.key);
    EXPECT_EQ(p.MotorCableLength(), s.expected) << QKeySequence(s.key).toString().toStdString();
    EXPECT_EQ(cable.text().toInt(), s.expected);
  }
  // A typed number counts before the step.
  typeInto(cable, "9975");
  QTest::keyClick(&cable, Qt::Key_PageUp);
  EXPECT_EQ(p.MotorCableLength(), 10000);

  // Runs are typed the same way; Ctrl+V pastes.
  QLineEdit& runs = focus("LBandCableRuns");
  EXPECT_FALSE(runs.isReadOnly());
  typeInto(runs, "");
  QApplication::clipboard()->setText("7");
  QTest::keyClick(&runs, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(&runs, Qt::Key_Return);
  EXPECT_EQ(p.LBandCableRuns(), 7);
  EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
}

TEST_F(WizardKeys, ANumberTheRangeDoesNotAdmitIsRefusedWithTheRangeNamed) {
  struct Case { const char* prop; const char* typed; const char* rule; };
  const Case cases[] = {
      {"LBandCableLength", "510", "Value must be between 0 and 10000 in steps of 25"},
      {"LBandCableLength", "10025", "Value must be between 0 and 10000 in steps of 25"},
      {"LBandCableLength", "-25", "Value must be between 0 and 10000 in steps of 25"},
      {"LBandCableLength", "lots", "Value must be between 0 and 10000 in steps of 25"},
      {"LBandCableRuns", "2.5", "Value must be between 0 and 100 in steps of 1"},
      {"LBandCableRuns", "101", "Value must be between 0 and 100 in steps of 1"},
      {"MotorCableLength", "30", "Value must be between 0 and 10000 in steps of 25"},
  };
  reachNumbers();
  for (const Case& c : cases) {
    for (const bool byEnter : {true, false}) {
      SCOPED_TRACE(std::string(c.prop) + "=" + c.typed + (byEnter ? " Enter" : " Tab"));
      TCustomPropertyEdit& e = edit(c.prop);
      const std::string before = e.Editor()->GetValue();
      QLineEdit& line = focus(c.prop);
      TWizardPage* page = form->Wizard().ActivePage();
      messages.clear();
      typeInto(line, c.typed);
      QTest::keyClick(&line, byEnter ? Qt::Key_Return : Qt::Key_Tab);
      ASSERT_EQ(messages.size(), 1);
      EXPECT_TRUE(messages[0].contains(c.rule)) << messages[0].toStdString();
      EXPECT_TRUE(messages[0].contains(QString("'") + c.typed + "'")) << messages[0].toStdString();
      EXPECT_EQ(e.Editor()->GetValue(), before);
      EXPECT_EQ(e.Text().toStdString(), before);
      // A refused Enter stays on the page.
      if (byEnter) {
        EXPECT_EQ(form->Wizard().ActivePage(), page);
      }
    }
  }
}

TEST_F(WizardKeys, ListsFollowTypedTextAndTheArrowKeys) {
  TCustomPropertyEdit& size = edit("AntennaSize");
  QLineEdit& line = focus("AntennaSize");
  struct Case { const char* typed; const char* shown; };
  const Case cases[] = {
      {"4", "4.5 Meter"},
      {"3.7", "3.7 Meter"},           // typed quickly, the characters add up
      {"33", "3.6 Meter KALDRune"},   // the same character again moves on: 3.0, then 3.6
      {"9", "9.3 Meter"},
      {"x", "9.3 Meter"},             // nothing starts with x: the value stays
      {"1.8 m", "1.8 Meter KALDRune"},
  };
  for (const Case& c : cases) {
    QTest::qWait(QApplication::keyboardInputInterval() + 50);  // a fresh search
    QTest::keyClicks(&line, c.typed);
    EXPECT_EQ(size.Text(), c.shown) << c.typed;
    EXPECT_EQ(size.Editor()->GetValue(), c.shown) << c.typed;
  }
  // Up and Down move to the neighbouring values and stop at the ends.
  QTest::keyClick(&line, Qt::Key_Down);
  EXPECT_EQ(size.Editor()->GetValue(), "2.4 Meter KALDRune");
  QTest::keyClick(&line, Qt::Key_Up);
  QTest::keyClick(&line, Qt::Key_Up);
  EXPECT_EQ(size.Editor()->GetValue(), "1.2 Meter KALDRune");
  QTest::keyClick(&line, Qt::Key_Up);
  EXPECT_EQ(size.Editor()->GetValue(), "1.2 Meter KALDRune");
  EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
}

TEST_F(WizardKeys, F4AndAltDownOpenTheListUnderTheFieldSizedToItsItems) {
  for (const char* prop : {"AntennaSize", "TypeApproval", "InterfacilityLink", "FeedSystem"}) {
    for (const bool altDown : {false, true}) {
      SCOPED_TRACE(std::string(prop) + (altDown ? " Alt+Down" : " F4"));
      if (std::string(prop) == "TypeApproval") choose("AntennaSize", "4.5 Meter");
      TCustomPropertyEdit& e = edit(prop);
      QLineEdit& line = focus(prop);
      ASSERT_FALSE(e.Button().isHidden());
      QTest::keyClick(&line, altDown ? Qt::Key_Down : Qt::Key_F4, altDown ? Qt::AltModifier : Qt::NoModifier);
      TCustomPopUpListBox* list = e.PopUp();
      ASSERT_TRUE(list->Shown());
      const QPoint under = line.mapToGlobal(QPoint(0, 0));
      EXPECT_EQ(list->geometry().left(), under.x());
      EXPECT_NEAR(list->geometry().top(), under.y() + line.height(), 1);
      EXPECT_GE(list->geometry().right(), e.mapToGlobal(QPoint(e.width() - 1, 0)).x());
      if (list->count() <= 8 && !qobject_cast<TPartEdit*>(&e)) {
        EXPECT_FALSE(list->verticalScrollBar()->isVisible()) << list->count() << " items";
        EXPECT_EQ(list->visualItemRect(list->item(list->count() - 1)).bottom(),
                  list->viewport()->height() - 1);
      }
      QTest::keyClick(list, Qt::Key_Escape);
      EXPECT_FALSE(list->Shown());
    }
  }
}

// Whatever the planner holds and the quote may use shows in its field; a field shows its
// no-match text only while its list is empty and it is disabled.
TEST_F(WizardKeys, EveryFieldShowsThePlannersValue) {
  const std::function<void()> check = [&] {
    for (TCustomPropertyEdit* e : edits()) {
      if (!e->Editor()) continue;
      SCOPED_TRACE(e->Prop());
      const bool list = e->Editor()->GetAttributes().has(eaValueList);
      if (list && e->Items().empty()) {
        EXPECT_FALSE(e->isEnabled());
        EXPECT_EQ(e->Text(), e->NoMatchMsg);
      } else {
        EXPECT_EQ(e->Text().toStdString(), e->Editor()->GetValue());
      }
    }
  };
  check();
  for (const char* size : {"3.7 Meter", "1.2 Meter KALDRune", "4.5 Meter"}) {
    SCOPED_TRACE(size);
    choose("AntennaSize", size);
    check();
  }
  EXPECT_EQ(edit("MotorVoltage").Text(), "208 Volts");
  EXPECT_EQ(edit("MotorSpeed").Text(), "Medium");
}

TEST_F(WizardKeys, AltNNeverFinishesAndAltFFinishesOnTheLastPage) {
  TPageWizard& w = form->Wizard();
  form->SetLayout("FrequencyBand");
  // Alt+F before the last page does nothing.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
  EXPECT_TRUE(form->isVisible());
  int guard = 0;
  while (!w.IsLastPage() && ++guard < 30) QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
  ASSERT_TRUE(w.IsLastPage());
  EXPECT_FALSE(w.NextButton()->isEnabled());
  EXPECT_TRUE(w.FinishButton()->isEnabled());
  TWizardPage* last = w.ActivePage();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(w.ActivePage(), last);
  EXPECT_EQ(form->result(), 0);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(WizardKeys, FieldsAreNamedByTheirCaptions) {
  EXPECT_EQ(edit("MotorCableLength").LineEdit().accessibleName(), "Control Cable Length");
  EXPECT_EQ(edit("AntennaSelection").LineEdit().accessibleName(), "Antenna Selection");
}

}  // namespace
}  // namespace zor
