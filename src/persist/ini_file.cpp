#include "persist/ini_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "persist/codepage.h"
#include "persist/stream.h"

namespace zor {

namespace {

std::string_view trimmed(std::string_view s) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

bool startsWithText(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && sameText(s.substr(0, prefix.size()), prefix);
}

// ---- calendar: day numbers counted from 30 December 1899 ----

constexpr std::int64_t kUnixEpochDay = 25569;  // 1 January 1970

std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + kUnixEpochDay;
}

void civilFromDays(std::int64_t day, std::int64_t& y, unsigned& m, unsigned& d) {
  const std::int64_t z = day - kUnixEpochDay + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
}

bool isLeap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

unsigned daysInMonth(std::int64_t y, unsigned m) {
  static constexpr unsigned kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

/// Reads unsigned decimal fields separated by sep; all of text must be used.
bool splitNumbers(std::string_view text, char sep, unsigned* out, int count) {
  for (int i = 0; i < count; ++i) {
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, out[i]);
    if (ec != std::errc{} || p == text.data()) return false;
    text.remove_prefix(static_cast<std::size_t>(p - text.data()));
    if (i + 1 < count) {
      if (text.empty() || text.front() != sep) return false;
      text.remove_prefix(1);
    }
  }
  return text.empty();
}

/// Writes file content to a temporary file beside it, then renames it over the file, so a
/// failed save leaves the old file whole.
void writeFileAtomically(const std::string& fileName, const std::string& content) {
  const std::string temp = fileName + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) throw EIniFileError("Cannot create file \"" + temp + "\"");
  const bool written = std::fwrite(content.data(), 1, content.size(), f) == content.size();
  const bool flushed = std::fflush(f) == 0;
  const bool closed = std::fclose(f) == 0;
  std::error_code ec;
  if (written && flushed && closed) std::filesystem::rename(temp, fileName, ec);
  if (!written || !flushed || !closed || ec) {
    std::filesystem::remove(temp, ec);
    throw EIniFileError("Cannot write file \"" + fileName + "\"");
  }
}

}  // namespace

// ---- value texts ----

namespace ini_text {

std::optional<int> toInt(std::string_view text) {
  text = trimmed(text);
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    std::uint32_t v = 0;
    const auto [p, ec] = std::from_chars(text.data() + 2, text.data() + text.size(), v, 16);
    if (ec != std::errc{} || p != text.data() + text.size()) return std::nullopt;
    return static_cast<int>(v);
  }
  int v = 0;
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc{} || p != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<double> toFloat(std::string_view text) {
  text = trimmed(text);
  double v = 0;
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc{} || p != text.data() + text.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

std::optional<double> toDate(std::string_view text) {
  unsigned f[3] = {};
  if (!splitNumbers(trimmed(text), '/', f, 3)) return std::nullopt;
  const unsigned m = f[0], d = f[1], y = f[2];
  if (m < 1 || m > 12 || y < 1 || y > 9999 || d < 1 || d > daysInMonth(y, m)) return std::nullopt;
  return static_cast<double>(daysFromCivil(y, m, d));
}

std::optional<double> toTime(std::string_view text) {
  unsigned f[3] = {};
  if (!splitNumbers(trimmed(text), ':', f, 3)) return std::nullopt;
  if (f[0] > 23 || f[1] > 59 || f[2] > 59) return std::nullopt;
  return (f[0] * 3600.0 + f[1] * 60.0 + f[2]) / 86400.0;
}

std::optional<double> toDateTime(std::string_view text) {
  text = trimmed(text);
  const auto space = text.find(' ');
  if (space == std::string_view::npos) return toDate(text);
  const auto date = toDate(text.substr(0, space));
  const auto time = toTime(text.substr(space + 1));
  if (!date || !time) return std::nullopt;
  return *date + (*date < 0 ? -*time : *time);
}

std::string fromFloat(double value) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15G", value);
  std::string s = buf;
  // "1E+20" -> "1E20", "1E-05" -> "1E-5"
  const auto e = s.find('E');
  if (e != std::string::npos) {
    std::string mant = s.substr(0, e);
    std::string exp = s.substr(e + 1);
    const bool negative = !exp.empty() && exp[0] == '-';
    if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) exp.erase(0, 1);
    exp.erase(0, std::min(exp.find_first_not_of('0'), exp.size() - 1));
    s = mant + "E" + (negative ? "-" : "") + exp;
  }
  return s;
}

