// The wizard's page table: the layouts it gives, the wizard built from it, and the main
// window's topic tree that opens the wizard on those layouts.
#include "ui/wizard/wizard_pages.h"

#include <gtest/gtest.h>

#include <set>

#include <QTest>
#include <QTreeWidget>

#include "ui/app/main_form_fixture.h"
#include "ui/wizard/wizard_driver.h"

namespace zor {
namespace {

using wizardtest::editOf;

// Each layout and the pages (numbered from 1 in page order) it may show.
TEST(WizardPages, LayoutsShowTheirPages) {
  const struct {
    const char* layout;
    std::vector<int> pages;
  } cases[] = {
      {"Default", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
      {"ContactInformation", {1}},
      {"AntennaSize", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
      {"FrequencyBand", {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
      {"Feeds", {4, 5}},
      {"Motorization", {6, 7, 17}},
      {"AntennaHeating", {9, 10}},
      {"Spares", {11, 12}},
      {"IFLCable", {13, 14}},
      {"Dehydrator", {15, 16}},
      {"AntennaSelection", {17}},
  };
  const std::vector<TWizardPageSpec>& pages = WizardPages();
  ASSERT_EQ(pages.size(), 18u);
  ASSERT_EQ(WizardLayouts().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    EXPECT_STREQ(WizardLayouts()[i].name, c.layout);  // in the tree's order
    std::vector<std::string> want;
    for (int n : c.pages) want.emplace_back(pages[static_cast<std::size_t>(n - 1)].name);
    EXPECT_EQ(LayoutPages(c.layout), want) << c.layout;
  }
  EXPECT_TRUE(LayoutPages("Nowhere").empty());
  // Every page and field is named once: the wizard's controls are found by those names.
  std::set<std::string> names;
  for (const TWizardPageSpec& page : pages) {
    EXPECT_TRUE(names.insert(page.name).second) << page.name;
    EXPECT_EQ(FindWizardPage(page.name), &page);
    for (const TWizardField& field : page.fields) EXPECT_TRUE(names.insert(field.prop).second) << field.prop;
  }
}

// The wizard is built from the table: its pages in the table's order with their titles, each
// field on its page under its caption, and each layout walking the table's pages.
TEST(WizardPages, TheWizardIsBuiltFromTheTable) {
  auto data = wizardtest::loadSampleData();
  TfrmZorWizard form(*data);
  TPageWizard& w = form.Wizard();
  ASSERT_EQ(w.PageCount(), static_cast<int>(WizardPages().size()));
  for (int i = 0; i < w.PageCount(); ++i) {
    const TWizardPageSpec& spec = WizardPages()[static_cast<std::size_t>(i)];
    TWizardPage* page = w.Page(i);
    EXPECT_EQ(page->objectName(), spec.name);
    EXPECT_EQ(page->Title(), spec.title);
    for (const TWizardField& field : spec.fields) {
      QWidget* control = field.kind == TFieldKind::Contact
                             ? static_cast<QWidget*>(wizardtest::contactEditOf(form, field.prop))
                             : editOf(form, field.prop);
      ASSERT_TRUE(control) << field.prop;
      EXPECT_EQ(wizardtest::pageOf(control), page) << field.prop;
      // The de-icing options' caption follows the reflector heating chosen.
      if (field.kind != TFieldKind::Contact && std::string(field.prop) != "DeIceOptions") {
        EXPECT_EQ(editOf(form, field.prop)->Caption(), field.caption) << field.prop;
      }
    }
  }
  for (const TWizardLayout& layout : WizardLayouts()) {
    form.SetLayout(layout.name);
    QStringList shown;
    for (int i = 0; i < w.PageCount(); ++i)
      if (w.InLayout(w.Page(i))) shown << w.Page(i)->objectName();
    QStringList want;
    for (const std::string& name : LayoutPages(layout.name)) want << QString::fromStdString(name);
    EXPECT_EQ(shown, want) << layout.name;
  }
}

class TopicTree : public uitest::MainFormTest {};

// The main window's tree shows one node per layout of the table, the root for the first, and a
// click on a node opens the wizard on that node's layout.
TEST_F(TopicTree, NodesOpenTheLayoutsOfThePageTable) {
  const std::string planner = writePlanner("p.zpf");
  auto form = makeForm(wizardHooks());
  form->show();
  ASSERT_TRUE(form->OpenPath(QString::fromStdString(planner)));
  QTreeWidget& tree = *form->Tree();
  QTreeWidgetItem* root = tree.topLevelItem(0);
  ASSERT_EQ(root->childCount() + 1, static_cast<int>(WizardLayouts().size()));
  for (std::size_t i = 0; i < WizardLayouts().size(); ++i) {
    const TWizardLayout& layout = WizardLayouts()[i];
    QTreeWidgetItem* node = i == 0 ? root : root->child(static_cast<int>(i) - 1);
    if (i > 0) {
      EXPECT_EQ(node->text(0), layout.topic);
    }
    WizardRuns.clear();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(node).center());
    EXPECT_EQ(WizardRuns, QStringList{QString("edit:") + layout.name}) << layout.name;
  }
}

}  // namespace
}  // namespace zor
