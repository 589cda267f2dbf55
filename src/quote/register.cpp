#include "quote/register.h"

#include "quote/paper_size.h"

namespace zor {

void registerQuoteModule() { registerPaperSizeEditor(); }

}  // namespace zor
