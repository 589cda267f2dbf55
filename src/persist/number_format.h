// The process number and date-time text formats: "." as decimal separator always, whatever the
// C locale says, and one fixed date-time form. Every number written as text goes through here;
// numbers are read back by text_scan.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zor {

/// General format with at most `precision` significant digits: fixed notation when the decimal
/// exponent lies in -4 .. precision-1, scientific ("1.5E20", "1E-6") otherwise; trailing zeros
/// dropped. A precision above 17 gives the shortest text that reads back as the same double.
std::string formatFloatGeneral(double value, int precision = 15);

/// Date-time values are days since 1899-12-30 with the time of day as fraction.
/// Text form: "yyyy-mm-dd hh:nn:ss"; the time is left out when it is midnight and the date when
/// it is day 0 (so 0.5 is "12:00:00"). Seconds are rounded to the nearest whole second.
std::string formatDateTime(double value);
/// Reads "yyyy-mm-dd", "hh:nn[:ss]" or "yyyy-mm-dd hh:nn[:ss]" (surrounding blanks allowed);
/// nullopt when malformed or out of range.
std::optional<double> parseDateTime(std::string_view text);
/// The value of a calendar date and time of day.
double encodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

}  // namespace zor
