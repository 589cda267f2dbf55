// Reader of the catalog text file: a field header naming TLOMEntry properties, a caption line,
// then group lines (marked "[", "{", "~", "#", "`", "^" for levels 1 to 6) and part lines.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "catalog/lom_tree.h"
#include "persist/codepage.h"
#include "persist/stream.h"
#include "persist/text_scan.h"

namespace zor {

namespace {

constexpr int kGroupLevels = 6;

std::string toText(std::string_view bytes) {
  return isAscii(bytes) ? std::string(bytes) : cp1252ToUtf8(bytes);
}

/// A column's text as UTF-8; ascii tells that the whole line is ASCII, so nothing is converted.
std::string toText(std::string_view bytes, bool ascii) {
  return ascii ? std::string(bytes) : toText(bytes);
}

std::string_view trimSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

double parseFloatColumn(std::string_view text) {
  if (const auto v = parseColumnFloat(text)) return *v;
  throw EInvalidFieldValue("'" + toText(text) + "' is not a valid floating point value");
}

std::int64_t parseIntColumn(std::string_view text, const TypeInfo& type) {
  const auto v = parseColumnInteger(text);
  if (!v) throw EInvalidFieldValue("'" + toText(text) + "' is not a valid integer value");
  if (type.maxValue > type.minValue && (*v < type.minValue || *v > type.maxValue))
    throw EInvalidFieldValue("Value must be between " + std::to_string(type.minValue) + " and " +
                             std::to_string(type.maxValue));
  return *v;
}

/// How one bound header column is written: the texts and numbers of the part's record go into
/// the line's fields, everything else into the scratch entry through its property.
struct Column {
  enum class Kind { Text, Field, PartNo, Price, Number, CurrentPrice, Float, Integer, Enumeration, Links } kind = Kind::Text;
  const PropInfo* prop = nullptr;
  TPartText text = ptPartNo;  // Kind::Field
  int slot = 0;               // Kind::Price, Kind::Number
};

/// Catalog columns written straight into the line's fields, without the generic property path.
void bindDirect(Column& c) {
  static const std::pair<const char*, TPartText> kTexts[] = {
      {"Desc", ptDesc},         {"DefaultPartNo", ptDefaultPartNo}, {"BegFreq", ptBegFreq},
      {"EndingFreq", ptEndingFreq}, {"DiscGrps", ptDiscGrps},     {"DiscCats", ptDiscCats},
      {"ProdCat", ptProdCat},   {"XRef", ptXRef},                   {"Avail_Code", ptAvail_Code}};
  for (const auto& [name, text] : kTexts)
    if (c.prop->name == name) {
      c.kind = Column::Kind::Field;
      c.text = text;
      return;
    }
  if (c.prop->name == "NorvexListPrice" || c.prop->name == "AddtlCost") {
    c.kind = Column::Kind::Number;
    c.slot = c.prop->name == "AddtlCost" ? kAddtlCostSlot : kNorvexSlot;
    return;
  }
  if (c.prop->name == "Price") {
    c.kind = Column::Kind::CurrentPrice;
    return;
  }
  static const char* const kCurrencies[] = {"US", "Can", "Dm", "Euro", "Yen", "GBP", "Brzl", "Chna"};
  for (int i = 0; i < kCurrencyCount; ++i) {
    const std::string base = kCurrencies[i];
    const bool price = i == 0 ? c.prop->name == "USPrice" : c.prop->name == base + "_price";
    const bool meas = i > 0 && c.prop->name == base + "_price_meas";
    if (price || meas) {
      c.kind = Column::Kind::Price;
      c.slot = (meas ? kMeasPriceSlot : kListPriceSlot) + i;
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

/// One part line as it is read: the record's texts and numbers, and the columns' own copies of
/// texts that had to be converted to UTF-8. What a line leaves unset keeps the line before's
/// value, as the reused scratch entry always did: the default part number, the prices, the
/// additional cost and, once a line set it, the current list prices.
struct LineFields {
  TPartFields fields;
  std::array<std::string, kPartTextCount> converted;
  std::string keptDefault;  // the default part number carried to the next line
  std::optional<std::array<double, kCurrencyCount>> currentPrices;

  void startLine() {
    for (int t = 0; t < kPartTextCount; ++t)
      if (t != ptDefaultPartNo) fields.texts[static_cast<std::size_t>(t)] = {};
    fields.numbers[kNorvexSlot] = 0;
  }
  /// Makes the default part number outlive the line's bytes.
  void endLine() {
    std::string_view& d = fields.texts[ptDefaultPartNo];
    if (d.data() != keptDefault.data()) {
      keptDefault.assign(d);
      d = keptDefault;
    }
  }
  std::string_view text(TPartText t, std::string_view bytes, bool ascii) {
    if (ascii || isAscii(bytes)) return bytes;
    std::string& s = converted[t];
    s = cp1252ToUtf8(bytes);
    return s;
  }
  void setPrice(int slot, double v) {
    fields.numbers[static_cast<std::size_t>(slot)] = v;
    if (currentPrices && slot < kListPriceSlot + kCurrencyCount) (*currentPrices)[static_cast<std::size_t>(slot - kListPriceSlot)] = v;
  }
};

/// Writes one column's text into the line's fields or the scratch entry; ascii tells that the
/// whole line is ASCII.
void writeColumn(TLOMEntry& entry, LineFields& line, const Column& col, std::string_view text, bool ascii) {
  const PropInfo& p = *col.prop;
  switch (col.kind) {
    case Column::Kind::Text: p.setStr(entry, toText(text, ascii)); break;
    case Column::Kind::Field: line.fields.texts[col.text] = line.text(col.text, text, ascii); break;
    case Column::Kind::Price: line.setPrice(col.slot, parseFloatColumn(text)); break;
    case Column::Kind::Number: line.fields.numbers[static_cast<std::size_t>(col.slot)] = parseFloatColumn(text); break;
    case Column::Kind::CurrentPrice: {
      // The current price of the catalog currency; the as-loaded prices stay.
      const double v = parseFloatColumn(text);
      if (!line.currentPrices) {
        line.currentPrices.emplace();
        for (int c = 0; c < kCurrencyCount; ++c)
          (*line.currentPrices)[static_cast<std::size_t>(c)] = line.fields.numbers[static_cast<std::size_t>(kListPriceSlot + c)];
      }
      const int c = static_cast<int>(entry.GetCurrencyType());
      (*line.currentPrices)[static_cast<std::size_t>(c < kCurrencyCount ? c : 0)] = v;
      break;
    }
    case Column::Kind::PartNo: {
      // Editing a part number also makes it the entry's default part number.
      const std::string_view s = line.text(ptPartNo, text, ascii);
      line.fields.texts[ptPartNo] = s;
      line.fields.texts[ptDefaultPartNo] = s;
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
      SetDocumentLinks(*list, toText(text, ascii));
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

/// Counts the lines of a file as LineSplitter hands them out (CR LF, LF and CR each end a line; a
/// final line end adds none) without splitting: two memchr sweeps per piece, for the progress
/// meter's total before the parsing pass.
class LineCounter {
public:
  void feed(std::string_view chunk) {
    if (chunk.empty()) return;
    const char* const begin = chunk.data();
    const char* const end = begin + chunk.size();
    std::size_t ends = 0;
    for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))); ++p)
      ++ends;
    // A CR ends a line of its own unless an LF follows it (also across pieces).
    if (FPendingCR && chunk.front() == '\n') --ends;
    for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)))); ++p)
      if (p + 1 == end || p[1] != '\n') ++ends;
    FLines += ends;
    const char last = chunk.back();
    // A CR at the end of the piece was counted; an LF opening the next piece belongs to it.
    FPendingCR = last == '\r';
    FOpenLine = last != '\r' && last != '\n';
  }
  std::size_t lines() const { return FLines + (FOpenLine ? 1 : 0); }

