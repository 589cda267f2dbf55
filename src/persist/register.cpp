#include "persist/register.h"

#include "persist/ini_persist.h"
#include "persist/persistent.h"
#include "persist/string_list.h"

namespace zor {

void registerPersistModule() {
  registerClasses<TMoxPersistent, TMoxPersistList, TMOXObjectList, TMOXPersistComponent,
                  TStringList>();
  registerStandardINIHandlers();
}

}  // namespace zor
