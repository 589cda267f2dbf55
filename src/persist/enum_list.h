// String lists built from an enumeration type: the value names, or the names with display texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "persist/reflection.h"
#include "persist/string_list.h"

namespace zor {

/// Display text of an enumeration value name: the name split into words at case and digit
/// changes, a leading lower-case word (the value prefix) dropped, joined by single spaces
/// ("mv208Volts" -> "208 Volts", "moSemiFixed" -> "Semi Fixed").
std::string ExpandEnumName(std::string_view name);

/// One line per value name of an enumeration, lowest ordinal first; Ordinal(i) gives line i's value.
class TEnumList : public TStringList {
public:
  explicit TEnumList(const TypeInfo& enumType);
  std::int64_t Ordinal(int index) const;
  const TypeInfo& EnumType() const { return *FType; }

private:
  const TypeInfo* FType;
  std::vector<std::int64_t> FOrdinals;
};

/// As TEnumList, each line "Name=Display text".
class TExpandedEnumList : public TEnumList {
public:
  explicit TExpandedEnumList(const TypeInfo& enumType);
  /// The display text of line index (the text after the "=").
  std::string DisplayOf(int index) const { return ValueFromIndex(index); }
  /// The line whose display text equals text (case-insensitive), or -1.
  int IndexOfDisplay(std::string_view text) const;
};

}  // namespace zor