private:
  std::size_t FLines = 0;
  bool FPendingCR = false;
  bool FOpenLine = false;
};

/// The number of lines of in from its current position (see LineCounter). A read error raises
/// (as the stream reports it), it never ends the count early.
std::size_t countLines(TStream& in, char* buf, std::size_t size) {
  LineCounter counter;
  std::size_t n = 0;
  while ((n = in.Read(buf, size)) > 0) counter.feed(std::string_view(buf, n));
  return counter.lines();
}

/// Reads in from its current position in pieces and calls onLine(index, line, cut) for every
/// line; a read error raises.
template <class F>
void forEachLine(TStream& in, char* buf, std::size_t size, F&& onLine) {
  LineSplitter split;
  int index = 0;
  auto emit = [&](std::string_view line, bool cut) { onLine(index++, line, cut); };
  std::size_t n = 0;
  while ((n = in.Read(buf, size)) > 0) split.feed(std::string_view(buf, n), emit);
  split.finish(emit);
}

/// Takes back what a load appended to a container when the load fails, so that a catalog is
/// never left cut short: the groups and entries past the counts it saw at the start go.
class LoadRollback {
public:
  explicit LoadRollback(TLOMContainer& c)
      : FC(c), FNodes(c.Count()), FGroups(c.Root().Children().Count()), FParts(c.PartList().Count()) {}
  LoadRollback(const LoadRollback&) = delete;
  LoadRollback& operator=(const LoadRollback&) = delete;
  ~LoadRollback() {
    if (FDone) return;
    // The flat list and the groups' part lists only refer; the root's tree owns the groups and
    // the master list the entries.
    for (int i = FC.Count() - 1; i >= FNodes; --i) FC.Delete(i);
    TLOMNodeList& groups = FC.Root().Children();
    for (int i = groups.Count() - 1; i >= FGroups; --i) groups.Delete(i);
    TLOMPartList& parts = FC.PartList();
    for (int i = parts.Count() - 1; i >= FParts; --i) parts.Delete(i);
  }
  void done() { FDone = true; }

private:
  TLOMContainer& FC;
  int FNodes, FGroups, FParts;
  bool FDone = false;
};

}  // namespace