std::string fromDate(double value) {
  std::int64_t y = 0;
  unsigned m = 0, d = 0;
  civilFromDays(static_cast<std::int64_t>(std::trunc(value)), y, m, d);
  return std::to_string(m) + "/" + std::to_string(d) + "/" + std::to_string(y);
}

std::string fromTime(double value) {
  const double frac = std::fabs(value - std::trunc(value));
  auto secs = static_cast<long>(std::llround(frac * 86400.0));
  if (secs >= 86400) secs = 86399;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", secs / 3600, secs / 60 % 60, secs % 60);
  return buf;
}

std::string fromDateTime(double value) { return fromDate(value) + " " + fromTime(value); }

}  // namespace ini_text

// ---- TCustomIniFile ----

bool TCustomIniFile::SectionExists(const std::string& section) const {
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
  return names.IndexOf(key) >= 0;
}

int TCustomIniFile::ReadInteger(const std::string& section, const std::string& key,
                                int dflt) const {
  return ini_text::toInt(ReadString(section, key, {})).value_or(dflt);
}

void TCustomIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

bool TCustomIniFile::ReadBool(const std::string& section, const std::string& key,
                              bool dflt) const {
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

// ---- TMOXINIFile ----

TMOXINIFile::TMOXINIFile(std::string fileName) : FFileName(std::move(fileName)) {
  std::error_code ec;
  if (!std::filesystem::exists(FFileName, ec)) return;
  const auto size = std::filesystem::file_size(FFileName, ec);
  if (!ec && size > static_cast<std::uintmax_t>(kMaxFileSize))
    throw EIniFileError(FFileName + ": INI file of " + std::to_string(size) +
                        " bytes is larger than " + std::to_string(kMaxFileSize));
  const std::vector<std::uint8_t> bytes = readFileBytes(FFileName);
  SetText(cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

void TMOXINIFile::SetText(std::string_view text) {
  FSections.clear();
  TStringList lines;
  lines.SetText(text);
  Section* current = nullptr;
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string& line = lines.Strings(i);
    const std::string_view t = trimmed(line);
    if (t.empty() || t.front() == ';') continue;
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
      FSections.push_back(Section{std::string(t.substr(1, t.size() - 2)), {}});
      current = &FSections.back();
    } else if (current) {
      current->lines.Add(line);
    }
  }
}

std::string TMOXINIFile::Text() const {
  std::string out;
  for (const Section& s : FSections) {
    out += "[" + s.name + "]\r\n";
    for (int i = 0; i < s.lines.Count(); ++i) out += s.lines.Strings(i) + "\r\n";
    out += "\r\n";
  }
  return out;
}

int TMOXINIFile::IndexOfSection(std::string_view name) const {
  for (std::size_t i = 0; i < FSections.size(); ++i)
    if (sameText(FSections[i].name, name)) return static_cast<int>(i);
  return -1;
}

int TMOXINIFile::IndexOfKey(const TStringList& lines, std::string_view key) {
  const std::string_view want = trimmed(key);
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string& line = lines.Strings(i);
    const auto eq = line.find('=');
    if (eq != std::string::npos && sameText(trimmed(std::string_view(line).substr(0, eq)), want))
      return i;
  }
  return -1;
}

void TMOXINIFile::SetKeyValue(TStringList& lines, const std::string& key,
                              const std::string& value) {
  if (trimmed(key).empty() || key.find('=') != std::string::npos || hasLineBreak(key) ||
      key.front() == ';' || key.front() == '[')
    throw EIniFileError("Invalid INI key \"" + key + "\"");
  if (hasLineBreak(value))
    throw EIniFileError("The value of INI key \"" + key + "\" holds a line break");
  const int i = IndexOfKey(lines, key);
  if (i >= 0) lines.SetString(i, key + "=" + value);
  else lines.Add(key + "=" + value);
}

