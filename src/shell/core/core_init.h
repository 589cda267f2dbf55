// Start-up registration of every core class, stream alias and property editor.
#pragma once

#include <string>

namespace zor {

/// Registers the core's classes, aliases and editors with the process-wide registries.
/// Idempotent; called first thing by both programs and by the test runner.
void initCore();

/// Process start-up shared by both programs: registers the core (initCore), fixes the program
/// folder (appDir, or the executable's folder when empty), reads the data roots from the
/// per-user settings file and creates the program's "bin" and "quotes" folders.
/// Throws when a folder cannot be created. The zor tool passes createProgramFolders false: it
/// writes only where it is told to, so it also runs from a read-only installation.
void startProcess(const std::string& appDir, bool createProgramFolders = true);

}  // namespace zor
