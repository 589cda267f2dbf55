/*
 * Checks the catalog's item models and the explorer widget over the sample data. The tree and
 * part-list models run under QAbstractItemModelTester in fatal mode, so any broken index, parent
 * or row count stops the test at once; their rows are then compared with the catalog's own nodes
 * and entries. The percent icons are checked by index and pixel by pixel against the digit strip.
 * The explorer tests drive Search and selection, then read back the chosen group, the selected
 * parts and the PartSelectionChanged signal.
 */
#include "ui/explorer/catalog_models.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QTreeView>

#include "catalog/lom_node_data.h"
#include "catalog/part_search.h"
#include "ui/explorer/explorer_fixture.h"
#include "ui/explorer/lom_explorer.h"

namespace zor {
namespace {

using uitest::ExplorerWorld;

TEST(CatalogModels, TreeAndPartListPassTheModelTester) {
  ExplorerWorld world;
  TLOMNodeData& catalog = world.container->LOMNodeData1;
  TCatalogTreeModel tree;
  // The tester is attached before SetRoot, so whatever signals SetRoot emits are checked as they
  // happen.
  QAbstractItemModelTester treeTester(&tree, QAbstractItemModelTester::FailureReportingMode::Fatal);
  tree.SetRoot(&catalog.Root());
  // The only top-level row is the catalog root itself; its children are the root node's children.
  ASSERT_EQ(tree.rowCount(), 1);
  const QModelIndex root = tree.index(0, 0);
  EXPECT_EQ(root.data().toString(), "Zor List of Materials");
  ASSERT_EQ(tree.rowCount(root), catalog.Root().Children().Count());
  EXPECT_EQ(tree.index(0, 0, root).data().toString(), "Antennas");

  // A third-level group leads back up to the root.
  const TLOMContainer& groups = catalog.Container();
  const int feedSpares = groups.IndexOfPath("Spares.1.2 Meter KALDRune.Feed Spares");
  ASSERT_GE(feedSpares, 0);
  // IndexOf maps a node straight to its model index; three parent() steps from it must reach the
  // very index of row 0, not just a row with the same caption.
  QModelIndex deep = tree.IndexOf(groups.Node(feedSpares));
  EXPECT_EQ(deep.data().toString(), "Feed Spares");
  EXPECT_EQ(deep.parent().parent().data().toString(), "Spares");
  EXPECT_EQ(deep.parent().parent().parent(), root);

  TExplorerImages images;
  TPartListModel parts(images);
  QAbstractItemModelTester partTester(&parts, QAbstractItemModelTester::FailureReportingMode::Fatal);
  TLOMBaseNode* antennas = groups.Node(groups.IndexOfName("Antennas"));
  parts.SetGroup(antennas);
  ASSERT_EQ(parts.rowCount(), antennas->Parts().Count());
  const TLOMEntry* first = antennas->Parts().Entry(0);
  EXPECT_EQ(parts.index(0, 0).data().toString().toStdString(), first->GetPartNo());
  EXPECT_EQ(parts.index(0, 1).data().toString().toStdString(), first->Desc());
  EXPECT_EQ(parts.index(0, 2).data().toString().toStdString(), first->GetPriceText());
  EXPECT_TRUE(parts.index(0, 2).data().toString().startsWith("$"));
  EXPECT_EQ(parts.headerData(2, Qt::Horizontal).toString(), "Price ");
  // The sample antennas carry a 10 % discount: the price column shows the "10%" icon.
  ASSERT_DOUBLE_EQ(first->Discount(), 0.10);
  // Compared as QImage, so the icon's pixels must match, not the pixmap objects.
  EXPECT_EQ(parts.index(0, 2).data(Qt::DecorationRole).value<QPixmap>().toImage(), images.Image(13).toImage());
  // The predicate marks ZA12-KA, row 0 of Antennas, as the spec master: that row's part icon
  // becomes 32 pixels wide while row 1 keeps the 16-pixel one.
  parts.SetSpecMaster([](const TBaseLOMEntry& e) { return e.GetPartNo() == "ZA12-KA"; });
  EXPECT_EQ(parts.index(0, 0).data(Qt::DecorationRole).value<QPixmap>().width(), 32);
  EXPECT_EQ(parts.index(1, 0).data(Qt::DecorationRole).value<QPixmap>().width(), 16);
}

TEST(CatalogModels, PercentIconsFollowTheDiscount) {
  struct Case {
    double discount;
    int index;
  } cases[] = {{0, -1}, {0.004, -1}, {0.01, 4}, {0.29, 32}, {0.10, 13}, {0.99, 102}, {1.0, -1}};
  // In this table each whole percent from 1 to 99 maps to the percent plus three (1 → 4, 10 → 13,
  // 29 → 32, 99 → 102); 0.4 % and 100 % have no icon (-1).
  for (const Case& c : cases) EXPECT_EQ(TExplorerImages::PercentIconIndex(c.discount), c.index) << c.discount;

  TExplorerImages images;
  // 103 images cover indices 0 to 102, the last being the 99 % icon.
  ASSERT_EQ(images.Count(), 103);
  // The strip is 55 pixels wide, and digit d starts at x = 5 × d: 7 at x = 35, 9 at x = 45.
  const QImage strip = TExplorerImages::DigitStrip();
  EXPECT_EQ(strip.size(), QSize(55, 11));
  // "7%": one digit at x = 5, the percent glyph at x = 11, both from y = 3.
  const QImage seven = images.Image(TExplorerImages::PercentIconIndex(0.07)).toImage();
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 5; ++x) {
      // Only ink is copied: where the strip has ink the icon pixel must equal it, and where the
      // strip is white it must differ.
      const bool inkStrip = strip.pixel(35 + x, y) != qRgb(255, 255, 255);
      EXPECT_EQ(seven.pixel(5 + x, 3 + y) == strip.pixel(35 + x, y), inkStrip) << x << "," << y;
      EXPECT_EQ(qAlpha(seven.pixel(x, 3 + y)), 0);  // no tens digit
    }
  const QImage ninetyNine = images.Image(TExplorerImages::PercentIconIndex(0.99)).toImage();
  // The tens digit 9 starts at icon x = 0, so icon pixel (1, 5) matches strip pixel (45 + 1, 2).
  EXPECT_EQ(ninetyNine.pixel(1, 3 + 2), strip.pixel(45 + 1, 2));
}

TEST(LOMExplorer, SearchFollowsTheCatalogOrderAndTheRules) {
  ExplorerWorld world;
  TLOMNodeData& catalog = world.container->LOMNodeData1;
  TLOMExplorer explorer;
  explorer.resize(500, 400);
  explorer.SetLOMData(&catalog);
  explorer.show();

  // No part is numbered "ZA3": the first one starting with it in catalog order is shown.
  const TLOMEntry* found = explorer.Search("ZA3");
  ASSERT_TRUE(found);
  // FindPartLinear gives the first match in part-list order; Search must land on that same entry.
  EXPECT_EQ(found, catalog.PartList().Entry(FindPartLinear(catalog.PartList(), "ZA3")));
  EXPECT_EQ(found->GetPartNo(), "ZA30-C");
  EXPECT_EQ(explorer.SelectedGroup()->Name(), "Antennas");
  ASSERT_EQ(explorer.SelectedParts().size(), 1u);
  EXPECT_EQ(explorer.SelectedParts()[0], found);
  // The same text again does nothing, even after the user chose another part.
  explorer.ListView()->setCurrentIndex(explorer.PartModel().index(0, 0));
  EXPECT_EQ(explorer.Search("ZA3"), nullptr);
  EXPECT_EQ(explorer.SelectedParts()[0]->GetPartNo(), "ZA12-KA");
  // Exact match in another group, letter case ignored.
  found = explorer.Search("zf12-ku-2lr");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->GetPartNo(), "ZF12-KU-2LR");
  EXPECT_EQ(explorer.SelectedGroup()->Name(), "Feeds");
  EXPECT_EQ(explorer.Search("NO-SUCH-PART"), nullptr);
  // Clearing the field collapses the tree and empties the list.
  explorer.Search("");
  EXPECT_EQ(explorer.PartModel().rowCount(), 0);
  EXPECT_FALSE(explorer.TreeView()->isExpanded(explorer.TreeModel().index(0, 0)));
  EXPECT_TRUE(explorer.SelectedParts().empty());
}

