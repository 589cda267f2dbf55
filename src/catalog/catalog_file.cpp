// Reader of the catalog text file: a field header naming TLOMEntry properties, a caption line,
// then group lines (marked "[", "{", "~", "#", "`", "^" for levels 1 to 6) and part lines.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "catalog/lom_tree.h"
#include "persist/codepage.h"

namespace zor {

namespace {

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
  enum class Kind { Text, Field, PartNo, Price, Float, Integer, Enumeration, Links } kind = Kind::Text;
  const PropInfo* prop = nullptr;
  std::string TBaseLOMEntry::* field = nullptr;  // Kind::Field
  TCurrencyType currency = ctUSDollar;             // Kind::Price
  bool perMeasure = false;                         // Kind::Price
};

/// Catalog columns written straight into their field, without the generic property path.
void bindDirect(Column& c) {
  static const std::pair<const char*, std::string TBaseLOMEntry::*> kFields[] = {
      {"BegFreq", &TBaseLOMEntry::FBegFreq},       {"EndingFreq", &TBaseLOMEntry::FEndingFreq},
      {"DiscGrps", &TBaseLOMEntry::FDiscGrps},     {"DiscCats", &TBaseLOMEntry::FDiscCats},
      {"ProdCat", &TBaseLOMEntry::FProdCat},       {"XRef", &TBaseLOMEntry::FXRef},
      {"Avail_Code", &TBaseLOMEntry::FAvail_Code}};
  for (const auto& [name, field] : kFields)
    if (c.prop->name == name) {
      c.kind = Column::Kind::Field;
      c.field = field;
      return;
    }
  static const char* const kCurrencies[] = {"US", "Can", "Dm", "Euro", "Yen", "GBP", "Brzl", "Chna"};
  for (int i = 0; i < kCurrencyCount; ++i) {
    const std::string base = kCurrencies[i];
    const bool price = i == 0 ? c.prop->name == "USPrice" : c.prop->name == base + "_price";
    const bool meas = i > 0 && c.prop->name == base + "_price_meas";
    if (price || meas) {
      c.kind = Column::Kind::Price;
      c.currency = static_cast<TCurrencyType>(i);
      c.perMeasure = meas;
      return;
    }
  }
}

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
        bindDirect(c);
        break;
      case TypeKind::Float:
        c.kind = Column::Kind::Float;
        bindDirect(c);
        break;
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
    case Column::Kind::Field: {
      std::string& field = entry.*col.field;
      if (isAscii(text)) field.assign(text);
      else field = cp1252ToUtf8(text);
      break;
    }
    case Column::Kind::Price:
      if (col.perMeasure) entry.SetCurrencyPriceMeas(col.currency, parseFloatColumn(text));
      else entry.SetCurrencyPrice(col.currency, parseFloatColumn(text));
      break;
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
  if (p == std::string_view::npos) {
    std::string name(1, ' ');
    name += toText(line.substr(1));
    return name;
  }
  return toText(line.substr(1, p - 1));
}

bool blankLine(std::string_view line) {
  for (char c : line)
    if (static_cast<unsigned char>(c) > ' ') return false;
  return true;
}

/// Lines of a text in memory (CR LF, LF or CR; a final line end adds no line).
void splitLinesInto(std::string_view text, std::vector<std::string_view>& lines) {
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

std::string lineError(const std::string& message, const std::string& file, int line) {
  return message + " in File " + file + " at line " + std::to_string(line);
}

}  // namespace

namespace {

/// Position of the first CR or LF at or after from, or text.size().
std::size_t lineEnd(std::string_view text, std::size_t from) {
  const char* base = text.data();
  const std::size_t n = text.size();
  const void* lf = std::memchr(base + from, '\n', n - from);
  const std::size_t lfPos = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - base) : n;
  const void* cr = std::memchr(base + from, '\r', lfPos - from);
  return cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - base) : lfPos;
}

/// Hands out the lines of a text that arrives in pieces; lines end with CR LF, LF or CR and a
/// final line end does not start another line. A line longer than kMaxLineBytes is cut there
/// (the reader reports it).
class LineSplitter {
public:
  static constexpr std::size_t kMaxLineBytes = 1 << 20;
  template <class F>
  void feed(std::string_view chunk, F&& onLine) {
    std::size_t i = 0;
    if (FPendingCR && !chunk.empty()) {
      FPendingCR = false;
      if (chunk.front() == '\n') i = 1;
    }
    while (i < chunk.size()) {
      const std::size_t end = lineEnd(chunk, i);
      if (end == chunk.size()) {  // the line goes on in the next piece
        append(chunk.substr(i));
        return;
      }
      if (FCarry.empty() && !FCarryCut) {
        onLine(chunk.substr(i, end - i), false);
      } else {
        append(chunk.substr(i, end - i));
        onLine(std::string_view(FCarry), FCarryCut);
        FCarry.clear();
        FCarryCut = false;
      }
      if (chunk[end] == '\r') {
        if (end + 1 < chunk.size()) {
          if (chunk[end + 1] == '\n') {
            i = end + 2;
            continue;
          }
        } else {
          FPendingCR = true;
        }
      }
      i = end + 1;
    }
  }
  template <class F>
  void finish(F&& onLine) {
    if (!FCarry.empty()) onLine(std::string_view(FCarry), FCarryCut);
    FCarry.clear();
    FCarryCut = false;
  }

private:
  void append(std::string_view part) {
    const std::size_t room = kMaxLineBytes - FCarry.size();
    if (part.size() > room) {
      FCarry.append(part.substr(0, room));
      FCarryCut = true;
    } else {
      FCarry.append(part);
    }
  }
  std::string FCarry;
  bool FCarryCut = false;
  bool FPendingCR = false;
};

