// Preparing an availability table against a large catalog (each code's parts are looked up in
// the obsolete parts and in the catalog), and collecting the codes a quote hits.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "catalog/availability.h"
#include "catalog/lom_node_data.h"
#include "catalog/obsolete_parts.h"
#include "quote/quote_availability.h"
#include "quote/quote_list.h"
#include "shell/core/core_init.h"

namespace {

namespace fs = std::filesystem;

// The catalog gets kParts + 1 parts (see catalogText), so every pair a, a + 1 chosen below names
// an existing catalog part.
constexpr int kParts = 50000;
constexpr int kCodes = 5000;

/// A folder with an obsolete-part table and an availability table of kCodes codes, each
/// replacing two obsolete parts by one of two pairs of catalog parts.
const fs::path& tables() {
  // The static lambda writes both tables on the first call only; later calls in the same process
  // reuse the folder.
  static const fs::path dir = [] {
    const fs::path d = fs::temp_directory_path() / "zor_bench_availability";
    fs::create_directories(d);
    std::ofstream obsolete(d / "Obsolete.dat", std::ios::binary);
    std::ofstream codes(d / "Avl_Code.dat", std::ios::binary);
    // Each table opens with two heading lines, column names and then captions, with every line
    // ended by "\r\n".
    obsolete << "PartNo|Desc|Price\r\nPart|Description|Price\r\n";
    codes << "PartNum|Avail_Code|Sub_Numbers|Ext_Notes|Int_Notes\r\nPart|Code|Subs|Notes|Internal\r\n";
    for (int i = 0; i < kCodes; ++i) {
      obsolete << "ZO-" << i << "|Old part " << i << "|" << 100 + i << "\r\n";
      obsolete << "ZO-" << i << "-C|Old connector " << i << "|" << 10 + i << "\r\n";
      const int a = (i * 7) % kParts, b = (i * 13 + 1) % kParts;
      // The part field of code i is ZO-i AND ZO-i-C, the two obsolete parts written just above.
      // For i = 4999: a = 34993 % 50000 = 34993 and b = (64987 + 1) % 50000 = 14988, giving
      // (ZP-34993 AND ZP-34994) OR (ZP-14988 AND ZP-14989).
      codes << "(ZO-" << i << " AND ZO-" << i << "-C)|R|(ZP-" << a << " AND ZP-" << a + 1
            << ") OR (ZP-" << b << " AND ZP-" << b + 1 << ")|Replaced|\r\n";
    }
    return d;
  }();
  return dir;
}

std::string catalogText() {
  std::string text = "PartNo|Desc|USPrice\r\nPart|Description|US\r\n[Parts]\r\n";
  // The largest a is 49999, whose partner a + 1 = 50000, hence kParts + 1 lines, ZP-0 to ZP-50000.
  for (int i = 0; i < kParts + 1; ++i) text += "ZP-" + std::to_string(i) + "|Part " + std::to_string(i) + "|100\r\n";
  return text;
}

struct World {
  zor::TLOMNodeData catalog;
  zor::TObsoleteParts obsolete;
  zor::TAvailabilityCodes codes;
  // The constructor only loads the catalog and the obsolete parts and wires both into the code
  // table; each benchmark calls codes.LoadData itself.
  World() {
    zor::initCore();
    catalog.Container().LoadCatalogText(catalogText(), "M_lom.dat");
    for (zor::TVelmarDataListComponent* c :
         std::initializer_list<zor::TVelmarDataListComponent*>{&obsolete, &codes}) {
      c->FDataPath = zor::rpDefaultPath;
      // The path is the shared temporary folder with a trailing slash.
      c->SetPath(tables().string() + "/");
    }
    obsolete.LoadData();
    codes.SetObsoleteParts(&obsolete);
    codes.SetLOMData(&catalog);
  }
};

void BM_PrepareAvailabilityTable(benchmark::State& state) {
  World w;
  for (auto _ : state) {
    // Emptying the list before each load makes every iteration time the same preparation, starting
    // from an empty list.
    w.codes.List().Clear();
    w.codes.LoadData();
    benchmark::DoNotOptimize(w.codes.List().Count());
  }
  state.counters["codes"] = kCodes;
  state.counters["catalog parts"] = kParts;
}
BENCHMARK(BM_PrepareAvailabilityTable)->Unit(benchmark::kMillisecond);

void BM_CollectCodesOfAQuote(benchmark::State& state) {
  World w;
  w.codes.LoadData();
  zor::TLOMQuoteList quote;
  // The quote holds 200 entries, ZO-0, ZO-20, ..., ZO-3980. All are below kCodes, so each names an
  // obsolete part in some code's part field.
  for (int i = 0; i < 200; ++i) quote.NewEntry()->SetPartNo("ZO-" + std::to_string(i * 20));
  // The hit list is made once and passed to every iteration.
  zor::TAvailabilityCodeList hits;
  for (auto _ : state) {
    zor::CollectAvailabilityCodes(quote, w.codes.List(), hits);
    benchmark::DoNotOptimize(hits.Count());
  }
}
BENCHMARK(BM_CollectCodesOfAQuote)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
