#include "persist/register.h"

#include "persist/persistent.h"
#include "persist/string_list.h"

namespace zor {

void registerPersistModule() {
  registerClasses<TMoxPersistent, TMoxPersistList, TMOXObjectList, TMOXPersistComponent,
                  TStringList>();
}

}  // namespace zor
