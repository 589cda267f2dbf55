// How the desktop program's memory allocator treats memory it frees.
#pragma once

namespace zor {

/// Keeps memory the program frees for its next allocations instead of handing it back to the
/// system at once. Called first thing by the desktop program (and by its benchmarks, to measure
/// what it does).
void KeepFreedMemoryForReuse();

}  // namespace zor
