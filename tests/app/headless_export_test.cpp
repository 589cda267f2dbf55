/*
 * Runs the headless export in this process against a temporary program folder that holds a saved
 * quotation and a copied sales contact file. It checks the text of the PDF it writes, then checks
 * how it fails. Each failure case must exit with 1 and name the file at fault in its message, and
 * a call with no output path must exit with 2.
 */
#include "app/headless_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "persist/app_dir.h"
#include "quote/quotation_file.h"
#include "support/quote_fixture.h"
#include "support/temp_folder.h"
#include "ui/report/report_test_util.h"

namespace zor {
namespace {

/// The program's headless export, run in this process.
int runExport(const QStringList& args, std::string& err) {
  // The scope is given the program folder in force before the export, because `--app-dir` in the
  // arguments may change it during the call.
  test::AppDirScope keep(applicationDir());
  std::ostringstream out;
  // The program name is put in front as the first argument, as a command line has it, and
  // everything the export reports goes to out.
  const int rc = RunHeadlessExport(QStringList{"zorplanner"} + args, out);
  // err is overwritten on every call, so each failure case below sees only its own messages.
  err = out.str();
  return rc;
}

TEST(HeadlessExport, WritesTheQuotationWithTheStoredSalesContact) {
  test::TempFolder tmp;
  std::filesystem::create_directories(tmp.path() / "bin");
  // The export reads the stored sales contact from bin/ under the program folder given with
  // `--app-dir`, so the copy must sit there.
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
  // The PDF must carry the page footer, the account manager line from the copied contact file and
  // the quotation total.
  EXPECT_TRUE(text.contains("Page: 1 of"));
  EXPECT_TRUE(text.contains("Account Manager Name : Marguerite Okafor"));
  EXPECT_TRUE(text.contains("$16,830.00"));

  struct Failure {
    const char* name;
    std::string quote, out;
    int rc;
    std::string named;
  };
  // In the "not a quotation" case only the base name is expected, and tmp.dir() must end in a
  // separator for the path to join.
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
  // With `--app-dir` left out and no output file given, the exit code is 2, which sets this case
  // apart from the failures above that return 1.
  EXPECT_EQ(runExport({"--export", q}, err), 2);
}

}  // namespace
}  // namespace zor
