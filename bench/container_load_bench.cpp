// Start-up load: the whole bundled sample set read through the data container.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

#include "persist/app_dir.h"
#include "shell/core/core_init.h"
#include "shell/core/data_container.h"

namespace {

void BM_ContainerLoadSampleSet(benchmark::State& state) {
  // Core set-up and the application folder are fixed before any container is built, since each
  // pass builds one from them.
  zor::initCore();
  zor::setApplicationDir(ZOR_SOURCE_DIR);
  std::int64_t records = 0;
  for (auto _ : state) {
    zor::TDataContainer dc;
    // A container that reports errors stops the run with their text rather than timing a partial
    // load.
    if (dc.Errors().Count() != 0) throw std::runtime_error(dc.Errors().Text());
    // The count restarts each pass, so the counter shows the records of one load.
    records = 0;
    for (zor::TMOXBaseListComponent* c : dc.MOXListController1.Components())
      records += c->GetList()->Count();
    benchmark::DoNotOptimize(records);
  }
  state.counters["records"] = static_cast<double>(records);
  state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_ContainerLoadSampleSet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
