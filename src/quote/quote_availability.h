// The quote side of the availability check: which availability codes a quote's parts hit and
// how the user's choice of replacements changes the quote.
#pragma once

#include "catalog/availability.h"

namespace zor {

class TLOMQuoteList;

/// Copies of the codes that quote's entries hit, in quote order.
void CollectAvailabilityCodes(const TLOMQuoteList& quote, const TAvailabilityCodeList& table,
                              TAvailabilityCodeList& hits);

/// Changes quote by the user's choice per code. For code i of replacements with a selected
/// option that is not a none option: the checked original parts of originals' code i leave the
/// quote, and every checked part of the chosen option is quoted with the group and option flag
/// of the original part and the quantity of the original part in the same position (else of
/// the first); a part quoted already gets that quantity added. A code with "Do Nothing" or
/// without a selection leaves the quote as it is.
void ApplyAvailabilityChoices(TLOMQuoteList& quote, const TAvailabilityCodeList& originals,
                              const TAvailabilityCodeList& replacements);

/// The check after a quote is loaded: collects the codes the quote hits and, when there are
/// any and the wizard returns OK, applies the choices. Returns whether the quote changed hands
/// through the wizard.
bool CheckQuoteAvailability(TLOMQuoteList& quote, const TAvailabilityCodes& codes,
                            const TAvailabilityWizardRun& wizard);

}  // namespace zor
