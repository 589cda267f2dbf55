/*
 * Reads the data-root folders and the start-up schedule from an INI-style per-user settings file
 * and serves them by reference from function-local statics. InitDataRoots must run first, after
 * the application folder is known; before that every root and the schedule are empty.
 */
#include "refdata/data_roots.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "persist/app_dir.h"
#include "persist/codepage.h"
#include "persist/file_resolve.h"
#include "persist/stream.h"

namespace zor {

namespace fs = std::filesystem;

namespace {

// One slot per TRegistryPaths value; the rpDefaultPath slot stays empty because DataRoot answers
// that root with the application folder.
std::array<std::string, 7>& roots() {
  static std::array<std::string, 7> r;
  return r;
}

// The schedule named for start-up; read with the roots, from the same file.
std::string& startupSchedule() {
  static std::string s;
  return s;
}

std::string trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return std::string(s.substr(b, e - b));
}

// The value of key (default "Path") in a section of a settings file, by section name
// (case-insensitive). A missing or unreadable file gives nothing; lines are "[Section]" or
// "Key=Value".
std::string readPathValue(const std::string& settingsFile, const std::string& section,
                          std::string_view key = "Path") {
  std::error_code ec;
  if (settingsFile.empty() || !fs::is_regular_file(settingsFile, ec)) return {};
  std::vector<std::uint8_t> bytes;
  try {
    bytes = readFileBytes(settingsFile);
  } catch (const EMoxException&) {
    return {};
  }
  const std::string text =
      textFileToUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  bool inSection = false;
  size_t pos = 0;
  while (pos < text.size()) {
    // Splitting at either CR or LF turns a CR LF pair into an empty line, which the empty-line
    // check skips.
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = trim(std::string_view(text).substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      const size_t close = line.find(']');
      // A header without ']' leaves the scanner outside any section; a repeated header re-enters
      // it, and the first matching key wins.
      inSection = close != std::string::npos && sameText(trim(line.substr(1, close - 1)), section);
      continue;
    }
    const size_t eq = line.find('=');
    // Only the whole line was trimmed, so the value keeps blanks after '='; InitDataRoots removes
    // them through normalizeFolder.
    if (inSection && eq != std::string::npos && sameText(trim(line.substr(0, eq)), key))
      return line.substr(eq + 1);
  }
  return {};
}

}  // namespace

std::string settingsFileName() {
  std::string base;
  // An unset or empty variable falls through; with neither variable set the name is empty, and
  // readPathValue then yields no roots.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.config";
  } else {
    return {};
  }
  return base + "/ZorPlanner/settings.ini";
}

std::string dataRootKey(TRegistryPaths root) {
  static const std::array<const char*, 7> keys = {
      "", "Common Files", "Tessik", "Orvane", "Dravik", "Vessor", "Quillet"};
  if (root == rpDefaultPath) return {};
  return std::string("Software\\Velmar\\") + keys[root];
}

std::string normalizeFolder(std::string_view folder) {
  std::string f = trim(folder);
  for (char& c : f)
    if (c == '\\') c = '/';
  // Example: " D:\Data " becomes "D:/Data/"; an empty text stays empty.
  if (!f.empty() && f.back() != '/') f += '/';
  return f;
}

void InitDataRoots(const std::string& settingsFile, bool createProgramFolders) {
  auto& r = roots();
  for (int i = rpCommonFiles; i <= rpQuillet; ++i) {
    const auto root = static_cast<TRegistryPaths>(i);
    r[root] = normalizeFolder(readPathValue(settingsFile, dataRootKey(root)));
  }
  startupSchedule() = trim(readPathValue(settingsFile, kStartupSettingsSection, "Schedule"));
  const std::string& app = applicationDir();
  if (createProgramFolders && !app.empty()) {
    // create_directory returns false for a folder that already exists and throws on failure; the
    // plain concatenation expects applicationDir to end in a separator.
    fs::create_directory(app + "bin");
    fs::create_directory(app + "quotes");
  }
}

const std::string& StartupSchedule() { return startupSchedule(); }

const std::string& DataRoot(TRegistryPaths root) {
  return root == rpDefaultPath ? applicationDir() : roots()[root];
}

std::string GraphicsFolder() {
  const std::string& r = DataRoot(rpDravik);
  // With an empty rpDravik root the result is the relative "images/".
  return r + "images/";
}

std::string resolveDataFile(const std::string& path) {
  std::string found = resolvePath(path);
  std::error_code ec;
  // The error_code overload keeps a failed status check from throwing; it just gives an empty
  // result.
  return (!found.empty() && fs::is_regular_file(found, ec)) ? found : std::string();
}

}  // namespace zor
