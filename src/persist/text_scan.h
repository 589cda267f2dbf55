// Scanning of the text data files: lines, delimited columns and numbers. Numbers are read with "."
// as the decimal separator whatever the process locale says (the desktop toolkit adopts the
// user's locale at start-up, and strtod follows it), through std::from_chars. Each kind of file
// keeps the number spellings it has always accepted; the readers below differ only in that.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace zor {

// ---- lines and columns ---------------------------------------------------------------------------

/// Splits text into lines at CR LF, LF or CR; a final line end adds no empty line.
void splitLines(std::string_view text, std::vector<std::string_view>& lines);

/// The control characters that separate columns (1..31); a NUL belongs to its column.
constexpr bool isColumnControl(char c) { return c >= 1 && c <= 31; }

/// Cuts one line into columns, one at a time, so that a reader can stop after the columns it
/// needs. A column ends at the delimiter or at a control character; a run of control characters,
/// optionally followed by one delimiter, is one separator. Spaces belong to the columns. Two
/// delimiters give an empty column, a leading delimiter an empty first column, a trailing
/// delimiter no column. The columns point into the line.
class ColumnScanner {
public:
  explicit ColumnScanner(std::string_view line, char delimiter = '|')
      : FLine(line), FDelimiter(delimiter) {
    skipControls();
  }
  /// The next column into column; false at the end of the line.
  bool next(std::string_view& column) {
    const std::size_t n = FLine.size();
    if (FAt >= n) return false;
    const std::size_t start = FAt;
    FAt = columnEnd(start);
    column = FLine.substr(start, FAt - start);
    skipControls();
    if (FAt < n && FLine[FAt] == FDelimiter) {
      ++FAt;
      skipControls();
    }
    return true;
  }

private:
  bool endsColumn(char c) const { return c == FDelimiter || isColumnControl(c); }
  void skipControls() {
    while (FAt < FLine.size() && isColumnControl(FLine[FAt])) ++FAt;
  }
  /// Position of the first byte at or after i that ends a column, or the line's size. Looks at
  /// eight bytes at a time (this is the busiest loop of the catalog load): a byte below 0x20 or
  /// the delimiter marks the word, and the lowest marked byte is always a real match (the borrow
  /// that can mark a wrong byte only runs upwards from a real one). A NUL is marked too but
  /// belongs to the column, so the scan goes on after it.
  std::size_t columnEnd(std::size_t i) const {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighs = 0x8080808080808080u;
    const char* const p = FLine.data();
    const std::size_t n = FLine.size();
    const std::uint64_t delimiters = kOnes * static_cast<unsigned char>(FDelimiter);
    while (i + 8 <= n) {
      std::uint64_t w;
      std::memcpy(&w, p + i, 8);
      const std::uint64_t control = (w - kOnes * 0x20) & ~w & kHighs;
      const std::uint64_t x = w ^ delimiters;
      const std::uint64_t bar = (x - kOnes) & ~x & kHighs;
      if (const std::uint64_t m = control | bar) {
        const std::size_t k = i + static_cast<std::size_t>(std::countr_zero(m) >> 3);
        if (endsColumn(p[k])) return k;
        i = k + 1;
        continue;
      }
      i += 8;
    }
    while (i < n && !endsColumn(p[i])) ++i;
    return i;
  }

  std::string_view FLine;
  std::size_t FAt = 0;
  char FDelimiter;
};

/// All columns of line (see ColumnScanner); columns is cleared first.
void splitColumns(std::string_view line, char delimiter, std::vector<std::string_view>& columns);

// ---- numbers -------------------------------------------------------------------------------------

namespace text_scan_detail {

inline constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

/// See parsePlainDecimal; false leaves v alone.
inline bool plainDecimal(std::string_view s, double& v) {
  const char* q = s.data();
  const char* const end = q + s.size();
  const auto digit = [](char c) { return static_cast<unsigned>(c - '0') < 10; };
  // Digits accumulate without a bound check: more than 19 may wrap, but anything over 15 is
  // refused below, before the value is used.
  std::uint64_t digits = 0;
  const char* const p = q;
  while (q != end && digit(*q)) digits = digits * 10 + static_cast<unsigned>(*q++ - '0');
  const std::ptrdiff_t whole = q - p;
  std::ptrdiff_t fraction = 0;
  if (q != end && *q == '.') {
    const char* f = ++q;
    while (q != end && digit(*q)) digits = digits * 10 + static_cast<unsigned>(*q++ - '0');
    fraction = q - f;
  }
  if (q != end || whole + fraction == 0 || whole + fraction > 15) return false;
  v = static_cast<double>(digits);
  if (fraction > 0) v /= kPow10[fraction];
  return true;
}

/// parseColumnFloat past the plain decimals.
std::optional<double> columnFloatInFull(std::string_view s);

}  // namespace text_scan_detail

/// A plain decimal without sign ("12.50", "0", ".5", "7.") of at most 15 digits: the digits as an
/// exact integer divided by an exact power of ten, which rounds once and so gives the same double
/// as a full parse. nullopt for anything else (exponents, long mantissas, stray characters), which
/// is left to the full parse. The fast path of the big tables' prices.
inline std::optional<double> parsePlainDecimal(std::string_view s) {
  double v = 0;
  if (!text_scan_detail::plainDecimal(s, v)) return std::nullopt;
  return v;
}

/// A decimal number with "." as separator, an optional sign and exponent, surrounding blanks
/// (spaces, tabs) allowed. No thousands separators, no "inf"/"nan". nullopt when the text is not
/// such a number. Property values, field-list columns and INI values are read with it.
std::optional<double> parseFloatText(std::string_view text);

/// A decimal integer (leading blanks and a sign allowed, nothing after the digits) or, after a
/// leading "$" or "0x", a hexadecimal one. nullopt when malformed or beyond 64 bits.
std::optional<std::int64_t> parseIntegerText(std::string_view text);

/// A float column of the catalog: surrounding spaces ignored, an empty column is 0; otherwise an
/// optional "+", an optional "-", then a decimal number with optional exponent, or "inf"/"nan".
/// nullopt when the column is not such a number. Inline with the plain decimals' fast path: a
/// catalog load reads some twenty of these per line.
inline std::optional<double> parseColumnFloat(std::string_view column) {
  std::string_view s = column;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (s.empty()) return 0.0;
  // A "+" may come before the sign the number itself carries ("+-1" has always read as -1).
  if (s.front() == '+') s.remove_prefix(1);
  const bool negative = !s.empty() && s.front() == '-';
  double v = 0;
  if (text_scan_detail::plainDecimal(negative ? s.substr(1) : s, v)) return negative ? -v : v;
  return text_scan_detail::columnFloatInFull(s);
}

/// An integer column of the catalog: leading spaces, an optional sign, decimal digits or "$" and
/// hexadecimal digits, nothing after them; nullopt when malformed or beyond 64 bits.
std::optional<std::int64_t> parseColumnInteger(std::string_view column);

/// A number as the C library reads it in the "C" locale, over the whole text: leading white
/// space, an optional sign, then a decimal number with optional exponent, a "0x" hexadecimal one
/// with optional binary exponent, "inf", "infinity" or "nan" (any letter case). nullopt when the
/// text is not wholly such a number. Price schedules and the custom-discount text form, which
/// were always read so, use it.
std::optional<double> parseCNumber(std::string_view text);

}  // namespace zor
