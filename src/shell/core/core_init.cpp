#include "shell/core/core_init.h"

#include "persist/reflection.h"

namespace zor {

void initCore() {
  static const bool done = [] {
    registerClasses<TObject, TPersistent, TComponent>();
    // Each module adds its registration call here, in dependency order.
    return true;
  }();
  (void)done;
}

}  // namespace zor
