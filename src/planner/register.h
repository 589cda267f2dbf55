#pragma once

namespace zor {

/// Registers this module's classes, stream aliases and property editors (start-up only).
void registerPlannerModule();

}  // namespace zor
