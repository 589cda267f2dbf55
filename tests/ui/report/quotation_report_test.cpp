/*
 * Tests the quotation report: TQuotation builds a TPrintedReport of pages and bands from a quote,
 * a sales contact and a seller entity, and ExportReport writes it to a file whose format follows
 * the extension. PDF output is read back as text through pdftotext helpers and searched line by
 * line; CSV is compared with a golden file, and XLSX and ODT are unpacked with unzip and searched
 * as XML. FixtureQuotation supplies the shared quote and contacts whose amounts the expectations
 * rest on, and fillKits builds a long quote for paging. The failure tests check that errors name
 * the file and that a failed write keeps the file already there.
 */
#include "ui/report/quotation_report.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include "catalog/money.h"
#include "persist/atomic_file.h"
#include "support/quote_fixture.h"
#include "support/temp_folder.h"
#include "ui/report/report_export.h"
#include "ui/report/report_test_util.h"

namespace zor {
namespace {

// Expected amounts go through the same money formatter, so a check passes only when the report
// prints an amount exactly as MoneyTextWithCurrency does; 16830, for instance, must read
// "$16,830.00".
QString money(double v) { return QString::fromStdString(MoneyTextWithCurrency(v)); }

struct FixtureQuotation {
  // Every test that builds one sees the same quote and contacts, and the totals checked below,
  // such as 16830 and 3280, depend on that data.
  FixtureQuotation() {
    test::fillFixtureQuote(quote);
    test::fixtureSales(contact, entity);
  }
  TLOMQuoteList quote;
  TSalesContact contact;
  TCompanyContact entity;
};

/// The pdftotext line holding text (layout mode keeps a printed line on one text line).
QString lineWith(const QString& text, const QString& needle) {
  // Only the first matching line is returned, so a needle that appears twice finds the earlier
  // one.
  for (const QString& line : text.split('\n'))
    if (line.contains(needle)) return line;
  // An empty string when nothing matches, so a following contains() check fails instead of passing
  // by accident.
  return {};
}

/// Twelve kits of nine lines: three pages of groups that each fit on a page.
void fillKits(TLOMQuoteList& quote) {
  test::setCustomer(quote);
  // 12 groups of 9 give 108 lines in all.
  const int groups = 12, perGroup = 9;
  std::vector<std::string> names, parts, descs;
  // 'A' + g names the kits Kit A through Kit L.
  for (int g = 0; g < groups; ++g) names.push_back("Kit " + std::string(1, static_cast<char>('A' + g)));
  for (int g = 0; g < groups; ++g)
    for (int i = 0; i < perGroup; ++i) {
      parts.push_back("ZK-" + std::to_string(g) + "-" + std::to_string(i));
      descs.push_back("Item " + std::to_string(i) + " of kit " + names[static_cast<std::size_t>(g)]);
    }
  // All strings are built before any line is added, so the c_str pointers passed below point into
  // vectors that no longer grow.
  for (int g = 0; g < groups; ++g)
    for (int i = 0; i < perGroup; ++i) {
      // k flattens the group and item into the vectors' order: kit 2, item 3 is k = 2 * 9 + 3 =
      // 21.
      const std::size_t k = static_cast<std::size_t>(g * perGroup + i);
      test::addLine(quote, {parts[k].c_str(), descs[k].c_str(), names[static_cast<std::size_t>(g)].c_str(), 10.0 + i, 1});
    }
}

TEST(QuotationPdf, PrintsSectionsTotalsAndConditions) {
  FixtureQuotation f;
  const TQuotation quotation(f.quote, f.contact, f.entity);
  const TPrintedReport report = quotation.Generate();
  test::TempFolder tmp;
  const QString pdf = QString::fromStdString(tmp.file("quote.pdf"));
  ExportReport(report, pdf);

  // The report's own page count must match the page count the PDF metadata reports.
  const int pages = static_cast<int>(report.Pages.size());
  EXPECT_EQ(test::pdfInfo(pdf, "Pages").toInt(), pages);
  EXPECT_EQ(test::pdfInfo(pdf, "Title"), "Quotation: 2.4 m Ku-band uplink terminal for the Bremen teleport");
  EXPECT_EQ(test::pdfInfo(pdf, "Author"), "Marguerite Okafor");
  const QString text = test::pdfText(pdf);
  ASSERT_FALSE(text.isEmpty()) << "pdftotext found no text";
  // Header and footer name the same page.
  EXPECT_EQ(text.count(QStringLiteral("Page: 1 of %1").arg(pages)), 2);
  // Customer, seller and quote header fields; a failing check prints the missing string.
  for (const char* s : {"Northwind Teleport GmbH", "Attn:", "Ilse Brandt", "Phone:", "+49 421 555 0100",
                        "Fax:", "+49 421 555 0199", "4400 Parabola Drive",
                        "credit department of Velmar Earth Station Systems",
                        "Quotation Date: March 9, 2026", "Proposal Number: P-2026-0417",
                        "Job Number: J-88213"})
    EXPECT_TRUE(text.contains(s)) << s;
  // The account manager in the footer's two patterns.
  const QString name = lineWith(text, "Account Manager Name : Marguerite Okafor");
  // The name line must not also carry the title, so name and title are printed as separate lines.
  EXPECT_FALSE(name.isEmpty() || name.contains("Senior")) << name.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression(R"(Account Manager Title :\s+Senior Sales Engineer)")));
  // The seller's address line by line: the postal code and the phone apart.
  const QString zip = lineWith(text, "Cedar Falls, IA 50613");
  EXPECT_FALSE(zip.isEmpty());
  // The postal-code line must not run on into the phone number.
  EXPECT_FALSE(zip.contains("555")) << zip.toStdString();
  EXPECT_TRUE(text.contains("Phone: +1 319 555 0170"));

