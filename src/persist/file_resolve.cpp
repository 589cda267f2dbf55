/*
 * Resolves a path whose case or separators may not match the file system. Backslashes become
 * slashes, and an existing path is returned at once. Otherwise each component is kept when it
 * exists (or is "." or ".."). A missing component is replaced by a sameText-matching entry of the
 * directory built so far. If any component has no match, the result is an empty string.
 */
#include "persist/file_resolve.h"

#include <filesystem>
#include <system_error>

#include "persist/reflection.h"

namespace zor {

namespace fs = std::filesystem;

std::string resolvePath(std::string_view path) {
  if (path.empty()) return {};
  std::string p(path);
  for (char& c : p)
    if (c == '\\') c = '/';
  std::error_code ec;
  // The error_code overload does not throw; an error counts as not existing.
  if (fs::exists(p, ec)) return p;

  const fs::path in(p);
  fs::path out = in.root_path();
  for (const fs::path& part : in.relative_path()) {
    const std::string name = part.string();
    if (name.empty()) continue;
    const fs::path exact = out / part;
    if (name == "." || name == ".." || fs::exists(exact, ec)) {
      out = exact;
      continue;
    }
    // An empty out means a relative path at its first component, so the search runs in the current
    // directory.
    const fs::path dir = out.empty() ? fs::path(".") : out;
    std::string best;
    // An iteration error ends the scan, and with no match found the function returns an empty
    // string.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string candidate = it->path().filename().string();
      // When several entries match, the byte-wise smallest name wins, so the result does not
      // depend on directory order.
      if (sameText(candidate, name) && (best.empty() || candidate < best)) best = candidate;
    }
    if (best.empty()) return {};
    out /= best;
  }
  // A relative input gives a relative result.
  return out.string();
}

}  // namespace zor
