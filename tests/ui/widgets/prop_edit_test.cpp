/*
 * Tests TMOXPropertyEdit, an edit bound by a property path to a component. Binding resolves the
 * path to an editor or to none, loads the text and value list, picks the button kind and registers
 * the edit as a listener of the component. Values are written on Enter, double-click, a drop-down
 * choice or a spin click, and a refused value reverts without an error. Broadcasts from the bound
 * component refill the list and settle the text, while messages naming another notifier are
 * ignored. Each test gets a fresh target and edit from the fixture.
 */
#include "ui/widgets/prop_edit.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "ui/ui_fixture.h"

namespace zor {
namespace {

using uitest::TUiTarget;

class PropEdit : public ::testing::Test {
protected:
  void SetUp() override {
    uitest::registerUiFixtures();
    target = std::make_unique<TUiTarget>();
    edit = std::make_unique<TMOXPropertyEdit>();
    edit->setObjectName("BandEdit");
    edit->OnError = [this](const QString& text) { errors << text; };
    QObject::connect(edit.get(), &TCustomPropertyEdit::propChanged, [this] { ++propChanges; });
  }

  std::unique_ptr<TUiTarget> target;
  std::unique_ptr<TMOXPropertyEdit> edit;
  QStringList errors;
  int propChanges = 0;
};

TEST_F(PropEdit, BindingResolvesPathsOrLeavesNoEditor) {
  struct Case {
    const char* name;
    bool withComponent;
    const char* path;
    bool hasEditor;
    const char* text;
  };
  // Paths match without regard to case and may go through a nested object (Address.Zip). They may
  // not go through a referenced component (Buddy.Name) or reach an event property. Whenever no
  // editor results, the "stale" text is cleared to empty.
  const Case cases[] = {
      {"value list", true, "Band", true, "Ku"},
      {"case-insensitive path", true, "bAND", true, "Ku"},
      {"nested object", true, "Address.Zip", true, "12345"},
      {"no component", false, "Band", false, ""},
      {"empty path", true, "", false, ""},
      {"unknown property", true, "Colour", false, ""},
      {"through a component", true, "Buddy.Name", false, ""},
      {"event property", true, "OnChange", false, ""},
  };
  TUiTarget buddy;
  target->FBuddy = &buddy;
  target->FAddress.FZip = "12345";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMOXPropertyEdit e;
    e.SetText("stale");
    e.Bind(c.withComponent ? target.get() : nullptr, c.path);
    EXPECT_EQ(e.Editor() != nullptr, c.hasEditor);
    EXPECT_EQ(e.Text(), c.text);
  }
  // Binding only reads: no case writes to the target.
  EXPECT_EQ(target->Writes, 0);
}

TEST_F(PropEdit, LoadShowsValueListAndButtonAndRegistersWithTheNotifier) {
  edit->Bind(target.get(), "Band");
  EXPECT_EQ(edit->Items(), (std::vector<std::string>{"C", "Ku", "Ka"}));
  EXPECT_EQ(edit->Button().Kind(), TButtonKind::bkDropDown);
  EXPECT_FALSE(edit->Button().isHidden());
  EXPECT_EQ(target->ListenerCount(), 1);
  // Rebinding to no component unregisters the edit from the previous target.
  edit->Bind(nullptr, "Band");
  EXPECT_EQ(target->ListenerCount(), 0);
}

TEST_F(PropEdit, EnterWritesThroughTheEditorAndRevertsSilentlyOnRefusal) {
  edit->Bind(target.get(), "Band");
  edit->LineEdit().setFocus();
  edit->SetText("C");
  QTest::keyClick(&edit->LineEdit(), Qt::Key_Return);
  EXPECT_EQ(target->FBand, "C");
  EXPECT_EQ(edit->Text(), "C");

  // "Bad" is not in the value list, so the write is refused and the text returns to the stored "C"
  // without reaching OnError.
  edit->SetText("Bad");
  QTest::keyClick(&edit->LineEdit(), Qt::Key_Return);
  EXPECT_EQ(target->FBand, "C");
  EXPECT_EQ(edit->Text(), "C");
  EXPECT_TRUE(errors.isEmpty());
}

// The control lists and writes by the core's rule, as the command-line tool does: each text
// once, a pick-only list written in the spelling offered, anything else refused.
TEST_F(PropEdit, PickOnlyListOffersAndAcceptsByTheCoreRule) {
  edit->Bind(target.get(), "Feed");
  EXPECT_EQ(edit->Items(), offeredValues(*edit->Editor()));
  EXPECT_EQ(edit->Items(), (std::vector<std::string>{"F-1  (Includes Heater)", "F-2"}));
  EXPECT_TRUE(edit->ReadOnly());
  const struct {
    const char* text;
    const char* stored;
  } cases[] = {{"f-1  (includes heater)", "F-1"}, {"f-2", "F-2"}, {"f-1", "F-1"}, {"F-9", "F-1"}};
  for (const auto& c : cases) {
    edit->SetText(c.text);
    QTest::keyClick(&edit->LineEdit(), Qt::Key_Return);
    EXPECT_EQ(target->FFeed, c.stored) << c.text;
    EXPECT_EQ(edit->Text().toStdString(), target->FFeed) << c.text;
  }
  EXPECT_TRUE(errors.isEmpty());
}

TEST_F(PropEdit, BroadcastRefillsTheListAndSettlesTheText) {
  edit->NoMatchMsg = "Nothing fits";
  edit->Bind(target.get(), "Band");
  propChanges = 0;

  // Still listed: the text stays and nothing is written.
  target->Bands = {"Ka", "Ku"};
  target->PropertyChanged(-1);
  EXPECT_EQ(edit->Text(), "Ku");
  EXPECT_EQ(target->Writes, 0);
  EXPECT_EQ(propChanges, 0);

  // No longer listed: the first value is taken, written and announced.
  target->Bands = {"X", "Y"};
  // "Ku" is not in {"X", "Y"}, so the first entry "X" replaces it.
  target->PropertyChanged(-1);
  EXPECT_EQ(edit->Text(), "X");
  EXPECT_EQ(target->FBand, "X");
  EXPECT_EQ(propChanges, 1);
  EXPECT_EQ(edit->Items(), (std::vector<std::string>{"X", "Y"}));

  // A one-item list keeps the edit enabled but hides the drop-down button.
  target->Bands = {"X"};
  target->PropertyChanged(-1);
  EXPECT_TRUE(edit->isEnabled());
  EXPECT_TRUE(edit->Button().isHidden());

  // An empty list disables the edit and shows NoMatchMsg in place of a value.
  target->Bands = {};
  target->PropertyChanged(-1);
  EXPECT_FALSE(edit->isEnabled());
  EXPECT_TRUE(edit->Button().isHidden());
  EXPECT_EQ(edit->Text(), "Nothing fits");

  target->Bands = {"C", "Ku"};
  target->PropertyChanged(-1);
  EXPECT_TRUE(edit->isEnabled());
  EXPECT_FALSE(edit->Button().isHidden());
}

TEST_F(PropEdit, BroadcastOfAnotherNotifierIsIgnored) {
  edit->Bind(target.get(), "Band");
  TUiTarget other;
  target->Bands = {"X"};
  // The message names another target as its sender and is dispatched straight to the edit, so the
  // bound target's new Bands {"X"} is not picked up.
  TPropertyMessage m{CM_PROPERTYCHANGED, &other, -1, 0};
  edit->Dispatch(m);
  EXPECT_EQ(edit->Text(), "Ku");
  EXPECT_EQ(edit->Items().size(), 3u);
}

TEST_F(PropEdit, PropertyInitLetsTheFormAdjustTextAndList) {
  edit->Bind(target.get(), "Band");
  // OnPropInit gets the text and the list by reference and may change both before they are shown;
  // here "C" becomes "[C]" and the last item "Ka" is dropped.
  edit->OnPropInit = [](std::string& text, std::vector<std::string>& items) {
    text = "[" + text + "]";
    items.pop_back();
  };
  target->FBand = "C";
  target->PropertyInit();
  EXPECT_EQ(edit->Text(), "[C]");
  EXPECT_EQ(edit->Items(), (std::vector<std::string>{"C", "Ku"}));
}

TEST_F(PropEdit, FreeingTheComponentUnbindsAndClearsTheText) {
  edit->Bind(target.get(), "Band");
  // Destroying the bound component unbinds the edit and empties it without a rebind.
  target.reset();
  EXPECT_EQ(edit->Component(), nullptr);
  EXPECT_EQ(edit->Editor(), nullptr);
  EXPECT_EQ(edit->Text(), "");
}

TEST_F(PropEdit, DefaultValueTakesAndWritesTheFirstListedValue) {
  target->FBand = "";
  // With DefaultValue set and an empty stored value, binding takes the first listed value "C" and
  // writes it back to the target.
  edit->DefaultValue = true;
  edit->Bind(target.get(), "Band");
  EXPECT_EQ(edit->Text(), "C");
  EXPECT_EQ(target->FBand, "C");
}

TEST_F(PropEdit, DoubleClickCyclesThroughTheList) {
  struct Case {
    const char* from;
    const char* to;
  };
  // Each double-click moves to the next listed value and writes it; the last value "Ka" wraps to
  // "C", and an unlisted text starts at the first value.
  const Case cases[] = {{"C", "Ku"}, {"Ka", "C"}, {"Unlisted", "C"}};
  edit->Bind(target.get(), "Band");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    edit->SetText(c.from);
    QTest::mouseDClick(&edit->LineEdit(), Qt::LeftButton);
    EXPECT_EQ(edit->Text(), c.to);
    EXPECT_EQ(target->FBand, c.to);
  }
}

