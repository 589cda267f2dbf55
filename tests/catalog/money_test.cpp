/*
 * Checks the money formatting functions against a table of values. Each value is expected with two
 * decimals, comma thousands separators and parentheses for negatives, once plain and once with a
 * leading dollar sign. The file also covers the texts given for NaN and infinity and the symbol
 * and name lookups per currency.
 */
#include "catalog/money.h"

#include <gtest/gtest.h>

#include <limits>

namespace zor {
namespace {

// One row: the number, its plain text, and its text with the currency sign placed inside any
// parentheses.
struct MoneyCase {
  double value;
  const char* text;
  const char* withCurrency;
};

TEST(MoneyText, FixedProcessFormat) {
  const MoneyCase cases[] = {
      {0, "0.00", "$0.00"},
      {1234.5, "1,234.50", "$1,234.50"},
      {-1234.5, "(1,234.50)", "($1,234.50)"},
      {999.995, "1,000.00", "$1,000.00"},       // rounds up across the thousands
      {1.005, "1.01", "$1.01"},                 // 15 significant digits, then half away from zero
      {-0.004, "0.00", "$0.00"},                // a value that rounds to zero is not negative
      {-0.005, "(0.01)", "($0.01)"},
      {0.006, "0.01", "$0.01"},
      {1234567.891, "1,234,567.89", "$1,234,567.89"},
      {100, "100.00", "$100.00"},
      {1e15, "1,000,000,000,000,000.00", "$1,000,000,000,000,000.00"},
      {75.0 * 3, "225.00", "$225.00"},
  };
  // The rows carry no label, so each expectation streams the value to name the failing row.
  for (const MoneyCase& c : cases) {
    EXPECT_EQ(MoneyText(c.value), c.text) << c.value;
    EXPECT_EQ(MoneyTextWithCurrency(c.value), c.withCurrency) << c.value;
  }
}

TEST(MoneyText, NotANumberIsNamed) {
  EXPECT_EQ(MoneyText(std::numeric_limits<double>::quiet_NaN()), "NAN");
  // Negative infinity keeps the parentheses of a negative value around its name.
  EXPECT_EQ(MoneyText(-std::numeric_limits<double>::infinity()), "(INF)");
}

// Each currency has a symbol, a short name and a long name, and the short name may be the symbol
// itself.
TEST(CurrencyTexts, SymbolsAndNames) {
  EXPECT_EQ(CurrencySymbol(ctUSDollar), "$");
  EXPECT_EQ(CurrencySymbol(ctYen), "\xC2\xA5");
  EXPECT_EQ(CurrencyShortName(ctGreatBritainPound), "\xC2\xA3");
  EXPECT_EQ(CurrencyShortName(ctEuroDollar), "Euros");
  EXPECT_EQ(CurrencyLongName(ctChina), "Chinese Renmimbi");
}

}  // namespace
}  // namespace zor
