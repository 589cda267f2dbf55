// The text form of a custom discount, for people who write discount agreements by hand:
//
//   ; comment
//   Name=Dealer Plus
//   DefaultSchedule=Dealer
//   Group Antennas.Feeds=0.12
//   Part ZA12-KU=0.15
//
// "Group" lines become group items (a dotted catalog path), "Part" lines part items; discounts
// are fractions. The "zor tvd" command turns it into a ".tvd" file and back.
#pragma once

#include <string>
#include <string_view>

#include "catalog/custom_discounts.h"

namespace zor {

/// Fills discount (cleared first) from the text form (UTF-8). Fails with EMoxException naming
/// fileName and the 1-based line for a line of no known kind, a missing "=", an empty path, a
/// discount that is not a number in 0..1, or a text without a Name.
void CustomDiscountFromText(std::string_view text, const std::string& fileName, TCustomDiscount& discount);

/// The text form of discount (UTF-8, CR LF line ends).
std::string CustomDiscountToText(const TCustomDiscount& discount);

}  // namespace zor
