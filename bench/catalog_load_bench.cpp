// Loading a generated 100k-part catalog file, against awk -F'|' over the same file, and the
// peak memory of a process that only loads it (run as: catalog_load_bench --peak FILE).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench_catalog.h"
#include "catalog/lom_tree.h"
#include "shell/core/core_init.h"

namespace {

using zor::bench::kParts;
using zor::bench::catalogFile;

void BM_CatalogLoad(benchmark::State& state) {
  const std::string& file = catalogFile();
  const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(file));
  for (auto _ : state) {
    auto catalog = std::make_unique<zor::TLOMContainer>();
    catalog->LoadCatalogFile(file);
    if (catalog->PartList().Count() != kParts) state.SkipWithError("wrong part count");
    benchmark::DoNotOptimize(catalog->PartList().Count());
    // The load is what is measured; freeing the catalog happens once, at the end of a run.
    state.PauseTiming();
    catalog.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_CatalogLoad)->Unit(benchmark::kMillisecond);

void BM_AwkSameFile(benchmark::State& state) {
  const std::string cmd = "awk -F'|' '{n+=NF} END{print n}' " + catalogFile() + " > /dev/null";
  const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(catalogFile()));
  for (auto _ : state)
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("awk failed");
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_AwkSameFile)->Unit(benchmark::kMillisecond);

double msSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

/// Loads file once in a fresh process (first-touch memory included) and prints the load's
/// time, the time to free the catalog, and the peak resident memory against the file size.
int peakMode(const char* file) {
  auto catalog = std::make_unique<zor::TLOMContainer>();
  const auto start = std::chrono::steady_clock::now();
  catalog->LoadCatalogFile(file);
  const double loadMs = msSince(start);
  const int parts = catalog->PartList().Count();
  const auto freeing = std::chrono::steady_clock::now();
  catalog.reset();
  const double freeMs = msSince(freeing);
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  const double peakMB = static_cast<double>(ru.ru_maxrss) / 1024.0;
  const double fileMB = static_cast<double>(std::filesystem::file_size(file)) / (1024.0 * 1024.0);
  std::printf("parts %d  file %.1f MiB  first load %.1f ms  free %.1f ms  peak RSS %.1f MiB  ratio %.2f\n",
              parts, fileMB, loadMs, freeMs, peakMB, peakMB / fileMB);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  zor::initCore();
  if (argc == 3 && std::string(argv[1]) == "--peak") return peakMode(argv[2]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Peak memory of a process that does nothing but load the same file.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  return std::system((self + " --peak " + catalogFile()).c_str()) == 0 ? 0 : 1;
}
