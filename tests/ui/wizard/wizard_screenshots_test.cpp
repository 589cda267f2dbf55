// Pictures of the wizard for a person to look at: with ZOR_SCREENSHOT_DIR set, one picture per
// page of one whole configuration, wizard-NN-<page>.png in page order; under QT_SCALE_FACTOR
// the densest page only, as wizard-scaled-<page>.png; and the screen with a value list open
// under its field, wizard-list-<field>.png.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QScreen>

#include "ui/wizard/wizard_driver.h"

namespace zor {
namespace {

using wizardtest::editOf;
using wizardtest::contactEditOf;

using wizardtest::Answer;
using wizardtest::By;

// Lowercases the title, turns each run of characters outside a-z and 0-9 into a single dash, then
// drops trailing dashes: "Motorization (Continued)" gives "motorization-continued". Leading dashes
// stay, and non-ASCII letters become dashes too.
QString fileStem(const QString& title) {
  QString s = title.toLower();
  s.replace(QRegularExpression("[^a-z0-9]+"), "-");
  while (s.endsWith('-')) s.chop(1);
  return s;
}

TEST(WizardScreenshots, OnePicturePerPage) {
  const QByteArray dir = qgetenv("ZOR_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "ZOR_SCREENSHOT_DIR is not set";
  // Any non-empty QT_SCALE_FACTOR switches the test to saving one page only.
  const bool scaled = !qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR");
  auto data = wizardtest::loadSampleData();
  TfrmZorWizard form(*data);
  form.StartNewPlanner();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // Each answer is given only while its edit sits on the active page, so every page is pictured
  // with its own choices made.
  const std::vector<Answer> answers = {
      {"AntennaSize", "3.7 Meter", By::Mouse},
      {"Band", "C-Band", By::Mouse},
      {"Polarization", "Linear", By::Mouse},
      {"FeedSystem", "ZF37-C-2LT", By::Mouse},
      {"AntennaHeating", "Yes", By::Mouse},
      {"DeIce", "Anti-Icing Pads", By::Mouse},
      {"AntennaSelection", "ZA37-C-M", By::Mouse}};
  for (const auto& [field, text] : {std::pair{"CompanyName", "Nordic Teleport AS"},
                                    std::pair{"Country", "Norway"}, std::pair{"City", "Tromsø"}}) {
    contactEditOf(form, field)->setText(text);
    contactEditOf(form, field)->Commit();
  }
  int shot = 0;
  const QDir out(QString::fromLocal8Bit(dir));
  // Walk page by page, taking each picture before leaving the page.
  TPageWizard& w = form.Wizard();
  // The guard caps the walk at 30 pages, so a Next that fails to advance cannot loop forever. The
  // walk also ends if the form closes.
  for (int guard = 0; guard < 30 && form.isVisible(); ++guard) {
    TWizardPage* page = w.ActivePage();
    for (const Answer& a : answers) {
      TCustomPropertyEdit* e = editOf(form, a.prop);
      // An answer whose edit is not found is skipped.
      if (e && wizardtest::pageOf(e) == page) wizardtest::give(form, a);
    }
    // The price is refreshed and pending events run before the grab, so the picture holds the
    // current state.
    form.UpdateRunningPrice();
    QApplication::processEvents();
    const QImage picture = form.grab().toImage();
    EXPECT_FALSE(picture.isNull());
    const QString stem = fileStem(page->Title());
    if (!scaled) {
      // The counter is padded to two digits: the third page becomes "wizard-03-<stem>.png", and
      // names sort in page order up to 99.
      const QString name = QString("wizard-%1-%2.png").arg(++shot, 2, 10, QChar('0')).arg(stem);
      EXPECT_TRUE(picture.save(out.filePath(name)));
    } else if (page->objectName() == "wzrdpageAntennaHeatingContinued") {
      EXPECT_TRUE(picture.save(out.filePath("wizard-scaled-" + stem + ".png")));
    }
    // The loop stops before pressing Next on the last page, so Finish is never clicked.
    if (w.IsLastPage()) break;
    QTest::mouseClick(w.NextButton(), Qt::LeftButton);
  }
}

TEST(WizardScreenshots, AnOpenListUnderItsField) {
  const QByteArray dir = qgetenv("ZOR_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "ZOR_SCREENSHOT_DIR is not set";
  auto data = wizardtest::loadSampleData();
  TfrmZorWizard form(*data);
  form.StartNewPlanner();
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  ASSERT_TRUE(form.Wizard().Activate(wizardtest::pageOf(editOf(form, "AntennaSize"))));
  // A size is chosen by keys before either list is opened.
  wizardtest::pick(*editOf(form, "AntennaSize"), "4.5 Meter", By::Keys);
  const QDir out(QString::fromLocal8Bit(dir));
  for (const char* prop : {"AntennaSize", "TypeApproval"}) {
    TCustomPropertyEdit& e = *editOf(form, prop);
    e.LineEdit().setFocus();
    QTest::keyClick(&e.LineEdit(), Qt::Key_F4);
    ASSERT_TRUE(e.PopUp()->Shown());
    // The short wait gives the list time to appear before the screen is read.
    QTest::qWait(50);
    // The list is a window of its own: the screen shows both.
    const QRect r = form.frameGeometry().united(e.PopUp()->geometry());
    // A grab of the form alone would miss the list's own window, so the screen is read over the
    // union of both rectangles.
    const QImage picture = form.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
    EXPECT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(out.filePath(QString("wizard-list-%1.png").arg(prop))));
    // Escape closes this list before the next field's list is opened.
    QTest::keyClick(e.PopUp(), Qt::Key_Escape);
  }
}

}  // namespace
}  // namespace zor
