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

/// Reads the roots once at start-up, after the application folder is set: every root other than
/// rpDefaultPath is the trimmed "Path" value of its section in settingsFile with a separator
/// appended; a missing file, section or value gives an empty root. The start-up schedule is
/// read from the same file (StartupSchedule). Then creates the program's "bin" and "quotes"
/// folders unless createProgramFolders is false (a folder that cannot be created throws and
/// stops start-up).
void InitDataRoots(const std::string& settingsFile, bool createProgramFolders = true);

/// Section of the settings file that holds the program's own start-up settings.
inline constexpr const char* kStartupSettingsSection = "Software\\Velmar\\Zor Planner";
/// The price schedule to apply at start-up: the trimmed "Schedule" value of that section, read
/// by InitDataRoots; empty when the settings name none (the catalog then prices at list).
const std::string& StartupSchedule();

/// The folder of a root, ending in a separator, or empty; rpDefaultPath is the application folder.
const std::string& DataRoot(TRegistryPaths root);
/// Where catalog files live.
inline const std::string& CommonFilesRoot() { return DataRoot(rpCommonFiles); }
/// Where catalog pictures are looked up: the rpDravik root + "images/".
std::string GraphicsFolder();

/// A folder text from data or settings in the host's form: "\" read as "/", trimmed, and
/// ending in "/" unless empty.
std::string normalizeFolder(std::string_view folder);

/// The host path of the regular file that path names ("\" read as "/", case-insensitive where
/// the exact name is missing); empty when there is none.
std::string resolveDataFile(const std::string& path);

}  // namespace zor
