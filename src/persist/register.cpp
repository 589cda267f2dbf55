#include "persist/register.h"

#include "persist/collection.h"
#include "persist/object_stream.h"
#include "persist/persistent.h"
#include "persist/string_list.h"

namespace zor {

void registerPersistModule() {
  registerClasses<TMoxPersistent, TMoxPersistList, TMOXObjectList, TMOXPersistComponent,
                  TStringList, TCollection, TCollectionItem>();
  RegisterStreamAlias(TMoxPersistent::staticClassInfo(), "TRP");
  RegisterStreamAlias(TMoxPersistList::staticClassInfo(), "TRPL");
}

}  // namespace zor
