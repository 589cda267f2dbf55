#include "ui/widgets/antenna_image.h"
#include "ui/widgets/catalog_group_tree.h"
#include "ui/widgets/description_list.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "quote/list_dataset.h"
#include "catalog/lom_entry.h"
#include "catalog/lom_node_data.h"
#include "catalog/lom_tree.h"
#include "refdata/antenna_tables.h"
#include "refdata/option_tables.h"
#include "shell/core/new_planner.h"
#include "shell/core/data_container.h"
#include "ui/wizard/wizard_driver.h"

namespace zor {
namespace {

class PlannerViews : public wizardtest::SampleData {
protected:
  void SetUp() override {
    quote.LOMNodeData = &data->LOMNodeData1;
    planner = NewPlanner(*data, &quote);
  }
  TQuoteDataset quote;
  std::unique_ptr<TZorPlannerController2> planner;
};

TEST_F(PlannerViews, AntennaPictureLoadsOnlyWhenItsFileChangesAndClearsWithoutOne) {
  TVelmarImage image;
  image.SetImageInfo(&data->ImageInfo1);
  image.SetZorController(planner.get());
  planner->SetAntennaSize(8);  // 3.7 Meter
  planner->PropertyChanged(-1);
  EXPECT_FALSE(image.Picture().isNull());
  EXPECT_EQ(image.Loads(), 1);
  planner->PropertyChanged(-1);
  EXPECT_EQ(image.Loads(), 1);
  // Another controller's broadcast is not for this picture.
  auto other = NewPlanner(*data, &quote);
  other->SetAntennaSize(10);
  other->PropertyChanged(-1);
  EXPECT_EQ(image.Loads(), 1);
  // A size without a picture row clears it.
  planner->SetAntennaSize(200);
  planner->PropertyChanged(-1);
  EXPECT_TRUE(image.Picture().isNull());
  EXPECT_EQ(image.FileName(), "");
  // Unbound on destruction: the controller keeps no dangling listener.
  const int listeners = planner->ListenerCount();
  { TVelmarImage gone; gone.SetZorController(planner.get()); }
  EXPECT_EQ(planner->ListenerCount(), listeners);
}

TEST_F(PlannerViews, DescriptionListRefillsOnlyForAnotherPart) {
  TVelmarListView list;
  list.setHeaderLabels({"Antenna Description Bullets"});
  list.SetZorPlannerController(planner.get());
  planner->SetPartNumber(ppAntennaSelection, "ZA12-KU");
  planner->PropertyChanged(-1);
  EXPECT_GT(list.topLevelItemCount(), 0);
  const int refills = list.Refills();
  planner->PropertyInit();
  EXPECT_EQ(list.Refills(), refills);
  planner->SetPartNumber(ppAntennaSelection, "NO-SUCH-PART");
  planner->PropertyChanged(-1);
  EXPECT_EQ(list.topLevelItemCount(), 0);
  EXPECT_EQ(list.Refills(), refills + 1);
}

// The price column: its caption carries the catalog currency's name only when asked to, never
// twice; each part row shows the catalog's price text and, for a discounted part, the percent
// icon (image 3 + the percentage); a part the catalog lacks has no price.
TEST_F(PlannerViews, PriceColumnNamesTheCurrencyAndRowsShowTheCatalogPrices) {
  TLOMNodeData& catalog = data->LOMNodeData1;
  const int at = catalog.IndexOfPartNo("ZA37-C-M");
  ASSERT_GE(at, 0);
  TBasePartEntry& part = *catalog.PartList().PartEntry(at);
  TVelmarListView list;
  list.setHeaderLabels({"Part #", "Description", "Price"});
  list.SetLOMNodeData(&catalog);
  list.UpdatePriceColumnCaption();
  EXPECT_EQ(list.headerItem()->text(2), "Price");
  list.SetUpdatePriceColumn(true);
  list.UpdatePriceColumnCaption();
  list.UpdatePriceColumnCaption();
  EXPECT_EQ(list.headerItem()->text(2), "Price US$");
  // A list given another caption takes that one.
  list.setHeaderLabels({"Part #", "Description", "List price"});
  list.UpdatePriceColumnCaption();
  EXPECT_EQ(list.headerItem()->text(2), "List price US$");

  std::vector<int> iconsAsked;
  list.SmallImages = [&](int index) {
    iconsAsked.push_back(index);
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    return QIcon(icon);
  };
  // Undiscounted first; the part's own discount is put back at the end.
  const double discount = part.Discount();
  part.SetDiscount(0);
  list.ShowParts({"ZA37-C-M", "NO-SUCH-PART"});
  ASSERT_EQ(list.topLevelItemCount(), 2);
  QTreeWidgetItem* row = list.topLevelItem(0);
  EXPECT_EQ(row->text(0), "ZA37-C-M");
  EXPECT_EQ(row->text(1).toStdString(), std::string(part.Desc()));
  EXPECT_EQ(row->text(2).toStdString(), part.GetPriceText());
  EXPECT_EQ(row->data(2, TVelmarListView::kImageRole).toInt(), -1);
  EXPECT_TRUE(row->icon(2).isNull());
  EXPECT_TRUE(iconsAsked.empty());
  EXPECT_EQ(list.topLevelItem(1)->text(1), "Part Not Found");
  EXPECT_EQ(list.topLevelItem(1)->text(2), "");
  const int refills = list.Refills();
  list.ShowParts({"ZA37-C-M", "NO-SUCH-PART"});
  EXPECT_EQ(list.Refills(), refills);

  // A discount of 29 % (kept from reading as 28 %) and a catalog in another currency.
  const double price = part.GetPrice();
  part.SetDiscount(0.29);
  catalog.SetCurrencyType(ctEuroDollar);
  list.RefreshPrices();
  catalog.SetCurrencyType(ctUSDollar);
  part.SetDiscount(0);
  const double undiscounted = part.GetPrice();
  EXPECT_EQ(list.headerItem()->text(2), "List price Euros");
  EXPECT_EQ(row->data(2, TVelmarListView::kImageRole).toInt(), 32);
  EXPECT_EQ(iconsAsked, std::vector<int>{32});
  EXPECT_FALSE(row->icon(2).isNull());
  EXPECT_TRUE(row->text(2).startsWith("EUR")) << row->text(2).toStdString();
  list.RefreshPrices();
  EXPECT_EQ(row->text(2).toStdString(), part.GetPriceText());
  EXPECT_DOUBLE_EQ(undiscounted, price);
  EXPECT_TRUE(row->icon(2).isNull());
  part.SetDiscount(discount);

  // Two columns: no price column to caption or fill.
  TVelmarListView narrow;
  narrow.setHeaderLabels({"Part #", "Description"});
  narrow.SetLOMNodeData(&catalog);
  narrow.SetUpdatePriceColumn(true);
  narrow.ShowParts({"ZA37-C-M"});
  EXPECT_EQ(narrow.headerItem()->text(1), "Description");
  EXPECT_EQ(narrow.topLevelItem(0)->text(2), "");
}

// The sample catalog names its groups by what they hold ("Antennas", "Spares"), not by the
// size's identifier: for every sample size the tree shows the catalog's groups that the size's
// section of ZorOptions.dat lists, from the first size on, and announces each change once.
TEST_F(PlannerViews, GroupTreeShowsTheOptionsFileGroupsOfEverySampleSize) {
  TZorTreeView tree;
  tree.SetOptionsData(&data->OptionsData1);
  int changes = 0;
  tree.OnAntennaChange = [&] { ++changes; };
  tree.SetZorPlannerController(planner.get());
  const TAntennaSizesList& sizes = data->AntennaSizesData1.List();
  ASSERT_GT(sizes.Count(), 0);
  int shown = 0;
  for (int i = 0; i < sizes.Count(); ++i) {
    const TAntennaSize size = sizes.Items(i)->FSize;
    SCOPED_TRACE(sizes.Items(i)->FAntenna);
    const std::string* ident = tiAntennaSize().idents->identOf(size);
    ASSERT_TRUE(ident);
    // A size without a section of its own (the 3.7 m transportable) is not limited.
    const int section = data->OptionsData1.IndexOfOption(*ident);
    std::vector<std::string> listed;
    if (section >= 0 && data->OptionsData1.Items(section).FName == *ident) {
      listed = data->OptionsData1.Items(section).FStrings.Lines();
    } else {
      const TLOMNodeList& top = data->LOMNodeData1.Root().Children();
      for (int c = 0; c < top.Count(); ++c) listed.push_back(top.Node(c)->Name());
    }

    planner->SetAntennaSize(size);
    planner->PropertyChanged(-1);
    EXPECT_EQ(changes, ++shown);
    EXPECT_EQ(tree.AntennaSize(), size);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    std::vector<std::string> groups;
    for (int c = 0; c < tree.topLevelItem(0)->childCount(); ++c)
      groups.push_back(tree.topLevelItem(0)->child(c)->text(0).toStdString());
    std::sort(listed.begin(), listed.end());
    std::sort(groups.begin(), groups.end());
    EXPECT_EQ(groups, listed);
  }
  planner->PropertyChanged(-1);
  EXPECT_EQ(changes, shown);
  // The whole catalog when loaded without a controller.
  TZorTreeView whole;
  whole.SetLOMNodeData(&data->LOMNodeData1);
  whole.LoadCatalog();
  ASSERT_EQ(whole.topLevelItemCount(), 1);
  EXPECT_GE(whole.topLevelItem(0)->childCount(), 9);
}

}  // namespace
}  // namespace zor
