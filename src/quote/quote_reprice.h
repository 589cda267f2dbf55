// Bringing a saved quote up to the current catalog: every line's stored price beside the price
// the catalog (or the additional-charges table) asks today, the parts that left the catalog and
// those the availability table names, and applying the changes the user chooses. Plain data,
// worked out on copies: comparing never changes the quote.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "quote/quote_list.h"

namespace zor {

class TLOMNodeData;
class TAddChargesList;
class TAvailabilityCodeList;

/// Where today's prices come from.
struct TPriceSources {
  /// The catalog: a part line's list prices, and a cable's price per foot where it gives one.
  const TLOMNodeData* Catalog = nullptr;
  /// The additional-charges table: the price of a charge line (its part is a charge's AddPart).
  const TAddChargesList* Charges = nullptr;
  /// The availability table when it is switched on, else nullptr.
  const TAvailabilityCodeList* Availability = nullptr;
};

/// What priced a line today.
enum class TPriceOrigin : std::uint8_t {
  poCatalog,
  poCharge,
  /// Neither the catalog nor the charges table knows the part: the line keeps its stored price.
  poNotInCatalog,
};

/// One quote line against today's prices. Unit prices in the quote's currency.
struct TRepriceLine {
  /// Position in the quote.
  int Index = -1;
  std::string PartNo;
  std::string Desc;
  int Quantity = 0;
  bool Option = false;
  bool IsCable = false;
  TPriceOrigin Origin = TPriceOrigin::poCatalog;
  /// The line's own discount, kept.
  double Discount = 0;
  /// The unit price before discount (a cable's with its length at the price per foot).
  double OldList = 0, NewList = 0;
  /// A cable's price per foot (0 for other lines).
  double OldPerFoot = 0, NewPerFoot = 0;
  /// The net unit price (list less the line's discount).
  double OldNet = 0, NewNet = 0;
  /// What the line adds to the quote's total (0 for an option).
  double OldExtended = 0, NewExtended = 0;
  /// The availability code that the availability table gives the part; empty when it names
  /// none or is switched off.
  std::string AvailCode;

  bool NotInCatalog() const { return Origin == TPriceOrigin::poNotInCatalog; }
  /// Today's price differs from the stored one.
  bool Changed() const {
    return NewList != OldList || NewPerFoot != OldPerFoot || NewNet != OldNet;
  }
  /// Worth telling: a changed price, a part that left the catalog, or an availability code.
  bool Reported() const { return Changed() || NotInCatalog() || !AvailCode.empty(); }
};

/// A quote against today's prices.
struct TRepriceReport {
  /// Every line of the quote, in quote order.
  std::vector<TRepriceLine> Lines;
  /// The quote's total as stored, and with every changed price taken.
  double TotalBefore = 0;
  double TotalAfter = 0;

  int ChangedCount() const;
  int NotInCatalogCount() const;
  int AvailabilityCount() const;
  /// Anything worth telling (ChangedCount, NotInCatalogCount or AvailabilityCount above 0).
  bool AnyReported() const;
  /// The quote's total with the changes of the lines at the given Lines indexes taken and the
  /// others left, summed in quote order as the quote's own total is.
  double TotalWith(const std::vector<int>& chosen) const;
};

/// The report in a few words: "4 prices changed, 1 part not in the catalog, 1 part with an
/// availability code"; "No price changed" when there is nothing to tell.
std::string DescribeReport(const TRepriceReport& report);

/// Compares every line of quote with today's prices. A cable line is found in the catalog by
/// its pattern with the place of the length written "(*)" (as the catalog names cables sold by
/// length); a line whose part a charge of the charges table adds is priced by that charge.
TRepriceReport CompareWithCatalog(const TLOMQuoteList& quote, const TPriceSources& sources);

/// The number of lines of a quote whose price today differs from the stored one, as
/// CompareWithCatalog(...).ChangedCount() gives it, for a view that tells it after every change
/// of a large quote: a line is compared once and remembered by what decides its price, so a
/// quantity edit, a move or a delete compares no line again. The catalog and the charges table
/// are taken as they were while they stay the same tables with as many parts (their prices are
/// read once, at start); anything else starts afresh.
class TChangedPrices {
public:
  int Count(const TLOMQuoteList& quote, const TPriceSources& sources);

private:
  const TLOMNodeData* FCatalog = nullptr;
  const TAddChargesList* FCharges = nullptr;
  int FCatalogParts = -1;
  int FChargeCount = -1;
  std::unordered_map<std::string, bool> FKnown;
};

/// Gives the lines at the given quote indexes today's prices (list prices in every currency, a
/// cable's price per foot, a charge's price), keeping their discounts, quantities and
/// everything else; then recalculates the quote, marks it modified and announces the change
/// once. A line neither the catalog nor the charges table knows keeps its price. Returns how
/// many lines changed.
int ApplyCurrentPrices(TLOMQuoteList& quote, const TPriceSources& sources,
                       const std::vector<int>& quoteIndexes);

}  // namespace zor
