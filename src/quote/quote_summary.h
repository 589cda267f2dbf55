// The totals of a quote as its readers show them (the `zor quote` table, the printed quotation):
// the groups in print order with their totals, the grand total and what the options would add.
// Plain data, computed once from a copy of the quote, so the quote itself never changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "quote/quote_list.h"

namespace zor {

/// How a summary groups the lines.
enum class TSummaryLayout : std::uint8_t {
  /// The groups as the quote names them, the grand total the sum of every counted line.
  slListed,
  /// The printed quotation: "Standard Options" and "Standard Spares" become "Standard Options
  /// and Spares", "Feeds" go under "Antenna", and RollUpGroups folds the main groups and gives
  /// the grand total.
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
};

/// The totals of one quote.
struct TQuoteSummary {
  /// The copy the totals were read from, sorted with CompareQuoteEntries; in the printed layout
  /// regrouped and rolled up (prices of folded lines are 0).
  std::unique_ptr<TLOMQuoteList> Lines;
  std::vector<TQuoteGroupTotal> Groups;
  double GrandTotal = 0;
  /// Sum of every option line's total.
  double OptionTotal = 0;
};

/// Summarises quote in the given layout, working on a copy.
TQuoteSummary SummarizeQuote(const TLOMQuoteList& quote,
                             TSummaryLayout layout = TSummaryLayout::slListed);

}  // namespace zor
