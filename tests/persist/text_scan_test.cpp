/*
 * Checks the three number readers of text_scan against one table of spellings, where each reader
 * accepts its own set. They are parseColumnFloat for catalog columns, parseFloatText for property
 * text and parseCNumber for C-library style input. The file also checks that parseColumnInteger
 * never overflows and that the parsePlainDecimal fast path agrees with std::from_chars. Finally,
 * splitColumns must cut lines exactly as a byte-at-a-time reference does. The randomized tests
 * draw from a fixed-seed 64-bit linear congruential generator, so any failure repeats on every
 * run.
 */
#include "persist/text_scan.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace zor {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

/// Equal values, or both absent.
void expectSame(std::optional<double> got, std::optional<double> want, const std::string& what) {
  // A value present on one side only fails here; the values are compared only when both exist,
  // with exact equality, so infinities of the same sign match.
  EXPECT_EQ(got.has_value(), want.has_value()) << what;
  if (got && want) {
    EXPECT_EQ(*got, *want) << what;
  }
}

TEST(TextScan, EachKindOfFileKeepsItsNumberSpellings) {
  // An empty optional in a row means that reader must reject the text.
  const std::optional<double> no;
  const struct {
    std::string text;
    std::optional<double> column, text_, c;  // catalog column, property text, C library
  } cases[] = {
      {"12.50", 12.5, 12.5, 12.5},
      {" 12.5 ", 12.5, 12.5, no},  // the schedule trims its spaces before reading
      {"", 0.0, no, no},
      {"-.5", -0.5, -0.5, -0.5},
      {"7.", 7.0, 7.0, 7.0},
      {"+1E3", 1000.0, 1000.0, 1000.0},
      {"+-1", -1.0, no, no},
      {"--1", no, no, no},
      {"\t7", no, 7.0, 7.0},
      {"0x1p4", no, no, 16.0},
      {"-0X.8", no, no, -0.5},
      {"0x", no, no, no},
      {"0x-1", no, no, no},
      {"inf", kInf, no, kInf},
      {"-Infinity", -kInf, no, -kInf},
      {"12,50", no, no, no},
      {"1 000", no, no, no},
      {"1e", no, no, no},
      {"1e999", no, no, no},
      {"123456789012345678", 123456789012345678.0, 123456789012345678.0, 123456789012345678.0},
      {"0.1000000000000000055511151231257827", 0.1, 0.1, 0.1},
      {std::string("1\0", 2), no, no, no},
  };
  // Each row is checked against all three readers. The last row is built with an explicit length,
  // so its NUL byte stays in the text, and every reader rejects it.
  for (const auto& c : cases) {
    expectSame(parseColumnFloat(c.text), c.column, "column " + c.text);
    expectSame(parseFloatText(c.text), c.text_, "text " + c.text);
    expectSame(parseCNumber(c.text), c.c, "C " + c.text);
  }
  // NaN never equals itself, so it is checked with isnan; value_or(0) turns a rejection into a
  // failure, because 0 is not NaN.
  for (const char* nan : {"nan", "-NaN", "nan(7)"}) {
    EXPECT_TRUE(std::isnan(parseColumnFloat(nan).value_or(0))) << nan;
    EXPECT_TRUE(std::isnan(parseCNumber(nan).value_or(0))) << nan;
    EXPECT_FALSE(parseFloatText(nan)) << nan;
  }
}

