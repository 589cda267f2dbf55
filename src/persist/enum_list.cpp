/*
 * Builds string lists from enumeration type info. ExpandEnumName classifies each character to find
 * word boundaries, then drops a leading lower-case word. TEnumList adds one line per ordinal with
 * FOrdinals kept parallel to the lines. TExpandedEnumList rewrites each line as Name=Display, so
 * ValueFromIndex yields the display text.
 */
#include "persist/enum_list.h"

namespace zor {

namespace {

enum class CharClass { Lower, Upper, Digit, Other };

CharClass classify(char c) {
  if (c >= 'a' && c <= 'z') return CharClass::Lower;
  if (c >= 'A' && c <= 'Z') return CharClass::Upper;
  if (c >= '0' && c <= '9') return CharClass::Digit;
  return CharClass::Other;
}

bool isLetter(CharClass c) { return c == CharClass::Lower || c == CharClass::Upper; }

}  // namespace

std::string ExpandEnumName(std::string_view name) {
  std::vector<std::string> words;
  CharClass prev = CharClass::Other;  // the virtual space in front of the name
  for (char c : name) {
    const CharClass cur = classify(c);
    // A word starts after a letter at an upper-case letter or digit, and after a digit at any
    // non-digit. Tracing "mv208Volts" gives the words mv, 208 and Volts.
    const bool startsWord =
        words.empty() ||
        (isLetter(prev) && (cur == CharClass::Upper || cur == CharClass::Digit)) ||
        (prev == CharClass::Digit && cur != CharClass::Digit);
    // A boundary is only taken when words is empty or prev is a letter or digit. So characters
    // such as '_' never start a word and stay attached to the word before them.
    if (startsWord && (prev != CharClass::Other || words.empty())) words.emplace_back();
    words.back().push_back(c);
    prev = cur;
  }
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // The prefix is dropped only when it starts lower-case, so "mv" goes. An empty name yields an
    // empty string.
    if (i == 0 && classify(words[0][0]) == CharClass::Lower) continue;
    if (!out.empty()) out += ' ';
    out += words[i];
  }
  return out;
}

TEnumList::TEnumList(const TypeInfo& enumType) : FType(&enumType) {
  // minValue..maxValue inclusive, so line i's ordinal is FOrdinals[i].
  for (std::int64_t i = enumType.minValue; i <= enumType.maxValue; ++i) {
    Add(enumType.enumName(i));
    FOrdinals.push_back(i);
  }
}

std::int64_t TEnumList::Ordinal(int index) const {
  if (index < 0 || index >= static_cast<int>(FOrdinals.size())) throwListIndexError(index);
  return FOrdinals[static_cast<std::size_t>(index)];
}

TExpandedEnumList::TExpandedEnumList(const TypeInfo& enumType) : TEnumList(enumType) {
  // For example, "moSemiFixed" becomes "moSemiFixed=Semi Fixed".
  for (int i = 0; i < Count(); ++i) SetString(i, Strings(i) + "=" + ExpandEnumName(Strings(i)));
}

int TExpandedEnumList::IndexOfDisplay(std::string_view text) const {
  for (int i = 0; i < Count(); ++i)
    if (sameText(DisplayOf(i), text)) return i;
  return -1;
}

}  // namespace zor
