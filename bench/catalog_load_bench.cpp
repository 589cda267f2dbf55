// Loading the generated 100k-part catalogs (long and short lines), against awk -F'|' over the same
// files, and the peak memory of a process that only loads one of them.
//   catalog_load_bench                 the benchmarks, then the peak figures of fresh processes and
//                                      fresh loads timed against fresh awk runs, pair by pair
//   catalog_load_bench --peak FILE     one fresh process: load FILE, print time and peak memory
//   catalog_load_bench --files         write the generated files and print their paths
// The peak figure that matters is the difference to a process that loads the empty catalog, set
// against the file size.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_catalog.h"
#include "bench_process.h"
#include "catalog/lom_tree.h"
#include "shell/core/core_init.h"

namespace {

using zor::bench::kParts;

const std::string& fileOf(const benchmark::State& state) {
  return state.range(0) == 0 ? zor::bench::catalogFile() : zor::bench::shortCatalogFile();
}

void BM_CatalogLoad(benchmark::State& state) {
  const std::string& file = fileOf(state);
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
BENCHMARK(BM_CatalogLoad)->ArgName("short")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AwkSameFile(benchmark::State& state) {
  const std::string& file = fileOf(state);
  const std::string cmd = "awk -F'|' '{n+=NF} END{print n}' " + file + " > /dev/null";
  const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(file));
  for (auto _ : state)
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("awk failed");
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_AwkSameFile)->ArgName("short")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
  std::printf("parts %d  file %.2f MiB  first load %.1f ms  free %.1f ms  peak RSS %.2f MiB\n",
              parts, fileMB, loadMs, freeMs, peakMB);
  return 0;
}

/// Peak resident memory (MiB) of a fresh process of this program that loads file.
double peakOf(const std::string& self, const std::string& file) {
  const std::string cmd = self + " --peak " + file;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  char line[256] = {};
  double peak = -1;
  while (std::fgets(line, sizeof line, p)) {
    std::fputs(line, stdout);
    if (const char* at = std::strstr(line, "peak RSS ")) peak = std::atof(at + 9);
  }
  pclose(p);
  return peak;
}

/// A fresh process's load of file against a fresh awk over it, in turns; prints the medians and
/// the median of the pairwise ratios (the figure that holds when the machine's speed drifts).
bool pairWithAwk(const std::string& self, const std::string& file, int pairs) {
  const zor::bench::PairedRuns r = zor::bench::pairRuns({self, "--peak", file}, {"awk", "-F|", "{n+=NF}", file}, pairs);
  if (!r.ok) return false;
  std::printf("  fresh process %.1f ms, awk %.1f ms: %.2f x awk (median of %d pairs)\n", r.aMs, r.bMs, r.ratio, pairs);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  zor::initCore();
  if (argc == 3 && std::string(argv[1]) == "--peak") return peakMode(argv[2]);
  if (argc == 2 && std::string(argv[1]) == "--files") {
    std::printf("%s\n%s\n%s\n", zor::bench::catalogFile().c_str(), zor::bench::shortCatalogFile().c_str(),
                zor::bench::emptyCatalogFile().c_str());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Peak memory of processes that do nothing but load one file, above one that loads none.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const double empty = peakOf(self, zor::bench::emptyCatalogFile());
  for (const std::string* file : {&zor::bench::catalogFile(), &zor::bench::shortCatalogFile()}) {
    const double fileMB = static_cast<double>(std::filesystem::file_size(*file)) / (1024.0 * 1024.0);
    const double peak = peakOf(self, *file);
    if (empty < 0 || peak < 0) return 1;
    std::printf("  above the empty catalog: %.2f MiB = %.2f x the file\n", peak - empty,
                (peak - empty) / fileMB);
    if (!pairWithAwk(self, *file, 9)) return 1;
  }
  return 0;
}
