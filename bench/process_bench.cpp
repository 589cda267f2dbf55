// The whole-process figures at catalog scale, each against its reference in one run:
//   - `zor quote --json` over a 100,000-part catalog against awk -F'|' over the same file;
//   - that run's peak memory above the same command on the sample data, against the file size;
//   - the desktop program's start to a usable main window (`zorplanner --quit-after-load`,
//     offscreen) with the 100,000-part catalog against the same with the sample data.
// The large catalog is the sample catalog with 100,000 generated parts in 40 groups before its
// own, so the sample planner's parts are all found. Both program folders are written to the
// temporary folder once per run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench_process.h"

namespace {

namespace fs = std::filesystem;

constexpr int kGeneratedParts = 100000;
constexpr int kPairs = 9;

/// A program folder under the temporary folder holding a copy of the sample data, images and
/// bin; the catalog is replaced by the large one when large is set.
fs::path programFolder(const char* name, bool large) {
  const fs::path dir = fs::temp_directory_path() / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const char* sub : {"data", "images", "bin"})
    fs::copy(fs::path(ZOR_SOURCE_DIR) / sub, dir / sub, fs::copy_options::recursive);
  if (!large) return dir;
  const fs::path catalog = dir / "data" / "M_lom.dat";
  std::ifstream in(catalog, std::ios::binary);
  const std::string sample((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  // Header and caption first, then the generated groups, then the sample's own lines.
  std::size_t cut = sample.find("\r\n");
  cut = sample.find("\r\n", cut + 2) + 2;
  std::ofstream out(catalog, std::ios::binary | std::ios::trunc);
  out.write(sample.data(), static_cast<std::streamsize>(cut));
  char line[256];
  for (int i = 0; i < kGeneratedParts; ++i) {
    if (i % 2500 == 0) out << "[Generated " << i / 2500 << "]\r\n";
    const double us = 100 + (i % 9973) * 1.37;
    std::snprintf(line, sizeof line,
                  "ZP-%07d|Horns %d|Feeds|FEED|EACH|0.1|%.2f|0|0|0|0|0|0|0|0|0|0|0|0|0|0|3.6 GHz|6.4 GHz|X%d|B\r\n",
                  i, i, us, i);
    out << line;
  }
  out.write(sample.data() + cut, static_cast<std::streamsize>(sample.size() - cut));
  return dir;
}

void verdict(double figure, double bar, double goal) {
  std::printf("   (bar %.1f x, goal %.1f x: %s)\n", bar, goal,
              figure <= goal ? "goal met" : figure <= bar ? "bar met" : "ABOVE THE BAR");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);  // nothing to time in-process; the options are accepted
  const fs::path sample = programFolder("zor_bench_app_sample", false);
  const fs::path large = programFolder("zor_bench_app_100k", true);
  const std::string catalog = (large / "data" / "M_lom.dat").string();
  const double fileMiB = static_cast<double>(fs::file_size(catalog)) / (1024.0 * 1024.0);
  const std::string zor = ZOR_BINARY_DIR "/zor";
  auto quote = [&](const fs::path& app) {
    return std::vector<std::string>{zor, "--app-dir", app.string(), "quote", "--json"};
  };

  std::printf("zor quote --json, %d generated parts (catalog %.2f MiB), median of %d pairs:\n",
              kGeneratedParts, fileMiB, kPairs);
  const zor::bench::PairedRuns vsAwk =
      zor::bench::pairRuns(quote(large), {"awk", "-F|", "{n+=NF}", catalog}, kPairs);
  if (!vsAwk.ok) return std::fprintf(stderr, "zor quote or awk failed\n"), 1;
  std::printf("  wall: %.1f ms against awk over the file %.1f ms = %.2f x awk\n", vsAwk.aMs, vsAwk.bMs,
              vsAwk.ratio);
  verdict(vsAwk.ratio, 2.0, 1.2);

  const zor::bench::PairedRuns vsSample = zor::bench::pairRuns(quote(large), quote(sample), kPairs);
  if (!vsSample.ok) return std::fprintf(stderr, "zor quote failed\n"), 1;
  const double above = vsSample.aPeakMiB - vsSample.bPeakMiB;
  std::printf("  peak memory: %.2f MiB, %.2f MiB above the sample data's %.2f MiB = %.2f x the file\n",
              vsSample.aPeakMiB, above, vsSample.bPeakMiB, above / fileMiB);
  verdict(above / fileMiB, 2.0, 1.5);

  const std::string planner = ZOR_BINARY_DIR "/zorplanner";
  if (!fs::exists(planner)) {
    std::printf("desktop start: no zorplanner in " ZOR_BINARY_DIR " (built with ZOR_UI)\n");
    return 0;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  auto start = [&](const fs::path& app) {
    return std::vector<std::string>{planner, "--app-dir", app.string(), "--quit-after-load"};
  };
  const zor::bench::PairedRuns desktop = zor::bench::pairRuns(start(large), start(sample), kPairs);
  if (!desktop.ok) return std::fprintf(stderr, "zorplanner --quit-after-load failed\n"), 1;
  std::printf("desktop start to the main window, offscreen: %.1f ms with the large catalog against "
              "%.1f ms with the sample data = %.2f x\n",
              desktop.aMs, desktop.bMs, desktop.ratio);
  verdict(desktop.ratio, 1.3, 1.3);
  return 0;
}
