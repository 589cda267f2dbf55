/*
 * Registers ten persistence classes in one call, gives the first two the extra stream names "TRP"
 * and "TRPL" through their class information, and then installs the standard INI handlers and
 * property editors.
 */
#include "persist/register.h"

#include "persist/collection.h"
#include "persist/field_list.h"
#include "persist/ini_persist.h"
#include "persist/list_component.h"
#include "persist/object_stream.h"
#include "persist/persistent.h"
#include "persist/string_list.h"
#include "persist/toolkit_editors.h"

namespace zor {

void registerPersistModule() {
  registerClasses<TMoxPersistent, TMoxPersistList, TMOXObjectList, TMOXPersistComponent,
                  TStringList, TMOXFileDataList, TMOXBaseListComponent, TMOXListController,
                  TCollection, TCollectionItem>();
  RegisterStreamAlias(TMoxPersistent::staticClassInfo(), "TRP");
  RegisterStreamAlias(TMoxPersistList::staticClassInfo(), "TRPL");
  registerStandardINIHandlers();
  registerStandardPropertyEditors();
}

}  // namespace zor
