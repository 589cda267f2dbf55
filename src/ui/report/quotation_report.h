// The printed quotation laid out on the banded report engine: the customer and sender blocks,
// the numbered sections with their rolled-up or priced lines, the total cost, the conditions
// of sale and the account manager's footer.
#pragma once

#include <memory>
#include <string>

#include "catalog/contacts.h"
#include "quote/printed_quote.h"
#include "ui/report/report_engine.h"

namespace zor {

/// The middle dot that marks the sub-items of a section.
inline constexpr char16_t kQuotationBullet = u'\u00B7';

/// A quote prepared for printing and the report that prints it. Preparing works on a copy:
/// the quote it was made from never changes.
class TQuotation {
public:
  /// paper: "Letter" or "A4" (anything else lays out on Letter).
  TQuotation(const TLOMQuoteList& quote, const TSalesContact& salesContact,
             const TCompanyContact& salesEntity, const std::string& paper = "Letter");
  TQuotation(const TQuotation&) = delete;
  TQuotation& operator=(const TQuotation&) = delete;

  const TPrintedQuote& Quote() const { return *FQuote; }
  const TReport& Report() const { return FReport; }
  /// Lays the quotation out on pages.
  TPrintedReport Generate() const { return FReport.Generate(); }

private:
  void BuildPageHeader();
  void BuildSections();
  void BuildSummaryAndFooter();

  std::unique_ptr<TPrintedQuote> FQuote;
  TSalesContact FSalesContact;
  TCompanyContact FSalesEntity;
  TReport FReport;
};

}  // namespace zor
