/*
 * Tests the startup windows: the splash screen's label and progress meter while tables load, and
 * the message form that lists startup problems. The splash is driven through ListStatus and
 * ListStart and read back through LabelText and MeterValue. The message form takes the program
 * name and the problem lines. Adding TStartupProblems::Warnings turns it into a Data Problems
 * window with Continue and Quit buttons. Each test builds its own widgets, so no state carries
 * over between tests.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "ui/app/message_form.h"
#include "ui/app/splash_form.h"
#include "ui/accessibility.h"

namespace zor {
namespace {

TEST(Splash, LabelNamesTheTableAndItsNumber) {
  TfrmZorSplash splash(QString{});
  splash.ListStatus(50, 100);
  // Starting a new table resets the meter that ListStatus had set to 50, so it reads 0 below.
  splash.ListStart("motors.dat", 2, 22);
  EXPECT_EQ(splash.LabelText(), "Loading : \"motors.dat\"  File 2 of 22");
  EXPECT_EQ(splash.MeterValue(), 0);
  EXPECT_EQ(splash.windowTitle(), "Zor System Planner");
}

TEST(Splash, MeterIsNumberTimesHundredDivCount) {
  TfrmZorSplash splash(QString{});
  struct Case {
    int number, count, percent;
  };
  // The percent is found by integer division, so it is cut off rather than rounded: 2*100/3 =
  // 200/3 gives 66.
  const Case cases[] = {{7, 100, 7}, {15, 100, 15}, {23, 100, 23}, {100, 100, 100},
                        {1, 3, 33},  {2, 3, 66},    {3, 3, 100}};
  for (const Case& c : cases) {
    splash.ListStatus(c.number, c.count);
    EXPECT_EQ(splash.MeterValue(), c.percent) << c.number << "/" << c.count;
  }
  splash.ListStatus(5, 0);  // an empty table divides by nothing
  EXPECT_EQ(splash.MeterValue(), 0);
}

TEST(MessageForm, ListsEveryErrorUnderTheHeadingAndOkCloses) {
  TfrmMessage form("Zor Planner", {"Feeds.dat line 3: bad value", "motors.dat line 9: x"});
  EXPECT_EQ(form.windowTitle(), "Message");
  // The heading is compared exactly, including the CRLF and the double spaces between its
  // sentences.
  EXPECT_EQ(form.Heading(),
            "The following error(s) occured during initialization.  \r\n"
            "Zor Planner will not able to operate correctly.");
  EXPECT_EQ(form.Lines(), (QStringList{"Feeds.dat line 3: bad value", "motors.dat line 9: x"}));
  QSignalSpy accepted(&form, &QDialog::accepted);
  form.show();
  form.OkButton()->click();
  EXPECT_EQ(accepted.count(), 1);
  EXPECT_FALSE(form.isVisible());
}

// The data problems window: Continue is the default (Enter), Quit is Escape or the close box.
TEST(MessageForm, DataProblemsOfferContinueAndQuitFromTheKeyboard) {
  const QStringList problems{"motors.dat was not found (looked in /opt/zor/data/ and data/)",
                             "Feeds.dat is empty (/opt/zor/data/Feeds.dat)"};
  const struct {
    Qt::Key key;  // Qt::Key_unknown: the close box
    int result;
  } cases[] = {{Qt::Key_Return, QDialog::Accepted},
               {Qt::Key_Enter, QDialog::Accepted},
               {Qt::Key_Escape, QDialog::Rejected},
               {Qt::Key_unknown, QDialog::Rejected}};
  for (const auto& c : cases) {
    // Every case runs the same assertions, so the trace labels a failure with the numeric key it
    // came from.
    SCOPED_TRACE(c.key);
    TfrmMessage form("Zor Planner", problems, TStartupProblems::Warnings);
    EXPECT_EQ(form.windowTitle(), "Data Problems");
    EXPECT_TRUE(form.Heading().contains("Zor Planner can start")) << form.Heading().toStdString();
    EXPECT_EQ(form.Lines(), problems);
    ASSERT_TRUE(form.QuitButton());
    EXPECT_EQ(form.OkButton()->text(), "&Continue");
    EXPECT_EQ(form.QuitButton()->text(), "&Quit");
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Closing the form this way stands for the close box, and it must reject just as Escape does.
    if (c.key == Qt::Key_unknown) form.close();
    else QTest::keyClick(&form, c.key);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), c.result);
  }
  // Without the Warnings kind the form is the plain error form, and it has no Quit button.
  TfrmMessage errors("Zor Planner", problems);
  EXPECT_FALSE(errors.QuitButton());
}

TEST(MessageForm, EveryControlHasAName) {
  TfrmZorSplash splash(QString{});
  // An empty string means every control in the form carries a name.
  EXPECT_EQ(uitest::UnnamedControls(splash), "");
  TfrmMessage errors("Zor Planner", {"Feeds.dat line 3: bad value"});
  EXPECT_EQ(uitest::UnnamedControls(errors), "");
  TfrmMessage warnings("Zor Planner", {"motors.dat was not found"}, TStartupProblems::Warnings);
  EXPECT_EQ(uitest::UnnamedControls(warnings), "");
}

}  // namespace
}  // namespace zor