/// Turns catalog lines into groups and entries of a container.
class CatalogLineParser {
public:
  CatalogLineParser(TLOMContainer& c, TLOMBaseNode& root, TLOMPartList& parts, std::string reportName)
      : FC(c), FRoot(root), FParts(parts), FName(std::move(reportName)) {}

  void line(int i, std::string_view text, bool cut, int lineCount) {
    if (i == 0) {
      std::vector<std::string_view> names;
      splitColumns(text, '|', names);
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

  /// Hands the parts read since the last group line to that group; called after the last line.
  void finish() { flushGroupParts(); }

private:
  void report(const std::string& msg) {
    if (FC.OnLoadError) FC.OnLoadError(msg);
  }

  void warn(const std::string& msg) {
    if (FC.OnLoadWarning) FC.OnLoadWarning(msg);
  }

  // A group line hangs under the last group of the level above it, whatever came between: in
  // "[A {B ~C [D ~E" E goes under B. Each line updates only the last group of its own level.
  void group(int i, std::string_view text) {
    flushGroupParts();
    const int level = levelOf(text.front());
    const auto at = [](int l) { return static_cast<std::size_t>(l); };
    TLOMBaseNode* parent = level == 1 ? nullptr : FLastOfLevel[at(level - 1)];
    if (level > 1 && !parent) {
      // A sub-group without any parent group: the line and the parts under it are skipped.
      warn(lineError("Group \"" + groupName(text) + "\" has no parent group and is skipped with its parts",
                     FName, i));
      FCurrent = nullptr;
      return;
    }
    // A shallower group read after the parent: the line may have been meant for that one.
    for (int l = 1; l < level - 1; ++l) {
      if (!FLastOfLevel[at(l)] || FSeqOfLevel[at(l)] < FSeqOfLevel[at(level - 1)]) continue;
      warn(lineError("Group \"" + groupName(text) + "\" is placed under \"" + parent->Name() +
                         "\", not under the later group \"" + FLastOfLevel[at(l)]->Name() + "\"",
                     FName, i));
      break;
    }
    auto node = std::make_unique<TLOMBaseNode>();
    TLOMBaseNode* raw = node.get();
    raw->SetName(groupName(text));
    raw->SetParent(parent);
    FC.Add(raw);
    (level == 1 ? FRoot.Children() : parent->Children()).Add(std::move(node));
    FLastOfLevel[at(level)] = raw;
    FSeqOfLevel[at(level)] = ++FGroupSeq;
    FCurrent = raw;
  }

  void part(int i, std::string_view text) {
    if (blankLine(text)) return;
    FScratch.Clear();
    FLine.startLine();
    const bool complete = readColumns(i, text);
    FLine.endLine();
    // A picture column went through the scratch entry's property into its record.
    FLine.fields.numbers[kGraphicSlot] = FScratch.GraphicIndex() + 1.0;
    FScratch.SetGraphicIndex(-1);
    if (!complete || !FCurrent || FLine.fields.texts[ptDesc].empty()) return;
    std::unique_ptr<TLOMEntry> entry(new (FC.PartArena()) TLOMEntry);
    entry->Assign(FScratch);  // what the record does not hold: discount, picture, links...
    entry->PlaceRecord(FC.PartArena(), FLine.fields);
    if (FLine.currentPrices) entry->SetCurrentPrices(*FLine.currentPrices);
    TLOMEntry* raw = entry.get();
    FParts.Add(std::move(entry));
    FGroupParts.push_back(raw);
  }

  /// A group's parts all follow its line, so they are gathered and added at its end into a list
  /// of the right size: grown part by part, a hundred thousand parts' lists took a quarter more
  /// room (and copies) than they hold.
  void flushGroupParts() {
    if (FGroupParts.empty()) return;
    TLOMParts& parts = FCurrent->Parts();
    parts.Reserve(parts.Count() + static_cast<int>(FGroupParts.size()));
    for (TLOMEntry* e : FGroupParts) parts.Add(e);
    FGroupParts.clear();
  }

  /// Writes the bound columns of line i; false when one is invalid (it is reported).
  bool readColumns(int i, std::string_view text) {
    const bool ascii = isAscii(text);  // once per line rather than per column
    // Each column is written as soon as it is cut off, and the columns past the bound ones are
    // not looked at.
    ColumnScanner columns(text);
    std::string_view cell;
    for (std::size_t c = 0; c < FColumns.size() && columns.next(cell); ++c) {
      try {
        writeColumn(FScratch, FLine, FColumns[c], cell, ascii);
      } catch (const std::exception&) {
        // The value's own complaint is replaced by the field and text, as the editors report it.
        report(lineError("Invalid Field Value \"" + FColumns[c].prop->name + "\" = \"" +
                             toText(cell) + "\"",
                         FName, i));
        return false;
      }
    }
    return true;
  }

  TLOMContainer& FC;
  TLOMBaseNode& FRoot;
  TLOMPartList& FParts;
  std::string FName;
  std::vector<Column> FColumns;
  TLOMEntry FScratch;
  LineFields FLine;
  std::array<TLOMBaseNode*, kGroupLevels + 1> FLastOfLevel{};  // [0] unused
  std::array<int, kGroupLevels + 1> FSeqOfLevel{};             // when each was read
  int FGroupSeq = 0;
  TLOMBaseNode* FCurrent = nullptr;
  std::vector<TLOMEntry*> FGroupParts;  // read since FCurrent's line, not yet in its list
};

namespace {

/// Reads a catalog from in (at its position) into c; startName is announced with DoLoadStart,
/// reportName names the file in errors.
void loadCatalogPieces(TLOMContainer& c, TStream& in, const std::string& startName,
                       const std::string& reportName) {
  // Read in pieces: the catalog is the largest file of the system, and a whole-file buffer
  // would double the memory a load needs. Small pieces stay in the core's cache between the
  // copy into the buffer and the parse (a 1 MiB buffer made a 100k-part load 1.6 times slower).
  // Left uninitialised: nothing reads past what Read filled.
  constexpr std::size_t kChunk = std::size_t{1} << 16;
  const auto buf = std::make_unique_for_overwrite<char[]>(kChunk);
  const std::int64_t start = in.Position();
  // A count past INT_MAX lines cannot come from a file within the size a catalog may have; the
  // clamp only keeps the conversion defined.
  const std::size_t counted = countLines(in, buf.get(), kChunk);
  const int lineCount = static_cast<int>(std::min<std::size_t>(counted, INT_MAX));
  if (lineCount == 0) throw ENoLOMData(reportName);
  c.DoLoadStart(startName);
  in.SetPosition(start);
  LoadRollback rollback(c);
  c.ReleasePartArenaIfUnused();
  // At most one part a line: the master list is never copied while it grows.
  c.PartList().Reserve(static_cast<int>(std::min<std::int64_t>(std::int64_t{c.PartList().Count()} + lineCount, INT_MAX)));
  CatalogLineParser parser(c, c.Root(), c.PartList(), reportName);
  forEachLine(in, buf.get(), kChunk, [&](int i, std::string_view line, bool cut) {
    if (i < lineCount) parser.line(i, line, cut, lineCount);
  });
  parser.finish();
  rollback.done();
}

}  // namespace

void TLOMContainer::LoadCatalogFile(const std::string& fileName, const std::string& reportName) {
  TFileStream in(fileName);  // EFOpenError naming the file when it cannot be opened
  loadCatalogPieces(*this, in, fileName, reportName.empty() ? fileName : reportName);
}

void TLOMContainer::LoadCatalogStream(TStream& in, const std::string& reportName) {
  loadCatalogPieces(*this, in, reportName, reportName);
}

void TLOMContainer::LoadCatalogText(std::string_view text, const std::string& reportName) {
  std::vector<std::string_view> lines;
  splitLines(text, lines);
  if (lines.empty()) throw ENoLOMData(reportName);
  const int lineCount = static_cast<int>(lines.size());
  ReleasePartArenaIfUnused();
  CatalogLineParser parser(*this, *FRoot, *FPartList, reportName);
  try {
    for (int i = 0; i < lineCount; ++i) parser.line(i, lines[static_cast<std::size_t>(i)], false, lineCount);
  } catch (...) {
    parser.finish();  // no rollback here: what was read stays, each part in its group
    throw;
  }
  parser.finish();
}

}  // namespace zor
