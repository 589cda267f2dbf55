/*
 * Tests the quote grid model and the generic dataset model against an explorer test world. Each
 * test fills the quote dataset through the add helper, single fixture lines or the whole fixture
 * quote. It then checks what TQuoteModel shows: each line's list, discount and net text, groups
 * sorted by name with their totals, and a footer that matches QuoteTotal and SummarizeQuote. It
 * also checks that changes made to the quote elsewhere reach the grid. Quantity input is checked
 * through setData and through the static ParseQuantity under several default locales. The
 * TDatasetModel tests check headers, required and read-only flags, and that edits write straight
 * through to the records.
 */
#include "ui/explorer/quote_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QSignalSpy>

#include "quote/list_dataset.h"
#include "quote/quote_summary.h"
#include "support/quote_fixture.h"
#include "ui/explorer/dataset_model.h"
#include "ui/explorer/explorer_fixture.h"

namespace zor {
namespace {

using uitest::ExplorerWorld;

// Adds the parts to the container's quote under the group.
void add(TDataContainer& dc, std::initializer_list<const char*> partNos, const std::string& group) {
  std::vector<const TLOMEntry*> parts;
  for (const char* p : partNos) {
    // IndexOfPartNo gives a negative index for a part number the catalog lacks; ASSERT_GE then
    // fails the test, names the part and returns from this helper only, so nothing is added.
    const int i = dc.LOMNodeData1.IndexOfPartNo(p);
    ASSERT_GE(i, 0) << p;
    parts.push_back(dc.LOMNodeData1.PartList().Entry(i));
  }
  // The last argument is true just for the group named "Options", whose lines the later tests
  // expect to show a price but add nothing to any total.
  dc.QuoteDataset1.AddParts(parts, group, group == "Options");
}

TEST(QuoteModel, ListPriceDiscountAndNetOfEachLine) {
  ExplorerWorld world;
  TLOMQuoteList& quote = world.container->QuoteDataset1.QuoteList();
  TQuoteModel model(world.container->QuoteDataset1);
  struct Row {
    test::QuoteLine line;
    const char* list;
    const char* discount;
    const char* net;
  };
  // A cable's list price holds its length: 100 ft at 2.50 plus 10.
  const Row rows[] = {
      {{"ZA-1", "Antenna", "Kit", 100, 3, 0.25}, "$100.00", "25 %", "$75.00"},
      {{"ZC-%0d", "Cable", "Kit", 0, 1, 0.1, false, false, true, 100, 2.5, 10}, "$260.00", "10 %", "$234.00"},
      {{"ZS-1", "Spare", "Kit", 50, 1}, "$50.00", "0 %", "$50.00"},
      {{"ZF-1", "Feed", "Kit", 1000, 1, 0.125}, "$1,000.00", "12.5 %", "$875.00"},
  };
  for (const Row& r : rows) test::addLine(quote, r.line);
  // All four lines share the group "Kit", so the single group row holds all four as children.
  ASSERT_EQ(model.rowCount(model.index(0, 0)), 4);
  EXPECT_EQ(model.headerData(TQuoteModel::colList, Qt::Horizontal).toString(), "List");
  EXPECT_EQ(model.headerData(TQuoteModel::colDiscount, Qt::Horizontal).toString(), "Disc.");
  for (int i = 0; i < 4; ++i) {
    // IndexOfListRow maps a position in the quote list to the line's index in the grid, including
    // its group parent, which the column lookups below reuse.
    const QModelIndex at = model.IndexOfListRow(i);
    const Row& r = rows[i];
    // Worked example from the last row: a 1000 list price with 0.125 off shows as "12.5 %", and
    // the net is 1000 − 125 = "$875.00", with a grouping comma.
    EXPECT_EQ(model.index(at.row(), TQuoteModel::colList, at.parent()).data().toString(), r.list) << i;
    EXPECT_EQ(model.index(at.row(), TQuoteModel::colDiscount, at.parent()).data().toString(), r.discount) << i;
    EXPECT_EQ(model.index(at.row(), TQuoteModel::colNet, at.parent()).data().toString(), r.net) << i;
  }
}

TEST(QuoteModel, GroupsSumsAndFooterFollowTheQuote) {
  ExplorerWorld world;
  TDataContainer& dc = *world.container;
  TQuoteModel model(dc.QuoteDataset1);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  // An empty quote has no group rows, and the footer still shows a zero amount rather than blank
  // text.
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(model.FooterText(), "$0.00");

  add(dc, {"ZA12-KU", "ZA18-C"}, "Zeta Kit");
  add(dc, {"ZF12-KU-2LR"}, "Antenna");
  add(dc, {"ZA24-C-F"}, "Options");
  // The model heard of every change from the quote itself.
  ASSERT_EQ(model.rowCount(), 3);
  // Groups in ascending order, entries in quote order inside them.
  EXPECT_EQ(model.GroupName(0), "Antenna");
  // "Options" sorts between "Antenna" and "Zeta Kit", although it was added last.
  EXPECT_EQ(model.GroupName(1), "Options");
  EXPECT_EQ(model.GroupName(2), "Zeta Kit");
  const QModelIndex zeta = model.index(2, 0);
  ASSERT_EQ(model.rowCount(zeta), 2);
  EXPECT_EQ(model.index(0, TQuoteModel::colPartNo, zeta).data().toString(), "ZA12-KU");
  EXPECT_EQ(zeta.data().toString(), "Zeta Kit");

  const TLOMQuoteList& quote = dc.QuoteDataset1.QuoteList();
  // Quote items keep the order add put them in: 0 and 1 are the Zeta Kit parts, 2 is the Antenna
  // part and 3 is the option.
  const double zetaSum = quote.Item(0)->Extended() + quote.Item(1)->Extended();
  EXPECT_DOUBLE_EQ(model.GroupSum(2), zetaSum);
  // A group row carries its total as text in the description column.
  EXPECT_EQ(model.index(2, TQuoteModel::colDescription).data().toString(), "Group Total: " + DollarMoneyText(zetaSum));
  // The option is listed at its price but adds nothing to its group or the footer.
  const QModelIndex option = model.index(0, 0, model.index(1, 0));
  EXPECT_EQ(model.index(0, TQuoteModel::colExtended, option.parent()).data().toString(), "$0.00");
  EXPECT_EQ(model.index(0, TQuoteModel::colNet, option.parent()).data().toString(),
            DollarMoneyText(quote.Item(3)->GetPrice()));
  // The footer is the Zeta Kit sum plus the Antenna line; item 3, the option, is left out.
  EXPECT_DOUBLE_EQ(model.FooterTotal(), zetaSum + quote.Item(2)->Extended());
  EXPECT_EQ(model.FooterTotal(), QuoteTotal(quote));  // the printed "Total Cost:"
  EXPECT_EQ(model.FooterText(), DollarMoneyText(model.FooterTotal()));
  EXPECT_EQ(model.headerData(TQuoteModel::colNet, Qt::Horizontal).toString(), "NET");
  // On an entry row, column 0 accepts edits, while the part-number column and the group row do
  // not.
  EXPECT_TRUE(model.flags(model.index(0, 0, zeta)) & Qt::ItemIsEditable);
  EXPECT_FALSE(model.flags(model.index(0, TQuoteModel::colPartNo, zeta)) & Qt::ItemIsEditable);
  EXPECT_FALSE(model.flags(zeta) & Qt::ItemIsEditable);

  // Changes made to the quote by others reach the grid: a deletion, a nested update, a clear.
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  TLOMQuoteList& list = dc.QuoteDataset1.QuoteList();
  list.DeleteByPartNo("ZA18-C");
  // After a lone deletion, the Zeta Kit group is still at row 2 and keeps one child.
  EXPECT_EQ(model.rowCount(model.index(2, 0)), 1);
  list.BeginUpdate();
  list.DeleteByPartNo("ZA12-KU");
  list.DeleteByPartNo("ZA24-C-F");
  list.EndUpdate();
  // One lone deletion plus two batched deletions give two resets in all, not three.
  EXPECT_EQ(resets.count(), 2);
  // Zeta Kit and Options are both emptied, so only the Antenna group row remains.
  ASSERT_EQ(model.rowCount(), 1);
  EXPECT_EQ(model.GroupName(0), "Antenna");
  // Clearing through the dataset empties the grid and returns the footer to "$0.00".
  dc.QuoteDataset1.ClearQuote();
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(model.FooterText(), "$0.00");
}

// The grid shows the quote summary's figures, to the bit: each group's total (options at 0,
// discounts and cable lengths priced in) and the footer's grand total.
TEST(QuoteModel, GroupAndFooterTotalsAreTheQuoteSummarys) {
  ExplorerWorld world;
  TLOMQuoteList& quote = world.container->QuoteDataset1.QuoteList();
  // The fixture quote mixes groups, discounts, cables and a group made only of options.
  test::fillFixtureQuote(quote);
  TQuoteModel model(world.container->QuoteDataset1);
  const TQuoteSummary summary = SummarizeQuote(quote);
  ASSERT_EQ(model.GroupCount(), static_cast<int>(summary.Groups.size()));
  for (const TQuoteGroupTotal& g : summary.Groups) {
    int group = 0;
    while (group < model.GroupCount() && model.GroupName(group) != g.Group) ++group;
    ASSERT_LT(group, model.GroupCount()) << g.Group;
    // EXPECT_EQ on doubles means the model's sum must match the summary's to the last bit, not
    // just within a tolerance.
    EXPECT_EQ(model.GroupSum(group), g.Total) << g.Group;
    EXPECT_EQ(model.index(group, TQuoteModel::colDescription).data().toString(),
              "Group Total: " + DollarMoneyText(g.Total));
  }
  EXPECT_EQ(model.FooterTotal(), summary.GrandTotal);
  EXPECT_EQ(model.FooterText(), "$16,830.00");
  // A group of options alone totals nothing.
  int options = 0;
  while (options < model.GroupCount() && model.GroupName(options) != "Options") ++options;
  ASSERT_LT(options, model.GroupCount());
  EXPECT_EQ(model.GroupSum(options), 0);
}

TEST(QuoteModel, QuantityEditsUpdateRowGroupAndFooterOrAreRefused) {
  ExplorerWorld world;
  TDataContainer& dc = *world.container;
  add(dc, {"ZA12-KU", "ZA18-C"}, "Antenna");
  TQuoteModel model(dc.QuoteDataset1);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QSignalSpy refused(&model, &TQuoteModel::QuantityRefused);
  QSignalSpy totals(&model, &TQuoteModel::TotalsChanged);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  const QModelIndex group = model.index(0, 0);
  // Row 1 of group 0 is the ZA18-C line, which is also quote item 1 below.
  const QModelIndex qty = model.index(1, TQuoteModel::colQuantity, group);
  const TLOMQuoteEntry& entry = *dc.QuoteDataset1.QuoteList().Item(1);
  const double before = model.FooterTotal();

  // The spaces around the digits are tolerated.
  ASSERT_TRUE(model.setData(qty, " 4 "));
  EXPECT_EQ(entry.Quantity(), 4);
  // Going from the quantity add left (one) to four adds three unit prices to the footer.
  EXPECT_DOUBLE_EQ(model.FooterTotal(), before + 3 * entry.GetPrice());
  EXPECT_EQ(totals.count(), 1);
  // The row and its group row are repainted.
  ASSERT_EQ(changed.count(), 2);
  EXPECT_EQ(changed[1][0].toModelIndex(), group);
  // The entry's stored total cost is updated to the new footer amount.
  EXPECT_DOUBLE_EQ(dc.QuoteDataset1.QuoteList().Item(1)->FTotalCost, model.FooterTotal());

  // The six inputs are refused for being negative, fractional, empty, not a number, in exponent
  // form and out of range; each leaves the quantity at 4.
  for (const char* bad : {"-1", "2.5", "", "three", "1e3", "99999999999"}) {
    EXPECT_FALSE(model.setData(qty, QString(bad))) << bad;
    EXPECT_EQ(entry.Quantity(), 4) << bad;
  }
  // Each refusal emits QuantityRefused once, carrying a message.
  EXPECT_EQ(refused.count(), 6);
  // The message quotes the rejected text in single quotes.
  EXPECT_TRUE(refused[0][0].toString().contains("'-1'"));
  // Zero is the lower end of the accepted range.
  ASSERT_TRUE(model.setData(qty, "0"));
  EXPECT_EQ(entry.Quantity(), 0);
}

TEST(QuoteModel, QuantityTakesTheUsersDigitGroupingAndStatesTheRange) {
  // setDefault changes the locale for the whole process, so the old default is kept here and
  // restored at the end.
  const QLocale before;
  struct Case {
    QLocale locale;
    const char* text;
    int quantity;  // -1: refused
  };
  const QLocale english(QLocale::English, QLocale::UnitedStates), german(QLocale::German, QLocale::Germany);
  // English accepts digits with or without grouping commas, up to 1,000,000; 1,000,001 is over the
  // limit. "1.000" is refused in English but is 1000 in German, and German "1,5" is a fraction, so
  // it is refused.
  for (const Case& c : {Case{QLocale::c(), "1,000", 1000}, Case{english, "1,000", 1000},
                        Case{english, "1000", 1000}, Case{english, "1,000,000", 1000000},
                        Case{english, "1,000,001", -1}, Case{english, "1.000", -1},
                        Case{german, "1.000", 1000}, Case{german, "1,5", -1}}) {
    QLocale::setDefault(c.locale);
    int quantity = -1;
    QString message;
    const bool ok = TQuoteModel::ParseQuantity(c.text, quantity, message);
    EXPECT_EQ(ok, c.quantity >= 0) << c.text << " " << c.locale.name().toStdString();
    if (ok) {
      EXPECT_EQ(quantity, c.quantity) << c.text;
    }
    // The limit is written as the user would type it back.
    const QString limit = c.locale.groupSeparator() == "." ? "1.000.000" : "1,000,000";
    if (!ok) {
      EXPECT_TRUE(message.endsWith("from 0 to " + limit + ".")) << message.toStdString();
    }
  }
  QLocale::setDefault(before);
}

TEST(DatasetModel, ContactRowTakesEditsWithTheDeclaredFlags) {
  ExplorerWorld world;
  TDataContainer& dc = *world.container;
  TDatasetModel model(dc.SalesContactInfo);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  ASSERT_EQ(model.rowCount(), 1);
  // The contact dataset exposes a single record with twelve fields, one per column.
  ASSERT_EQ(model.columnCount(), 12);
  EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Address1");
  EXPECT_EQ(model.headerData(11, Qt::Horizontal).toString(), "Title");
  // FieldColumn gives a negative result for an unknown field name, which the assert rejects.
  const int contact = model.FieldColumn("contact");
  ASSERT_GE(contact, 0);
  EXPECT_TRUE(model.index(0, contact).data(TDatasetModel::RequiredRole).toBool());
  // The edit goes through the dataset model, but the check reads the underlying sales contact
  // record.
  ASSERT_TRUE(model.setData(model.index(0, contact), "Dana Reyes"));
  // The edit reaches the sales contact record at once.
  EXPECT_EQ(dc.SalesContactInformation1.SalesContact().Contact, "Dana Reyes");
  EXPECT_EQ(model.index(0, contact).data().toString(), "Dana Reyes");
}

TEST(DatasetModel, QuoteFieldListMarksReadOnlyFields) {
  ExplorerWorld world;
  TDataContainer& dc = *world.container;
  add(dc, {"ZA12-KU"}, "Antenna");
  TDatasetModel quote(dc.QuoteDataset1);
  QAbstractItemModelTester tester(&quote, QAbstractItemModelTester::FailureReportingMode::Fatal);
  // The quote dataset exposes 25 fields, one per column; the single added part gives one row.
  EXPECT_EQ(quote.columnCount(), 25);
  const int partNo = quote.FieldColumn("PartNo");
  const int qty = quote.FieldColumn("Quantity");
  EXPECT_FALSE(quote.flags(quote.index(0, partNo)) & Qt::ItemIsEditable);
  // A read-only field refuses setData as well as leaving its editable flag unset.
  EXPECT_FALSE(quote.setData(quote.index(0, partNo), "HACKED"));
  EXPECT_FALSE(quote.flags(quote.index(0, quote.FieldColumn("Group"))) & Qt::ItemIsEditable);
  EXPECT_TRUE(quote.index(0, quote.FieldColumn("Total")).data(TDatasetModel::RequiredRole).toBool());
  ASSERT_TRUE(quote.setData(quote.index(0, qty), 3));
  EXPECT_EQ(dc.QuoteDataset1.QuoteList().Item(0)->Quantity(), 3);
  // The Total field is recomputed from the new quantity: 3 × unit price.
  EXPECT_DOUBLE_EQ(quote.index(0, quote.FieldColumn("Total")).data().toDouble(),
                   3 * dc.QuoteDataset1.QuoteList().Item(0)->GetPrice());
  // The report's field list opens over every name it declares.
  dc.ReportDataset.QuoteList().Assign(dc.QuoteDataset1.QuoteList());
  TDatasetModel report(dc.ReportDataset);
  EXPECT_EQ(report.columnCount(), 50);
  EXPECT_EQ(report.rowCount(), 1);
  EXPECT_FALSE(report.flags(report.index(0, report.FieldColumn("GroupTotal"))) & Qt::ItemIsEditable);
}

}  // namespace
}  // namespace zor
