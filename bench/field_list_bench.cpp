// Start-up hot path: reading a field-list table into typed records. A generated file of 100k
// data lines is loaded into a list; the same file is also counted by awk in the same run, as a
// yardstick for "how fast can a plain text tool even split this file".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "persist/field_list.h"
#include "shell/core/core_init.h"

namespace zor {
namespace {

ZOR_ENUM(TBenchVoltage, bv115Volts, bv208Volts, bv220Volts, bv380Volts)
ZOR_SET(TBenchVoltages, TBenchVoltage)

/// A reference-table row of a typical shape: texts, numbers, an enumeration and a set.
class TBenchRow : public TMoxPersistent {
  ZOR_CLASS(TBenchRow)
  std::string FPartNo, FDescription;
  int FSize = 0, FQty = 0;
  double FPrice = 0, FWeight = 0;
  TBenchVoltage FVolt = bv115Volts;
  TBenchVoltages FVolts;
  void Clear() override { *this = TBenchRow(); }
  void Assign(const TPersistent& s) override { *this = static_cast<const TBenchRow&>(s); }
  TBenchRow() = default;
  TBenchRow(const TBenchRow&) = default;
  TBenchRow& operator=(const TBenchRow&) = default;
};
ZOR_DEFINE_CLASS(TBenchRow, TMoxPersistent) {
  b.prop("PartNo", &TBenchRow::FPartNo);
  b.prop("Description", &TBenchRow::FDescription);
  b.prop("Size", &TBenchRow::FSize);
  b.prop("Price", &TBenchRow::FPrice);
  b.prop("Volt", &TBenchRow::FVolt);
  b.prop("Volts", &TBenchRow::FVolts);
  b.prop("Weight", &TBenchRow::FWeight);
  b.prop("Qty", &TBenchRow::FQty);
}

class TBenchList : public TMOXFileDataList {
public:
  const ClassInfo* ItemClass() const override { return &TBenchRow::staticClassInfo(); }
};

constexpr int kLines = 100000;

const std::string& benchFile() {
  static const std::string path = [] {
    const auto p = std::filesystem::temp_directory_path() / "zor_field_list_bench.dat";
    std::ofstream f(p, std::ios::binary);
    f << "PartNo|Description|Size|Price|Volt|Volts|Weight|Qty\r\n";
    f << "Part|Description|Size|List price|Voltage|Voltages|Weight|Quantity\r\n";
    const char* volts[] = {"bv115Volts", "bv208Volts", "bv220Volts", "bv380Volts"};
    for (int i = 0; i < kLines; ++i) {
      if (i % 50 == 0) f << "; section " << i / 50 << "\r\n";
      f << "VA-" << 100000 + i << "-K|Antenna part " << i << " with a longer description|"
        << (i % 93) << "|" << (i % 997) * 12.25 << "|" << volts[i % 4] << "|[" << volts[i % 4]
        << ", " << volts[(i + 1) % 4] << "]|" << (i % 41) * 0.5 << "|" << i % 7 << "\r\n";
    }
    return p.string();
  }();
  return path;
}

std::uintmax_t benchFileSize() { return std::filesystem::file_size(benchFile()); }

double secondsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

/// Best of three awk runs counting the fields of the file, in seconds (negative without awk).
double awkSeconds() {
  static const double best = [] {
    const std::string cmd = "awk -F'|' '{n+=NF} END{print n}' '" + benchFile() + "' >/dev/null 2>&1";
    double b = -1;
    for (int i = 0; i < 3; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      if (std::system(cmd.c_str()) != 0) return -1.0;
      const double s = secondsSince(t0);
      b = b < 0 ? s : std::min(b, s);
    }
    return b;
  }();
  return best;
}

void BM_FieldListLoad(benchmark::State& state) {
  initCore();
  const auto bytes = static_cast<double>(benchFileSize());
  double best = 1e9;
  for (auto _ : state) {
    TBenchList list;
    const auto t0 = std::chrono::steady_clock::now();
    list.LoadFromDataFile(benchFile());
    best = std::min(best, secondsSince(t0));
    if (list.Count() != kLines) state.SkipWithError("wrong record count");
    benchmark::DoNotOptimize(list.Count());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["records"] = kLines;
  state.counters["MB/s"] = bytes / best / 1e6;
  const double awk = awkSeconds();
  if (awk > 0) {
    state.counters["awk_MB/s"] = bytes / awk / 1e6;
    state.counters["awk_time_ratio"] = best / awk;  // our time / awk's time; below 1 is faster
  }
}
BENCHMARK(BM_FieldListLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SplitColumns(benchmark::State& state) {
  const std::string line =
      "VA-100123-K|Antenna part 123 with a longer description|30|1212.75|bv208Volts|"
      "[bv208Volts, bv220Volts]|14.5|4";
  std::vector<std::string_view> cols;
  for (auto _ : state) {
    splitColumns(line, '|', cols);
    benchmark::DoNotOptimize(cols.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_SplitColumns);

}  // namespace
}  // namespace zor

BENCHMARK_MAIN();
