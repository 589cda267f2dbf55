// File names from data and settings are written the Windows way; this reads them on the host.
#pragma once

#include <string>
#include <string_view>

namespace zor {

/// The host path of an existing file or folder named by `path`: "\" and "/" are equivalent, and
/// a component that does not exist in its exact case is matched case-insensitively within its
/// folder (the first match in name order, for a stable answer). Empty when nothing matches.
std::string resolvePath(std::string_view path);

}  // namespace zor
