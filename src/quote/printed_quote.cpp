#include "quote/printed_quote.h"

#include <algorithm>
#include <iterator>

namespace zor {

namespace {

/// The groups RollUpGroups folds into their main entry.
constexpr const char* kRolledUpGroups[] = {"Antenna",         "Antenna Mount",
                                           "Motorization",    "Dehydrators",
                                           "Antenna Heating", "IFL Cable and RF Waveguide"};

}  // namespace

bool IsRolledUpGroup(std::string_view group) {
  return std::any_of(std::begin(kRolledUpGroups), std::end(kRolledUpGroups),
                     [group](const char* g) { return sameText(group, g); });
}

TPrintedQuote::TPrintedQuote(const TLOMQuoteList& quote) {
  FCopy.Assign(quote);
  RenameGroup("Standard Options", "Standard Options and Spares", FCopy);
  RenameGroup("Standard Spares", "Standard Options and Spares", FCopy);
  RenameGroup("Feeds", "Antenna", FCopy);
  SortQuote(FCopy);

  // Sections are the runs of one group in print order (the sort keeps a group together).
  FSectionOfLine.reserve(static_cast<std::size_t>(FCopy.Count()));
  for (int i = 0; i < FCopy.Count(); ++i) {
    const TLOMQuoteEntry& e = *FCopy.Item(i);
    const std::string group = e.Group();
    if (FSections.empty() || !sameText(FSections.back().Group, group)) {
      TPrintedSection s;
      s.Group = group;
      s.Number = static_cast<int>(FSections.size()) + 1;
      s.RolledUp = IsRolledUpGroup(group);
      s.First = i;
      FSections.push_back(std::move(s));
    }
    TPrintedSection& s = FSections.back();
    ++s.Count;
    // Taken before the roll-up zeroes the folded lines: a rolled-up section then shows its whole
    // total on its first line whichever entry the roll-up keeps it on (a main entry that is not
    // the first line, or two main entries, would otherwise print 0.00 there).
    s.Total += e.Extended();
    FSectionOfLine.push_back(static_cast<int>(FSections.size()) - 1);
  }
  FGrandTotal = RollUpGroups(FCopy);
}

}  // namespace zor
