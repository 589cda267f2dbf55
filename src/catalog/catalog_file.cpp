// Reader of the catalog text file: a field header naming TLOMEntry properties, a caption line,
// then group lines (marked "[", "{", "~", "#", "`", "^" for levels 1 to 6) and part lines.
#include <charconv>
#include <cstring>
#include <string_view>
#include <vector>

#include "catalog/lom_tree.h"
#include "persist/codepage.h"
#include "persist/stream.h"

namespace zor {

namespace {

constexpr std::size_t kMaxCatalogBytes = std::size_t{1} << 30;  // 1 GiB
constexpr int kGroupLevels = 6;

bool isControl(char c) { return c >= 1 && c <= 31; }

/// Splits a line into columns at "|" and at control characters (a run of control characters,
/// optionally followed by one "|", is one separator); spaces belong to the column.
void splitColumns(std::string_view line, std::vector<std::string_view>& out) {
  out.clear();
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n && isControl(line[i])) ++i;
  while (i < n) {
    const std::size_t start = i;
    while (i < n && line[i] != '|' && !isControl(line[i])) ++i;
    out.push_back(line.substr(start, i - start));
    while (i < n && isControl(line[i])) ++i;
    if (i < n && line[i] == '|') {
      ++i;
      while (i < n && isControl(line[i])) ++i;
    }
  }
}

std::string toText(std::string_view bytes) {
  return isAscii(bytes) ? std::string(bytes) : cp1252ToUtf8(bytes);
}

std::string_view trimSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

double parseFloatColumn(std::string_view text) {
  std::string_view s = trimSpaces(text);
  if (s.empty()) return 0;
  if (s.front() == '+') s.remove_prefix(1);
  double v = 0;
  const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size())
    throw EInvalidFieldValue("'" + toText(text) + "' is not a valid floating point value");
  return v;
}

std::int64_t parseIntColumn(std::string_view text, const TypeInfo& type) {
  std::string_view s = text;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (!s.empty() && s.front() == '$') {
    base = 16;
    s.remove_prefix(1);
  }
  std::int64_t v = 0;
  const auto res = std::from_chars(s.data(), s.data() + s.size(), v, base);
  if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size())
    throw EInvalidFieldValue("'" + toText(text) + "' is not a valid integer value");
  if (negative) v = -v;
  if (type.maxValue > type.minValue && (v < type.minValue || v > type.maxValue))
    throw EInvalidFieldValue("Value must be between " + std::to_string(type.minValue) + " and " +
                             std::to_string(type.maxValue));
  return v;
}

/// How one bound header column is written into the scratch entry.
struct Column {
  enum class Kind { Text, PartNo, Float, Integer, Enumeration, Links } kind = Kind::Text;
  const PropInfo* prop = nullptr;
};

/// The tolerant binder: columns from the left, up to the first name that is not a writable
/// property of TLOMEntry; that column and all after it are ignored on every line.
std::vector<Column> bindHeader(const std::vector<std::string_view>& names) {
  const ClassInfo& ci = TLOMEntry::staticClassInfo();
  std::vector<Column> cols;
  for (std::string_view name : names) {
    const PropInfo* p = ci.findProp(name);
    if (!p || !p->hasGetter() || !p->hasSetter()) break;
    Column c;
    c.prop = p;
    switch (p->kind()) {
      case TypeKind::String:
        c.kind = sameText(p->name, "PartNo") ? Column::Kind::PartNo : Column::Kind::Text;
        break;
      case TypeKind::Float: c.kind = Column::Kind::Float; break;
      case TypeKind::Integer: case TypeKind::Int64: c.kind = Column::Kind::Integer; break;
      case TypeKind::Enumeration: c.kind = Column::Kind::Enumeration; break;
      case TypeKind::Class:
        if (!p->type->classType || !p->type->classType->inheritsFrom(TStringList::staticClassInfo()))
          return cols;
        c.kind = Column::Kind::Links;
        break;
      default: return cols;
    }
    cols.push_back(c);
  }
  return cols;
}

void writeColumn(TLOMEntry& entry, const Column& col, std::string_view text) {
  const PropInfo& p = *col.prop;
  switch (col.kind) {
    case Column::Kind::Text: p.setStr(entry, toText(text)); break;
    case Column::Kind::PartNo: {
      // Editing a part number also makes it the entry's default part number.
      const std::string s = toText(text);
      entry.SetPartNo(s);
      entry.SetDefaultPartNo(s);
      break;
    }
    case Column::Kind::Float: p.setFloat(entry, parseFloatColumn(text)); break;
    case Column::Kind::Integer: p.setOrd(entry, parseIntColumn(text, *p.type)); break;
    case Column::Kind::Enumeration: {
      const int ord = p.type->enumIndexOf(trimSpaces(text));
      if (ord < 0) throw EInvalidFieldValue("Invalid property value");
      p.setOrd(entry, ord);
      break;
    }
    case Column::Kind::Links: {
      auto* list = static_cast<TStringList*>(p.getObj(entry));
      SetDocumentLinks(*list, toText(text));
      break;
    }
  }
}

