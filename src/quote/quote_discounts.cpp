/*
 * Copies the catalog's current discounts and schedule onto a quote by part number, then marks the
 * quote modified and recomputes its running totals.
 */
#include "quote/quote_discounts.h"

#include "catalog/lom_node_data.h"
#include "quote/quote_list.h"

namespace zor {

void RefreshQuoteDiscounts(TLOMQuoteList& quote, const TLOMNodeData& catalog) {
  for (int i = 0; i < quote.Count(); ++i) {
    TLOMQuoteEntry* entry = quote.Item(i);
    const int p = catalog.IndexOfPartNo(entry->PartNo());
    // The lookup uses the stored part number, so a cable matches by its pattern; an entry absent
    // from the catalog keeps its discount.
    if (p >= 0) entry->SetDiscount(catalog.PartList().PartEntry(p)->Discount());
  }
  quote.DiscountSchedule = catalog.Schedule();
  quote.SetModified();
  quote.Recalculate();
}

}  // namespace zor
