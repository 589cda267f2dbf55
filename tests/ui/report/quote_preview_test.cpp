/*
 * Tests TQuotePreview, a window that generates the quotation report while the caller goes on,
 * shows it page by page, and offers navigation, zoom, paper choice, printer setup and export
 * through named actions. PreviewFixture gives each test its own program and settings folders by
 * pointing XDG_CONFIG_HOME at a temporary path and restoring it in its destructor, so a stored
 * paper choice does not carry from one test to the next. The preview's dialogs are std::function
 * hooks (ShowMessage, AskExportFile, ConfirmReplace, RunPageSetup) that tests set to scripted
 * answers. Most tests call Preview and wait with QTRY_VERIFY until Busy is false before reading
 * the report.
 */
#include "ui/report/quote_preview.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QToolBar>
#include <QPrintPreviewWidget>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include "persist/ini_file.h"
#include "quote/paper_size.h"
#include "support/quote_fixture.h"
#include "support/temp_folder.h"
#include "ui/report/report_export.h"
#include "ui/report/report_test_util.h"
#include "ui/accessibility.h"

namespace zor {
namespace {

/// A program folder and a settings folder of its own (for the stored paper) and a preview of
/// the fixture quote.
struct PreviewFixture {
  // scope takes tmp.dir(), which needs tmp already built; members are built in declaration order
  // and tmp is declared before scope. config keeps the old value for the destructor.
  PreviewFixture() : scope(tmp.dir()), config(qgetenv("XDG_CONFIG_HOME")) {
    std::filesystem::create_directories(tmp.path() / "bin");
    // Settings go under the temporary folder from here on.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(tmp.file("config")));
    test::fillFixtureQuote(quote);
  }
  ~PreviewFixture() { qputenv("XDG_CONFIG_HOME", config); }
  std::unique_ptr<TQuotePreview> open() {
    auto p = std::make_unique<TQuotePreview>();
    // Messages are collected instead of shown, so tests can compare them.
    p->ShowMessage = [this](const QString& m) { messages << m; };
    return p;
  }
  test::TempFolder tmp;
  test::AppDirScope scope;
  QByteArray config;
  TLOMQuoteList quote;
  QStringList messages;
};

TEST(QuotePreview, GeneratesPagesAndNavigates) {
  PreviewFixture f;
  auto preview = f.open();
  preview->resize(800, 900);
  QSignalSpy status(preview.get(), &TQuotePreview::statusTextChanged);
  preview->Preview(f.quote);
  // Preview returns while generation is still running.
  EXPECT_TRUE(preview->Busy());
  // The status bar's second panel follows the preview's status text, from its signal.
  auto* pagePanel = preview->findChild<QLabel*>("PagePanel");
  EXPECT_EQ(preview->StatusText(), "Generating the quotation...");
  EXPECT_EQ(pagePanel->text(), preview->StatusText());
  // Exporting before the pages are ready only says so.
  preview->Action("export")->trigger();
  ASSERT_EQ(f.messages, QStringList{"Cannot Export Until Preview Is Complete"});
  // QTRY_VERIFY runs the event loop until generation ends or the wait times out.
  QTRY_VERIFY(!preview->Busy());
  ASSERT_NE(preview->Report(), nullptr);
  const int pages = static_cast<int>(preview->Report()->Pages.size());
  EXPECT_EQ(preview->PageCount(), pages);
  preview->Action("last")->trigger();
  EXPECT_EQ(preview->CurrentPage(), pages);
  preview->Action("first")->trigger();
  EXPECT_EQ(preview->CurrentPage(), 1);
  // The status bar shows the paper and the page.
  EXPECT_EQ(preview->findChild<QLabel*>("PaperPanel")->text(), "Paper Size : Letter");
  EXPECT_EQ(pagePanel->text(), QStringLiteral("Page 1 of %1").arg(pages));
  // The spy saw at least the generating text and the page text, in that order.
  ASSERT_GE(status.count(), 2);
  EXPECT_EQ(status.first().at(0).toString(), "Generating the quotation...");
  EXPECT_EQ(status.last().at(0).toString(), QStringLiteral("Page 1 of %1").arg(pages));
  // Two panels, paper first.
  const QList<QLabel*> panels = preview->StatusBar()->findChildren<QLabel*>();
  // Exactly two labels in the status bar.
  EXPECT_EQ(panels.size(), 2);
  preview->Action("last")->trigger();
  EXPECT_EQ(pagePanel->text(), QStringLiteral("Page %1 of %1").arg(pages));
  EXPECT_EQ(status.last().at(0).toString(), QStringLiteral("Page %1 of %1").arg(pages));
  preview->Action("first")->trigger();
  // Zoom steps by ten points of the percentage, not by a factor.
  preview->Action("actualSize")->trigger();
  EXPECT_DOUBLE_EQ(preview->View()->zoomFactor(), 1.0);
  preview->Action("zoomIn")->trigger();
  EXPECT_NEAR(preview->View()->zoomFactor(), 1.1, 1e-9);
  preview->Action("zoomIn")->trigger();
  EXPECT_NEAR(preview->View()->zoomFactor(), 1.2, 1e-9);
  preview->Action("zoomOut")->trigger();
  EXPECT_NEAR(preview->View()->zoomFactor(), 1.1, 1e-9);
  // Printing prepared a copy: the quote itself is as it was.
  EXPECT_EQ(f.quote.Item(4)->Group(), "Feeds");
  EXPECT_DOUBLE_EQ(f.quote.Item(1)->GetPrice(), 9000);

  f.messages.clear();
  // Chooses a CSV file; a successful export leaves no message.
  preview->AskExportFile = [&f] {
    return TQuotePreview::TExportChoice{QString::fromStdString(f.tmp.file("out.csv")), "CSV Text (*.csv)"};
  };
  preview->Action("export")->trigger();
  EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join(",").toStdString();
  EXPECT_TRUE(QFile::exists(QString::fromStdString(f.tmp.file("out.csv"))));
}

TEST(QuotePreview, OnlyLetterAndA4AreTaken) {
  PreviewFixture f;
  auto preview = f.open();
  preview->Preview(f.quote);
  QTRY_VERIFY(!preview->Busy());
  preview->Action("last")->trigger();
  EXPECT_TRUE(preview->SetPaperSize("a4"));
  EXPECT_EQ(preview->PaperSize(), "A4");
  EXPECT_EQ(preview->PaperText(), "Paper Size : A4");
  EXPECT_EQ(preview->findChild<QLabel*>("PaperPanel")->text(), "Paper Size : A4");
  EXPECT_TRUE(preview->StatusText().startsWith("Page 1 of "));
  EXPECT_NEAR(preview->Report()->PageSize.width(), 595.3, 0.1);
  EXPECT_EQ(preview->CurrentPage(), 1);

  EXPECT_FALSE(preview->SetPaperSize("Legal"));
  EXPECT_EQ(f.messages, QStringList{"Paper Size 'Legal' Not Supported"});
  EXPECT_EQ(preview->PaperSize(), "A4");
  EXPECT_EQ(preview->PaperText(), "Paper Size : A4");
  EXPECT_NEAR(preview->Report()->PageSize.width(), 595.3, 0.1);
}

TEST(QuotePreview, ZoomStepsTenPointsWithinLimits) {
  // ZoomStep rounds the percentage to a whole number, moves ten points, and clamps to 10..400:
  // 87.4 up gives 87 + 10 = 97, 87.6 down gives 88 - 10 = 78, 15 down gives 10, and 395 up gives
  // 400.
  struct Step {
    double percent;
    int direction;
    int next;
  };
  // clang-format off
  const Step steps[] = {{100, +1, 110}, {100, -1, 90}, {87.4, +1, 97}, {87.6, -1, 78},
                        {15, -1, 10},   {10, -1, 10},  {395, +1, 400}, {400, +1, 400}};
  // clang-format on
  for (const Step& s : steps) EXPECT_EQ(TQuotePreview::ZoomStep(s.percent, s.direction), s.next) << s.percent;
}

TEST(QuotePreview, PrinterSetupKnowsLetterAndA4ByTheirIds) {
  PreviewFixture f;
  auto preview = f.open();
  preview->Preview(f.quote);
  QTRY_VERIFY(!preview->Busy());
  // The toolkit's display name of Letter is not "Letter": the paper is known by its id.
  EXPECT_NE(QPageSize(QPageSize::Letter).name(), "Letter");
  QPageSize::PageSizeId chosen = QPageSize::Letter;
  // Replaces the page setup dialog: it sets the printer to the chosen id and reports acceptance.
  preview->RunPageSetup = [&chosen](QPrinter& printer) {
    printer.setPageSize(QPageSize(chosen));
    return true;
  };
  struct Round {
    QPageSize::PageSizeId id;
    const char* paper;
    double width;
  };
  // Legal is refused, so its round leaves the earlier Letter in place, with Letter's 612-point
  // width.
  const Round rounds[] = {{QPageSize::Letter, "Letter", 612}, {QPageSize::A4, "A4", 595.3},
                          {QPageSize::Letter, "Letter", 612}, {QPageSize::Legal, "Letter", 612}};
  for (const Round& r : rounds) {
    chosen = r.id;
    preview->Action("printerSetup")->trigger();
    EXPECT_EQ(preview->PaperSize(), r.paper) << QPageSize(r.id).name().toStdString();
    EXPECT_NEAR(preview->Report()->PageSize.width(), r.width, 0.1);
    EXPECT_EQ(preview->findChild<QLabel*>("PaperPanel")->text(), QStringLiteral("Paper Size : %1").arg(r.paper));
  }
  // The refusal message quotes the toolkit's name for Legal, and only that round produces one.
  EXPECT_EQ(f.messages, QStringList{QStringLiteral("Paper Size '%1' Not Supported").arg(QPageSize(QPageSize::Legal).name())});
}

TEST(QuotePreview, ExportAddsTheExtensionAndAsksBeforeReplacing) {
  struct Name {
    const char* typed;
    const char* filter;
    const char* written;
  };
  // The filter's first extension is added unless the name already ends in a known export
  // extension, in any case: acme.csv and ACME.PDF stay, acme.v2 gets .xlsx, and an empty name
  // stays empty.
  const Name names[] = {{"acme-quote", "PDF Document (*.pdf)", "acme-quote.pdf"},
                        {"acme.csv", "PDF Document (*.pdf)", "acme.csv"},
                        {"acme.v2", "Excel Workbook (*.xlsx)", "acme.v2.xlsx"},
                        {"acme", "Web Page (*.html *.htm)", "acme.html"},
                        {"ACME.PDF", "CSV Text (*.csv)", "ACME.PDF"},
                        {"", "PDF Document (*.pdf)", ""}};
  for (const Name& n : names) EXPECT_EQ(ExportFileName(n.typed, n.filter), n.written) << n.typed;

  PreviewFixture f;
  auto preview = f.open();
  preview->Preview(f.quote);
  QTRY_VERIFY(!preview->Busy());
  const QString typed = QString::fromStdString(f.tmp.file("acme-quote"));
  // The typed name has no extension, so the PDF filter adds .pdf.
  const QString written = typed + ".pdf";
  preview->AskExportFile = [&typed] { return TQuotePreview::TExportChoice{typed, "PDF Document (*.pdf)"}; };
  QStringList asked;
  bool replace = false;
  preview->ConfirmReplace = [&](const QString& file) {
    asked << file;
    return replace;
  };
  preview->Action("export")->trigger();
  EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join(",").toStdString();
  // No question is asked while the file does not exist yet.
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_TRUE(test::pdfText(written).contains("Total Cost:"));

  auto overwrite = [&written] {
    QFile old(written);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
  };
  auto content = [&written] {
    QFile file(written);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  overwrite();
  preview->Action("export")->trigger();  // No: the file stays
  // The question names the full file, extension included.
  EXPECT_EQ(asked, QStringList{written});
  EXPECT_EQ(content(), "old");
  replace = true;
  preview->Action("export")->trigger();
  // A rewritten PDF starts with the %PDF header.
  EXPECT_TRUE(content().startsWith("%PDF"));
}

TEST(QuotePreview, ToolBarFitsTheExplorersStartingWidth) {
  PreviewFixture f;
  auto preview = f.open();
  // 721 pixels wide, the width the test name calls the explorer's starting width; every button
  // must be visible at it, none behind the toolbar's overflow arrow.
  preview->resize(721, 480);
  preview->show();
  QApplication::processEvents();
  for (QAction* a : preview->ToolBar()->actions()) {
    if (a->isSeparator()) continue;
    const QWidget* button = preview->ToolBar()->widgetForAction(a);
    ASSERT_NE(button, nullptr) << a->text().toStdString();
    EXPECT_TRUE(button->isVisible()) << a->text().toStdString() << " is behind the overflow arrow";
    EXPECT_NE(a->toolTip(), a->text()) << "no hint of its own";
  }
}

TEST(QuotePreview, EveryButtonCarriesItsHint) {
  PreviewFixture f;
  auto preview = f.open();
  const std::pair<const char*, const char*> hints[] = {
      {"first", "Go to First Page of Quotation"}, {"previous", "Go Back One Page"},
      {"next", "Go Forward One Page"},            {"last", "Go To Last Page in Quotation"},
      {"zoomIn", "Zoom In"},                      {"zoomOut", "Zoom Out"},
      {"actualSize", "Show Actual Size"},         {"fitWidth", "Zoom to Fit"},
      {"fitPage", "Fit Quote on Page"},           {"print", "Print Quotation"},
      {"printerSetup", "Printer Setup"},          {"export", "Export to File"}};
  int buttons = 0;
  // Separators are not counted; the 12 buttons match the 12 hints below.
  for (QAction* a : preview->ToolBar()->actions()) buttons += a->isSeparator() ? 0 : 1;
  EXPECT_EQ(buttons, 12);
  for (const auto& [name, hint] : hints) {
    QAction* a = preview->Action(name);
    ASSERT_NE(a, nullptr) << name;
    EXPECT_EQ(a->toolTip(), hint) << name;
  }
}

TEST(QuotePreview, PaperIsStoredOnCloseAndAppliedOnOpen) {
  PreviewFixture f;
  {
    // The preview is destroyed at the end of this block, and the check below reads the paper it
    // stored under Setup/PaperSize.
    auto preview = f.open();
    EXPECT_EQ(preview->PaperSize(), "Letter");
    preview->SetPaperSize("A4");
  }
  EXPECT_EQ(TMOXINIFile(FormSettingsFile()).ReadString("Setup", "PaperSize", ""), "A4");
  // A new preview reads the stored A4 when it is created.
  auto again = f.open();
  EXPECT_EQ(again->PaperSize(), "A4");
  EXPECT_EQ(again->PaperText(), "Paper Size : A4");
}

TEST(QuotePreview, EveryControlHasAName) {
  PreviewFixture f;
  auto preview = f.open();
  preview->show();
  // UnnamedControls returns an empty string when every control has a name.
  EXPECT_EQ(uitest::UnnamedControls(*preview), "");
}

}  // namespace
}  // namespace zor
