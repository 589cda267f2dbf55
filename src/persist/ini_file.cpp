/*
 * Parses INI text into a preamble and ordered sections of raw lines, finds sections and keys
 * through case-insensitive indexes, and writes the lines back with comments and blank lines where
 * they stood. TCustomIniFile turns each typed read and write into ReadString or WriteString
 * through the ini_text conversions, and TINISection does the same within one section. TIniLines
 * caches upper-case key to first line and keeps that cache valid through its overridden change
 * hooks. TMOXSectionINIFile moves one prefix's numbered sections out of a TMOXINIFile with
 * TakePrefixed and serves reads and numbered writes from its TINISections. Flush then puts them
 * back, sorted by number, after the file's other sections.
 */
#include "persist/ini_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "persist/atomic_file.h"
#include "persist/codepage.h"
#include "persist/number_format.h"
#include "persist/text_scan.h"
#include "persist/stream.h"

namespace zor {

namespace {

// Only blanks and tabs are trimmed; any other character, a form feed included, stays part of the
// text.
std::string_view trimmed(std::string_view s) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// CR and LF each count alone, because SetText ends a line at either, so a key or value holding one
// would come back split.
bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Case-insensitive, as section names compare: "p12" starts with the prefix "P".
bool startsWithText(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && sameText(s.substr(0, prefix.size()), prefix);
}

/// A blank line or a comment: kept where the user put it, but no key and no value.
bool isLayoutLine(std::string_view line) {
  // Leading blanks do not hide a comment: "  ; note" is one, and a line of only blanks and tabs is
  // blank.
  const std::string_view t = trimmed(line);
  return t.empty() || t.front() == ';';
}

/// The key of a Key=Value line, trimmed; nothing without "=" or for a comment.
std::optional<std::string_view> keyOf(std::string_view line) {
  // A comment holding "=" still has no key; " Name = x" gives "Name", and "=x" gives an empty key
  // rather than none.
  const auto eq = line.find('=');
  if (eq == std::string_view::npos || isLayoutLine(line)) return std::nullopt;
  return trimmed(line.substr(0, eq));
}

/// The index key of a Key=Value line: its key, upper-case.
std::optional<std::string> lineKey(std::string_view line) {
  // Upper-cased so that the index maps keys case-insensitively with plain string equality.
  if (const auto key = keyOf(line)) return upperCase(*key);
  return std::nullopt;
}

/// Where a new key goes: after the section's last line that is not a blank line or a comment,
/// so that a comment introducing the next section stays right above it; in a section without
/// such a line, after the comments directly under its header.
int newKeyIndex(const TStringList& lines) {
  // Example: lines "a=1", "", "; next" give 1, so the new key lands before the blank line and the
  // comment stays above the next header.
  for (int i = lines.Count() - 1; i >= 0; --i)
    if (!isLayoutLine(lines.Strings(i))) return i + 1;
  // Only comments and blanks: the first blank line, so "; about", "", "; next" gives 1, right
  // under the header comment.
  for (int i = 0; i < lines.Count(); ++i)
    if (trimmed(lines.Strings(i)).empty()) return i;
  return lines.Count();
}

/// The key names of a section's lines, in order.
void keyNames(const TStringList& lines, TStringList& names) {
  // Lines without "=" and comments are skipped; a key present twice is listed twice.
  for (int i = 0; i < lines.Count(); ++i)
    if (const auto key = keyOf(lines.Strings(i))) names.Add(std::string(*key));
}

/// A section's lines without its blank lines and comments.
void contentLines(const TStringList& lines, TStringList& out) {
  // Unlike keyNames, a line without "=" is kept here, and so is a later duplicate.
  out.Clear();
  for (int i = 0; i < lines.Count(); ++i)
    if (!isLayoutLine(lines.Strings(i))) out.Add(lines.Strings(i));
}

}  // namespace

// ---- value texts ----

namespace ini_text {

std::optional<int> toInt(std::string_view text) {
  // Blanks around the number are allowed: " 42 " reads as 42.
  text = trimmed(text);
  // "0x" alone is too short for this branch and then fails as a decimal.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    std::uint32_t v = 0;
    // Read as unsigned 32-bit, so "0xFFFFFFFF" converts to -1, a value above it is out of range
    // and fails, and a sign after "0x" fails.
    const auto [p, ec] = std::from_chars(text.data() + 2, text.data() + text.size(), v, 16);
    if (ec != std::errc{} || p != text.data() + text.size()) return std::nullopt;
    return static_cast<int>(v);
  }
  int v = 0;
  // from_chars takes a leading "-" but not "+": "-7" reads, while "+7", "12abc" (not all consumed)
  // and values beyond int fail.
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc{} || p != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<double> toFloat(std::string_view text) { return parseFloatText(text); }
std::optional<double> toDate(std::string_view text) { return parseDateTime(text); }
std::optional<double> toTime(std::string_view text) { return parseDateTime(text); }
std::optional<double> toDateTime(std::string_view text) { return parseDateTime(text); }
std::string fromFloat(double value) { return formatFloatGeneral(value, 15); }
// Example: 45000.75 is written as day 45000; trunc goes toward zero, so -1.25 keeps day -1.
std::string fromDate(double value) { return formatDateTime(std::trunc(value)); }
// Only the fraction is passed on: 45000.75 gives 0.75, which is 18:00; -1.25 gives -0.25.
std::string fromTime(double value) { return formatDateTime(value - std::trunc(value)); }
std::string fromDateTime(double value) { return formatDateTime(value); }

}  // namespace ini_text

// ---- TCustomIniFile ----

bool TCustomIniFile::SectionExists(const std::string& section) const {
  // A section holding only comments or lines without "=" has no key names, so the list of section
  // names decides.
  TStringList names;
  ReadSection(section, names);
  if (names.Count() > 0) return true;
  TStringList sections;
  ReadSections(sections);
  return sections.IndexOf(section) >= 0;
}

bool TCustomIniFile::ValueExists(const std::string& section, const std::string& key) const {
  TStringList names;
  ReadSection(section, names);
  // A key with an empty value ("Key=") still exists.
  return names.IndexOf(key) >= 0;
}

int TCustomIniFile::ReadInteger(const std::string& section, const std::string& key,
                                int dflt) const {
  // An absent key reads as "", which toInt rejects, so absent and unparsable values both give
  // dflt.
  return ini_text::toInt(ReadString(section, key, {})).value_or(dflt);
}

void TCustomIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

bool TCustomIniFile::ReadBool(const std::string& section, const std::string& key,
                              bool dflt) const {
  // A non-number such as "true" falls back to dflt; "2" and "-1" read as true.
  return ReadInteger(section, key, dflt ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

double TCustomIniFile::ReadFloat(const std::string& section, const std::string& key,
                                 double dflt) const {
  return ini_text::toFloat(ReadString(section, key, {})).value_or(dflt);
}

void TCustomIniFile::WriteFloat(const std::string& section, const std::string& key,
                                double value) {
  WriteString(section, key, ini_text::fromFloat(value));
}

double TCustomIniFile::ReadDate(const std::string& section, const std::string& key,
                                double dflt) const {
  return ini_text::toDate(ReadString(section, key, {})).value_or(dflt);
}

void TCustomIniFile::WriteDate(const std::string& section, const std::string& key, double value) {
  WriteString(section, key, ini_text::fromDate(value));
}

double TCustomIniFile::ReadDateTime(const std::string& section, const std::string& key,
                                    double dflt) const {
  return ini_text::toDateTime(ReadString(section, key, {})).value_or(dflt);
}

void TCustomIniFile::WriteDateTime(const std::string& section, const std::string& key,
                                   double value) {
  WriteString(section, key, ini_text::fromDateTime(value));
}

double TCustomIniFile::ReadTime(const std::string& section, const std::string& key,
                                double dflt) const {
  return ini_text::toTime(ReadString(section, key, {})).value_or(dflt);
}

void TCustomIniFile::WriteTime(const std::string& section, const std::string& key, double value) {
  WriteString(section, key, ini_text::fromTime(value));
}

// ---- TIniLines ----

int TIniLines::IndexOfKey(std::string_view key) const {
  // A few lines are scanned faster than an index is built; the index serves large sections.
  constexpr int kScanned = 16;
  // Sections of up to 16 lines are searched line by line and never build the index.
  if (Count() <= kScanned) {
    // Blanks around the wanted key are ignored, as they are around the keys in the lines.
    const std::string_view want = trimmed(key);
    for (int i = 0; i < Count(); ++i)
      if (const auto k = keyOf(Strings(i)); k && sameText(*k, want)) return i;
    return -1;
  }
  // Built on the first look-up in a larger section, then kept valid by the change hooks below
  // until one of them drops it.
  if (!FIndexed) {
    FKeys.clear();
    for (int i = 0; i < Count(); ++i)
      if (auto k = lineKey(Strings(i))) FKeys.emplace(std::move(*k), i);
    FIndexed = true;
  }
  const auto it = FKeys.find(upperCase(trimmed(key)));
  return it == FKeys.end() ? -1 : it->second;
}

// Any change that can shift line positions drops the whole index; the next look-up in a large
// section rebuilds it.
void TIniLines::LinesChanged() {
  FIndexed = false;
  FKeys.clear();
}

void TIniLines::LineAppended(int index) {
  // A later line of a key already present stays hidden behind the first one.
  if (!FIndexed) return;
  if (auto k = lineKey(Strings(index))) FKeys.emplace(std::move(*k), index);
}

void TIniLines::LineReplaced(int index) {
  // Replacing the value of a key keeps the index; any other change rebuilds it.
  if (!FIndexed) return;
  // Example: "a=1" at 3 replaced by "a=2" keeps the index; replaced by "b=2" or a comment, or a
  // later duplicate "a=" line rewritten, the index is dropped.
  const auto k = lineKey(Strings(index));
  const auto it = k ? FKeys.find(*k) : FKeys.end();
  if (it == FKeys.end() || it->second != index) LinesChanged();
}

// ---- TMOXINIFile ----

TMOXINIFile::TMOXINIFile(std::string fileName) : FFileName(std::move(fileName)) {
  // With the error_code overloads a failed existence check starts the file empty instead of
  // throwing.
  std::error_code ec;
  if (!std::filesystem::exists(FFileName, ec)) return;
  // When the size cannot be read the limit is not checked here, and reading the file decides.
  const auto size = std::filesystem::file_size(FFileName, ec);
  if (!ec && size > static_cast<std::uintmax_t>(kMaxFileSize))
    throw EIniFileError(FFileName + ": INI file of " + std::to_string(size) +
                        " bytes is larger than " + std::to_string(kMaxFileSize));
  const std::vector<std::uint8_t> bytes = readFileBytes(FFileName);
  const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // An editor that saves UTF-8 may put a byte-order mark first: the text is UTF-8 then, and
  // the mark is no part of the first line (which would otherwise lose its section).
  FUtf8 = raw.starts_with(kUtf8ByteOrderMark);
  SetText(textFileToUtf8(raw));
}

void TMOXINIFile::reindex() {
  // Rebuilt whole because a removal shifts the indexes of all later sections; emplace keeps the
  // first of duplicate names.
  FIndex.clear();
  for (std::size_t i = 0; i < FSections.size(); ++i)
    FIndex.emplace(upperCase(FSections[i].name), static_cast<int>(i));
}

std::vector<TMOXINIFile::Section> TMOXINIFile::ExtractSections(
    const std::function<bool(const Section&)>& take) {
  std::vector<Section> taken, kept;
  // Both parts keep file order; the moved-from originals go away when FSections is replaced.
  for (Section& s : FSections) (take(s) ? taken : kept).push_back(std::move(s));
  FSections = std::move(kept);
  reindex();
  return taken;
}

void TMOXINIFile::RemoveSections(const std::function<bool(const Section&)>& drop) {
  // erase_if returns how many went, so an unchanged file keeps its index.
  if (std::erase_if(FSections, drop) > 0) reindex();
}

void TMOXINIFile::AppendSection(Section section) {
  // The current size is the new section's index; a name already indexed keeps pointing at its
  // earlier section, so the appended one is hidden from look-ups.
  FIndex.emplace(upperCase(section.name), static_cast<int>(FSections.size()));
  FSections.push_back(std::move(section));
}

void TMOXINIFile::SetText(std::string_view text) {
  // FUtf8 is not touched, so UpdateFile keeps the encoding the file was read in.
  FSections.clear();
  FIndex.clear();
  FPreamble.clear();
  // The section that lines are going to; null while still in the preamble.
  Section* current = nullptr;
  // The blank lines at the end of a section separate it from the next; Text writes one again.
  const auto dropSeparator = [&current] {
    while (current && current->lines.Count() > 0 &&
           trimmed(current->lines.Strings(current->lines.Count() - 1)).empty())
      current->lines.Delete(current->lines.Count() - 1);
  };
  // Lines end with CR LF, LF or CR, as a string list splits them.
  for (std::size_t at = 0; at < text.size();) {
    // Example: "a\r\nb\rc\n" gives the lines a, b and c with no empty fourth line, since the loop
    // stops at the end of the text; "x\n\n" gives "x" and one blank line.
    std::size_t end = at;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    const std::string_view line = text.substr(at, end - at);
    // CR LF is skipped as one break; any other CR or LF, "\n\r" included, ends one line each.
    at = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
    const std::string_view t = trimmed(line);
    // Comments and blank lines are no keys, but they stay where the user put them.
    if (!isLayoutLine(t) && t.size() >= 2 && t.front() == '[' && t.back() == ']') {
      dropSeparator();
      // The name inside the brackets is not trimmed: "[ A ]" is named " A ".
      AppendSection(Section{std::string(t.substr(1, t.size() - 2)), {}});
      // Taken after the append, which may move the vector's elements, so the pointer never
      // outlives a reallocation.
      current = &FSections.back();
    } else if (current) {
      // The untrimmed line is kept so indentation and spacing are written back as read.
      current->lines.Add(std::string(line));
    } else {
      // Lines before any header, keys and comments alike, go to the preamble and are not
      // searchable.
      FPreamble.emplace_back(line);
    }
  }
  // The last section loses its trailing blank lines too; the blank lines ending the preamble are
  // kept.
  dropSeparator();
}

std::string TMOXINIFile::Text() const {
  std::string out;
  // Every line ends with CR LF, whatever ended the lines of the text read.
  for (const std::string& line : FPreamble) out += line + "\r\n";
  for (const Section& s : FSections) {
    // The stored name goes back inside brackets; a section with no lines still gets its header.
    out += "[" + s.name + "]\r\n";
    for (int i = 0; i < s.lines.Count(); ++i) out += s.lines.Strings(i) + "\r\n";
    // A comment at the end of a section introduces the next one: no blank line between them.
    if (s.lines.Count() == 0 || !isLayoutLine(s.lines.Strings(s.lines.Count() - 1))) out += "\r\n";
  }
  return out;
}

int TMOXINIFile::IndexOfSection(std::string_view name) const {
  // Upper-cased to match the index; the first section of a repeated name is the one found.
  const auto it = FIndex.find(upperCase(name));
  return it == FIndex.end() ? -1 : it->second;
}

void TMOXINIFile::SetKeyValue(TIniLines& lines, const std::string& key,
                              const std::string& value) {
  // trimmed(key).empty() is tested first, so key.front() is only read on a non-empty key.
  if (trimmed(key).empty() || key.find('=') != std::string::npos || hasLineBreak(key) ||
      key.front() == ';' || key.front() == '[')
    throw EIniFileError("Invalid INI key \"" + key + "\"");
  // A value may hold "=" or start with ";": only the first "=" splits the line, and a line that
  // starts with a key is no comment.
  if (hasLineBreak(value))
    throw EIniFileError("The value of INI key \"" + key + "\" holds a line break");
  const int i = IndexOfKey(lines, key);
  // The whole line is rewritten in the caller's form: "  Name = x" set through key "name" becomes
  // "name=y", losing the old spacing and case.
  if (i >= 0) lines.SetString(i, key + "=" + value);
  else if (const int at = newKeyIndex(lines); at == lines.Count()) lines.Add(key + "=" + value);
  else lines.Insert(at, key + "=" + value);
}

std::string TMOXINIFile::ReadString(const std::string& section, const std::string& key,
                                    const std::string& dflt) const {
  const int s = IndexOfSection(section);
  if (s < 0) return dflt;
  const TIniLines& lines = FSections[static_cast<std::size_t>(s)].lines;
  const int i = IndexOfKey(lines, key);
  if (i < 0) return dflt;
  const std::string& line = lines.Strings(i);
  // The value is everything after the first "=", unchanged: "a = b=c" reads as " b=c". A line
  // found by key always holds "=".
  return line.substr(line.find('=') + 1);
}

void TMOXINIFile::WriteString(const std::string& section, const std::string& key,
                              const std::string& value) {
  if (hasLineBreak(section)) throw EIniFileError("Invalid INI section name \"" + section + "\"");
  int s = IndexOfSection(section);
  if (s < 0) {
    // The key is set in a fresh list first, so an invalid key or value throws before any section
    // is appended.
    TIniLines lines;
    SetKeyValue(lines, key, value);
    AppendSection(Section{section, std::move(lines)});
    return;
  }
  SetKeyValue(FSections[static_cast<std::size_t>(s)].lines, key, value);
}

void TMOXINIFile::ReadSection(const std::string& section, TStringList& names) const {
  names.Clear();
  const int s = IndexOfSection(section);
  if (s < 0) return;
  keyNames(FSections[static_cast<std::size_t>(s)].lines, names);
}

void TMOXINIFile::ReadSections(TStringList& names) const {
  names.Clear();
  // Every section is listed in file order, a repeated name once per occurrence.
  for (const Section& s : FSections) names.Add(s.name);
}

void TMOXINIFile::ReadSectionValues(const std::string& section, TStringList& lines) const {
  lines.Clear();
  const int s = IndexOfSection(section);
  if (s >= 0) contentLines(FSections[static_cast<std::size_t>(s)].lines, lines);
}

void TMOXINIFile::EraseSection(const std::string& section) {
  // Removes every section of that name, not only the first one that reads and writes use.
  RemoveSections([&](const Section& s) { return sameText(s.name, section); });
}

void TMOXINIFile::DeleteKey(const std::string& section, const std::string& key) {
  const int s = IndexOfSection(section);
  if (s < 0) return;
  TIniLines& lines = FSections[static_cast<std::size_t>(s)].lines;
  const int i = IndexOfKey(lines, key);
  // Only the first line of a repeated key goes; the next one then answers reads.
  if (i >= 0) lines.Delete(i);
}

void TMOXINIFile::UpdateFile() {
  // A file that must hold text beyond the single-byte code page becomes UTF-8 with its mark
  // (and stays so): writing it as Windows-1252 would turn those characters into '?'.
  const std::string text = Text();
  if (!FUtf8 && !fitsCp1252(text)) FUtf8 = true;
  const std::string bytes = FUtf8 ? std::string(kUtf8ByteOrderMark) + text : utf8ToCp1252(text);
  atomicWriteFile(FFileName, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// ---- TINISection ----

std::string TINISection::FullName() const {
  // Example: prefix "P", number 3 and title "Tax" give "[P3 - Tax]"; without a title "[P3]";
  // number -2 gives "[P-2]".
  return "[" + FPrefix + std::to_string(FNumber) + (FTitle.empty() ? "" : " - " + FTitle) + "]";
}

std::string TINISection::ReadString(const std::string& key, const std::string& dflt) const {
  const int i = TMOXINIFile::IndexOfKey(*this, key);
  if (i < 0) return dflt;
  const std::string& line = Strings(i);
  return line.substr(line.find('=') + 1);
}

void TINISection::WriteString(const std::string& key, const std::string& value) {
  // Same key and value checks as the file, so an invalid key throws here too.
  TMOXINIFile::SetKeyValue(*this, key, value);
}

bool TINISection::HasKey(const std::string& key) const {
  return TMOXINIFile::IndexOfKey(*this, key) >= 0;
}

int TINISection::ReadInteger(const std::string& key, int dflt) const {
  return ini_text::toInt(ReadString(key, {})).value_or(dflt);
}

void TINISection::WriteInteger(const std::string& key, int value) {
  WriteString(key, std::to_string(value));
}

bool TINISection::ReadBool(const std::string& key, bool dflt) const {
  // Same rule as TCustomIniFile::ReadBool: non-numbers give dflt, any non-zero number is true.
  return ReadInteger(key, dflt ? 1 : 0) != 0;
}

void TINISection::WriteBool(const std::string& key, bool value) {
  WriteString(key, value ? "1" : "0");
}

double TINISection::ReadDate(const std::string& key, double dflt) const {
  return ini_text::toDate(ReadString(key, {})).value_or(dflt);
}

double TINISection::ReadDateTime(const std::string& key, double dflt) const {
  return ini_text::toDateTime(ReadString(key, {})).value_or(dflt);
}

double TINISection::ReadFloat(const std::string& key, double dflt) const {
  return ini_text::toFloat(ReadString(key, {})).value_or(dflt);
}

double TINISection::ReadTime(const std::string& key, double dflt) const {
  return ini_text::toTime(ReadString(key, {})).value_or(dflt);
}

void TINISection::WriteDate(const std::string& key, double value) {
  WriteString(key, ini_text::fromDate(value));
}

void TINISection::WriteDateTime(const std::string& key, double value) {
  WriteString(key, ini_text::fromDateTime(value));
}

void TINISection::WriteFloat(const std::string& key, double value) {
  WriteString(key, ini_text::fromFloat(value));
}

void TINISection::WriteTime(const std::string& key, double value) {
  WriteString(key, ini_text::fromTime(value));
}

void TINISection::DeleteKey(const std::string& key) {
  const int i = TMOXINIFile::IndexOfKey(*this, key);
  // Only the first line of a repeated key is removed.
  if (i >= 0) Delete(i);
}

// ---- TINISections ----

TINISection& TINISections::Items(int index) const {
  if (index < 0 || index >= Count()) throwListIndexError(index);
  return *FItems[static_cast<std::size_t>(index)];
}

void TINISections::buildIndex() const {
  // Both maps are built together under one flag, so they always cover the same items.
  if (FIndexed) return;
  for (int i = 0; i < Count(); ++i) {
    const TINISection& s = *FItems[static_cast<std::size_t>(i)];
    // emplace keeps the first index of a repeated number or name, matching "first" in the
    // look-ups.
    FByNumber.emplace(s.Number(), i);
    FByName.emplace(upperCase(s.FullName()), i);
  }
  FIndexed = true;
}

void TINISections::dropIndex() const {
  FByNumber.clear();
  FByName.clear();
  FIndexed = false;
}

int TINISections::IndexOfName(std::string_view fullName) const {
  buildIndex();
  const auto it = FByName.find(upperCase(fullName));
  return it == FByName.end() ? -1 : it->second;
}

int TINISections::IndexOfNumber(int number) const {
  buildIndex();
  const auto it = FByNumber.find(number);
  return it == FByNumber.end() ? -1 : it->second;
}

std::vector<int> TINISections::NumbersIn(int first, int last) const {
  buildIndex();
  std::vector<int> out;
  // FByNumber is ordered and holds each number once, so the walk yields distinct numbers
  // ascending: numbers 5, 2, 9, 2 with first 2 and last 6 give 2 and 5.
  for (auto it = FByNumber.lower_bound(first); it != FByNumber.end() && it->first <= last; ++it)
    out.push_back(it->first);
  return out;
}

TINISection* TINISections::FindNumber(int number) const {
  const int i = IndexOfNumber(number);
  return i < 0 ? nullptr : FItems[static_cast<std::size_t>(i)].get();
}

TINISection& TINISections::Add(int number, std::string title) {
  // Example: with three sections, Add(-1) numbers the new one 3 even when a section 3 exists
  // already; that earlier one stays the one FindNumber returns.
  if (number < 0) number = Count();
  return Adopt(std::make_unique<TINISection>(number, FPrefix, std::move(title)));
}

TINISection& TINISections::Adopt(std::unique_ptr<TINISection> section) {
  // A built index is extended rather than dropped: Count() before the push is the new index, and
  // emplace keeps an earlier section of the same number or name.
  if (FIndexed) {
    FByNumber.emplace(section->Number(), Count());
    FByName.emplace(upperCase(section->FullName()), Count());
  }
  FItems.push_back(std::move(section));
  return *FItems.back();
}

void TINISections::Delete(int index) {
  if (index < 0 || index >= Count()) throwListIndexError(index);
  // Every later item moves down one place, so the indexes are dropped rather than patched.
  FItems.erase(FItems.begin() + index);
  dropIndex();
}

void TINISections::Clear() {
  FItems.clear();
  dropIndex();
}

void TINISections::SortByNumber() {
  // Stable, so among equal numbers the earlier section stays first and FindNumber keeps returning
  // it.
  std::stable_sort(FItems.begin(), FItems.end(),
                   [](const auto& a, const auto& b) { return a->Number() < b->Number(); });
  dropIndex();
}

// ---- TMOXSectionINIFile ----

TMOXSectionINIFile::TMOXSectionINIFile(std::string prefix, TMOXINIFile& iniFile)
    : FPrefix(std::move(prefix)), FSections(FPrefix), FIniFile(iniFile) {}

std::optional<int> TMOXSectionINIFile::NumberOf(std::string_view sectionName) const {
  // Case-insensitive prefix: "p7" belongs to prefix "P".
  if (!startsWithText(sectionName, FPrefix)) return std::nullopt;
  std::string_view rest = sectionName.substr(FPrefix.size());
  // The number ends at the first space: "12 - Title" leaves "12", and "P 3" leaves nothing and is
  // rejected.
  rest = rest.substr(0, rest.find(' '));
  // Only digits and minus signs pass: "P2Extra0" leaves "2Extra0" and is not this prefix's
  // section.
  if (rest.empty() || rest == "-" || rest.find_first_not_of("-0123456789") != std::string_view::npos)
    return std::nullopt;
  int v = 0;
  const auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), v);
  // from_chars must use every character: "P1-2" passes the character test but stops at the second
  // "-", and a number beyond int is out of range.
  if (ec != std::errc{} || p != rest.data() + rest.size()) return std::nullopt;
  return v;
}

void TMOXSectionINIFile::ClearPrefixed() {
  // Uses the same test as TakePrefixed, so sections of other prefixes and look-alikes such as
  // "P2Extra0" stay.
  FIniFile.RemoveSections([&](const TMOXINIFile::Section& s) { return NumberOf(s.name).has_value(); });
}

void TMOXSectionINIFile::TakePrefixed() {
  // The sections leave the file, so until Flush they exist only in this view and the file's own
  // reads no longer see them.
  std::vector<TMOXINIFile::Section> taken = FIniFile.ExtractSections(
      [&](const TMOXINIFile::Section& s) { return NumberOf(s.name).has_value(); });
  for (TMOXINIFile::Section& s : taken) {
    // Always present: the extraction kept only names NumberOf accepts.
    const int number = *NumberOf(s.name);
    // "P12 - Title": the title is what follows the number and " - ".
    std::string_view rest = std::string_view(s.name).substr(FPrefix.size());
    const auto space = rest.find(' ');
    std::string title;
    if (space != std::string_view::npos) {
      rest.remove_prefix(space);
      // "P12 - Tax" gives "Tax"; "P12 Tax" and "P12 -Tax" give the trimmed rest, "Tax" and "-Tax";
      // Flush then writes the name back as "[P12 - Tax]".
      title = std::string(rest.starts_with(" - ") ? rest.substr(3) : trimmed(rest));
    }
    auto section = std::make_unique<TINISection>(number, FPrefix, std::move(title));
    section->Assign(s.lines);
    // Adopt keeps a built index in step; a number read twice stays twice, in file order.
    FSections.Adopt(std::move(section));
  }
}

void TMOXSectionINIFile::Flush() {
  // Sorted first so the sections land in the file by number.
  FSections.SortByNumber();
  // Removing the prefix's sections first is what makes a second Flush harmless: the copies from
  // the first one are replaced, not doubled.
  ClearPrefixed();
  for (int i = 0; i < FSections.Count(); ++i) {
    const TINISection& s = FSections.Items(i);
    const std::string full = s.FullName();
    // FullName carries brackets that Text adds again, so they are cut off here.
    TMOXINIFile::Section out{full.substr(1, full.size() - 2), {}};
    // The lines are copied, so the view keeps its sections and can be flushed again.
    out.lines.Assign(s);
    FIniFile.AppendSection(std::move(out));
  }
}

int TMOXSectionINIFile::indexByName(std::string_view name) const {
  // Brackets are added when missing: "P1 - Tax" looks up "[P1 - Tax]". The whole full name must
  // match, so "[P1]" does not find "[P1 - Tax]".
  return FSections.IndexOfName(!name.empty() && name.front() == '['
                                   ? std::string(name)
                                   : "[" + std::string(name) + "]");
}

const TINISection* TMOXSectionINIFile::findByName(std::string_view name) const {
  const int i = indexByName(name);
  return i < 0 ? nullptr : &FSections.Items(i);
}

std::string TMOXSectionINIFile::ReadString(const std::string& section, const std::string& key,
                                           const std::string& dflt) const {
  const TINISection* s = findByName(section);
  return s ? s->ReadString(key, dflt) : dflt;
}

void TMOXSectionINIFile::WriteString(const std::string&, const std::string&, const std::string&) {
  throw EIniFileError("dont do it");
}

void TMOXSectionINIFile::ReadSection(const std::string& section, TStringList& names) const {
  names.Clear();
  if (const TINISection* s = findByName(section)) keyNames(*s, names);
}

void TMOXSectionINIFile::ReadSections(TStringList& names) const {
  names.Clear();
  // Full bracketed names, unlike TMOXINIFile::ReadSections, which lists names without brackets.
  for (int i = 0; i < FSections.Count(); ++i) names.Add(FSections.Items(i).FullName());
}

void TMOXSectionINIFile::ReadSectionValues(const std::string& section, TStringList& lines) const {
  lines.Clear();
  if (const TINISection* s = findByName(section)) contentLines(*s, lines);
}

void TMOXSectionINIFile::EraseSection(const std::string& section) {
  const int i = indexByName(section);
  if (i >= 0) FSections.Delete(i);
}

void TMOXSectionINIFile::DeleteKey(const std::string& section, const std::string& key) {
  const int i = indexByName(section);
  if (i >= 0) FSections.Items(i).DeleteKey(key);
}

std::string TMOXSectionINIFile::ReadStringAt(int number, const std::string& key,
                                             const std::string& dflt) const {
  // The first section of that number answers; a missing section gives dflt.
  const TINISection* s = FSections.FindNumber(number);
  return s ? s->ReadString(key, dflt) : dflt;
}

int TMOXSectionINIFile::ReadIntegerAt(int number, const std::string& key, int dflt) const {
  const TINISection* s = FSections.FindNumber(number);
  return s ? s->ReadInteger(key, dflt) : dflt;
}

void TMOXSectionINIFile::WriteStringAt(int number, const std::string& key,
                                       const std::string& value) {
  TINISection* s = FSections.FindNumber(number);
  // No section is created: a write to a number absent from the view throws, naming the prefix,
  // number and file.
  if (!s)
    throw EIniFileError("No section [" + FPrefix + std::to_string(number) + "] in " +
                        FIniFile.FileName());
  s->WriteString(key, value);
}

void TMOXSectionINIFile::WriteBoolAt(int number, const std::string& key, bool value) {
  WriteStringAt(number, key, value ? "1" : "0");
}

void TMOXSectionINIFile::EnterNested(const void* item, const std::string& what) {
  // Items are told apart by address; a linear search serves since at most kMaxNesting are held.
  if (std::find(FNested.begin(), FNested.end(), item) != FNested.end())
    throw EIniFileError(FIniFile.FileName() + ": " + what + " refers back to itself");
  // Checked before the push, so at most kMaxNesting items are ever in progress: the 65th nested
  // entry throws.
  if (static_cast<int>(FNested.size()) >= kMaxNesting)
    throw EIniFileError(FIniFile.FileName() + ": " + what + " is nested more than " +
                        std::to_string(kMaxNesting) + " levels deep");
  FNested.push_back(item);
}

void TMOXSectionINIFile::LeaveNested() {
  // Each successful EnterNested needs one LeaveNested, also when the nested work throws, or the
  // item stays marked and a later entry of it reports a cycle; an extra call does nothing.
  if (!FNested.empty()) FNested.pop_back();
}

}  // namespace zor