TEST(TextScan, ColumnIntegersKeepTheirSpellingsWithoutOverflow) {
  // Leading spaces, a sign and '$' hex digits are accepted, while a trailing space, 0x and an
  // empty text are not. In the "--9223372036854775808" row the digits read as INT64_MIN, whose
  // negation does not fit, so it is rejected.
  const struct {
    const char* text;
    std::optional<std::int64_t> value;
  } cases[] = {{"12", 12},
               {"  +7", 7},
               {" -$ff", -255},
               {"--5", 5},  // the digits are read as a signed number, as they always were
               {"-9223372036854775807", -INT64_MAX},
               {"--9223372036854775808", std::nullopt},  // its negation does not fit
               {"9223372036854775808", std::nullopt},
               {"5 ", std::nullopt},
               {"0x10", std::nullopt},
               {"$", std::nullopt},
               {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(parseColumnInteger(c.text), c.value) << c.text;
}

TEST(TextScan, PlainDecimalFastPathGivesTheFullParsesDouble) {
  std::uint64_t seed = 12345;
  // Each call advances seed by the multiply-add and returns the new state; the tests use only its
  // high bits.
  const auto next = [&] { return seed = seed * 6364136223846793005u + 1442695040888963407u; };
  int plain = 0;
  for (int i = 0; i < 20000; ++i) {
    // The top four bits give 0 to 15, so the text has 1 to 16 digits.
    const int digits = 1 + static_cast<int>(next() >> 60);  // 1..16
    std::string text;
    for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + (next() >> 33) % 10);
    // One '.' goes anywhere from before the first digit to after the last, so forms like ".5" and
    // "7." occur.
    text.insert(static_cast<std::size_t>((next() >> 33) % (text.size() + 1)), ".");
    double full = 0;
    // from_chars gives the correctly rounded reference value.
    std::from_chars(text.data(), text.data() + text.size(), full);
    // The fast path may decline with an empty optional; only the texts it accepts are compared and
    // counted.
    if (const auto fast = parsePlainDecimal(text)) {
      ++plain;
      EXPECT_EQ(*fast, full) << text;
    }
    // parseColumnFloat must match the reference on every text, whether or not the fast path took
    // it.
    expectSame(parseColumnFloat(text), full, text);
  }
  // Texts of 1 to 15 digits are about fifteen sixteenths of the 20000, near 18750, so the bound
  // leaves margin for the draw.
  EXPECT_GT(plain, 15000);  // the fast path takes everything up to 15 digits
}

/// The column rule one byte at a time, to check the scanner that looks at eight.
std::vector<std::string_view> referenceColumns(std::string_view s, char delimiter) {
  // Only bytes 1 to 31 count as control: NUL, and high bytes, which are negative as char, are
  // ordinary column bytes.
  const auto control = [](char c) { return c >= 1 && c <= 31; };
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size() && control(s[i])) ++i;
  while (i < s.size()) {
    const std::size_t start = i;
    while (i < s.size() && s[i] != delimiter && !control(s[i])) ++i;
    out.push_back(s.substr(start, i - start));
    while (i < s.size() && control(s[i])) ++i;
    if (i < s.size() && s[i] == delimiter) {
      ++i;
      while (i < s.size() && control(s[i])) ++i;
    }
  }
  return out;
}

TEST(TextScan, ColumnsAreCutAsByteByByteForAnyDelimiter) {
  // The set mixes plain letters, space, every delimiter used, tab, CR, NUL, the last control byte
  // and high bytes, one of them also a delimiter.
  static constexpr char kBytes[] = {'a', 'b', ' ', '|', ';', '\t', '\r', '\0', '\x1F', '\xA6', '\xFF', '!'};
  std::uint64_t seed = 99;
  const auto next = [&] { return seed = seed * 6364136223846793005u + 1442695040888963407u; };
  // The vector is reused across calls, so the comparison requires splitColumns to replace what it
  // held before.
  std::vector<std::string_view> columns;
  for (const char delimiter : {'|', ';', '\xA6'}) {
    for (int i = 0; i < 3000; ++i) {
      // Line lengths run from 0 to 47 bytes.
      std::string line(static_cast<std::size_t>((next() >> 33) % 48), ' ');
      // Mostly plain bytes, so that whole eight-byte words without a mark occur too.
      for (char& c : line)
        c = (next() >> 61) == 0 ? kBytes[(next() >> 33) % sizeof kBytes] : 'x';
      // About one byte in eight comes from kBytes and the rest is 'x', so whole eight-byte runs
      // without a delimiter or control byte occur.
      splitColumns(line, delimiter, columns);
      EXPECT_EQ(columns, referenceColumns(line, delimiter)) << "delimiter " << int(delimiter);
    }
  }
}

}  // namespace
}  // namespace zor
