// Drives the planner wizard as a user does: picks values from the edits' lists with the mouse or
// the keyboard, steps spin values, types into fields and walks the pages with Enter and Next.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "quote/list_dataset.h"
#include "shell/core/core_init.h"
#include "shell/core/data_container.h"
#include "ui/widgets/db_edit.h"
#include "ui/widgets/file_name_editor.h"
#include "ui/widgets/prop_edit.h"
#include "ui/wizard/page_wizard.h"
#include "ui/wizard/zor_wizard.h"

namespace zor::wizardtest {

/// How an answer is given.
enum class By { Mouse, Keys };

/// One answer: the planner property, the text to choose (or the number a spin value reaches,
/// or the text typed into a free field) and the way the user gives it.
struct Answer {
  std::string prop;
  std::string text;
  By by = By::Mouse;
};

/// The sample data set, loaded as the program loads it.
inline std::unique_ptr<TDataContainer> loadSampleData() {
  startProcess(ZOR_SOURCE_DIR, false);
  registerUiEditors();
  auto data = std::make_unique<TDataContainer>();
  EXPECT_EQ(data->Errors().Count(), 0);
  return data;
}

/// The wizard's field of a planner property (fields are named after their property).
inline TCustomPropertyEdit* editOf(const QWidget& form, const std::string& prop) {
  return form.findChild<TCustomPropertyEdit*>(QString::fromStdString(prop));
}

/// The contact page's field of a contact data field.
inline TEIDbEdit* contactEditOf(const QWidget& form, const std::string& field) {
  return form.findChild<TEIDbEdit*>(QString::fromStdString("edt" + field));
}

/// A named control of the wizard of the given class.
template <class T>
T* control(const QWidget& form, const char* name) {
  return form.findChild<T*>(name);
}

/// The sample data, loaded once for a test suite.
class SampleData : public ::testing::Test {
protected:
  static void SetUpTestSuite() { data = loadSampleData(); }
  static void TearDownTestSuite() { data.reset(); }
  static inline std::unique_ptr<TDataContainer> data;
};

/// A wizard on a new planner over the sample data, shown and active, as each test starts.
class WizardTest : public SampleData {
protected:
  void SetUp() override { open(); }
  /// Opens a fresh wizard in place of the one open.
  void open() {
    form = std::make_unique<TfrmZorWizard>(*data);
    form->StartNewPlanner();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  TCustomPropertyEdit& edit(const char* prop) { return *editOf(*form, prop); }
  TWizardPage* page(const char* name) { return form->Wizard().PageByName(name); }

  std::unique_ptr<TfrmZorWizard> form;
};

/// The wizard page that holds a control.
inline TWizardPage* pageOf(const QWidget* w) {
  for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
    if (auto* page = qobject_cast<TWizardPage*>(p)) return page;
  return nullptr;
}

/// Chooses text from the edit's value list. An edit with a single value has nothing to open:
/// the value must already be the one wanted.
inline void pick(TCustomPropertyEdit& e, const std::string& text, By by) {
  const QString want = QString::fromStdString(text);
  if (!e.Button().isVisible()) {
    EXPECT_EQ(e.Text().toLower(), want.toLower()) << e.objectName().toStdString();
    return;
  }
  TCustomPopUpListBox* list = e.PopUp();
  if (by == By::Mouse) {
    QTest::mouseClick(&e.Button(), Qt::LeftButton, {}, e.Button().rect().center());
  } else {
    e.LineEdit().setFocus();
    QTest::keyClick(&e.LineEdit(), Qt::Key_F4);
  }
  ASSERT_TRUE(list->Shown()) << e.objectName().toStdString();
  const auto found = list->findItems(want, Qt::MatchFixedString);
  ASSERT_FALSE(found.isEmpty()) << e.objectName().toStdString() << ": no " << text;
  const int row = list->row(found.first());
  if (by == By::Mouse) {
    const QPoint at = list->visualItemRect(found.first()).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
  } else {
    for (int guard = 0; list->currentRow() != row && guard < 100; ++guard)
      QTest::keyClick(list, list->currentRow() < row ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
  }
  EXPECT_FALSE(list->Shown());
  EXPECT_EQ(e.Text().toLower(), want.toLower()) << e.objectName().toStdString();
  // The form is active again once the list has closed, as a window manager makes it.
  if (QApplication::activeWindow() != e.window()) {
    e.window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(e.window()));
  }
}

/// Steps a spin value to the number wanted with the arrow keys or the spin button's halves.
inline void spinTo(TCustomPropertyEdit& e, int want, By by) {
  for (int guard = 0; e.Text().toInt() != want && guard < 200; ++guard) {
    const bool up = e.Text().toInt() < want;
    if (by == By::Keys) {
      e.LineEdit().setFocus();
      QTest::keyClick(&e.LineEdit(), up ? Qt::Key_Up : Qt::Key_Down);
    } else {
      const QRect r = e.Button().rect();
      QTest::mouseClick(&e.Button(), Qt::LeftButton, {},
                        up ? QPoint(r.center().x(), 1) : QPoint(r.center().x(), r.height() - 2));
    }
  }
  EXPECT_EQ(e.Text().toInt(), want) << e.objectName().toStdString();
}

/// Gives one answer through its edit.
inline void give(TfrmZorWizard& form, const Answer& a) {
  TCustomPropertyEdit* e = editOf(form, a.prop);
  ASSERT_TRUE(e) << a.prop;
  ASSERT_TRUE(e->isVisible() && e->isEnabled()) << a.prop << " cannot be answered now";
  const TEditorAttributes attrs = e->Editor()->GetAttributes();
  if (attrs.has(eaValueList)) {
    pick(*e, a.text, a.by);
  } else if (attrs.has(eaSpin)) {
    spinTo(*e, std::stoi(a.text), a.by);
  } else {
    e->LineEdit().setFocus();
    e->LineEdit().selectAll();
    QTest::keyClicks(&e->LineEdit(), QString::fromStdString(a.text));
  }
}

/// Walks the wizard from its active page to Finish: on each page the answers whose edits sit
/// there are given in order, then the page is left with Enter (from the last field answered)
/// or a click on Next (Finish on the last page). Returns the names of the pages visited.
inline std::vector<std::string> walk(TfrmZorWizard& form, const std::vector<Answer>& answers,
                                     By leave = By::Mouse) {
  std::vector<std::string> visited;
  TPageWizard& w = form.Wizard();
  for (int guard = 0; guard < 40 && form.isVisible(); ++guard) {
    TWizardPage* page = w.ActivePage();
    visited.push_back(page->objectName().toStdString());
    TCustomPropertyEdit* last = nullptr;
    for (const Answer& a : answers) {
      TCustomPropertyEdit* e = editOf(form, a.prop);
      if (e && pageOf(e) == page) {
        give(form, a);
        last = e;
        if (::testing::Test::HasFatalFailure()) return visited;
      }
    }
    QPushButton* onward = w.IsLastPage() ? w.FinishButton() : w.NextButton();
    EXPECT_TRUE(onward->isEnabled()) << "dead end on " << visited.back();
    if (leave == By::Keys && last) {
      last->LineEdit().setFocus();
      QTest::keyClick(&last->LineEdit(), Qt::Key_Return);
    } else {
      QTest::mouseClick(onward, Qt::LeftButton);
    }
    if (w.ActivePage() == page && form.isVisible()) {
      ADD_FAILURE() << "Next did not leave " << visited.back();
      return visited;
    }
  }
  return visited;
}

}  // namespace zor::wizardtest
