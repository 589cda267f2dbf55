#include "persist/register.h"

#include "persist/toolkit_editors.h"

namespace zor {

void registerPersistModule() { registerStandardPropertyEditors(); }

}  // namespace zor
