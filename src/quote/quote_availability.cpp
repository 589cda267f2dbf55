#include "quote/quote_availability.h"

#include <algorithm>
#include <string>
#include <vector>

#include "quote/quote_list.h"

namespace zor {

void CollectAvailabilityCodes(const TLOMQuoteList& quote, const TAvailabilityCodeList& table,
                              TAvailabilityCodeList& hits) {
  hits.Clear();
  for (int i = 0; i < quote.Count(); ++i) {
    const int c = table.IndexOfPartNum(quote.Item(i)->GetPartNo());
    if (c >= 0) hits.AddCopy(*table.Code(c));
  }
}

void ApplyAvailabilityChoices(TLOMQuoteList& quote, const TAvailabilityCodeList& originals,
                              const TAvailabilityCodeList& replacements) {
  // How the originals of one code were quoted: the quantity per original part (in expression
  // order) and the group and option flag of the part the code was found by.
  struct Carried {
    std::vector<int> quantities;
    int first = 1;
    std::string group;
    bool option = false;
  };
  const auto chosen = [&](int i) -> const TGroupList* {
    const TGroupList& g = replacements.Code(i)->ReplacementGroups;
    return g.SelectedIndex() < 0 || g.HasSelectedNone() ? nullptr : &g;
  };
  const int n = std::min(originals.Count(), replacements.Count());
  std::vector<Carried> carried(static_cast<std::size_t>(n));
  // First every chosen code's originals leave the quote, then the chosen options come in, so
  // one code's replacement is never removed as another code's original.
  for (int i = 0; i < n; ++i) {
    if (!chosen(i)) continue;
    const TAvailabilityCode& o = *originals.Code(i);
    Carried& c = carried[static_cast<std::size_t>(i)];
    if (const int q = quote.IndexOfPartNo(o.PartNum()); q >= 0) {
      const TLOMQuoteEntry& e = *quote.Item(q);
      c.first = std::max(e.Quantity(), 1);
      c.group = e.Group();
      c.option = e.FOption;
    }
    for (int g = 0; g < o.OriginalGroups.Count(); ++g) {
      const TLOMEntries& entries = o.OriginalGroups.Group(g).Entries;
      for (int k = 0; k < entries.Count(); ++k) {
        const int q = quote.IndexOfPartNo(entries.Item(k)->PartNo());
        c.quantities.push_back(q >= 0 ? std::max(quote.Item(q)->Quantity(), 1) : c.first);
        if (entries.Item(k)->Checked) quote.DeleteByPartNo(entries.Item(k)->PartNo());
      }
    }
  }
  for (int i = 0; i < n; ++i) {
    const TGroupList* groups = chosen(i);
    if (!groups) continue;
    const Carried& c = carried[static_cast<std::size_t>(i)];
    const TLOMEntries& entries = groups->Group(groups->SelectedIndex()).Entries;
    for (int k = 0; k < entries.Count(); ++k) {
      const TLOMAvailEntry& part = *entries.Item(k);
      if (!part.Checked) continue;
      // A replacement part takes the quantity of the original part in the same position, so
      // "(A AND A-CONNECTOR)" replaced by "(B AND B-CONNECTOR)" keeps both quantities.
      const std::size_t pos = static_cast<std::size_t>(k);
      const int quantity = pos < c.quantities.size() ? c.quantities[pos] : c.first;
      if (const int q = quote.IndexOfPartNo(part.PartNo()); q >= 0) {
        quote.Item(q)->SetQuantity(quote.Item(q)->Quantity() + quantity);
        continue;
      }
      TLOMQuoteEntry* e = quote.AddFromCatalog(part);
      e->SetGroup(c.group);
      e->FOption = c.option;
      e->SetQuantity(quantity);
    }
  }
  quote.SetModified();
  quote.Recalculate();
}

bool CheckQuoteAvailability(TLOMQuoteList& quote, const TAvailabilityCodes& codes,
                            const TAvailabilityWizardRun& wizard) {
  TAvailabilityCodeList hits;
  CollectAvailabilityCodes(quote, codes.List(), hits);
  if (hits.Count() == 0 || !wizard) return false;
  TAvailabilityCodeList originals, replacements;
  if (!wizard(hits, originals, replacements)) return false;
  ApplyAvailabilityChoices(quote, originals, replacements);
  return true;
}

}  // namespace zor
