// The printed quotation laid out on the banded report engine: the customer and sender blocks,
// the numbered sections with their rolled-up or priced lines, the total cost, the conditions
// of sale and the account manager's footer.
#pragma once

#include <memory>
#include <string>

#include <vector>

#include <QString>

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
  /// The "Total Cost:" of the quotation: the quote's total, options left out.
  double GrandTotal() const { return FSummary.GrandTotal; }
  /// The "Options total": what the listed options would add.
  double OptionTotal() const { return FSummary.OptionTotal; }
  /// The section after which "Total Cost:" prints: the last one that counts, or the options
  /// section when there is nothing else; -1 for an empty quote.
  int TotalSection() const { return FTotalSection; }

private:
  TQuoteSummary FSummary;
  std::vector<int> FSectionOfLine;
  int FTotalSection = -1;
};

/// The heading of the options section: its lines are listed with their prices, not counted.
inline constexpr const char* kOptionsHeading = "Options (not included in Total Cost)";

/// The quotation's date as printed ("December 13, 2026") from a TDateTime; empty for 0.
QString QuotationDateText(double validDate);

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
