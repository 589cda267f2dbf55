// INI files of many sections: reading a file of 100,000 sections and looking each one up, by
// name in the file and by number in a prefix's view (the way records are read from INI files).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "persist/ini_file.h"

namespace {

constexpr int kSections = 100000;

/// A sales-contact-like file: [SalesContact0] ... [SalesContact99999], a few keys each.
const std::string& iniFile() {
  static const std::string file = [] {
    const std::string path =
        (std::filesystem::temp_directory_path() / "zor_ini_sections_bench.ini").string();
    std::ofstream out(path, std::ios::binary);
    for (int s = 0; s < kSections; ++s)
      out << "[SalesContact" << s << "]\r\nType=TSalesContact\r\nCompanyName=Company " << s
          << "\r\nCity=Cedar Falls\r\nPhone=+1 319 555 0174\r\n\r\n";
    return path;
  }();
  return file;
}

void BM_IniReadAndLookUpEverySection(benchmark::State& state) {
  const std::string& file = iniFile();
  for (auto _ : state) {
    const zor::TMOXINIFile ini(file);
    std::size_t found = 0;
    for (int s = 0; s < kSections; ++s)
      found += ini.ReadString("SalesContact" + std::to_string(s), "CompanyName", {}).size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["sections"] = kSections;
}
BENCHMARK(BM_IniReadAndLookUpEverySection)->Unit(benchmark::kMillisecond);

void BM_IniViewTakeAndFindEveryNumber(benchmark::State& state) {
  const std::string& file = iniFile();
  for (auto _ : state) {
    zor::TMOXINIFile ini(file);
    zor::TMOXSectionINIFile view("SalesContact", ini);
    view.TakePrefixed();
    std::size_t found = 0;
    for (int s = 0; s < kSections; ++s) found += view.ReadStringAt(s, "Type", {}).size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["sections"] = kSections;
}
BENCHMARK(BM_IniViewTakeAndFindEveryNumber)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