  // Rolled-up sections: the whole total on the first line, bulleted lines without prices.
  const QString antenna = lineWith(text, "ZA24-KU");
  // The first line of a rolled-up section carries the quantity and the section's whole total.
  EXPECT_TRUE(antenna.contains("1.0")) << antenna.toStdString();
  EXPECT_TRUE(antenna.contains(money(13000))) << antenna.toStdString();
  for (const char* folded : {"ZPK-24", "ZF24-KU-2LR"}) {
    const QString l = lineWith(text, folded);
    // Folded lines must show no price at all and start with the quotation bullet instead.
    EXPECT_FALSE(l.contains('$')) << l.toStdString();
    EXPECT_TRUE(l.contains(QChar(kQuotationBullet))) << l.toStdString();
  }
  const QString cable = lineWith(text, "ZCX-150FT");
  EXPECT_TRUE(cable.contains("3.0") && cable.contains(money(830))) << cable.toStdString();
  // Priced sections: unit and extended price on every line, the section number on the first.
  const QString lnb = lineWith(text, "ZSO-LNB");
  // Unit and extended price on one line: 2 at 450 gives 900.
  EXPECT_TRUE(lnb.contains("2.0") && lnb.contains(money(450)) && lnb.contains(money(900))) << lnb.toStdString();
  EXPECT_TRUE(text.contains("Standard Options and Spares"));
  const QString tools = lineWith(text, "ZSK-2");
  EXPECT_TRUE(tools.contains(money(300)) && tools.contains(money(900)) && !tools.contains("4.0"));

  // "Total Cost:" counts every line that is not an option (the standard option's 900 too), and
  // stands above the options, which follow under their own heading with their own total.
  const QString total = lineWith(text, "Total Cost:");
  // The printed total must equal the quote's GrandTotal, and the next check pins that total to the
  // fixture's 16830.
  EXPECT_TRUE(total.contains(money(quotation.Quote().GrandTotal()))) << total.toStdString();
  EXPECT_EQ(money(quotation.Quote().GrandTotal()), "$16,830.00");
  EXPECT_EQ(text.count("Total Cost:"), 1);
  // The total must come before the options heading, as the options are kept out of it.
  const int totalAt = text.indexOf("Total Cost:");
  const int headingAt = text.indexOf("Options (not included in Total Cost)");
  EXPECT_GT(headingAt, totalAt);
  const QString option = lineWith(text, "ZOPT-DEICE");
  // count == 2 requires 3200 to appear in two columns of the same line.
  EXPECT_TRUE(option.contains("5.0") && option.count(money(3200)) == 2) << option.toStdString();
  EXPECT_GT(text.indexOf("ZOPT-DEICE"), headingAt);
  // The spare chosen as an option is listed with the options, not in its own group.
  const QString gaskets = lineWith(text, "ZSS-GSK");
  EXPECT_TRUE(gaskets.contains(money(40)) && gaskets.contains(money(80))) << gaskets.toStdString();
  EXPECT_GT(text.indexOf("ZSS-GSK"), headingAt);
  const QString options = lineWith(text, "Options total:");
  // 3280 is the de-icing option's 3200 plus the gaskets' 80.
  EXPECT_TRUE(options.contains(money(3280))) << options.toStdString();
  EXPECT_GT(text.indexOf("Options total:"), text.indexOf("ZSS-GSK"));

