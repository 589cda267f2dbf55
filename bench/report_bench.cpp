// The printed quotation of a 2,000-line quote: preparing and paginating it for the preview, and
// exporting it to PDF (pagination included, as the user waits for both).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <QApplication>

#include "catalog/contacts.h"
#include "quote/quote_list.h"
#include "shell/core/core_init.h"
#include "ui/report/quotation_report.h"
#include "ui/report/report_export.h"

namespace {

/// 2,000 lines in 40 groups: the six rolled-up groups, standard options, custom kits and
/// options, with descriptions of every length (some wrap over two or three lines).
const zor::TLOMQuoteList& bigQuote() {
  // The lambda runs once, on the first call, and the quote it builds lasts for the whole process.
  // Every iteration of both benchmarks therefore reads the same list, and building it is never
  // part of a timed loop.
  static const std::unique_ptr<zor::TLOMQuoteList> quote = [] {
    auto owned = std::make_unique<zor::TLOMQuoteList>();
    zor::TLOMQuoteList& q = *owned;
    q.Description = "Benchmark quotation";
    q.ContactInfo().CompanyName = "Benchmark Teleport";
    const std::vector<std::string> groups = {"Antenna", "Feeds", "Antenna Mount", "Motorization",
                                             "Dehydrators", "Antenna Heating",
                                             "IFL Cable and RF Waveguide", "Standard Options",
                                             "Standard Spares", "Options"};
    // The list holds entries only, with nothing else attached.
    for (int i = 0; i < 2000; ++i) {
      zor::TLOMQuoteEntry* e = q.NewEntry();
      e->SetOwningList(&q);
      // The remainder of i divided by 40 gives 40 groups. Remainders 0 to 9 take the named groups
      // in order, and 10 to 39 become "Kit 10" to "Kit 39". For example, i = 47 gives g = 7, which
      // is "Standard Options".
      const int g = i % 40;
      e->SetGroup(g < static_cast<int>(groups.size()) ? groups[static_cast<std::size_t>(g)]
                                                        : "Kit " + std::to_string(g));
      e->SetPartNo("ZB-" + std::to_string(i));
      std::string desc = "Part " + std::to_string(i) + " of the benchmark quotation";
      // An entry gets i % 4 extra clauses, from none to three. For example, i = 6 gets two
      // clauses, so its description wraps over more lines.
      for (int k = 0; k < i % 4; ++k) desc += ", with a longer description that wraps in its column";
      e->SetDesc(desc);
      // Prices run from 10 to 106 and quantities from 1 to 3, so totals differ from line to line.
      e->SetCurrencyPrice(q.CurrencyType, 10.0 + i % 97);
      e->SetQuantity(1 + i % 3);
      // Only entries in group 9, "Options", are flagged as options.
      e->FOption = e->Group() == "Options";
    }
    return owned;
  }();
  return *quote;
}

void BM_PaginateQuote2000(benchmark::State& state) {
  zor::TSalesContact contact;
  zor::TCompanyContact entity;
  zor::PresetSalesEntity(entity);
  std::size_t pages = 0;
  for (auto _ : state) {
    // The quotation is built inside the loop, so each timed iteration covers its preparation as
    // well as Generate.
    const zor::TQuotation quotation(bigQuote(), contact, entity);
    pages = quotation.Generate().Pages.size();
    benchmark::DoNotOptimize(pages);
  }
  // The counter reports the page count of the last iteration only.
  state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_PaginateQuote2000)->Unit(benchmark::kMillisecond);

void BM_ExportPdf2000(benchmark::State& state) {
  zor::TSalesContact contact;
  zor::TCompanyContact entity;
  zor::PresetSalesEntity(entity);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const zor::TQuotation quotation(bigQuote(), contact, entity);
    // PdfBytes takes the result of Generate, so this time includes pagination as well as writing
    // the PDF.
    bytes = static_cast<std::size_t>(zor::PdfBytes(quotation.Generate()).size());
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ExportPdf2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The offscreen platform is used only when the caller has not chosen one, so the benchmarks run
  // without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The core is set up before any benchmark runs and builds the quote.
  zor::initCore();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
