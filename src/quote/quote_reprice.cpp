#include "quote/quote_reprice.h"

#include "catalog/add_charges.h"
#include "catalog/availability.h"
#include "catalog/lom_node_data.h"

namespace zor {

namespace {

/// The catalog's name of a cable sold by length: the stored pattern with the place of the length
/// ("%0d", "%d", "%5d") written "(*)". Empty when the pattern has no such place.
std::string catalogCablePartNo(std::string_view pattern) {
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') continue;
    std::size_t j = i + 1;
    while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9') ++j;
    if (j < pattern.size() && (pattern[j] == 'd' || pattern[j] == 'D'))
      return std::string(pattern.substr(0, i)) + "(*)" + std::string(pattern.substr(j + 1));
  }
  return {};
}

/// The charge that adds partNo (first match, case-insensitive), or nullptr.
const TAddCharges* chargeAdding(const TAddChargesList& charges, std::string_view partNo) {
  for (int i = 0; i < charges.Count(); ++i)
    if (sameText(charges.Item(i)->AddPart, partNo)) return charges.Item(i);
  return nullptr;
}

/// What prices one line today: a charge, a catalog entry, or nothing.
struct TCurrentPrice {
  TPriceOrigin Origin = TPriceOrigin::poNotInCatalog;
  const TLOMEntry* Entry = nullptr;
  const TAddCharges* Charge = nullptr;
};

TCurrentPrice currentPriceOf(const TLOMQuoteEntry& line, const TPriceSources& sources) {
  const std::string partNo = line.GetPartNo();
  // A charge line was priced by its charge, not by the catalog (which seldom lists charges).
  if (sources.Charges)
    if (const TAddCharges* charge = chargeAdding(*sources.Charges, partNo))
      return {TPriceOrigin::poCharge, nullptr, charge};
  if (sources.Catalog) {
    int i = -1;
    if (line.FIsCable) {
      const std::string cable = catalogCablePartNo(line.PartNo());
      if (!cable.empty()) i = sources.Catalog->IndexOfPartNo(cable);
    }
    if (i < 0) i = sources.Catalog->IndexOfPartNo(partNo);
    if (i >= 0) return {TPriceOrigin::poCatalog, sources.Catalog->PartList().Entry(i), nullptr};
  }
  return {};
}

/// Gives line the prices of current; its discount, quantity and the rest stay.
void takePrices(TLOMQuoteEntry& line, const TCurrentPrice& current) {
  const TCurrencyType currency = line.GetCurrencyType();
  if (current.Charge) {
    // A charge has one price, in the currency of the quote it is added to.
    line.SetCurrencyPrice(currency, current.Charge->Price);
    return;
  }
  if (!current.Entry) return;
  for (int c = 0; c < kCurrencyCount; ++c) {
    const auto k = static_cast<TCurrencyType>(c);
    line.SetCurrencyPrice(k, current.Entry->GetCurrencyPrice(k));
    line.SetCurrencyPriceMeas(k, current.Entry->GetCurrencyPriceMeas(k));
  }
  // The catalog has a price per foot in some currencies only; where it has none, the cable
  // keeps the one it was quoted with.
  if (line.FIsCable)
    if (const double perFoot = current.Entry->GetCurrencyPriceMeas(currency); perFoot > 0)
      line.FPricePerFoot = perFoot;
}

}  // namespace

int TRepriceReport::ChangedCount() const {
  int n = 0;
  for (const TRepriceLine& l : Lines) n += l.Changed() ? 1 : 0;
  return n;
}

int TRepriceReport::NotInCatalogCount() const {
  int n = 0;
  for (const TRepriceLine& l : Lines) n += l.NotInCatalog() ? 1 : 0;
  return n;
}

int TRepriceReport::AvailabilityCount() const {
  int n = 0;
  for (const TRepriceLine& l : Lines) n += l.AvailCode.empty() ? 0 : 1;
  return n;
}

bool TRepriceReport::AnyReported() const {
  for (const TRepriceLine& l : Lines)
    if (l.Reported()) return true;
  return false;
}

double TRepriceReport::TotalWith(const std::vector<int>& chosen) const {
  std::vector<bool> taken(Lines.size());
  for (int i : chosen)
    if (i >= 0 && static_cast<std::size_t>(i) < taken.size())
      taken[static_cast<std::size_t>(i)] = true;
  double total = 0;
  for (std::size_t i = 0; i < Lines.size(); ++i)
    total = (taken[i] ? Lines[i].NewExtended : Lines[i].OldExtended) + total;
  return total;
}

