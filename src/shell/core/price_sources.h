// Where the program finds today's prices for a saved quote: the data container's catalog, its
// additional-charges table and, when it is switched on, its availability table.
#pragma once

#include "quote/quote_reprice.h"

namespace zor {

class TDataContainer;

/// The container's price sources; the availability table only when it is switched on.
TPriceSources PriceSourcesOf(const TDataContainer& dc);

}  // namespace zor
