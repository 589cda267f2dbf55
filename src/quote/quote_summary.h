// The totals of a quote as its readers show them (the explorer's grid and footer, the `zor quote`
// table, the printed quotation and its exports): which lines count toward the total, the groups
// in print order with their totals, the grand total and what the options would add. Plain data,
// computed once from a copy of the quote, so the quote itself never changes. This is the one
// place that decides what the total is; every screen and export reads it from here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "quote/quote_list.h"

namespace zor {

/// The group under which the printed quotation lists every line chosen as an option.
inline constexpr const char* kOptionsGroup = "Options";
/// Where the printed quotation lists a line of the group "Options" that is not an option: it
/// counts, so it cannot stand under the heading that says options are not included.
inline constexpr const char* kIncludedOptionsGroup = "Options Included in Total Cost";

/// Whether a line counts toward the quote's total: every line not chosen as an option does,
/// whatever its group (standard options and spares included).
bool CountsTowardTotal(const TLOMQuoteEntry& line);
/// The quote's total: the Extended of every line (an option adds 0), summed in list order as the
/// quote's running totals are, so it agrees with them to the bit.
double QuoteTotal(const TQuoteList& quote);

/// How a summary groups the lines.
enum class TSummaryLayout : std::uint8_t {
  /// The groups as the quote names them.
  slListed,
  /// The printed quotation: "Standard Options" and "Standard Spares" become "Standard Options
  /// and Spares", "Feeds" go under "Antenna", every option line goes to "Options" (listed last,
  /// with its price, not counted) and RollUpGroups folds the main groups.
  slPrinted,
};

/// One group of a summary: a run of lines of the same group in print order.
struct TQuoteGroupTotal {
  std::string Group;
  /// The group's lines in the summary's Lines: First, then Count of them.
  int First = 0;
  int Count = 0;
  /// Sum of the lines' Extended (options count 0); for a rolled-up group the main line's
  /// GroupTotal, which is the same sum.
  double Total = 0;
  /// Sum of the option lines' totals: what taking every option of the group would add.
  double OptionTotal = 0;
  /// Folded into its main line by the roll-up (printed layout only).
  bool RolledUp = false;
  /// Every line is an option: listed with its price, not counted (printed layout only).
  bool Options = false;
};

/// The totals of one quote.
struct TQuoteSummary {
  /// The copy the totals were read from, sorted with CompareQuoteEntries; in the printed layout
  /// regrouped and rolled up (prices of folded lines are 0).
  std::unique_ptr<TLOMQuoteList> Lines;
  std::vector<TQuoteGroupTotal> Groups;
  /// QuoteTotal of the quote, in either layout.
  double GrandTotal = 0;
  /// Sum of every option line's total.
  double OptionTotal = 0;
};

/// Summarises quote in the given layout, working on a copy.
TQuoteSummary SummarizeQuote(const TLOMQuoteList& quote,
                             TSummaryLayout layout = TSummaryLayout::slListed);
/// The groups and totals of SummarizeQuote in the listed layout, without its copy of the lines
/// (Lines stays empty): for readers that show totals only, after every edit of a large quote.
TQuoteSummary SummarizeTotals(const TLOMQuoteList& quote);

}  // namespace zor