  // Runs of whitespace are collapsed to one space so conditions that wrap over printed lines still
  // match as whole sentences.
  const QString flat = QString(text).replace(QRegularExpression("\\s+"), " ");
  for (const char* condition :
       {"1. This quotation is subject to the Terms and Conditions of Sale",
        "2. Prices stated above do not include Freight or Taxes. Freight charges and applicable Taxes "
        "will be prepaid and billed at actual costs.",
        "3. Options/Upgrades may not be possible after installation. All Options/Upgrades must be "
        "specified at time of initial order.",
        "4. Prices do not include installation.",
        "5. Pricing is valid for thirty (30) days from date of Quotation above."})
    EXPECT_TRUE(flat.contains(condition)) << condition;
}

TEST(QuotationPdf, LeavesOutWhatIsNotGiven) {
  // A customer with a name only, a quote without numbers, an account manager without title, and
  // nothing but options: no empty lines, and a total of nothing above the options.
  TLOMQuoteList quote;
  quote.ContactInfo().CompanyName = "Acme Uplinks";
  // The quote's only line is an option, so Total Cost must print 0 while Options total carries
  // 3200.
  test::addLine(quote, {"ZOPT-DEICE", "Hot-air de-icing kit", "Options", 3200, 1, 0, false, true});
  TSalesContact contact;
  contact.Contact = "Marguerite Okafor";
  TCompanyContact entity;
  // PresetSalesEntity fills the seller, whose phone is the one "Phone:" counted below.
  PresetSalesEntity(entity);
  test::TempFolder tmp;
  const QString pdf = QString::fromStdString(tmp.file("bare.pdf"));
  ExportReport(TQuotation(quote, contact, entity).Generate(), pdf);
  const QString text = test::pdfText(pdf);
  ASSERT_FALSE(text.isEmpty());
  for (const char* absent : {"Attn:", "Fax:", "Proposal Number:", "Job Number:", "Account Manager Title"})
    EXPECT_FALSE(text.contains(absent)) << absent;
  EXPECT_EQ(text.count("Phone:"), 1);  // the seller's
  // The expected date is derived from the quote's ValidDate rather than written out, so the check
  // holds whatever that date is.
  EXPECT_TRUE(text.contains("Quotation Date: " + QuotationDateText(quote.ContactInfo().ValidDate)));
  EXPECT_TRUE(text.contains("Account Manager Name : Marguerite Okafor"));
  EXPECT_TRUE(lineWith(text, "Options total:").contains(money(3200)));
  EXPECT_TRUE(lineWith(text, "Total Cost:").contains(money(0)));
  // With nothing but options, the order is reversed from the full fixture: Total Cost comes after
  // Options total.
  EXPECT_GT(text.indexOf("Total Cost:"), text.indexOf("Options total:"));

  // A seller without a company name still reads as English.
  entity.CompanyName.clear();
  const QString unnamed = QString::fromStdString(tmp.file("unnamed.pdf"));
  ExportReport(TQuotation(quote, contact, entity).Generate(), unnamed);
  const QString words = test::pdfText(unnamed).simplified();
  // With a blank company name the installation sentence must use its own wording; "your the" is
  // what a blank name spliced into it would leave.
  EXPECT_TRUE(words.contains("Installation is quoted by your sales representative.")) << words.toStdString();
  EXPECT_FALSE(words.contains("your the")) << words.toStdString();
}

TEST(QuotationPdf, ThreePageQuoteKeepsItsGroupsTogether) {
  TLOMQuoteList quote;
  fillKits(quote);
  // Must match the group count in fillKits.
  const int groups = 12;
  TSalesContact contact;
  TCompanyContact entity;
  test::fixtureSales(contact, entity);
  const TPrintedReport report = TQuotation(quote, contact, entity).Generate();
  const int pages = static_cast<int>(report.Pages.size());
  ASSERT_GE(pages, 3);
  std::map<int, std::set<std::size_t>> pagesOfGroup;
  // Maps each group to the set of page indices holding its detail bands; a group split over a page
  // break would give a set of two.
  for (std::size_t p = 0; p < report.Pages.size(); ++p)
    for (const TPrintedBand& b : report.Pages[p].Bands)
      if (b.Kind == TBandKind::Detail) pagesOfGroup[b.Group].insert(p);
  // All 12 groups must have printed detail bands.
  ASSERT_EQ(pagesOfGroup.size(), static_cast<std::size_t>(groups));
  for (const auto& [g, on] : pagesOfGroup) EXPECT_EQ(on.size(), 1u) << "group " << g;

  test::TempFolder tmp;
  const QString pdf = QString::fromStdString(tmp.file("long.pdf"));
  ExportReport(report, pdf);
  for (int p = 1; p <= pages; ++p)
    EXPECT_EQ(test::pdfText(pdf, p).count(QStringLiteral("Page: %1 of %2").arg(p).arg(pages)), 2) << p;
  EXPECT_EQ(test::pdfText(pdf).count("Total Cost:"), 1);
  // The conditions print once, at the end, on the last page.
  EXPECT_TRUE(test::pdfText(pdf, pages).contains("5. Pricing is valid"));
}

