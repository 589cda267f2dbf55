// The quote side of the availability check: which availability codes a quote's parts hit and
// how the user's choice of replacements changes the quote.
#pragma once

#include "catalog/availability.h"

namespace zor {

class TAddChargesList;
class TLOMQuoteList;

/// Copies of the codes that quote's entries hit, in quote order.
void CollectAvailabilityCodes(const TLOMQuoteList& quote, const TAvailabilityCodeList& table,
                              TAvailabilityCodeList& hits);

/// Changes quote by the user's choice per code. For code i of replacements with a selected
/// option that is not "Do Nothing": the checked original parts of originals' code i leave the
/// quote (so "deleted with no replacement" removes them). For a replacement option, every
/// checked part of it is quoted in the place of the line the code was found by, with that
/// line's group, option flag and discount, the quantity of the original part in the same
/// position (else of the first), and the additional charge charges gives the part; a part
/// quoted already gets that quantity added. Every line then has its own sort position, in the
/// order shown. A code with "Do Nothing" or without a selection leaves the quote as it is.
void ApplyAvailabilityChoices(TLOMQuoteList& quote, const TAvailabilityCodeList& originals,
                              const TAvailabilityCodeList& replacements,
                              const TAddChargesList* charges = nullptr);

/// How the check after a load ended.
enum class TAvailabilityCheck { NothingToCheck, Cancelled, Applied };

/// The check after a quote is loaded: collects the codes the quote hits and, when there are
/// any and the wizard returns OK, applies the choices. Cancelled when the user cancelled the
/// wizard (the quote is then as loaded).
TAvailabilityCheck CheckQuoteAvailability(TLOMQuoteList& quote, const TAvailabilityCodes& codes,
                            const TAvailabilityWizardRun& wizard,
                            const TAddChargesList* charges = nullptr);

}  // namespace zor
