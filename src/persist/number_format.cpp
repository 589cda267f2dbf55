/*
 * Converts doubles to stored text and back: numbers in general format with a given count of
 * significant digits, and date-time values counted in days from 1899-12-30, with the time of day
 * as the fraction. Dates go through the civil-days conversions, shifted by kEpochShift so that day
 * 0 is that date. For values before day 0 the fraction counts away from zero, and encodeDateTime,
 * formatDateTime and parseDateTime all follow that rule.
 */
#include "persist/number_format.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace zor {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Days from 1970-01-01 of a proleptic Gregorian date (the well-known civil-days algorithm).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Worked number: 1899-12-30 gives -25569, which minus kEpochShift is date value 0, and
  // 1970-01-01 gives 0, which is date value 25569.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

// 1899-12-30, day 0 of the date-time values, counted from 1970-01-01.
constexpr std::int64_t kEpochShift = -25569;

int daysInMonth(int y, int m) {
  // m must be 1..12; parseDate checks the month range before it calls this.
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

std::string twoDigits(int v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

// Reads minDigits..maxDigits decimal digits from s at pos.
std::optional<int> readNumber(std::string_view s, std::size_t& pos, int minDigits, int maxDigits) {
  // pos moves past the digits read even when there are too few of them, and the callers then
  // reject the whole text.
  int value = 0;
  int n = 0;
  while (pos < s.size() && n < maxDigits && s[pos] >= '0' && s[pos] <= '9') {
    value = value * 10 + (s[pos] - '0');
    ++pos;
    ++n;
  }
  if (n < minDigits) return std::nullopt;
  return value;
}

std::optional<double> parseTime(std::string_view s) {
  std::size_t pos = 0;
  const auto h = readNumber(s, pos, 1, 2);
  // Hours take one or two digits, minutes and seconds exactly two, and nothing may follow: "7:05"
  // gives 25500/86400 ≈ 0.2951, while "7:5" and "07:05:1" fail.
  if (!h || pos >= s.size() || s[pos] != ':') return std::nullopt;
  ++pos;
  const auto mi = readNumber(s, pos, 2, 2);
  if (!mi) return std::nullopt;
  int sec = 0;
  if (pos < s.size()) {
    if (s[pos] != ':') return std::nullopt;
    ++pos;
    const auto se = readNumber(s, pos, 2, 2);
    if (!se || pos != s.size()) return std::nullopt;
    sec = *se;
  }
  if (*h > 23 || *mi > 59 || sec > 59) return std::nullopt;
  return (*h * 3600.0 + *mi * 60.0 + sec) / 86400.0;
}

std::optional<double> parseDate(std::string_view s) {
  std::size_t pos = 0;
  // The year takes exactly four digits, month and day one or two, and the day is checked against
  // the month's length with leap years: "2024-2-29" passes and "2023-2-29" fails.
  const auto y = readNumber(s, pos, 4, 4);
  if (!y || pos >= s.size() || s[pos] != '-') return std::nullopt;
  ++pos;
  const auto m = readNumber(s, pos, 1, 2);
  if (!m || pos >= s.size() || s[pos] != '-') return std::nullopt;
  ++pos;
  const auto d = readNumber(s, pos, 1, 2);
  if (!d || pos != s.size()) return std::nullopt;
  if (*y < 1 || *m < 1 || *m > 12 || *d < 1 || *d > daysInMonth(*y, *m)) return std::nullopt;
  return static_cast<double>(daysFromCivil(*y, static_cast<unsigned>(*m), static_cast<unsigned>(*d)) -
                             kEpochShift);
}

}  // namespace

std::string formatFloatGeneral(double value, int precision) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";
  char buf[64];
  std::to_chars_result r{};
  // A precision above 17 asks to_chars for the shortest text that reads back as the same double;
  // otherwise precision-1 digits follow the leading one.
  const bool shortest = precision > 17;
  if (shortest) {
    r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  } else {
    if (precision < 1) precision = 1;
    r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision - 1);
  }
  // buf holds "[-]d[.ddd]e[+-]xx": collect the digits and the decimal exponent.
  const std::string_view sci(buf, static_cast<std::size_t>(r.ptr - buf));
  const bool negative = sci.front() == '-';
  const std::size_t ePos = sci.find('e');
  std::string digits;
  for (char c : sci.substr(negative ? 1 : 0, ePos - (negative ? 1 : 0)))
    if (c != '.') digits.push_back(c);
  int exp = 0;
  // Parsing starts after 'e' and any '+', so from_chars reads "03" as 3 and "-05" as -5.
  std::from_chars(sci.data() + ePos + (sci[ePos + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exp);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  // Worked number: 1234.5 at precision 15 prints as "1.23450000000000e+03", giving digits "12345"
  // and exp 3. Since 3 lies within -4..14 it is written plainly, "1234" then ".5". 0.00012 gives
  // exp -4 and "0.00012", and 1e20 gives "1E20".
  std::string out = negative ? "-" : "";
  if (exp >= -4 && exp < precision) {
    if (exp >= 0) {
      const auto intLen = static_cast<std::size_t>(exp) + 1;
      if (digits.size() <= intLen) {
        out += digits;
        out.append(intLen - digits.size(), '0');
      } else {
        out += digits.substr(0, intLen);
        out += '.';
        out += digits.substr(intLen);
      }
    } else {
      out += "0.";
      out.append(static_cast<std::size_t>(-exp - 1), '0');
      out += digits;
    }
  } else {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += 'E';
    out += std::to_string(exp);
  }
  return out;
}

double encodeDateTime(int year, int month, int day, int hour, int minute, int second) {
  const double date = static_cast<double>(
      daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpochShift);
  const double time = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
  // Before day 0 the time is subtracted: 1899-12-29 12:00 is -1 - 0.5 = -1.5.
  return date < 0 ? date - time : date + time;
}

std::string formatDateTime(double value) {
  // NaN, infinities and values more than about 8,200 years from day 0 are written as plain
  // numbers.
  if (!std::isfinite(value) || std::fabs(value) > 3e6) return formatFloatGeneral(value);
  // Worked number: 25569.75 gives day 25569 (1970-01-01) and 64800 seconds, so "1970-01-01
  // 18:00:00"; -1.5 gives day -1 and 43200 seconds, so "1899-12-29 12:00:00".
  auto day = static_cast<std::int64_t>(value);  // toward zero: the time is the absolute fraction
  auto seconds = std::llround(std::fabs(value - static_cast<double>(day)) * 86400.0);
  // Rounding can reach a whole day, e.g. a fraction of 0.999999, and that day is carried away from
  // zero by the same sign rule.
  if (seconds >= 86400) {
    seconds -= 86400;
    day += value < 0 ? -1 : 1;
  }
  std::string out;
  // Day 0 is written as time alone (0 itself as "00:00:00"), and a whole day as date alone.
  if (day != 0) {
    int y = 0, m = 0, d = 0;
    civilFromDays(day + kEpochShift, y, m, d);
    std::string ys = std::to_string(y);
    if (ys.size() < 4) ys.insert(0, 4 - ys.size(), '0');
    out = ys + "-" + twoDigits(m) + "-" + twoDigits(d);
  }
  if (seconds != 0 || day == 0) {
    if (!out.empty()) out += ' ';
    const auto s = static_cast<int>(seconds);
    out += twoDigits(s / 3600) + ":" + twoDigits(s / 60 % 60) + ":" + twoDigits(s % 60);
  }
  return out;
}

std::optional<double> parseDateTime(std::string_view text) {
  const std::string_view s = trimBlanks(text);
  if (s.empty()) return std::nullopt;
  const std::size_t sp = s.find(' ');
  // Without a space, a colon marks a time of day and anything else a date. With a space, the part
  // before the first space must be a date and the rest a time, combined by the same sign rule as
  // encodeDateTime.
  if (sp == std::string_view::npos) {
    if (s.find(':') != std::string_view::npos) return parseTime(s);
    return parseDate(s);
  }
  const auto date = parseDate(s.substr(0, sp));
  const auto time = parseTime(trimBlanks(s.substr(sp + 1)));
  if (!date || !time) return std::nullopt;
  return *date < 0 ? *date - *time : *date + *time;
}

}  // namespace zor
