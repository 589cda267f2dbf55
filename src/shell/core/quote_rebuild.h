// Rebuilding a quote from the planner without losing what the user added to it by hand: the
// lines the planner made last time tell which lines of the quote are the user's own.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zor {

class TLOMQuoteList;

/// What a rebuild gives: the new quote, the user's own lines it keeps, and the user's changes to
/// generated lines it cannot keep.
struct TQuoteRebuild {
  /// The built quote with the user's own lines added after it.
  std::unique_ptr<TLOMQuoteList> Merged;
  /// Part numbers of the lines the user added by hand, kept.
  std::vector<std::string> Kept;
  /// The hand changes to generated lines that the rebuild throws away, each as a phrase
  /// ("the quantity of KVB-100 (3, built as 1)", "the group of ZDH-220", "the deleted line
  /// ZCX-4"), in quote order.
  std::vector<std::string> Lost;

  /// One sentence that names every lost change; empty when nothing is lost.
  std::string LossSentence() const;
};

/// Rebuilds: built is what the planner makes now; generated what it made last time (the lines
/// of current that are the planner's); current the quote as the user left it. A line of current
/// whose part number generated lacks is the user's own and is kept (its quantity and group as
/// the user set them, also when built makes that part too). A generated line whose quantity or
/// group the user changed, or that the user deleted while built makes it again, is reported.
/// Part numbers compare ignoring case; a part that occurs twice is matched occurrence by
/// occurrence. The contact, description and schedule are built's.
TQuoteRebuild RebuildQuote(const TLOMQuoteList& generated, const TLOMQuoteList& current,
                           const TLOMQuoteList& built);

}  // namespace zor
