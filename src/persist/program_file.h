// Paths of the files a component keeps under the program's folder ("bin\SalesContact.INI").
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "persist/app_dir.h"

namespace zor {

/// Program folder + folder + name, a "\" in folder read as "/" (folders are stored Windows-style).
inline std::string programFilePath(std::string_view folder, std::string_view name) {
  std::string path = applicationDir();
  for (const char c : folder) path += c == '\\' ? '/' : c;
  path += name;
  return path;
}

/// True when path names an existing regular file; errors count as "no".
inline bool isRegularFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace zor