TEST(LOMExplorer, SelectionEventsReportTheSelectedParts) {
  ExplorerWorld world;
  TLOMExplorer explorer;
  explorer.SetLOMData(&world.container->LOMNodeData1);
  explorer.show();
  std::vector<std::pair<bool, int>> changes;
  QObject::connect(&explorer, &TLOMExplorer::PartSelectionChanged,
                   [&](bool any, int count) { changes.emplace_back(any, count); });
  TLOMBaseNode* feeds = world.container->LOMNodeData1.Container().Node(
      world.container->LOMNodeData1.Container().IndexOfName("Feeds"));
  explorer.SelectGroup(feeds);
  EXPECT_EQ(explorer.PartModel().rowCount(), feeds->Parts().Count());
  auto* sel = explorer.ListView()->selectionModel();
  // Row 2 is selected before row 0, yet SelectedParts reports list order, so entry 0 comes first;
  // the last signal carries the final count of two.
  sel->select(explorer.PartModel().index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  sel->select(explorer.PartModel().index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  ASSERT_EQ(explorer.SelectedParts().size(), 2u);
  EXPECT_EQ(explorer.SelectedParts()[0], feeds->Parts().Entry(0));  // list order
  EXPECT_EQ(changes.back(), std::make_pair(true, 2));
}

}  // namespace
}  // namespace zor
