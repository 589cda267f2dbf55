/*
 * Checks the start-up splash form's progress label and meter, and the error form listed after a
 * failed initialization.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>

#include "shell/gui/message_form.h"
#include "shell/gui/splash_form.h"

namespace zor {
namespace {

TEST(Splash, LabelNamesTheTableAndItsNumber) {
  TfrmZorSplash splash(QString{});
  splash.ListStatus(50, 100);
  splash.ListStart("motors.dat", 2, 22);
  EXPECT_EQ(splash.LabelText(), "Loading : \"motors.dat\"  File 2 of 22");
  // ListStart resets the meter to 0 even after a status of 50 of 100.
  EXPECT_EQ(splash.MeterValue(), 0);
  EXPECT_EQ(splash.windowTitle(), "Zor System Planner");
}

TEST(Splash, MeterIsNumberTimesHundredDivCount) {
  TfrmZorSplash splash(QString{});
  struct Case {
    int number, count, percent;
  };
  // The percentage is integer division, so 1 of 3 gives 100/3 = 33 and 2 of 3 gives 200/3 = 66,
  // not 67.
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
  EXPECT_EQ(form.Heading(),
            "The following error(s) occured during initialization.  \r\n"
            "Zor Planner will not able to operate correctly.");
  EXPECT_EQ(form.Lines(), (QStringList{"Feeds.dat line 3: bad value", "motors.dat line 9: x"}));
  QSignalSpy accepted(&form, &QDialog::accepted);
  form.show();
  // Clicking OK accepts the dialog exactly once and hides it.
  form.OkButton()->click();
  EXPECT_EQ(accepted.count(), 1);
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace zor
