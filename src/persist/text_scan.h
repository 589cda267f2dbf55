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

/// A plain decimal without sign ("12.50", "0", ".5", "7.") of at most 15 digits: the digits as an
/// exact integer divided by an exact power of ten, which rounds once and so gives the same double
/// as a full parse. nullopt for anything else (exponents, long mantissas, stray characters), which
/// is left to the full parse. The fast path of the big tables' prices.
std::optional<double> parsePlainDecimal(std::string_view s);

/// A decimal number with "." as separator, an optional sign and exponent, surrounding blanks
/// (spaces, tabs) allowed. No thousands separators, no "inf"/"nan". nullopt when the text is not
/// such a number. Property values, field-list columns and INI values are read with it.
std::optional<double> parseFloatText(std::string_view text);

/// A decimal integer (leading blanks and a sign allowed, nothing after the digits) or, after a
/// leading "$" or "0x", a hexadecimal one. nullopt when malformed or beyond 64 bits.
std::optional<std::int64_t> parseIntegerText(std::string_view text);

/// A float column of the catalog: surrounding spaces ignored, an empty column is 0; otherwise an
/// optional "+", an optional "-", then a decimal number with optional exponent, or "inf"/"nan".
/// nullopt when the column is not such a number.
std::optional<double> parseColumnFloat(std::string_view column);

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
