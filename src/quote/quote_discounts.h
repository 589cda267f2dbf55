// Pricing a quote anew from the catalog's current discounts.
#pragma once

namespace zor {

class TLOMNodeData;
class TLOMQuoteList;

/// Sets the Discount of every quote entry whose part number is in the catalog to the catalog
/// entry's Discount, and records the catalog's schedule as the quote's DiscountSchedule.
void RefreshQuoteDiscounts(TLOMQuoteList& quote, const TLOMNodeData& catalog);

}  // namespace zor
