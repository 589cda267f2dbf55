/*
 * Keeps one process-wide application folder in a function-local static, turns "\" into "/" in
 * folder and path text, and resolves relative data paths against that folder; executableDir reads
 * the running program's path from /proc/self/exe.
 */
#include "persist/app_dir.h"

#include <filesystem>
#include <system_error>

namespace zor {

namespace {
std::string& appDirValue() {
  static std::string dir;
  return dir;
}
}  // namespace

const std::string& applicationDir() { return appDirValue(); }

void setApplicationDir(std::string_view folder) {
  std::string f(folder);
  for (char& c : f)
    if (c == '\\') c = '/';
  if (!f.empty() && f.back() != '/') f += '/';
  appDirValue() = std::move(f);
}

std::string applicationPath(std::string_view path) {
  std::string p(path);
  for (char& c : p)
    if (c == '\\') c = '/';
  // Only a leading "/" counts as absolute; e.g. folder "/opt/z" (stored as "/opt/z/") and path
  // "data\t.db" give "/opt/z/data/t.db".
  if (!p.empty() && p.front() == '/') return p;
  return applicationDir() + p;
}

std::string executableDir() {
  std::error_code ec;
  const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
  if (!ec) return exe.parent_path().string();
  return std::filesystem::current_path(ec).string();
}

}  // namespace zor