TEST(QuotationPdf, PaperSizeOfThePages) {
  FixtureQuotation f;
  const TPrintedReport a4 = TQuotation(f.quote, f.contact, f.entity, "A4").Generate();
  // A4 is 210 mm wide: 210 / 25.4 * 72 gives about 595.3 points.
  EXPECT_NEAR(a4.PageSize.width(), 595.3, 0.1);
  test::TempFolder tmp;
  const QString pdf = QString::fromStdString(tmp.file("a4.pdf"));
  ExportReport(a4, pdf);
  EXPECT_TRUE(test::pdfInfo(pdf, "Page size").contains("(A4)")) << test::pdfInfo(pdf, "Page size").toStdString();
}

TEST(QuotationExport, CsvMatchesGoldenFile) {
  FixtureQuotation f;
  const QByteArray csv = CsvBytes(TQuotation(f.quote, f.contact, f.entity).Generate());
  // ZOR_FIXTURES_DIR is joined to the path by string-literal concatenation, so it must be a quoted
  // string.
  QFile golden(ZOR_FIXTURES_DIR "/report/quotation.csv");
  ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
  // A byte-for-byte match: any change to the CSV layout needs the golden file changed with it.
  EXPECT_EQ(csv.toStdString(), golden.readAll().toStdString());
}

TEST(QuotationExport, XlsxHoldsNumbersWithCurrencyFormatAndOutline) {
  FixtureQuotation f;
  test::TempFolder tmp;
  const QString xlsx = QString::fromStdString(tmp.file("quote.xlsx"));
  ExportReport(TQuotation(f.quote, f.contact, f.entity).Generate(), xlsx);
  const QString sheet = test::runTool("unzip", {"-p", xlsx, "xl/worksheets/sheet1.xml"});
  const QString styles = test::runTool("unzip", {"-p", xlsx, "xl/styles.xml"});
  ASSERT_FALSE(sheet.isEmpty());
  // Negative amounts show in parentheses under this number format.
  EXPECT_TRUE(styles.contains("formatCode=\"$#,##0.00;($#,##0.00)\"")) << styles.toStdString();
  // Money cells are numbers (no string type) with a style; the grand total and a rolled total.
  for (const char* v : {"16830", "13000", "830", "3200", "450", "3280"})
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"[A-Z]+\\d+\" s=\"\\d+\"><v>%1</v></c>").arg(v))))
        << v;
  // At least one row is grouped one outline level deep.
  EXPECT_TRUE(sheet.contains("outlineLevel=\"1\""));
  // The total and the options total as numbers in their rows: the quote's total, the one the
  // explorer's footer shows.
  EXPECT_EQ(test::xlsxAmountOf(xlsx, "Total Cost:"), QuoteTotal(f.quote));
  // The same 16830 the PDF prints as "$16,830.00".
  EXPECT_EQ(test::xlsxAmountOf(xlsx, "Total Cost:"), 16830);
  EXPECT_EQ(test::xlsxAmountOf(xlsx, "Options total:"), 3280);
  const QString strings = test::runTool("unzip", {"-p", xlsx, "xl/sharedStrings.xml"});
  EXPECT_TRUE(strings.contains("Total Cost:"));
  EXPECT_TRUE(strings.contains("Spares Kit"));
  for (const char* s : {"In Total Cost", "Yes", "No", "Quotation Date: March 9, 2026",
                        "Proposal Number: P-2026-0417", "Job Number: J-88213", "Options total:"})
    EXPECT_TRUE(strings.contains(s)) << s;
}