/// Reads fileName in pieces and calls onLine(index, line, cut) for every line.
template <class F>
void forEachFileLine(std::FILE* f, F&& onLine) {
  // Left uninitialised: zeroing a 1 MiB buffer costs more than reading a small catalog.
  constexpr std::size_t kChunk = std::size_t{1} << 20;
  const auto buf = std::make_unique_for_overwrite<char[]>(kChunk);
  LineSplitter split;
  int index = 0;
  auto emit = [&](std::string_view line, bool cut) { onLine(index++, line, cut); };
  std::size_t n = 0;
  while ((n = std::fread(buf.get(), 1, kChunk, f)) > 0) split.feed(std::string_view(buf.get(), n), emit);
  split.finish(emit);
}

}  // namespace

/// Turns catalog lines into groups and entries of a container.
class CatalogLineParser {
public:
  CatalogLineParser(TLOMContainer& c, TLOMBaseNode& root, TLOMPartList& parts, std::string reportName)
      : FC(c), FRoot(root), FParts(parts), FName(std::move(reportName)) {}

  void line(int i, std::string_view text, bool cut, int lineCount) {
    if (i == 0) {
      std::vector<std::string_view> names;
      splitColumns(text, names);
      FColumns = bindHeader(names);
      return;
    }
    if (i == 1) return;
    if ((i & 0xFF) == 0xFF) FC.DoLoadProgress(i, lineCount);
    if (cut) {
      report(lineError("Line longer than " + std::to_string(LineSplitter::kMaxLineBytes) +
                           " bytes",
                       FName, i));
      return;
    }
    const char first = text.empty() ? ' ' : text.front();
    if (first == ' ' || first == ';') return;
    if (isGroupMark(first)) return group(i, text);
    part(i, text);
  }

private:
  void report(const std::string& msg) {
    if (FC.OnLoadError) FC.OnLoadError(msg);
  }

  void group(int i, std::string_view text) {
    const int level = levelOf(text.front());
    TLOMBaseNode* parent = level == 1 ? nullptr : FLastOfLevel[static_cast<std::size_t>(level - 1)];
    if (level > 1 && !parent) {
      // A sub-group without its parent group: the line and the parts under it are dropped.
      report(lineError("Group \"" + groupName(text) + "\" has no parent group", FName, i));
      FCurrent = nullptr;
      return;
    }
    auto node = std::make_unique<TLOMBaseNode>();
    TLOMBaseNode* raw = node.get();
    raw->SetName(groupName(text));
    raw->SetParent(parent);
    FC.Add(raw);
    (level == 1 ? FRoot.Children() : parent->Children()).Add(std::move(node));
    FLastOfLevel[static_cast<std::size_t>(level)] = raw;
    // A new group closes the deeper levels of the group before it.
    for (int l = level + 1; l <= kGroupLevels; ++l) FLastOfLevel[static_cast<std::size_t>(l)] = nullptr;
    FCurrent = raw;
  }

  void part(int i, std::string_view text) {
    if (blankLine(text)) return;
    FScratch.Clear();
    splitColumns(text, FCells);
    const std::size_t n = std::min(FCells.size(), FColumns.size());
    std::size_t c = 0;
    try {
      for (; c < n; ++c) writeColumn(FScratch, FColumns[c], FCells[c]);
    } catch (const std::exception&) {
      // The value's own complaint is replaced by the field and text, as the editors report it.
      report(lineError("Invalid Field Value \"" + FColumns[c].prop->name + "\" = \"" +
                           toText(FCells[c]) + "\"",
                       FName, i));
      return;
    }
    if (!FCurrent || FScratch.Desc().empty()) return;
    auto entry = std::make_unique<TLOMEntry>();
    entry->Assign(FScratch);
    TLOMEntry* raw = entry.get();
    FParts.Add(std::move(entry));
    FCurrent->Parts().Add(raw);
  }

  TLOMContainer& FC;
  TLOMBaseNode& FRoot;
  TLOMPartList& FParts;
  std::string FName;
  std::vector<Column> FColumns;
  std::vector<std::string_view> FCells;
  TLOMEntry FScratch;
  std::array<TLOMBaseNode*, kGroupLevels + 1> FLastOfLevel{};  // [0] unused
  TLOMBaseNode* FCurrent = nullptr;
};

void TLOMContainer::LoadCatalogFile(const std::string& fileName, const std::string& reportName) {
  const std::string name = reportName.empty() ? fileName : reportName;
  // Read in pieces: the catalog is the largest file of the system, and a whole-file buffer
  // would double the memory a load needs. A file that cannot be read reads as an empty one.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(fileName.c_str(), "rb"), &std::fclose);
  int lineCount = 0;
  if (f) forEachFileLine(f.get(), [&](int, std::string_view, bool) { ++lineCount; });
  if (lineCount == 0) throw ENoLOMData(name);
  DoLoadStart(fileName);
  std::rewind(f.get());
  CatalogLineParser parser(*this, *FRoot, *FPartList, name);
  forEachFileLine(f.get(), [&](int i, std::string_view line, bool cut) {
    if (i < lineCount) parser.line(i, line, cut, lineCount);
  });
}

void TLOMContainer::LoadCatalogText(std::string_view text, const std::string& reportName) {
  std::vector<std::string_view> lines;
  splitLinesInto(text, lines);
  if (lines.empty()) throw ENoLOMData(reportName);
  const int lineCount = static_cast<int>(lines.size());
  CatalogLineParser parser(*this, *FRoot, *FPartList, reportName);
  for (int i = 0; i < lineCount; ++i) parser.line(i, lines[static_cast<std::size_t>(i)], false, lineCount);
}

}  // namespace zor
