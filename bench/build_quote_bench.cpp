// BuildQuote for a full configuration (antenna, feed and kits, tracking drive with its cable,
// heating, options, spares, both cable runs, dehydrator) over a catalog of the 100k generated
// parts followed by the sample catalog, so that every part the planner needs sits behind them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bench_catalog.h"
#include "persist/app_dir.h"
#include "persist/property_editor.h"
#include "quote/list_dataset.h"
#include "shell/core/core_init.h"
#include "shell/core/data_container.h"
#include "shell/core/new_planner.h"

namespace {

// The generated parts, then the body of the sample catalog (its two heading lines dropped).
std::string bigCatalogFile() {
  const auto path = std::filesystem::temp_directory_path() / "zor_bench_quote_m_lom.dat";
  std::ifstream generated(zor::bench::catalogFile(), std::ios::binary);
  std::ifstream sample(std::string(ZOR_SOURCE_DIR) + "/data/M_lom.dat", std::ios::binary);
  std::ofstream out(path, std::ios::binary);
  out << generated.rdbuf();
  std::string line;
  for (int n = 0; std::getline(sample, line); ++n)
    if (n >= 2) out << line << '\n';
  return path.string();
}

void write(zor::TZorPlannerController2& c, const char* prop, const char* text) {
  zor::CreateEditor(c, *c.classInfo().findProp(prop))->SetValue(text);
}

void BM_BuildQuote(benchmark::State& state) {
  zor::setApplicationDir(ZOR_SOURCE_DIR);
  zor::TDataContainer dc;
  zor::TLOMNodeData catalog;
  catalog.Container().LoadCatalogFile(bigCatalogFile());
  zor::TQuoteDataset quote;
  quote.LOMNodeData = &catalog;
  auto c = zor::NewPlanner(dc, &quote);
  c->SetLOMData(&catalog);
  for (auto [prop, text] : {std::pair{"AntennaSize", "3.7 Meter"}, {"Polarization", "Linear"},
                            {"FeedSystem", "ZF37-C-2LT"}, {"AntennaSelection", "ZA37-C-M"},
                            {"FeedHeater", "Yes"}, {"DeIce", "Anti-Icing Pads"},
                            {"DeIceOptions", "ZAI-37"}, {"AntiIceController", "ZAIC-2"},
                            {"AntennasDiscount", "10"}, {"CableDiscount", "15"}})
    write(*c, prop, text);
  for (auto _ : state) {
    c->SetModified();
    c->BuildQuote();
    benchmark::DoNotOptimize(quote.QuoteList().Count());
  }
  state.counters["catalog_parts"] = catalog.PartList().Count();
  state.counters["quote_entries"] = quote.QuoteList().Count();
}
BENCHMARK(BM_BuildQuote)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  zor::initCore();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
