#include "ui/explorer/update_prices_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>

#include "quote/list_dataset.h"
#include "quote/quotation_file.h"
#include "support/reprice_fixture.h"
#include "ui/app/document_face.h"
#include "ui/app/modal.h"
#include "ui/explorer/explorer_fixture.h"
#include "ui/widgets/prompts.h"
#include "ui/accessibility.h"

namespace zor {
namespace {

using D = TfrmUpdatePrices;

QTreeWidgetItem* row(const D& dialog, const char* partNo) {
  const QList<QTreeWidgetItem*> found =
      dialog.List()->findItems(partNo, Qt::MatchExactly, D::colPart);
  return found.size() == 1 ? found.front() : nullptr;
}

/// Toggles the row's check box with the space bar, as a keyboard user does.
void toggleByKey(D& dialog, QTreeWidgetItem* item) {
  dialog.List()->setCurrentItem(item);
  QTest::keyClick(dialog.List()->viewport(), Qt::Key_Space);
}

/// Clicks the row's check box.
void toggleByClick(D& dialog, QTreeWidgetItem* item) {
  QTreeWidget* list = dialog.List();
  QStyleOptionViewItem option;
  option.initFrom(list->viewport());
  option.rect = list->visualItemRect(item);
  option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  option.text = item->text(D::colPart);
  const QRect box =
      list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
}

TEST(UpdatePricesForm, ListsTheChangesCheckedAndAppliesOnlyWhatStaysChecked) {
  const test::TPriceBook then("then"), now("now");
  TLOMQuoteList quote;
  test::fillRepriceQuote(quote, then);
  const TRepriceReport report = CompareWithCatalog(quote, now.Sources());
  D dialog(report, quote.CurrencyType);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

  // The four changes to choose from, checked; then, without a box, the part not in the catalog
  // and the one with an availability code. The unchanged option is not listed.
  QTreeWidget* list = dialog.List();
  ASSERT_EQ(list->topLevelItemCount(), 6);
  const char* const order[] = {"ZA24-KU",       "ZPK-24",  "KVB-150",
                               "ZCHG-CRATE-24", "ZLNB-KU", "ZDH-110"};
  for (int i = 0; i < 6; ++i) {
    const QTreeWidgetItem* item = list->topLevelItem(i);
    EXPECT_EQ(item->text(D::colPart), order[i]);
    EXPECT_EQ(item->flags().testFlag(Qt::ItemIsUserCheckable), i < 4) << order[i];
    if (i < 4) {
      EXPECT_EQ(item->checkState(D::colPart), Qt::Checked) << order[i];
    }
  }
  const QTreeWidgetItem* antenna = row(dialog, "ZA24-KU");
  EXPECT_EQ(antenna->text(D::colOldNet), "8,280.00");
  EXPECT_EQ(antenna->text(D::colNewNet), "8,694.00");
  EXPECT_EQ(antenna->text(D::colDifference), "+414.00");
  EXPECT_EQ(antenna->foreground(D::colDifference).color(), D::UpColour());
  EXPECT_EQ(row(dialog, "ZPK-24")->text(D::colDifference), "-90.00");
  EXPECT_EQ(row(dialog, "ZPK-24")->foreground(D::colDifference).color(), D::DownColour());
  EXPECT_TRUE(row(dialog, "KVB-150")->text(D::colNote).startsWith("Per foot 3.50"));
  EXPECT_TRUE(row(dialog, "ZLNB-KU")->text(D::colNote).startsWith("Not in the catalog"));
  EXPECT_EQ(row(dialog, "ZDH-110")->text(D::colNote), "Availability code R");
  EXPECT_EQ(dialog.TotalBefore()->text(), "13,948.25");
  EXPECT_EQ(dialog.TotalAfterLabel()->text(), "14,393.50  (+445.25)");

  // A screenshot of the dialog as it opens, for a person to look at.
  if (const QByteArray dir = qgetenv("ZOR_SCREENSHOT_DIR"); !dir.isEmpty()) {
    const QString picture = QDir(QString::fromLocal8Bit(dir)).filePath("update-prices.png");
    EXPECT_TRUE(dialog.grab().save(picture));
  }

  // The pedestal kit by keyboard, the cable by mouse: the totals follow.
  toggleByKey(dialog, row(dialog, "ZPK-24"));
  toggleByClick(dialog, row(dialog, "KVB-150"));
  EXPECT_EQ(row(dialog, "ZPK-24")->checkState(D::colPart), Qt::Unchecked);
  EXPECT_EQ(row(dialog, "KVB-150")->checkState(D::colPart), Qt::Unchecked);
  EXPECT_EQ(dialog.Chosen(), (std::vector<int>{0, 5}));
  EXPECT_EQ(dialog.TotalAfter(), report.TotalWith({0, 5}));
  EXPECT_EQ(dialog.TotalAfterLabel()->text(), "14,412.25  (+464.00)");
  // With nothing checked there is nothing to apply.
  toggleByKey(dialog, row(dialog, "ZA24-KU"));
  toggleByKey(dialog, row(dialog, "ZCHG-CRATE-24"));
  EXPECT_FALSE(dialog.ApplyButton()->isEnabled());
  toggleByKey(dialog, row(dialog, "ZA24-KU"));
  EXPECT_TRUE(dialog.ApplyButton()->isEnabled());
  QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Chosen(), std::vector<int>{0});
}

// In the explorer: a quote saved a while ago says so in the status bar when it is opened, and
// File > Update Prices takes the chosen changes as one step of undo that marks the quote changed.
TEST(UpdatePricesForm, TheExplorerSaysWhenPricesChangedAndAppliesThemAsOneUndoStep) {
  uitest::ExplorerWorld world;
  TDataContainer& dc = *world.container;
  TScriptedPrompts prompts;
  TOpenDocuments documents(dc);
  TLOMExplorerSetup setup;
  setup.container = &dc;
  setup.documents = &documents;
  TfrmLOMExplorer form(setup);
  form.show();

  // Last month's quote: the antenna and the motor drive cost less then.
  const TLOMNodeData& catalog = dc.LOMNodeData1;
  TLOMQuoteList old;
  for (const char* p : {"ZA24-C-M", "ZMD-24-M-208", "ZAC-3100T"}) {
    TLOMQuoteEntry* e = old.AddFromCatalog(*catalog.PartList().Entry(catalog.IndexOfPartNo(p)));
    e->SetQuantity(1);
    e->SetGroup("Antenna");
  }
  for (int i : {0, 1})
    old.Item(i)->SetCurrencyPrice(ctUSDollar, old.Item(i)->GetCurrencyPrice(ctUSDollar) - 100);
  const std::string file = world.folder.file("old.vqf");
  SaveQuotation(old, file);
  EXPECT_TRUE(form.StatusBar()->currentMessage().isEmpty());
  documents.Quote().Open(file);
  EXPECT_EQ(
      form.StatusBar()->currentMessage(),
      QString::fromUtf8(
          "2 prices changed since this quote was saved \u2014 File \u25B8 Update Prices\u2026"));
  EXPECT_FALSE(documents.Quote().Modified());
  if (const QByteArray dir = qgetenv("ZOR_SCREENSHOT_DIR"); !dir.isEmpty()) {
    form.ExpandNodes();
    QCoreApplication::processEvents();  // lays the footer out for its new total, as the user sees it
    const QString picture = QDir(QString::fromLocal8Bit(dir)).filePath("update-prices-status.png");
    EXPECT_TRUE(form.grab().save(picture));
  }

  TLOMQuoteList& quote = dc.QuoteDataset1.QuoteList();
  const double drive =
      catalog.PartList().Entry(catalog.IndexOfPartNo("ZMD-24-M-208"))->GetCurrencyPrice(ctUSDollar);
  uitest::whenModal<D>([](D& dialog) {
    ASSERT_EQ(dialog.List()->topLevelItemCount(), 2);
    toggleByKey(dialog, row(dialog, "ZA24-C-M"));
    QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton);
  });
  form.Action("UpdatePrices")->trigger();
  EXPECT_EQ(quote.Item(quote.IndexOfPartNo("ZMD-24-M-208"))->GetCurrencyPrice(ctUSDollar), drive);
  EXPECT_EQ(quote.Item(quote.IndexOfPartNo("ZA24-C-M"))->GetCurrencyPrice(ctUSDollar),
            old.Item(0)->GetCurrencyPrice(ctUSDollar));
  EXPECT_TRUE(documents.Quote().Modified());
  ASSERT_EQ(documents.UndoStack().count(), 1);
  EXPECT_EQ(documents.UndoStack().undoText(), "Update Price of ZMD-24-M-208");
  EXPECT_TRUE(form.StatusBar()->currentMessage().startsWith("1 price changed"));

  documents.UndoStack().undo();
  EXPECT_EQ(quote.Item(quote.IndexOfPartNo("ZMD-24-M-208"))->GetCurrencyPrice(ctUSDollar),
            drive - 100);
  EXPECT_FALSE(documents.Quote().Modified());
  EXPECT_TRUE(form.StatusBar()->currentMessage().startsWith("2 prices changed"));

  // Cancel changes nothing.
  uitest::whenModal<D>([](D& dialog) { dialog.reject(); });
  form.Action("UpdatePrices")->trigger();
  EXPECT_FALSE(documents.Quote().Modified());
  EXPECT_EQ(documents.UndoStack().index(), 0);
}

TEST(UpdatePricesForm, EveryControlHasAName) {
  const test::TPriceBook then("then"), now("now");
  TLOMQuoteList quote;
  test::fillRepriceQuote(quote, then);
  D dialog(CompareWithCatalog(quote, now.Sources()), quote.CurrencyType);
  dialog.show();
  EXPECT_EQ(uitest::UnnamedControls(dialog), "");
}

}  // namespace
}  // namespace zor
