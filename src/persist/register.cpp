#include "persist/register.h"

namespace zor {

void registerPersistModule() {}

}  // namespace zor