std::string TMOXINIFile::ReadString(const std::string& section, const std::string& key,
                                    const std::string& dflt) const {
  const int s = IndexOfSection(section);
  if (s < 0) return dflt;
  const TStringList& lines = FSections[static_cast<std::size_t>(s)].lines;
  const int i = IndexOfKey(lines, key);
  if (i < 0) return dflt;
  const std::string& line = lines.Strings(i);
  return line.substr(line.find('=') + 1);
}

void TMOXINIFile::WriteString(const std::string& section, const std::string& key,
                              const std::string& value) {
  if (hasLineBreak(section)) throw EIniFileError("Invalid INI section name \"" + section + "\"");
  int s = IndexOfSection(section);
  if (s < 0) {
    TStringList lines;
    SetKeyValue(lines, key, value);
    FSections.push_back(Section{section, std::move(lines)});
    return;
  }
  SetKeyValue(FSections[static_cast<std::size_t>(s)].lines, key, value);
}

void TMOXINIFile::ReadSection(const std::string& section, TStringList& names) const {
  names.Clear();
  const int s = IndexOfSection(section);
  if (s < 0) return;
  const TStringList& lines = FSections[static_cast<std::size_t>(s)].lines;
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string& line = lines.Strings(i);
    const auto eq = line.find('=');
    if (eq != std::string::npos) names.Add(std::string(trimmed(std::string_view(line).substr(0, eq))));
  }
}

void TMOXINIFile::ReadSections(TStringList& names) const {
  names.Clear();
  for (const Section& s : FSections) names.Add(s.name);
}

void TMOXINIFile::ReadSectionValues(const std::string& section, TStringList& lines) const {
  lines.Clear();
  const int s = IndexOfSection(section);
  if (s >= 0) lines.Assign(FSections[static_cast<std::size_t>(s)].lines);
}

void TMOXINIFile::EraseSection(const std::string& section) {
  std::erase_if(FSections, [&](const Section& s) { return sameText(s.name, section); });
}

void TMOXINIFile::DeleteKey(const std::string& section, const std::string& key) {
  const int s = IndexOfSection(section);
  if (s < 0) return;
  TStringList& lines = FSections[static_cast<std::size_t>(s)].lines;
  const int i = IndexOfKey(lines, key);
  if (i >= 0) lines.Delete(i);
}

void TMOXINIFile::UpdateFile() { writeFileAtomically(FFileName, utf8ToCp1252(Text())); }

// ---- TINISection ----

std::string TINISection::FullName() const {
  return "[" + FPrefix + std::to_string(FNumber) + (FTitle.empty() ? "" : " - " + FTitle) + "]";
}

std::string TINISection::ReadString(const std::string& key, const std::string& dflt) const {
  const int i = TMOXINIFile::IndexOfKey(*this, key);
  if (i < 0) return dflt;
  const std::string& line = Strings(i);
  return line.substr(line.find('=') + 1);
}

void TINISection::WriteString(const std::string& key, const std::string& value) {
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
  if (i >= 0) Delete(i);
}

// ---- TINISections ----

TINISection& TINISections::Items(int index) const {
  if (index < 0 || index >= Count()) throwListIndexError(index);
  return *FItems[static_cast<std::size_t>(index)];
}

int TINISections::IndexOfName(std::string_view fullName) const {
  for (int i = 0; i < Count(); ++i)
    if (sameText(FItems[static_cast<std::size_t>(i)]->FullName(), fullName)) return i;
  return -1;
}

int TINISections::IndexOfNumber(int number) const {
  for (int i = 0; i < Count(); ++i)
    if (FItems[static_cast<std::size_t>(i)]->Number() == number) return i;
  return -1;
}

TINISection* TINISections::FindNumber(int number) const {
  const int i = IndexOfNumber(number);
  return i < 0 ? nullptr : FItems[static_cast<std::size_t>(i)].get();
}

TINISection& TINISections::Add(int number, std::string title) {
  if (number < 0) number = Count();
  return Adopt(std::make_unique<TINISection>(number, FPrefix, std::move(title)));
}

TINISection& TINISections::Adopt(std::unique_ptr<TINISection> section) {
  FItems.push_back(std::move(section));
  return *FItems.back();
}

void TINISections::Delete(int index) {
  if (index < 0 || index >= Count()) throwListIndexError(index);
  FItems.erase(FItems.begin() + index);
}

