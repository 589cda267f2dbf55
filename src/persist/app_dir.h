// The program's folder: where data/, images/, bin/ and quotes/ are looked up. Set once at
// start-up (from the executable's path, or --app-dir); tests set it to a folder of their own.
#pragma once

#include <string>
#include <string_view>

namespace zor {

/// The application folder with "/" separators and a trailing "/"; empty until set.
const std::string& applicationDir();
/// Sets the application folder ("\" read as "/", a trailing "/" added).
void setApplicationDir(std::string_view folder);
/// A data path under the application folder: an absolute path as it is, a relative one (a
/// table's "data\" folder, say) under the application folder, never under the working
/// directory, so every table and the catalog come from one place.
std::string applicationPath(std::string_view path);
/// The folder of the running executable (the current directory when it cannot be found).
std::string executableDir();

}  // namespace zor
