// Writing and reading a list of 100 000 small records through the object-record stream.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "persist/object_stream.h"
#include "persist/persistent.h"
#include "shell/core/core_init.h"

namespace zor {
namespace {

class TBenchRecord : public TMoxPersistent {
  ZOR_CLASS(TBenchRecord)
  int FId = 0;
  std::string FPartNumber;
  double FPrice = 0;
  bool FTaxable = false;
};
ZOR_DEFINE_CLASS(TBenchRecord, TMoxPersistent) {
  b.prop("Id", &TBenchRecord::FId).dflt(0);
  b.prop("PartNumber", &TBenchRecord::FPartNumber);
  b.prop("Price", &TBenchRecord::FPrice);
  b.prop("Taxable", &TBenchRecord::FTaxable).dflt(false);
}

constexpr int kRecords = 100000;

std::unique_ptr<TMoxPersistList> makeList() {
  auto list = std::make_unique<TMoxPersistList>(true);
  for (int i = 0; i < kRecords; ++i) {
    auto r = std::make_unique<TBenchRecord>();
    r->FId = i;
    r->FPartNumber = "PN-" + std::to_string(100000 + i);
    // Prices run from 12.5 up to 100011.5 in steps of 1.
    r->FPrice = 12.5 + i;
    // Every third record, counting from Id 0, is taxable.
    r->FTaxable = (i % 3) == 0;
    list->Add(std::move(r));
  }
  return list;
}

void BM_WriteList(benchmark::State& state) {
  const auto list = makeList();
  std::int64_t bytes = 0;
  for (auto _ : state) {
    TMemoryStream out;
    list->SaveToStream(out);
    // Each pass writes into a fresh stream, so its size is added per pass to give the total bytes
    // written.
    bytes += out.Size();
    benchmark::DoNotOptimize(out.Memory());
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_WriteList)->Unit(benchmark::kMillisecond);

void BM_ReadList(benchmark::State& state) {
  TMemoryStream saved;
  // The list is saved once, outside the timing, and every pass reads the same bytes.
  makeList()->SaveToStream(saved);
  for (auto _ : state) {
    TMoxPersistList list;
    // The shared stream is rewound before each load so every pass reads from its first byte.
    saved.SetPosition(0);
    list.LoadFromStream(saved);
    benchmark::DoNotOptimize(list.Count());
  }
  // Bytes processed are the iterations times the size of the one saved stream.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * saved.Size());
}
BENCHMARK(BM_ReadList)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zor

int main(int argc, char** argv) {
  zor::initCore();
  // The record class is registered before any benchmark runs, ahead of the read benchmark's load.
  zor::registerClasses<zor::TBenchRecord>();
  benchmark::Initialize(&argc, argv);
  // Any argument the benchmark library does not recognise ends the program with status 1.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
