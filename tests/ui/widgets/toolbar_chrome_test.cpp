/*
 * Tests small form widgets one by one. TXPageControl refuses disabled pages, and TMenuBar mirrors
 * a QMenuBar with one button per menu that follows the menu's visibility. TStringContainer sorts
 * and drops case-insensitive duplicates. TVelmarImageList and TNoteBookControl are tested as form
 * components, TVelmarPanel for its inner geometry, and TVelmarGroupBox for passing broadcasts down
 * to listening children.
 */
#include "ui/widgets/align_edit.h"
#include "ui/widgets/menu_bar.h"
#include "ui/widgets/page_control.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

#include "ui/widgets/group_box.h"
#include "ui/widgets/image_list.h"
#include "ui/widgets/notebook_control.h"
#include "ui/widgets/inset_panel.h"
#include "ui/widgets/string_container.h"
#include "ui/ui_fixture.h"

namespace zor {
namespace {

TEST(XPageControl, RefusesADisabledPageByClickOrArrowKey) {
  TXPageControl pages;
  for (const char* name : {"First", "Second", "Third"}) pages.addTab(new QLabel(name), name);
  pages.resize(300, 200);
  pages.show();
  pages.setCurrentIndex(1);
  // Page 0 is disabled only after page 1 is current, so the clicks and arrow keys below are what
  // must refuse it.
  pages.widget(0)->setEnabled(false);
  QTabBar* bar = pages.findChild<QTabBar*>();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
  EXPECT_EQ(pages.currentIndex(), 1);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
  EXPECT_EQ(pages.currentIndex(), 2);
  // Right from the last page wraps to the first, which is disabled.
  bar->setFocus();
  QTest::keyClick(bar, Qt::Key_Right);
  EXPECT_EQ(pages.currentIndex(), 2);
  QTest::keyClick(bar, Qt::Key_Left);
  EXPECT_EQ(pages.currentIndex(), 1);
}

TEST(MenuBar, OneButtonPerItemHiddenItemsHideTheirButtonAndPressTellsTheForm) {
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  QMenuBar menu;
  QMenu* file = menu.addMenu("&File");
  file->addAction("Open");
  QMenu* quote = menu.addMenu("&Quote");
  TMenuBar bar;
  layout->addWidget(&bar);
  int pops = 0;
  bar.OnMenuPop = [&](TMenuBar& sender) {
    EXPECT_EQ(&sender, &bar);
    ++pops;
  };
  bar.SetMenu(&menu);
  form.show();
  ASSERT_EQ(bar.Buttons().size(), 2);
  EXPECT_EQ(bar.Buttons()[1]->text(), "&Quote");
  // A menu's visibility follows its menu action, and its button hides and shows with it while the
  // other button stays visible.
  quote->menuAction()->setVisible(false);
  EXPECT_FALSE(bar.Buttons()[1]->isVisible());
  EXPECT_TRUE(bar.Buttons()[0]->isVisible());
  quote->menuAction()->setVisible(true);
  EXPECT_TRUE(bar.Buttons()[1]->isVisible());
  // Pressing a button with a menu drops it; close it at once.
  QMetaObject::invokeMethod(file, [file] { file->close(); }, Qt::QueuedConnection);
  QTest::mousePress(bar.Buttons()[0], Qt::LeftButton);
  EXPECT_EQ(pops, 1);
  // Clearing the menu removes every button.
  bar.SetMenu(nullptr);
  EXPECT_TRUE(bar.Buttons().isEmpty());
}

TEST(StringContainer, SortedWithoutDuplicates) {
  TStringContainer names;
  // "antenna" is dropped as a duplicate of "Antenna" even though their case differs.
  for (const char* n : {"Options", "Antenna", "Feeds", "antenna", "Cables"}) names.Add(n);
  EXPECT_EQ(names.Strings(), (std::vector<std::string>{"Antenna", "Cables", "Feeds", "Options"}));
  names.SetSorted(false);
  // While unsorted, an added name goes to the end; turning sorting back on re-sorts the existing
  // names.
  names.Add("Accessories");
  EXPECT_EQ(names.Strings().back(), "Accessories");
  names.SetSorted(true);
  EXPECT_EQ(names.Strings().front(), "Accessories");
}

TEST(FormComponents, ImageListTellsOnceAndNotebookLinkWithoutNotebook) {
  TVelmarImageList images;
  int created = 0;
  images.OnCreated = [&](TVelmarImageList&) { ++created; };
  images.Loaded();
  // A second Loaded call does not fire OnCreated again.
  images.Loaded();
  EXPECT_EQ(created, 1);

  TNoteBookControl link;
  EXPECT_EQ(link.ActivePage(), "");
  EXPECT_EQ(link.PageIndex(), 0);
  link.SetPageIndex(3);
  auto notebook = std::make_unique<QStackedWidget>();
  for (const char* name : {"Codes", "Parts"}) {
    auto* page = new QWidget;
    page->setObjectName(name);
    notebook->addWidget(page);
  }
  link.SetNoteBook(notebook.get());
  link.SetActivePage("Parts");
  EXPECT_EQ(link.PageIndex(), 1);
  link.SetPageIndex(0);
  EXPECT_EQ(link.ActivePage(), "Codes");
  // Destroying the stacked widget clears the link, and ActivePage falls back to empty.
  notebook.reset();
  EXPECT_EQ(link.NoteBook(), nullptr);
  EXPECT_EQ(link.ActivePage(), "");
}

TEST(VelmarPanel, BordersInsetChildrenAndCaption) {
  TVelmarPanel panel;
  panel.resize(200, 60);
  panel.SetBevels(TVelmarPanel::bvRaised, TVelmarPanel::bvNone);
  panel.SetBorderWidth(2);
  panel.SetInnerBorder(5);
  // 200 wide gives 200-16=184 and 60 high gives 60-16=44, so 8 pixels come off each side: the
  // border width 2 and the inner border 5 make 7, and the raised outer bevel makes up the rest.
  EXPECT_EQ(panel.InnerRect(), QRect(8, 8, 184, 44));
  panel.SetInnerBorder(500);
  // An inner border above 100 is clamped to 100.
  EXPECT_EQ(panel.InnerBorder(), 100);
}

TEST(VelmarGroupBox, PassesTheBroadcastOnToItsListeningChildren) {
  uitest::registerUiFixtures();
  uitest::TUiTarget target;
  TVelmarGroupBox box;
  auto* inner = new TVelmarGroupBox(&box);
  // A widget that is also an IPropertyListener records the id of each message it is handed.
  struct Listener : QWidget, IPropertyListener {
    using QWidget::QWidget;
    void Dispatch(TPropertyMessage& m) override { seen.push_back(m.Msg); }
    std::vector<std::uint32_t> seen;
  };
  auto* direct = new Listener(&box);
  auto* nested = new Listener(inner);
  new QLabel("not a listener", &box);
  // Only the outer box registers; the direct child gets the broadcast from the box, the nested
  // child gets it through the inner box, and the plain label is skipped.
  target.RegisterListener(&box);
  target.PropertyChanged(-1);
  target.UnregisterListener(&box);
  EXPECT_EQ(direct->seen, std::vector<std::uint32_t>{CM_PROPERTYCHANGED});
  EXPECT_EQ(nested->seen, std::vector<std::uint32_t>{CM_PROPERTYCHANGED});
}

}  // namespace
}  // namespace zor
