// Help in the program: the user guide rendered by the build, opened by F1 and the Help button at
// the wizard page's own section and by the main window's Help menu at its top, and About.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include "support/temp_folder.h"
#include "ui/app/main_form.h"
#include "ui/app/main_form_fixture.h"
#include "ui/widgets/guide_anchor.h"
#include "ui/widgets/user_guide.h"
#include "ui/wizard/wizard_driver.h"

namespace zor {
namespace {

/// The guide as the build rendered it beside the programs.
std::string renderedGuide() {
  std::ifstream in(std::string(ZOR_BINARY_DIR) + "/docs/user-guide.html", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// Where the heading titled text stands in the viewer's visible area: its top in viewport
/// pixels, or -1 when the guide has no such heading.
int headingTop(const TUserGuideViewer& viewer, const QString& text) {
  QTextBrowser& b = *viewer.Browser();
  for (QTextBlock block = b.document()->begin(); block.isValid(); block = block.next())
    if (block.blockFormat().headingLevel() > 0 && block.text() == text)
      return static_cast<int>(b.document()->documentLayout()->blockBoundingRect(block).top()) -
             b.verticalScrollBar()->value();
  return -1;
}

/// Makes window the active one, as a click into it does. (A window counts as active while a
/// window of its own is, but its shortcuts wait for the keyboard to come back to it.)
void activate(QWidget& window) {
  window.activateWindow();
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
}

/// The guide window that belongs to parent, or nullptr.
TUserGuideViewer* viewerOf(const QWidget& parent) {
  return parent.findChild<TUserGuideViewer*>(QString(), Qt::FindDirectChildrenOnly);
}

TEST(GuideAnchor, HeadingsGetTheIdsACodeHostGivesThem) {
  const std::pair<const char*, const char*> cases[] = {
      {"Save?", "save"},
      {"Interfacility Link Cable and RF Waveguide (continued)",
       "interfacility-link-cable-and-rf-waveguide-continued"},
      {"Printing, preview and exporting", "printing-preview-and-exporting"},
      {"The zor command-line tool", "the-zor-command-line-tool"},
      {"  Update Prices\u2026 ", "update-prices"}};
  for (const auto& [heading, id] : cases) EXPECT_EQ(GuideAnchor(QString::fromUtf8(heading)), id) << heading;
  TGuideAnchors anchors;
  EXPECT_EQ(anchors.Next("Keys"), "keys");
  EXPECT_EQ(anchors.Next("Keys"), "keys-1");
  EXPECT_EQ(anchors.Next("keys!"), "keys-2");
}

class WizardHelp : public wizardtest::WizardTest {
protected:
  /// Makes page the active one and the wizard the active window, as a user on that page.
  void goTo(const char* name) {
    TWizardPage* page = form->Wizard().PageByName(name);
    ASSERT_TRUE(page && form->Wizard().Activate(page)) << name;
    activate(*form);
  }

  TScriptedPrompts prompts;
};

// The guide and the wizard cannot drift apart: every page, under its title, has its section.
TEST_F(WizardHelp, EveryPageHasItsSectionInTheRenderedGuide) {
  const std::string html = renderedGuide();
  ASSERT_FALSE(html.empty()) << "the build renders docs/user-guide.html";
  ASSERT_EQ(form->Wizard().PageCount(), 18);
  for (int i = 0; i < form->Wizard().PageCount(); ++i) {
    const QString title = form->Wizard().Page(i)->Title();
    const std::string anchor = "<a name=\"" + GuideAnchor(title).toStdString() + "\">";
    EXPECT_NE(html.find(anchor), std::string::npos) << "no section for the page " << title.toStdString();
  }
}

// F1 and the Help button open the guide at the active page's section, heading in view, in one
// guide window that follows the page asked about.
TEST_F(WizardHelp, F1AndHelpOpenTheGuideAtThePagesSection) {
  const test::AppDirScope built(ZOR_BINARY_DIR);
  struct Case {
    const char* page;
    bool f1;  // else the Help button
  };
  const Case cases[] = {{"wzrdpgeAntennaSize", true},
                        {"wzrdpageMotorization", false},
                        {"wzrdPageFrequencyBand", true},
                        {"wzrdpageSave", false}};
  TUserGuideViewer* first = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    goTo(c.page);
    const QString title = form->Wizard().ActivePage()->Title();
    // The key goes where the wizard's focus is, not to a guide window opened before.
    if (c.f1) QTest::keyClick(form->focusWidget() ? form->focusWidget() : form.get(), Qt::Key_F1);
    else QTest::mouseClick(form->Wizard().HelpButton(), Qt::LeftButton);
    TUserGuideViewer* viewer = viewerOf(*form);
    ASSERT_TRUE(viewer);
    if (!first) first = viewer;
    EXPECT_EQ(viewer, first) << "one guide window";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    EXPECT_EQ(viewer->Anchor(), GuideAnchor(title));
    const int top = headingTop(*viewer, title);
    EXPECT_GE(top, 0) << "the heading is not above the view";
    EXPECT_LT(top, viewer->Browser()->viewport()->height() / 2) << "the heading is near the top";
    // A picture of the guide at the page, for a person to look at.
    if (const QByteArray dir = qgetenv("ZOR_SCREENSHOT_DIR"); !dir.isEmpty()) {
      const QString picture = QDir(QString::fromLocal8Bit(dir)).filePath("help-" + viewer->Anchor() + ".png");
      EXPECT_TRUE(viewer->grab().save(picture));
    }
  }
  EXPECT_TRUE(prompts.Asked.isEmpty()) << prompts.Asked.join('\n').toStdString();
}

using MainFormHelp = uitest::MainFormTest;

// Help is reached from the keyboard: Alt+H opens the menu, U its User Guide, which opens the
// guide at its top whatever section it showed; F1 does the same.
TEST_F(MainFormHelp, HelpMenuAndF1OpenTheGuideAtItsTop) {
  const test::AppDirScope built(ZOR_BINARY_DIR);
  auto form = makeForm();
  form->show();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QMenu* help = form->findChild<QMenu*>("Help1");
  ASSERT_TRUE(help);
  EXPECT_TRUE(help->menuAction()->isVisible());
  EXPECT_EQ(form->Action("UserGuide1")->shortcut(), QKeySequence(Qt::Key_F1));

  QTest::keyClick(form.get(), Qt::Key_F1);
  TUserGuideViewer* viewer = viewerOf(*form);
  ASSERT_TRUE(viewer);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
  EXPECT_EQ(viewer->Anchor(), QString());
  EXPECT_EQ(viewer->Browser()->verticalScrollBar()->value(), 0);
  const int titleTop = headingTop(*viewer, "Zor Planner User Guide");
  EXPECT_GE(titleTop, 0);
  EXPECT_LT(titleTop, 40);

  // Away from the top, then back through the menu.
  ShowUserGuide(form.get(), "the-lom-explorer");
  EXPECT_GT(viewer->Browser()->verticalScrollBar()->value(), 0);
  activate(*form);
  QTest::keyClick(form.get(), Qt::Key_H, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([help] { return help->isVisible(); })) << "Alt+H opens Help";
  QTest::keyClick(help, Qt::Key_U);
  EXPECT_EQ(viewerOf(*form), viewer);
  EXPECT_EQ(viewer->Anchor(), QString());
  EXPECT_EQ(viewer->Browser()->verticalScrollBar()->value(), 0);
  EXPECT_TRUE(Script.Asked.isEmpty()) << Script.Asked.join('\n').toStdString();
}

TEST_F(MainFormHelp, AboutShowsTheVersion) {
  auto form = makeForm();
  form->show();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QString shown;
  Script.Showing = [&](QDialog& dialog) {
    for (QLabel* l : dialog.findChildren<QLabel*>()) shown += l->text();
    shown += dialog.windowTitle();
  };
  Script.Answers = {TChoice::Ok};
  QTest::keyClick(form.get(), Qt::Key_H, Qt::AltModifier);
  QMenu* help = form->findChild<QMenu*>("Help1");
  ASSERT_TRUE(QTest::qWaitFor([help] { return help->isVisible(); })) << "Alt+H opens Help";
  QTest::keyClick(help, Qt::Key_A);
  EXPECT_EQ(Script.Asked, QStringList{"About Zor Planner"});
  EXPECT_TRUE(shown.contains("Version " ZOR_VERSION)) << shown.toStdString();
  EXPECT_TRUE(shown.contains("About Zor Planner")) << shown.toStdString();
}

// A program folder without the rendered guide: F1 says where the guide was looked for.
TEST_F(MainFormHelp, MissingGuideIsSaidNamingItsPath) {
  auto form = makeForm();
  form->show();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTest::keyClick(form.get(), Qt::Key_F1);
  EXPECT_FALSE(viewerOf(*form));
  ASSERT_EQ(Script.Asked.size(), 1);
  EXPECT_TRUE(Script.Asked.front().contains(UserGuideFile())) << Script.Asked.front().toStdString();
  EXPECT_TRUE(UserGuideFile().endsWith("/docs/user-guide.html"));
  EXPECT_TRUE(UserGuideFile().startsWith(QString::fromStdString(applicationDir())));
}

}  // namespace
}  // namespace zor
