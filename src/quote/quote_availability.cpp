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

namespace {
// Which way the user decided a code: keep the original part(s), remove them (a deleted part
// that names no replacement), or replace them with the selected option.
enum class TDecision { Keep, Remove, Replace };

TDecision decisionOf(const TGroupList& groups) {
  const int selected = groups.SelectedIndex();
  if (selected < 0) return TDecision::Keep;
  const TGroup& g = groups.Group(selected);
  // "Deleted with no replacement" is shown like "Do Nothing", but the part is gone: keeping it
  // would quote a part that can no longer be delivered, at its old price.
  if (dynamic_cast<const TDeletedGroup*>(&g)) return TDecision::Remove;
  return g.IsNone() ? TDecision::Keep : TDecision::Replace;
}
}  // namespace

void ApplyAvailabilityChoices(TLOMQuoteList& quote, const TAvailabilityCodeList& originals,
                              const TAvailabilityCodeList& replacements, const TAddChargesList* charges) {
  // How the originals of one code were quoted: the quantity per original part (in expression
  // order), and the group, option flag, discount and place of the line the code was found by.
  struct Carried {
    std::vector<int> quantities;
    int first = 1;
    std::string group;
    bool option = false;
    double discount = 0;
    const TLOMQuoteEntry* place = nullptr;  // the entry the new lines are put after, if kept
  };
  const int n = std::min(originals.Count(), replacements.Count());
  std::vector<TDecision> decisions;
  for (int i = 0; i < n; ++i) decisions.push_back(decisionOf(replacements.Code(i)->ReplacementGroups));
  std::vector<Carried> carried(static_cast<std::size_t>(n));

  // The order the quote is shown in (group, then sort position): the new lines take the place
  // of the line they replace in it, and every line gets a position of its own.
  std::vector<const TLOMQuoteEntry*> order;
  for (int q = 0; q < quote.Count(); ++q) order.push_back(quote.Item(q));
  std::stable_sort(order.begin(), order.end(), [](const TLOMQuoteEntry* a, const TLOMQuoteEntry* b) {
    return CompareQuoteEntries(*a, *b) < 0;
  });
  // The line just before each entry in that order, so a removed line's successor can be found.
  auto before = [&order](const TLOMQuoteEntry* e) -> const TLOMQuoteEntry* {
    const auto it = std::find(order.begin(), order.end(), e);
    return it == order.begin() || it == order.end() ? nullptr : *(it - 1);
  };

  const TQuoteUpdate update(quote);
  // First every decided code's originals leave the quote, then the chosen options come in, so
  // one code's replacement is never removed as another code's original.
  std::vector<const TLOMQuoteEntry*> removed;
  for (int i = 0; i < n; ++i) {
    if (decisions[static_cast<std::size_t>(i)] == TDecision::Keep) continue;
    const TAvailabilityCode& o = *originals.Code(i);
    Carried& c = carried[static_cast<std::size_t>(i)];
    if (const int q = quote.IndexOfPartNo(o.PartNum()); q >= 0) {
      const TLOMQuoteEntry& e = *quote.Item(q);
      c.first = std::max(e.Quantity(), 1);
      c.group = e.Group();
      c.option = e.FOption;
      c.discount = e.Discount();
      c.place = &e;
    }
    for (int g = 0; g < o.OriginalGroups.Count(); ++g) {
      const TLOMEntries& entries = o.OriginalGroups.Group(g).Entries;
      for (int k = 0; k < entries.Count(); ++k) {
        const int q = quote.IndexOfPartNo(entries.Item(k)->PartNo());
        c.quantities.push_back(q >= 0 ? std::max(quote.Item(q)->Quantity(), 1) : c.first);
        if (q >= 0 && entries.Item(k)->Checked) removed.push_back(quote.Item(q));
      }
    }
  }
  // A removed line's place passes to the nearest kept line before it (or the start).
  auto kept = [&](const TLOMQuoteEntry* e) {
    while (e && std::find(removed.begin(), removed.end(), e) != removed.end()) e = before(e);
    return e;
  };
  for (Carried& c : carried) c.place = kept(c.place);
  for (const TLOMQuoteEntry* e : removed) {
    order.erase(std::remove(order.begin(), order.end(), e), order.end());
    for (int q = 0; q < quote.Count(); ++q)
      if (quote.Item(q) == e) {
        quote.Delete(q);
        break;
      }
  }

  for (int i = 0; i < n; ++i) {
    if (decisions[static_cast<std::size_t>(i)] != TDecision::Replace) continue;
    const TGroupList& groups = replacements.Code(i)->ReplacementGroups;
    const Carried& c = carried[static_cast<std::size_t>(i)];
    const TLOMEntries& entries = groups.Group(groups.SelectedIndex()).Entries;
    // Where this code's new lines go in the shown order: after the kept line before the
    // replaced one, or first when there is none.
    auto at = c.place ? std::find(order.begin(), order.end(), c.place) + 1 : order.begin();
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
      // The line it replaces was priced at the quote's discount for its group (the planner's,
      // or one the user set): the replacement keeps it rather than the catalog's own.
      e->SetDiscount(c.discount);
      at = order.insert(at, e) + 1;
      // It carries the same additional charge as anywhere else (hazardous-goods shipping, say).
      if (charges)
        if (TLOMQuoteEntry* charge = AddChargeLine(quote, *charges, part.PartNo(), c.group)) {
          charge->FOption = c.option;
          at = order.insert(at, charge) + 1;
        }
    }
  }
  // One position per line, in the order shown, and the list itself in that order, so that the
  // running totals follow the lines as they are read.
  for (std::size_t k = 0; k < order.size(); ++k) {
    TLOMQuoteEntry* e = const_cast<TLOMQuoteEntry*>(order[k]);
    e->SetSortIndex(static_cast<int>(k));
    for (int q = static_cast<int>(k); q < quote.Count(); ++q)
      if (quote.Item(q) == e) {
        if (q != static_cast<int>(k)) quote.Move(q, static_cast<int>(k));
        break;
      }
  }
  quote.SetModified();
  quote.Recalculate();
}

TAvailabilityCheck CheckQuoteAvailability(TLOMQuoteList& quote, const TAvailabilityCodes& codes,
                            const TAvailabilityWizardRun& wizard, const TAddChargesList* charges) {
  TAvailabilityCodeList hits;
  CollectAvailabilityCodes(quote, codes.List(), hits);
  if (hits.Count() == 0 || !wizard) return TAvailabilityCheck::NothingToCheck;
  TAvailabilityCodeList originals, replacements;
  if (!wizard(hits, originals, replacements)) return TAvailabilityCheck::Cancelled;
  ApplyAvailabilityChoices(quote, originals, replacements, charges);
  return TAvailabilityCheck::Applied;
}

}  // namespace zor
