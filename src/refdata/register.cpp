#include "refdata/register.h"

namespace zor {

void registerRefDataModule() {}

}  // namespace zor