void TINISections::SortByNumber() {
  std::stable_sort(FItems.begin(), FItems.end(),
                   [](const auto& a, const auto& b) { return a->Number() < b->Number(); });
}

// ---- TMOXSectionINIFile ----

TMOXSectionINIFile::TMOXSectionINIFile(std::string prefix, TMOXINIFile& iniFile)
    : FPrefix(std::move(prefix)), FSections(FPrefix), FIniFile(iniFile) {}

std::optional<int> TMOXSectionINIFile::NumberOf(std::string_view sectionName) const {
  if (!startsWithText(sectionName, FPrefix)) return std::nullopt;
  std::string_view rest = sectionName.substr(FPrefix.size());
  rest = rest.substr(0, rest.find(' '));
  if (rest.empty() || rest == "-" || rest.find_first_not_of("-0123456789") != std::string_view::npos)
    return std::nullopt;
  int v = 0;
  const auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), v);
  if (ec != std::errc{} || p != rest.data() + rest.size()) return std::nullopt;
  return v;
}

void TMOXSectionINIFile::ClearPrefixed() {
  std::erase_if(FIniFile.Sections(),
                [&](const TMOXINIFile::Section& s) { return NumberOf(s.name).has_value(); });
}

void TMOXSectionINIFile::TakePrefixed() {
  auto& all = FIniFile.Sections();
  for (auto it = all.begin(); it != all.end();) {
    const auto number = NumberOf(it->name);
    if (!number) {
      ++it;
      continue;
    }
    // "P12 - Title": the title is what follows the number and " - ".
    std::string_view rest = std::string_view(it->name).substr(FPrefix.size());
    const auto space = rest.find(' ');
    std::string title;
    if (space != std::string_view::npos) {
      rest.remove_prefix(space);
      title = std::string(rest.starts_with(" - ") ? rest.substr(3) : trimmed(rest));
    }
    auto section = std::make_unique<TINISection>(*number, FPrefix, std::move(title));
    section->Assign(it->lines);
    FSections.Adopt(std::move(section));
    it = all.erase(it);
  }
}

void TMOXSectionINIFile::Flush() {
  FSections.SortByNumber();
  ClearPrefixed();
  for (int i = 0; i < FSections.Count(); ++i) {
    const TINISection& s = FSections.Items(i);
    const std::string full = s.FullName();
    TMOXINIFile::Section out{full.substr(1, full.size() - 2), {}};
    out.lines.Assign(s);
    FIniFile.Sections().push_back(std::move(out));
  }
}

int TMOXSectionINIFile::indexByName(std::string_view name) const {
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
  if (const TINISection* s = findByName(section)) {
    for (int i = 0; i < s->Count(); ++i) {
      const std::string& line = s->Strings(i);
      const auto eq = line.find('=');
      if (eq != std::string::npos)
        names.Add(std::string(trimmed(std::string_view(line).substr(0, eq))));
    }
  }
}

void TMOXSectionINIFile::ReadSections(TStringList& names) const {
  names.Clear();
  for (int i = 0; i < FSections.Count(); ++i) names.Add(FSections.Items(i).FullName());
}

void TMOXSectionINIFile::ReadSectionValues(const std::string& section, TStringList& lines) const {
  lines.Clear();
  if (const TINISection* s = findByName(section)) lines.Assign(*s);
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
  if (!s)
    throw EIniFileError("No section [" + FPrefix + std::to_string(number) + "] in " +
                        FIniFile.FileName());
  s->WriteString(key, value);
}

void TMOXSectionINIFile::WriteBoolAt(int number, const std::string& key, bool value) {
  WriteStringAt(number, key, value ? "1" : "0");
}

void TMOXSectionINIFile::EnterNested(const void* item, const std::string& what) {
  if (std::find(FNested.begin(), FNested.end(), item) != FNested.end())
    throw EIniFileError(FIniFile.FileName() + ": " + what + " refers back to itself");
  if (static_cast<int>(FNested.size()) >= kMaxNesting)
    throw EIniFileError(FIniFile.FileName() + ": " + what + " is nested more than " +
                        std::to_string(kMaxNesting) + " levels deep");
  FNested.push_back(item);
}

void TMOXSectionINIFile::LeaveNested() {
  if (!FNested.empty()) FNested.pop_back();
}

}  // namespace zor
