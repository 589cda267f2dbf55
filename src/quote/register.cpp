#include "quote/register.h"

namespace zor {

void registerQuoteModule() {}

}  // namespace zor
