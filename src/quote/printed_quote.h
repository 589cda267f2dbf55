// The quote as the printed quotation shows it: a throw-away copy with the summary's group names,
// in print order, rolled up, cut into numbered sections with their totals.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalog/quote_list.h"

namespace zor {

/// True for the groups the printed quotation folds into one total on their first line
/// (the groups RollUpGroups folds), compared ignoring case.
bool IsRolledUpGroup(std::string_view group);

/// One numbered section of the printed quotation: the lines of one group.
struct TPrintedSection {
  std::string Group;
  /// 1-based position in print order, printed as "N.0".
  int Number = 0;
  /// One total on the first line; the other lines are bulleted sub-items without prices.
  bool RolledUp = false;
  /// What the section costs: the folded total of a rolled-up group (whichever of its entries
  /// carries it), else the sum of the lines' Extended (options count nothing).
  double Total = 0;
  /// Index of the section's first line in Lines(), and its number of lines.
  int First = 0;
  int Count = 0;
};

/// A copy of a quote prepared for printing. The source quote is never changed: the copy takes
/// the summary's group names ("Standard Options" and "Standard Spares" become "Standard Options
/// and Spares", "Feeds" becomes "Antenna"), is sorted and rolled up (prices of folded lines are
/// 0 in the copy).
class TPrintedQuote {
public:
  explicit TPrintedQuote(const TLOMQuoteList& quote);
  TPrintedQuote(const TPrintedQuote&) = delete;
  TPrintedQuote& operator=(const TPrintedQuote&) = delete;

  /// The prepared lines in print order; its heading (contact, description) is the source's.
  const TLOMQuoteList& Lines() const { return FCopy; }
  int LineCount() const { return FCopy.Count(); }
  const TLOMQuoteEntry& Line(int i) const { return *FCopy.Item(i); }
  const std::vector<TPrintedSection>& Sections() const { return FSections; }
  /// The section that line i belongs to.
  const TPrintedSection& SectionOf(int line) const { return FSections[FSectionOfLine[line]]; }
  int SectionIndexOf(int line) const { return FSectionOfLine[line]; }
  /// The "Total Cost:" of the quotation (folded groups and custom groups; neither options nor
  /// the standard options and spares count).
  double GrandTotal() const { return FGrandTotal; }

private:
  TLOMQuoteList FCopy;
  std::vector<TPrintedSection> FSections;
  std::vector<int> FSectionOfLine;
  double FGrandTotal = 0;
};

}  // namespace zor