TEST(QuotationExport, HtmlOdtAndPngPages) {
  FixtureQuotation f;
  const TPrintedReport report = TQuotation(f.quote, f.contact, f.entity).Generate();
  test::TempFolder tmp;
  const QString html = QString::fromStdString(tmp.file("quote.html"));
  ExportReport(report, html);
  QFile h(html);
  ASSERT_TRUE(h.open(QIODevice::ReadOnly));
  const QString page = QString::fromUtf8(h.readAll());
  EXPECT_TRUE(page.contains("<title>Quotation: 2.4 m Ku-band"));
  EXPECT_TRUE(page.contains("$16,830.00"));
  EXPECT_TRUE(page.contains("Quotation Date: March 9, 2026"));
  EXPECT_TRUE(page.contains("Proposal Number: P-2026-0417"));
  EXPECT_TRUE(page.contains("Job Number: J-88213"));
  EXPECT_FALSE(page.contains(">Yes<"));  // the table's column is not part of the document
  EXPECT_FALSE(page.contains("src=") || page.contains("<link"));  // self-contained
  EXPECT_FALSE(page.contains("Page: 1"));                            // one flowing page

  const QString odt = QString::fromStdString(tmp.file("quote.odt"));
  ExportReport(report, odt);
  const QString content = test::runTool("unzip", {"-p", odt, "content.xml"});
  EXPECT_TRUE(content.contains("Total Cost:"));
  EXPECT_TRUE(content.contains("$16,830.00"));
  EXPECT_TRUE(content.contains("Job Number: J-88213"));

  // PNG export writes one file per page, adding the page number to the base name, and returns
  // their paths.
  const QStringList pngs = ExportReport(report, QString::fromStdString(tmp.file("quote.png")));
  ASSERT_EQ(pngs.size(), static_cast<int>(report.Pages.size()));
  EXPECT_TRUE(pngs[0].endsWith("quote-1.png"));
  const QImage first(pngs[0]);
  EXPECT_EQ(first.size(), QSize(1275, 1650));  // Letter at 150 dpi
}

TEST(QuotationExport, FailuresNameTheFileAndKeepTheOldOne) {
  FixtureQuotation f;
  const TPrintedReport report = TQuotation(f.quote, f.contact, f.entity).Generate();
  test::TempFolder tmp;
  // The folder does not exist, so the export must throw and its message must hold the full path.
  const std::string missing = tmp.file("no/such/folder/quote.pdf");
  try {
    ExportReport(report, QString::fromStdString(missing));
    // Reached only if no exception was thrown.
    ADD_FAILURE() << "export into a missing folder succeeded";
  } catch (const EReportExportError& e) {
    EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
  }
  const std::string unknown = tmp.file("quote.doc");
  // An extension with no export format throws as well.
  EXPECT_THROW(ExportReport(report, QString::fromStdString(unknown)), EReportExportError);

  // A save that fails part-way leaves the previous file as it was.
  const QString csv = QString::fromStdString(tmp.file("quote.csv"));
  {
    // Gives the file earlier content so the check at the end can see whether the failed save
    // touched it.
    QFile old(csv);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
  }
  {
    // A writer that opens without error but throws on the first Write, so the failure comes
    // part-way into the save.
    struct FailingWriter : TFileWriter {
      void Open(const std::string&) override {}
      void Write(const void*, std::size_t) override { throw EFCreateError("disk full"); }
      void Flush() override {}
      void Close() override {}
    };
    // The override is an object in this block, so it is destroyed before the file is read back
    // below.
    TFileWriterOverride fail([] { return std::make_unique<FailingWriter>(); });
    EXPECT_THROW(ExportReport(report, csv), EReportExportError);
  }
  QFile old(csv);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  // The failed save left the old bytes in place.
  EXPECT_EQ(old.readAll(), "old");
}

// With ZOR_SCREENSHOT_DIR set, the fixture quote (in every format) and the three-page quote are
// written there for a person to look at (scripts/screenshots turns the PDF files into pictures).
TEST(Gallery, QuotationPages) {
  const QByteArray dir = qgetenv("ZOR_SCREENSHOT_DIR");
  // Skipped rather than failed when the folder is not set.
  if (dir.isEmpty()) GTEST_SKIP() << "ZOR_SCREENSHOT_DIR not set";
  FixtureQuotation f;
  const TPrintedReport fixture = TQuotation(f.quote, f.contact, f.entity).Generate();
  // The same report in each export format, named by extension.
  for (const char* ext : {"pdf", "csv", "html", "xlsx", "odt"})
    ExportReport(fixture, QString::fromLocal8Bit(dir) + "/quotation_fixture." + ext);
  TLOMQuoteList kits;
  fillKits(kits);
  ExportReport(TQuotation(kits, f.contact, f.entity).Generate(), QString::fromLocal8Bit(dir) + "/quotation_long.pdf");
}

}  // namespace
}  // namespace zor
