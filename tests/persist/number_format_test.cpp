/*
 * Tests the text and number helpers. Integers parse with an optional sign and $ or 0x hex, floats
 * always use the point, and floats are formatted to a number of significant digits. Date-time
 * values are serial day counts whose fraction is the time of day.
 */
#include "persist/number_format.h"
#include "persist/text_scan.h"

#include <gtest/gtest.h>

namespace zor {
namespace {

TEST(NumberFormat, IntegerTextIsDecimalOrDollarHexWithNothingAfter) {
  const struct {
    const char* text;
    std::optional<std::int64_t> value;
  } cases[] = {{"0", 0},
               {" +5", 5},
               {"-$ff", -255},
               {"0x10", 16},
               {"$FFFFFFFFFFFFFFFF", -1},
               {"9223372036854775807", INT64_MAX},
               {"-9223372036854775808", INT64_MIN},
               {"9223372036854775808", std::nullopt},
               {"12 ", std::nullopt},
               {"1.0", std::nullopt},
               {"$", std::nullopt},
               {"-", std::nullopt},
               {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(parseIntegerText(c.text), c.value) << c.text;
}

TEST(NumberFormat, FloatTextUsesThePointWhateverTheCLocale) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {{".5", 0.5},   {"5.", 5.0},           {"+1E3", 1000.0},       {"\t2.5 ", 2.5},
               {"1e", std::nullopt}, {"+-1", std::nullopt}, {"nan", std::nullopt},
               {"1e999", std::nullopt}, {"1 000", std::nullopt}, {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(parseFloatText(c.text), c.value) << c.text;
  EXPECT_EQ(formatFloatGeneral(-1234.5678, 7), "-1234.568");
  // At 15 digits, 1e15 switches to exponent form while 1e14 is still written in full.
  EXPECT_EQ(formatFloatGeneral(1e15, 15), "1E15");
  EXPECT_EQ(formatFloatGeneral(1e14, 15), "100000000000000");
  EXPECT_EQ(formatFloatGeneral(0.1 + 0.2, 18), "0.30000000000000004");
}

TEST(NumberFormat, DateTimeTextRoundTripsAcrossTheCalendar) {
  const struct {
    const char* text;
    double value;
    const char* shown;  // day 0 shows the time only
  } cases[] = {{"1899-12-30 12:00:00", 0.5, "12:00:00"},
               {"1900-01-01", 2.0, "1900-01-01"},
               {"2000-03-01", 36586.0, "2000-03-01"},
               {"1899-12-29 06:00:00", -1.25, "1899-12-29 06:00:00"},
               {"9999-12-31 23:59:59", encodeDateTime(9999, 12, 31, 23, 59, 59), "9999-12-31 23:59:59"}};
  for (const auto& c : cases) {
    const auto v = parseDateTime(c.text);
    ASSERT_TRUE(v.has_value()) << c.text;
    EXPECT_NEAR(*v, c.value, 1e-9) << c.text;
    EXPECT_EQ(formatDateTime(*v), c.shown) << c.text;
  }
  EXPECT_EQ(formatDateTime(1.0 - 0.1 / 86400), "1899-12-31");  // rounds up to the next midnight
  // Months past 12, partial times, hour 24, minute 60, trailing text and slash dates are all
  // rejected.
  for (const char* bad : {"2024-13-01", "2024-1-1x", "24:00", "12:60", "2024-01-01 7", "1/2/2024"})
    EXPECT_FALSE(parseDateTime(bad).has_value()) << bad;
}

}  // namespace
}  // namespace zor
