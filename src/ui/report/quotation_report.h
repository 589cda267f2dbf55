// The printed quotation laid out on the banded report engine: the customer and sender blocks,
// the numbered sections with their rolled-up or priced lines, the total cost, the conditions
// of sale and the account manager's footer.
#pragma once

#include <memory>
#include <string>

#include <vector>

#include "catalog/contacts.h"
#include "quote/quote_summary.h"
#include "ui/report/report_engine.h"

namespace zor {

/// The middle dot that marks the sub-items of a section.
inline constexpr char16_t kQuotationBullet = u'\u00B7';

/// The quote as the quotation prints it: the printed summary of a copy (regrouped, sorted,
/// rolled up; its totals are the ones printed) and the numbered section of every line.
class TPrintedQuote {
public:
  explicit TPrintedQuote(const TLOMQuoteList& quote);
  const TQuoteSummary& Summary() const { return FSummary; }
  const TLOMQuoteList& Lines() const { return *FSummary.Lines; }
  int LineCount() const { return Lines().Count(); }
  const TLOMQuoteEntry& Line(int i) const { return *Lines().Item(i); }
  /// The section (a group in print order) of line i, and its 0-based place.
  const TQuoteGroupTotal& SectionOf(int line) const;
  int SectionIndexOf(int line) const { return FSectionOfLine[static_cast<std::size_t>(line)]; }
  /// The "Total Cost:" of the quotation.
  double GrandTotal() const { return FSummary.GrandTotal; }

private:
  TQuoteSummary FSummary;
  std::vector<int> FSectionOfLine;
};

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
