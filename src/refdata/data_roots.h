// The data roots: one folder per TRegistryPaths value, read once at start-up from the per-user
// settings file ($XDG_CONFIG_HOME/ZorPlanner/settings.ini), and the program's own folders.
#pragma once

#include <string>

#include "refdata/common_types.h"

namespace zor {

/// The settings file that holds the data roots: $XDG_CONFIG_HOME (default ~/.config) +
/// "/ZorPlanner/settings.ini".
std::string settingsFileName();

/// Section of the settings file that holds the "Path" value of a root ("Software\Velmar\...").
std::string dataRootKey(TRegistryPaths root);

/// Sets every root: rpDefaultPath is the application folder; the others are the trimmed "Path"
/// values of their sections in settingsFile, with a separator appended; a missing file, section
/// or value gives an empty root. Then creates the program's "bin" and "quotes" folders.
void InitDataRoots(const std::string& applicationFolder, const std::string& settingsFile);

/// The folder of a root, ending in a separator, or empty.
const std::string& DataRoot(TRegistryPaths root);
/// Where catalog files live.
inline const std::string& CommonFilesRoot() { return DataRoot(rpCommonFiles); }
/// Where catalog pictures are looked up: the rpDravik root + "images/".
std::string GraphicsFolder();

/// A folder text from data or settings in the host's form: "\" read as "/", trimmed, and
/// ending in "/" unless empty.
std::string normalizeFolder(std::string_view folder);

/// The file path as given when it names a regular file; otherwise the path with "\" read as "/"
/// and each missing component matched case-insensitively in its folder; empty when not found.
std::string resolveDataFile(const std::string& path);

}  // namespace zor
