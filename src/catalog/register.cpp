#include "catalog/register.h"

namespace zor {

void registerCatalogModule() {}

}  // namespace zor
