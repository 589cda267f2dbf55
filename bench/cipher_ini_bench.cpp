// Throughput of the cipher (key schedule, CFB-8 enciphering) and of INI text parsing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "persist/blowfish.h"
#include "persist/blowfish_stream.h"
#include "persist/ini_file.h"

namespace {

void BM_BlowfishKeySchedule(benchmark::State& state) {
  // This is a 16-byte key. Only the construction, which runs the key schedule, is inside the loop.
  const std::vector<std::uint8_t> key(16, 0x5A);
  for (auto _ : state) benchmark::DoNotOptimize(zor::TBlowfish(key));
}
BENCHMARK(BM_BlowfishKeySchedule);

void BM_EncipherCfb8(benchmark::State& state) {
  // The plaintext holds range(0) bytes: 1 KiB or 64 KiB, per the registration below.
  const std::vector<std::uint8_t> plain(static_cast<std::size_t>(state.range(0)), 0x41);
  for (auto _ : state) {
    // A new source and cipher stream, with SetKey, are made in each pass, so key setup is timed
    // with every encipherment.
    zor::TMemoryStream source(plain);
    zor::TBlowfishSubStream s;
    s.SetKey("a benchmark key");
    s.EncipherFrom(source);
    benchmark::DoNotOptimize(s.Memory());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EncipherCfb8)->Arg(1 << 10)->Arg(64 << 10);

void BM_IniParse(benchmark::State& state) {
  std::string text;
  // Each section is a header, ten key lines and a blank line. Arg 100 gives 1,200 lines.
  for (int s = 0; s < state.range(0); ++s) {
    text += "[Section" + std::to_string(s) + "]\r\n";
    for (int k = 0; k < 10; ++k) text += "Key" + std::to_string(k) + "=Some value text\r\n";
    text += "\r\n";
  }
  // The file name is only for construction. The parsed text comes from SetText in each pass.
  zor::TMOXINIFile ini("unused.ini");
  for (auto _ : state) {
    ini.SetText(text);
    benchmark::DoNotOptimize(ini.Sections().size());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_IniParse)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
