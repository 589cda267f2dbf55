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
/// Throws when a folder cannot be created.
void startProcess(const std::string& appDir);

}  // namespace zor
