#include "ui/app/freed_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zor {

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  // An edit of a large quotation frees and takes again a few megabytes (the quotation written
  // out for the undo step, its lines rebuilt). Given back to the system after each edit, that
  // memory is mapped and zeroed afresh by the next one: at 2,000 lines a third of a delete's
  // time. Large blocks come from the heap and its free top stays, up to these sizes; the
  // program's peak stays what its largest moment needs.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

}  // namespace zor
