/*
 * Converts a custom discount between the hand-written Key=Value text and its in-memory item list.
 * Reading trims each line, skips blank and ";" lines, and turns Name and DefaultSchedule lines
 * into properties and "Group" or "Part" lines into items whose fraction is checked. Writing emits
 * the two properties, then one line per item, picking the keyword by the item's class and the
 * shortest exact number text.
 */
#include "catalog/custom_discount_text.h"

#include <cmath>
#include <locale>
#include <sstream>
#include <vector>

#include "persist/field_list.h"
#include "persist/text_scan.h"

namespace zor {

namespace {

// Strips only spaces and tabs at both ends; other characters stay.
std::string trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return std::string(s.substr(b, e - b));
}

/// The fraction a text holds, or NaN when it is not wholly a number.
double fractionOf(std::string_view text) { return parseCNumber(text).value_or(NAN); }

/// The shortest text that reads back as the same double.
std::string number(double v) {
  std::string text;
  // Tries precisions 1 to 17 and stops at the first text that reads back equal, so 0.15 stops at
  // precision 2 with "0.15". A NaN never compares equal and leaves with the 17-digit text.
  for (int p = 1; p <= 17; ++p) {
    std::ostringstream s;
    // The classic locale keeps the decimal point a "." whatever the global locale is, matching
    // what parseCNumber reads back.
    s.imbue(std::locale::classic());
    s.precision(p);
    s << v;
    text = s.str();
    if (parseCNumber(text) == v) break;
  }
  return text;
}

}  // namespace

void CustomDiscountFromText(std::string_view text, const std::string& fileName, TCustomDiscount& discount) {
  discount.Clear();
  std::vector<std::string_view> lines;
  splitLines(text, lines);
  const auto fail = [&](std::size_t line, const std::string& what) {
    throw EMoxException(fileName + " line " + std::to_string(line + 1) + ": " + what);
  };
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string line = trim(lines[n]);
    if (line.empty() || line[0] == ';') continue;
    // The last "=" splits, so "Group A=B=0.1" gives key "Group A=B" and value "0.1".
    const std::size_t eq = line.rfind('=');
    if (eq == std::string::npos) fail(n, "expected Key=Value");
    const std::string key = trim(std::string_view(line).substr(0, eq));
    const std::string value = trim(std::string_view(line).substr(eq + 1));
    if (sameText(key, "Name")) {
      discount.Name = value;
      continue;
    }
    if (sameText(key, "DefaultSchedule")) {
      discount.DefaultSchedule = value;
      continue;
    }
    // The kind is the text before the first space and the path is the trimmed rest; a key without
    // a space has an empty path, which fails below.
    const std::size_t space = key.find(' ');
    const std::string kind = key.substr(0, space);
    const std::string path = space == std::string::npos ? std::string() : trim(key.substr(space + 1));
    std::unique_ptr<TBaseDiscountItem> item;
    if (sameText(kind, "Group")) item = std::make_unique<TNodeDiscountItem>();
    else if (sameText(kind, "Part")) item = std::make_unique<TPartDiscountItem>();
    else fail(n, "\"" + key + "\" is none of Name, DefaultSchedule, Group <path>, Part <part number>");
    if (path.empty()) fail(n, kind + " without a " + (sameText(kind, "Part") ? "part number" : "path"));
    const double d = fractionOf(value);
    // The isfinite test rejects the NaN that fractionOf returns for a non-number; both bounds are
    // inclusive, so 0 and 1 pass.
    if (!std::isfinite(d) || d < 0 || d > 1)
      fail(n, "discount \"" + value + "\" for \"" + path + "\" is not a fraction in 0..1");
    item->Path = path;
    item->Discount = d;
    discount.Add(std::unique_ptr<TMoxPersistent>(std::move(item)));
  }
  // Checked only after all lines, so a Name line anywhere counts; a repeated Name keeps the last
  // one.
  if (discount.Name.empty()) throw EMoxException(fileName + ": no Name line");
}

std::string CustomDiscountToText(const TCustomDiscount& discount) {
  std::string out = "Name=" + discount.Name + "\r\nDefaultSchedule=" + discount.DefaultSchedule + "\r\n";
  for (int i = 0; i < discount.Count(); ++i) {
    const TBaseDiscountItem* item = discount.Item(i);
    if (!item) continue;
    // Every item that is not a part item is written as a Group line.
    out += std::string(item->Is<TPartDiscountItem>() ? "Part " : "Group ") + item->Path + "=" +
           number(item->Discount) + "\r\n";
  }
  return out;
}

}  // namespace zor