std::string DescribeReport(const TRepriceReport& report) {
  const auto count = [](int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  std::string text;
  const auto add = [&](int n, const char* one, const char* many) {
    if (n == 0) return;
    text += (text.empty() ? "" : ", ") + count(n, one, many);
  };
  add(report.ChangedCount(), "price changed", "prices changed");
  add(report.NotInCatalogCount(), "part not in the catalog", "parts not in the catalog");
  add(report.AvailabilityCount(), "part with an availability code",
      "parts with an availability code");
  return text.empty() ? "No price changed" : text;
}

namespace {

/// One line against today's prices, its availability code left out. Today's prices are worked
/// out on scratch, a copy of the line, by the same step that applying takes, so the list shows
/// exactly what applying gives.
TRepriceLine compareLine(const TLOMQuoteEntry& line, int index, const TPriceSources& sources,
                         TLOMQuoteEntry& scratch) {
  const TCurrentPrice current = currentPriceOf(line, sources);
  scratch.Assign(line);
  takePrices(scratch, current);
  TRepriceLine r;
  r.Index = index;
  r.PartNo = line.GetPartNo();
  r.Desc = line.Desc();
  r.Quantity = line.Quantity();
  r.Option = line.FOption;
  r.IsCable = line.FIsCable;
  r.Origin = current.Origin;
  r.Discount = line.Discount();
  r.OldList = line.UnitListPrice();
  r.NewList = scratch.UnitListPrice();
  r.OldPerFoot = line.FIsCable ? line.FPricePerFoot : 0;
  r.NewPerFoot = line.FIsCable ? scratch.FPricePerFoot : 0;
  r.OldNet = line.GetPrice();
  r.NewNet = scratch.GetPrice();
  r.OldExtended = line.Extended();
  r.NewExtended = scratch.Extended();
  return r;
}

template <class T>
void appendBytes(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

/// Everything of a line that decides whether its price today differs from the stored one: the
/// part it is found by, its currency, and what its unit and net prices are made of.
std::string priceKeyOf(const TLOMQuoteEntry& line) {
  std::string key(line.PartNo());
  key.push_back('\0');
  appendBytes(key, line.FIsCable);
  appendBytes(key, line.GetCurrencyType());
  for (int c = 0; c < kCurrencyCount; ++c) appendBytes(key, line.GetCurrencyPrice(static_cast<TCurrencyType>(c)));
  appendBytes(key, line.Discount());
  appendBytes(key, line.FCableLength);
  appendBytes(key, line.FPricePerFoot);
  appendBytes(key, line.FBaseCablePrice);
  return key;
}

}  // namespace

TRepriceReport CompareWithCatalog(const TLOMQuoteList& quote, const TPriceSources& sources) {
  TRepriceReport report;
  report.Lines.reserve(static_cast<std::size_t>(quote.Count()));
  TLOMQuoteEntry scratch;
  std::vector<int> all;
  for (int i = 0; i < quote.Count(); ++i) {
    TRepriceLine r = compareLine(*quote.Item(i), i, sources, scratch);
    if (sources.Availability)
      if (const int c = sources.Availability->IndexOfPartNum(r.PartNo); c >= 0)
        r.AvailCode = sources.Availability->Code(c)->Avail_Code;
    report.Lines.push_back(std::move(r));
    all.push_back(i);
  }
  report.TotalBefore = report.TotalWith({});
  report.TotalAfter = report.TotalWith(all);
  return report;
}

int TChangedPrices::Count(const TLOMQuoteList& quote, const TPriceSources& sources) {
  const int catalogParts = sources.Catalog ? sources.Catalog->PartList().Count() : -1;
  const int charges = sources.Charges ? sources.Charges->Count() : -1;
  if (sources.Catalog != FCatalog || sources.Charges != FCharges || catalogParts != FCatalogParts ||
      charges != FChargeCount || FKnown.size() > 4 * static_cast<std::size_t>(quote.Count()) + 256) {
    FKnown.clear();
    FCatalog = sources.Catalog;
    FCharges = sources.Charges;
    FCatalogParts = catalogParts;
    FChargeCount = charges;
  }
  TLOMQuoteEntry scratch;
  int changed = 0;
  for (int i = 0; i < quote.Count(); ++i) {
    const TLOMQuoteEntry& line = *quote.Item(i);
    const auto [known, fresh] = FKnown.try_emplace(priceKeyOf(line), false);
    if (fresh) known->second = compareLine(line, i, sources, scratch).Changed();
    changed += known->second ? 1 : 0;
  }
  return changed;
}

int ApplyCurrentPrices(TLOMQuoteList& quote, const TPriceSources& sources,
                       const std::vector<int>& quoteIndexes) {
  const TRepriceReport report = CompareWithCatalog(quote, sources);
  std::vector<int> lines;
  for (int i : quoteIndexes)
    if (i >= 0 && i < quote.Count() && report.Lines[static_cast<std::size_t>(i)].Changed())
      lines.push_back(i);
  if (lines.empty()) return 0;
  quote.NoteChanging();
  for (int i : lines) {
    TLOMQuoteEntry& line = *quote.Item(i);
    takePrices(line, currentPriceOf(line, sources));
  }
  quote.SetModified();
  quote.Recalculate();
  quote.NoteChanged();
  return static_cast<int>(lines.size());
}

}  // namespace zor
