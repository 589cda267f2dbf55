// Currency texts and the money text of quotes and catalog prices, in the process number format
// ("$" currency string, "," thousands, "." decimals, 2 currency decimals, negatives in parentheses).
#pragma once

#include <string>

#include "refdata/common_types.h"

namespace zor {
/// Number of catalog currencies (price slots of a part entry).
inline constexpr int kCurrencyCount = 8;
}  // namespace zor

namespace zor {

/// Symbol printed in front of a price ("$", "CAN$", "DM", ...), UTF-8.
const std::string& CurrencySymbol(TCurrencyType c);
const std::string& CurrencyShortName(TCurrencyType c);
const std::string& CurrencyLongName(TCurrencyType c);

/// The amount as currency text with the process currency string: "$1,234.50", "($1,234.50)".
/// The value is taken to 15 significant digits and rounded half away from zero to 2 decimals;
/// nothing else is rounded. Independent of the C locale.
std::string MoneyTextWithCurrency(double value);
/// As MoneyTextWithCurrency with the currency string removed: "1,234.50", "(1,234.50)".
std::string MoneyText(double value);

}  // namespace zor
