#include "catalog/money.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace zor {

namespace {

struct CurrencyTexts {
  std::string symbol;
  std::string shortName;
  std::string longName;
};

const std::array<CurrencyTexts, kCurrencyCount>& currencyTexts() {
  static const std::array<CurrencyTexts, kCurrencyCount> t = {{
      {"$", "US$", "US Dollars"},
      {"CAN$", "CAN$", "Canadian Dollars"},
      {"DM", "DM", "Deutsch Marks"},
      {"EUR", "Euros", "Euros"},
      {"\xC2\xA5", "Yen", "Yen"},
      {"\xC2\xA3", "\xC2\xA3", "GB Pounds"},
      {"R$", "R$", "Brazilian Real"},
      {"RMB", "RMB", "Chinese Renmimbi"},
  }};
  return t;
}

const CurrencyTexts& textsOf(TCurrencyType c) {
  const auto i = static_cast<std::size_t>(c);
  return currencyTexts()[i < kCurrencyCount ? i : 0];
}

constexpr int kCurrencyDecimals = 2;
constexpr int kSignificantDigits = 15;

/// The amount without sign and currency string, grouped by thousands; `negative` tells whether
/// the rounded amount is below zero (a value that rounds to zero is never negative).
std::string formatAmount(double value, bool& negative) {
  negative = false;
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) {
    negative = value < 0;
    return "INF";
  }
  // 15 significant digits, correctly rounded: "d.dddddddddddddde+XX".
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                 std::chars_format::scientific, kSignificantDigits - 1);
  const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
  const std::size_t ePos = sci.find('e');
  std::string digits;
  for (char ch : sci.substr(0, ePos))
    if (ch != '.') digits.push_back(ch);
  const int exponent = std::atoi(std::string(sci.substr(ePos + 1)).c_str());
  int intDigits = exponent + 1;  // digits before the decimal point

  // Keep intDigits + 2 digits, rounding half away from zero on the decimal digits.
  const int keep = intDigits + kCurrencyDecimals;
  if (keep < 0) {
    digits.clear();
  } else if (keep < static_cast<int>(digits.size())) {
    const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (up) {
      int i = keep - 1;
      while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
        digits[static_cast<std::size_t>(i)] = '0';
        --i;
      }
      if (i >= 0) {
        ++digits[static_cast<std::size_t>(i)];
      } else {
        digits.insert(digits.begin(), '1');
        ++intDigits;
      }
    }
  }
  // The digit of place value 10^p is digits[intDigits - 1 - p] (zero outside the string).
  auto digitAt = [&](int p) {
    const int i = intDigits - 1 - p;
    return (i >= 0 && i < static_cast<int>(digits.size())) ? digits[static_cast<std::size_t>(i)]
                                                             : '0';
  };
  std::string whole;
  for (int p = intDigits - 1; p >= 0; --p) whole.push_back(digitAt(p));
  std::string frac;
  for (int p = -1; p >= -kCurrencyDecimals; --p) frac.push_back(digitAt(p));
  // Leading zeros of the whole part go; one zero stays.
  const std::size_t nz = whole.find_first_not_of('0');
  whole = nz == std::string::npos ? "0" : whole.substr(nz);
  const bool anyDigit = whole != "0" || frac.find_first_not_of('0') != std::string::npos;
  negative = value < 0 && anyDigit;

  std::string grouped;
  const std::size_t n = whole.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) grouped.push_back(',');
    grouped.push_back(whole[i]);
  }
  return grouped + "." + frac;
}

}  // namespace

const std::string& CurrencySymbol(TCurrencyType c) { return textsOf(c).symbol; }
const std::string& CurrencyShortName(TCurrencyType c) { return textsOf(c).shortName; }
const std::string& CurrencyLongName(TCurrencyType c) { return textsOf(c).longName; }

std::string MoneyTextWithCurrency(double value) {
  bool negative = false;
  const std::string amount = formatAmount(value, negative);
  return negative ? "($" + amount + ")" : "$" + amount;
}

std::string MoneyText(double value) {
  bool negative = false;
  const std::string amount = formatAmount(value, negative);
  return negative ? "(" + amount + ")" : amount;
}

}  // namespace zor
