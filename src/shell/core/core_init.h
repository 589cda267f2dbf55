// Start-up registration of every core class, stream alias and property editor.
#pragma once

namespace zor {

/// Registers the core's classes, aliases and editors with the process-wide registries.
/// Idempotent; called first thing by both programs and by the test runner.
void initCore();

}  // namespace zor