TEST_F(PropEdit, DropDownListsValuesAndWritesTheChosenOne) {
  edit->show();
  edit->Bind(target.get(), "Band");
  edit->ButtonClick();
  TCustomPopUpListBox* list = edit->PopUp();
  ASSERT_TRUE(list->Shown());
  EXPECT_EQ(list->count(), 3);
  EXPECT_EQ(list->currentItem()->text(), "Ku");
  QTest::keyClick(list, Qt::Key_Down);  // moving tells the form but writes nothing
  EXPECT_EQ(target->Writes, 0);
  // Return writes the item the Down key moved to, "Ka", one below the "Ku" the list opened on, and
  // closes the popup.
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_FALSE(list->Shown());
  EXPECT_EQ(target->FBand, "Ka");
  EXPECT_EQ(edit->Text(), "Ka");
}

TEST_F(PropEdit, SpinButtonStepsOnceOnClickAndOnEveryTickWhileHeld) {
  edit->resize(120, edit->height());
  edit->show();
  edit->Bind(target.get(), "Count");
  TListButton& button = edit->Button();
  ASSERT_EQ(button.Kind(), TButtonKind::bkSpin);
  ASSERT_FALSE(button.isHidden());
  // Points one pixel inside the button's top and bottom edges hit its up and down halves.
  const QPoint upper(button.width() / 2, 1);
  const QPoint lower(button.width() / 2, button.height() - 2);

  QTest::mouseClick(&button, Qt::LeftButton, {}, upper);
  EXPECT_EQ(target->FCount, 4);
  EXPECT_EQ(edit->Text(), "4");

  QTest::mousePress(&button, Qt::LeftButton, {}, lower);
  for (int i = 0; i < 3; ++i) button.TimerTick();
  QTest::mouseRelease(&button, Qt::LeftButton, {}, lower);
  EXPECT_EQ(target->FCount, 1);
  EXPECT_EQ(edit->Text(), "1");
}

TEST_F(PropEdit, ButtonWidthOutsideItsRangeIsIgnored) {
  struct Case {
    int width;
    int expected;
  };
  // Widths from 8 to 100 inclusive are kept; outside that range the setter leaves the default of
  // 15.
  const Case cases[] = {{7, 15}, {8, 8}, {100, 100}, {101, 15}};
  for (const Case& c : cases) {
    TMOXPropertyEdit e;
    e.SetButtonWidth(c.width);
    EXPECT_EQ(e.ButtonWidth(), c.expected) << c.width;
  }
}

TEST_F(PropEdit, FailureWhileLoadingIsReportedWithTheControlName) {
  // The error text ends with " in " and the objectName "BandEdit" set in SetUp.
  target->FailValues = true;
  edit->Bind(target.get(), "Band");
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors[0], "Band table missing in BandEdit");
}

}  // namespace
}  // namespace zor
