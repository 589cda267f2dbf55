/*
 * Implements the headless quotation export in two steps. PrepareHeadlessExport scans the raw argv
 * before the Qt application object exists. RunHeadlessExport then parses Qt's argument list,
 * starts the process for the chosen program folder and loads the quotation. It fills in the sales
 * contact, lays out the quotation and hands the generated report to ExportReport. Failures come
 * back as exit codes, with their messages written to err.
 */
#include "app/headless_export.h"

#include <cstring>

#include "catalog/contacts.h"
#include "quote/paper_size.h"
#include "quote/quotation_file.h"
#include "shell/core/core_init.h"
#include "ui/report/quotation_report.h"
#include "ui/report/report_export.h"

namespace zor {

namespace {
constexpr const char* kUsage =
    "usage: zorplanner [--app-dir DIR] --export QUOTE.vqf OUT.{pdf,xlsx,csv,html,odt,png}\n";
}  // namespace

bool PrepareHeadlessExport(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--export") != 0) continue;
    // An existing QT_QPA_PLATFORM value is left alone, so a platform set in the environment takes
    // precedence.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
  }
  return false;
}

int RunHeadlessExport(const QStringList& args, std::ostream& err) {
  std::string appDir, quoteFile, outFile;
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == "--app-dir" && i + 1 < args.size()) {
      appDir = args[++i].toStdString();
    } else if (a.startsWith("--app-dir=")) {
      // "--app-dir=" is 10 characters long, so "--app-dir=/opt/z" gives "/opt/z".
      appDir = a.mid(10).toStdString();
    } else if (a == "--export" && i + 2 < args.size()) {
      quoteFile = args[++i].toStdString();
      outFile = args[++i].toStdString();
    } else {
      err << "zorplanner: unexpected argument " << a.toStdString() << "\n" << kUsage;
      return 2;
    }
  }
  if (quoteFile.empty() || outFile.empty()) {
    err << "zorplanner: --export needs a quotation file and an output file\n" << kUsage;
    return 2;
  }
  try {
    startProcess(appDir, false);
    TLOMQuoteList quote;
    try {
      LoadQuotation(quote, quoteFile);
    } catch (const EQuotationFileError&) {
      throw;
    } catch (const std::exception& e) {
      throw EQuotationFileError("Cannot load quotation " + quoteFile + ": " + e.what());
    }
    TSalesContactInformation sales;
    sales.Path = "bin/";
    sales.FileName = "SalesContact.dat";
    sales.IniFileName = "SalesContact.INI";
    PresetSalesEntity(sales.SalesEntity());
    sales.Loaded();
    const std::string paper = SupportedPaper(StoredPaperSize());
    const TQuotation quotation(quote, sales.SalesContact(), sales.SalesEntity(),
                               paper.empty() ? "Letter" : paper);
    ExportReport(quotation.Generate(), QString::fromStdString(outFile));
    return 0;
  } catch (const std::exception& e) {
    err << "zorplanner: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace zor
