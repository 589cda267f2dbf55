// Whole-process timing for the benchmarks that set a fresh program run against a reference: one
// run's wall time and peak resident memory, and the median of a series.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace zor::bench {

/// One finished process: wall milliseconds and peak resident memory in MiB; wallMs < 0 when it
/// could not be started or did not exit with 0.
struct ProcessRun {
  double wallMs = -1;
  double peakMiB = 0;
};

/// Runs args as a whole process, its output thrown away, and waits for it.
inline ProcessRun runProcess(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ProcessRun run;
  if (rc != 0) return run;
  int status = 0;
  rusage ru{};
  if (wait4(pid, &status, 0, &ru) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return run;
  run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  run.peakMiB = static_cast<double>(ru.ru_maxrss) / 1024.0;
  return run;
}

inline double medianOf(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

/// A and B in turns, pairs times after one pair that warms the caches; the medians of each and
/// of the pairwise ratios A/B (the figure that holds when the machine's speed drifts).
struct PairedRuns {
  double aMs = 0, bMs = 0, ratio = 0;
  double aPeakMiB = 0, bPeakMiB = 0;
  bool ok = false;
};

inline PairedRuns pairRuns(const std::vector<std::string>& a, const std::vector<std::string>& b, int pairs) {
  std::vector<double> ta, tb, ratio, pa, pb;
  PairedRuns out;
  for (int i = -1; i < pairs; ++i) {
    const ProcessRun ra = runProcess(a);
    const ProcessRun rb = runProcess(b);
    if (ra.wallMs < 0 || rb.wallMs <= 0) return out;
    if (i < 0) continue;
    ta.push_back(ra.wallMs);
    tb.push_back(rb.wallMs);
    ratio.push_back(ra.wallMs / rb.wallMs);
    pa.push_back(ra.peakMiB);
    pb.push_back(rb.peakMiB);
  }
  out = {medianOf(ta), medianOf(tb), medianOf(ratio), medianOf(pa), medianOf(pb), true};
  return out;
}

}  // namespace zor::bench