bool isGroupMark(char c) {
  return c == '[' || c == '{' || c == '~' || c == '#' || c == '`' || c == '^';
}

int levelOf(char mark) {
  switch (mark) {
    case '[': return 1;
    case '{': return 2;
    case '~': return 3;
    case '#': return 4;
    case '`': return 5;
    default: return 6;
  }
}

/// Group name: the text between the mark and its closing mark, or, without a closing mark,
/// the whole line with the mark turned into a space.
std::string groupName(std::string_view line) {
  const char mark = line.front();
  const char close = mark == '[' ? ']' : mark == '{' ? '}' : mark;
  const std::size_t p = line.find(close, 1);
  if (p == std::string_view::npos) return " " + toText(line.substr(1));
  return toText(line.substr(1, p - 1));
}

bool blankLine(std::string_view line) {
  for (char c : line)
    if (static_cast<unsigned char>(c) > ' ') return false;
  return true;
}

std::string lineError(const std::string& message, const std::string& file, int line) {
  return message + " in File " + file + " at line " + std::to_string(line);
}

}  // namespace

void TLOMContainer::LoadCatalogFile(const std::string& fileName, const std::string& reportName) {
  std::vector<std::uint8_t> bytes;
  try {
    bytes = readFileBytes(fileName);
  } catch (const std::exception&) {
    // An unreadable catalog reads as an empty one.
  }
  const std::string name = reportName.empty() ? fileName : reportName;
  if (bytes.size() > kMaxCatalogBytes) {
    if (OnLoadError) OnLoadError(name + " : catalog file larger than 1 GiB");
    return;
  }
  DoLoadStart(fileName);
  LoadCatalogText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), name);
}

void TLOMContainer::LoadCatalogText(std::string_view text, const std::string& reportName) {
  // Lines end with CR LF, LF or CR; a final line break does not start another line.
  std::vector<std::string_view> lines;
  {
    std::size_t start = 0;
    const std::size_t n = text.size();
    while (start < n) {
      std::size_t end = start;
      while (end < n && text[end] != '\n' && text[end] != '\r') ++end;
      lines.push_back(text.substr(start, end - start));
      if (end < n && text[end] == '\r' && end + 1 < n && text[end + 1] == '\n') ++end;
      start = end + 1;
    }
  }
  if (lines.empty()) throw ENoLOMData(reportName);
  const int lineCount = static_cast<int>(lines.size());

  std::vector<std::string_view> cells;
  splitColumns(lines[0], cells);
  const std::vector<Column> columns = bindHeader(cells);

  TLOMEntry scratch;
  std::array<TLOMBaseNode*, kGroupLevels + 1> lastOfLevel{};  // [0] unused
  TLOMBaseNode* current = nullptr;

  for (int i = 2; i < lineCount; ++i) {
    if ((i & 0xFF) == 0xFF) DoLoadProgress(i, lineCount);
    const std::string_view line = lines[static_cast<std::size_t>(i)];
    const char first = line.empty() ? ' ' : line.front();
    if (first == ' ' || first == ';') continue;

    if (isGroupMark(first)) {
      const int level = levelOf(first);
      TLOMBaseNode* parent = level == 1 ? nullptr : lastOfLevel[static_cast<std::size_t>(level - 1)];
      if (level > 1 && !parent) {
        // A sub-group without its parent group: the line and the parts under it are dropped.
        if (OnLoadError)
          OnLoadError(lineError("Group \"" + groupName(line) + "\" has no parent group", reportName, i));
        current = nullptr;
        continue;
      }
      auto node = std::make_unique<TLOMBaseNode>();
      TLOMBaseNode* raw = node.get();
      raw->SetName(groupName(line));
      raw->SetParent(parent);
      Add(raw);
      (level == 1 ? FRoot->Children() : parent->Children()).Add(std::move(node));
      lastOfLevel[static_cast<std::size_t>(level)] = raw;
      // A new group closes the deeper levels of the group before it.
      for (int l = level + 1; l <= kGroupLevels; ++l) lastOfLevel[static_cast<std::size_t>(l)] = nullptr;
      current = raw;
      continue;
    }

    if (blankLine(line)) continue;
    scratch.Clear();
    splitColumns(line, cells);
    const std::size_t n = std::min(cells.size(), columns.size());
    std::size_t c = 0;
    try {
      for (; c < n; ++c) writeColumn(scratch, columns[c], cells[c]);
    } catch (const std::exception&) {
      // The value's own complaint is replaced by the field and text, as the editors report it.
      if (OnLoadError)
        OnLoadError(lineError("Invalid Field Value \"" + columns[c].prop->name + "\" = \"" +
                                  toText(cells[c]) + "\"",
                              reportName, i));
      continue;
    }
    if (!current || scratch.Desc().empty()) continue;
    auto entry = std::make_unique<TLOMEntry>();
    entry->Assign(scratch);
    TLOMEntry* raw = entry.get();
    FPartList->Add(std::move(entry));
    current->Parts().Add(raw);
  }
}

}  // namespace zor
