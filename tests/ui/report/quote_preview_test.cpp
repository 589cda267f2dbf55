#include "ui/report/quote_preview.h"

#include <gtest/gtest.h>

#include <sstream>

#include <QAction>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QSignalSpy>
#include <QTest>

#include "persist/ini_file.h"
#include "quote/paper_size.h"
#include "quote/quotation_file.h"
#include "shell/gui/headless_export.h"
#include "support/quote_fixture.h"
#include "support/temp_folder.h"
#include "ui/report/report_test_util.h"

namespace zor {
namespace {

/// A program folder and a settings folder of its own (for the stored paper) and a preview of
/// the fixture quote.
struct PreviewFixture {
  PreviewFixture() : scope(tmp.dir()), config(qgetenv("XDG_CONFIG_HOME")) {
    std::filesystem::create_directories(tmp.path() / "bin");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(tmp.file("config")));
    test::fillFixtureQuote(quote);
  }
  ~PreviewFixture() { qputenv("XDG_CONFIG_HOME", config); }
  std::unique_ptr<TQuotePreview> open() {
    auto p = std::make_unique<TQuotePreview>();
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
  preview->Preview(f.quote);
  EXPECT_TRUE(preview->Busy());
  // Exporting before the pages are ready only says so.
  preview->Action("export")->trigger();
  ASSERT_EQ(f.messages, QStringList{"Cannot Export Until Preview Is Complete"});
  QTRY_VERIFY(!preview->Busy());
  ASSERT_NE(preview->Report(), nullptr);
  const int pages = static_cast<int>(preview->Report()->Pages.size());
  EXPECT_EQ(preview->PageCount(), pages);
  preview->Action("last")->trigger();
  EXPECT_EQ(preview->CurrentPage(), pages);
  preview->Action("first")->trigger();
  EXPECT_EQ(preview->CurrentPage(), 1);
  preview->Action("actualSize")->trigger();
  EXPECT_DOUBLE_EQ(preview->View()->zoomFactor(), 1.0);
  preview->Action("zoomIn")->trigger();
  EXPECT_NEAR(preview->View()->zoomFactor(), 1.1, 1e-9);
  // Printing prepared a copy: the quote itself is as it was.
  EXPECT_EQ(f.quote.Item(4)->Group(), "Feeds");
  EXPECT_DOUBLE_EQ(f.quote.Item(1)->GetPrice(), 9000);

  f.messages.clear();
  preview->AskExportFile = [&f] { return QString::fromStdString(f.tmp.file("out.csv")); };
  preview->Action("export")->trigger();
  EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join(",").toStdString();
  EXPECT_TRUE(QFile::exists(QString::fromStdString(f.tmp.file("out.csv"))));
}

TEST(QuotePreview, OnlyLetterAndA4AreTaken) {
  PreviewFixture f;
  auto preview = f.open();
  QSignalSpy status(preview.get(), &TQuotePreview::statusTextChanged);
  preview->Preview(f.quote);
  QTRY_VERIFY(!preview->Busy());
  EXPECT_TRUE(preview->SetPaperSize("a4"));
  EXPECT_EQ(preview->PaperSize(), "A4");
  EXPECT_EQ(status.takeLast().at(0).toString(), "Paper Size : A4");
  EXPECT_NEAR(preview->Report()->PageSize.width(), 595.3, 0.1);
  EXPECT_EQ(preview->CurrentPage(), 1);

  EXPECT_FALSE(preview->SetPaperSize("Legal"));
  EXPECT_EQ(f.messages, QStringList{"Paper Size 'Legal' Not Supported"});
  EXPECT_EQ(preview->PaperSize(), "A4");
  EXPECT_EQ(preview->StatusText(), "Paper Size : A4");
  EXPECT_NEAR(preview->Report()->PageSize.width(), 595.3, 0.1);
}

TEST(QuotePreview, PaperIsStoredOnCloseAndAppliedOnOpen) {
  PreviewFixture f;
  {
    auto preview = f.open();
    EXPECT_EQ(preview->PaperSize(), "Letter");
    preview->SetPaperSize("A4");
  }
  EXPECT_EQ(TMOXINIFile(FormSettingsFile()).ReadString("Setup", "PaperSize", ""), "A4");
  auto again = f.open();
  EXPECT_EQ(again->PaperSize(), "A4");
  EXPECT_EQ(again->StatusText(), "Paper Size : A4");
}

/// The program's headless export, run in this process.
int runExport(const QStringList& args, std::string& err) {
  test::AppDirScope keep(applicationDir());
  std::ostringstream out;
  const int rc = RunHeadlessExport(QStringList{"zorplanner"} + args, out);
  err = out.str();
  return rc;
}

TEST(HeadlessExport, WritesTheQuotationWithTheStoredSalesContact) {
  test::TempFolder tmp;
  std::filesystem::create_directories(tmp.path() / "bin");
  std::filesystem::copy_file(ZOR_SOURCE_DIR "/bin/SalesContact.INI", tmp.path() / "bin/SalesContact.INI");
  TLOMQuoteList quote;
  test::fillFixtureQuote(quote);
  const std::string vqf = tmp.file("quote.vqf");
  SaveQuotation(quote, vqf);
  const QString app = QString::fromStdString(tmp.dir());
  const QString q = QString::fromStdString(vqf);

  std::string err;
  const QString pdf = QString::fromStdString(tmp.file("quote.pdf"));
  ASSERT_EQ(runExport({"--app-dir", app, "--export", q, pdf}, err), 0) << err;
  const QString text = test::pdfText(pdf);
  EXPECT_TRUE(text.contains("Page: 1 of"));
  EXPECT_TRUE(text.contains("Your Account Manager: Marguerite Okafor, Senior Sales Engineer"));
  EXPECT_TRUE(text.contains("$15,930.00"));

  struct Failure {
    const char* name;
    std::string quote, out;
    int rc;
    std::string named;
  };
  const Failure failures[] = {
      {"missing quote", tmp.file("none.vqf"), tmp.file("a.pdf"), 1, tmp.file("none.vqf")},
      {"not a quotation", tmp.dir() + "bin/SalesContact.INI", tmp.file("a.pdf"), 1, "SalesContact.INI"},
      {"unwritable output", vqf, tmp.file("no/dir/a.pdf"), 1, tmp.file("no/dir/a.pdf")},
      {"unknown output type", vqf, tmp.file("a.rtf"), 1, tmp.file("a.rtf")},
  };
  for (const Failure& fcase : failures) {
    const int rc = runExport({"--app-dir", app, "--export", QString::fromStdString(fcase.quote),
                              QString::fromStdString(fcase.out)},
                             err);
    EXPECT_EQ(rc, fcase.rc) << fcase.name;
    EXPECT_NE(err.find(fcase.named), std::string::npos) << fcase.name << ": " << err;
  }
  EXPECT_EQ(runExport({"--export", q}, err), 2);
}

}  // namespace
}  // namespace zor
