// The explorer's search on every keystroke over the generated 100,000-part catalog: the index
// against the plain scan, for texts typed one letter at a time (each prefix of a part number
// near the end of the catalog, and a text no part starts with).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_catalog.h"
#include "catalog/lom_tree.h"
#include "catalog/part_search.h"
#include "shell/core/core_init.h"

namespace {

const zor::TLOMContainer& catalog() {
  static const auto* c = [] {
    zor::initCore();
    auto* container = new zor::TLOMContainer;  // lives for the whole benchmark run
    container->LoadCatalogFile(zor::bench::catalogFile());
    return container;
  }();
  return *c;
}

// What a user types, keystroke by keystroke, to reach a part at the end of the catalog.
const char* const kTyped[] = {"z", "zp", "zp-", "zp-0", "zp-09", "zp-099", "zp-0999", "zp-09999", "zp-0999x"};

void BM_SearchIndexKeystroke(benchmark::State& state) {
  const zor::TPartSearchIndex index(catalog().PartList());
  const char* text = kTyped[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(index.Find(text));
  state.SetLabel(text);
}
BENCHMARK(BM_SearchIndexKeystroke)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

void BM_SearchIndexBuild(benchmark::State& state) {
  for (auto _ : state) {
    zor::TPartSearchIndex index(catalog().PartList());
    benchmark::DoNotOptimize(index.Find("zp-05"));
  }
}
BENCHMARK(BM_SearchIndexBuild)->Unit(benchmark::kMillisecond);

void BM_SearchLinearScan(benchmark::State& state) {
  const char* text = kTyped[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(zor::FindPartLinear(catalog().PartList(), text));
  state.SetLabel(text);
}
BENCHMARK(BM_SearchLinearScan)->Arg(5)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
