// Sectioned INI files: the in-memory file (TMOXINIFile) and the numbered-section view of one
// prefix (TMOXSectionINIFile) through which objects are written as sections [P0], [P1 - Title], ...
//
// Files are single-byte Windows-1252 on disk and UTF-8 in memory; the conversion happens only
// where the file is read and written.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "persist/reflection.h"
#include "persist/string_list.h"

namespace zor {

/// Raised for a write that the INI text could not hold (a line break in a key or value, ...).
class EIniFileError : public EMoxException {
public:
  using EMoxException::EMoxException;
};

/// Conversions between INI value texts and typed values, shared by the files and the sections.
namespace ini_text {
/// Decimal, or hexadecimal for a text of more than two characters beginning "0x"/"0X".
std::optional<int> toInt(std::string_view text);
// Numbers, dates and times take the process's text formats (number_format.h): "." decimals,
// dates yyyy-mm-dd, times hh:nn:ss; a date-time value counts days from 30 December 1899 with
// the time of day as its fraction.
std::optional<double> toFloat(std::string_view text);
std::optional<double> toDate(std::string_view text);
std::optional<double> toTime(std::string_view text);
std::optional<double> toDateTime(std::string_view text);
std::string fromFloat(double value);
std::string fromDate(double value);
std::string fromTime(double value);
std::string fromDateTime(double value);
}  // namespace ini_text

/// An INI-like store: typed reads and writes over ReadString and WriteString.
class TCustomIniFile {
public:
  virtual ~TCustomIniFile() = default;

  virtual std::string ReadString(const std::string& section, const std::string& key,
                                 const std::string& dflt) const = 0;
  virtual void WriteString(const std::string& section, const std::string& key,
                           const std::string& value) = 0;
  /// The key names of a section.
  virtual void ReadSection(const std::string& section, TStringList& names) const = 0;
  /// The section names, in order.
  virtual void ReadSections(TStringList& names) const = 0;
  /// The Key=Value lines of a section.
  virtual void ReadSectionValues(const std::string& section, TStringList& lines) const = 0;
  virtual void EraseSection(const std::string& section) = 0;
  virtual void DeleteKey(const std::string& section, const std::string& key) = 0;
  virtual void UpdateFile() = 0;

  virtual bool SectionExists(const std::string& section) const;
  virtual bool ValueExists(const std::string& section, const std::string& key) const;

  int ReadInteger(const std::string& section, const std::string& key, int dflt) const;
  void WriteInteger(const std::string& section, const std::string& key, int value);
  /// Booleans are stored as "1" and "0"; any other number reads as true.
  bool ReadBool(const std::string& section, const std::string& key, bool dflt) const;
  void WriteBool(const std::string& section, const std::string& key, bool value);
  double ReadFloat(const std::string& section, const std::string& key, double dflt) const;
  void WriteFloat(const std::string& section, const std::string& key, double value);
  double ReadDate(const std::string& section, const std::string& key, double dflt) const;
  void WriteDate(const std::string& section, const std::string& key, double value);
  double ReadDateTime(const std::string& section, const std::string& key, double dflt) const;
  void WriteDateTime(const std::string& section, const std::string& key, double value);
  double ReadTime(const std::string& section, const std::string& key, double dflt) const;
  void WriteTime(const std::string& section, const std::string& key, double value);
};

/// The Key=Value lines of one INI section. Keys are found through an index (upper-case key to
/// the first line of that key) built on the first look-up and kept in step with changes, so a
/// look-up does not scan the lines: a section may hold thousands of keys.
class TIniLines : public TStringList {
public:
  /// Index of the first Key=Value line whose key (blanks around it trimmed) equals key
  /// case-insensitively, or -1.
  int IndexOfKey(std::string_view key) const;

protected:
  void LinesChanged() override;
  void LineAppended(int index) override;
  void LineReplaced(int index) override;

private:
  mutable std::unordered_map<std::string, int> FKeys;
  mutable bool FIndexed = false;
};

/// An INI file held in memory: ordered sections of Key=Value lines.
///
/// Reading rules: a line "[Name]" starts a section; lines before the first section belong to
/// no section; empty lines and lines beginning with ";" hold no key. Names and keys compare
/// case-insensitively; when a section name or a key occurs twice, reads and writes use the
/// first one. Nothing is dropped: comments, blank lines, the lines before the first section,
/// later duplicates and lines without "=" stay in place and are written back by UpdateFile (a
/// new key goes after the last key of its section, above a comment that introduces the next).
///
/// A file is Windows-1252 unless it begins with a UTF-8 byte-order mark (as editors write it):
/// then it is read as UTF-8 without the mark, and written back the same way.
/// Sections are found through an index of their names, so that a file of many sections reads
/// in time proportional to its size.
class TMOXINIFile : public TCustomIniFile {
public:
  /// Largest file accepted; an INI file of the system is a few kilobytes.
  static constexpr std::int64_t kMaxFileSize = 64 * 1024 * 1024;

  struct Section {
    std::string name;
    TIniLines lines;
  };

  /// Reads fileName when it exists (an absent file starts empty). Fails with EIniFileError
  /// naming the file when it cannot be read or is larger than kMaxFileSize.
  explicit TMOXINIFile(std::string fileName);

  const std::string& FileName() const { return FFileName; }

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& dflt) const override;
  /// Appends the section when missing; replaces the key's line or appends Key=Value.
  /// Fails for a line break in the section, key or value, a key containing "=" or starting
  /// with ";" or "[", or an empty key: the file could not give them back.
  void WriteString(const std::string& section, const std::string& key,
                   const std::string& value) override;
  void ReadSection(const std::string& section, TStringList& names) const override;
  void ReadSections(TStringList& names) const override;
  void ReadSectionValues(const std::string& section, TStringList& lines) const override;
  void EraseSection(const std::string& section) override;
  void DeleteKey(const std::string& section, const std::string& key) override;
  /// Writes the lines before the first section, then every section as "[Name]", its lines and
  /// an empty line (none after a closing comment), CR LF line ends, in
  /// Windows-1252 (UTF-8 with its byte-order mark for a file read so), replacing the file
  /// atomically.
  void UpdateFile() override;
  /// Whether the file was read as UTF-8 (it began with the byte-order mark).
  bool Utf8() const { return FUtf8; }

  /// Replaces the content with the parsed text (UTF-8).
  void SetText(std::string_view text);
  /// The file's text as UpdateFile writes it (UTF-8).
  std::string Text() const;

  // Whole-section access for the numbered-section view.
  const std::vector<Section>& Sections() const { return FSections; }
  /// Takes the sections for which take holds out of the file, in order.
  std::vector<Section> ExtractSections(const std::function<bool(const Section&)>& take);
  /// Removes the sections for which drop holds.
  void RemoveSections(const std::function<bool(const Section&)>& drop);
  /// Appends a section after the others.
  void AppendSection(Section section);
  /// Index of the first section of that name (case-insensitive), or -1.
  int IndexOfSection(std::string_view name) const;

  /// Index of the first Key=Value line named key (case-insensitive) in lines, or -1.
  static int IndexOfKey(const TIniLines& lines, std::string_view key) { return lines.IndexOfKey(key); }
  /// Sets key in lines as WriteString does (with the same checks).
  static void SetKeyValue(TIniLines& lines, const std::string& key, const std::string& value);

private:
  void reindex();

  std::string FFileName;
  std::vector<std::string> FPreamble;  // the lines before the first section, as read
  std::vector<Section> FSections;
  /// Upper-case section name to the index of the first section of that name.
  std::unordered_map<std::string, int> FIndex;
  bool FUtf8 = false;
};

/// One numbered section of a TMOXSectionINIFile view: "[" Prefix Number (" - " Title) "]".
class TINISection : public TIniLines {
public:
  TINISection(int number, std::string prefix, std::string title)
      : FNumber(number), FPrefix(std::move(prefix)), FTitle(std::move(title)) {}

  // Number and title are fixed: the owning list finds its sections by them.
  int Number() const { return FNumber; }
  const std::string& Prefix() const { return FPrefix; }
  const std::string& Title() const { return FTitle; }
  /// The bracketed name the section has in the file.
  std::string FullName() const;

  virtual std::string ReadString(const std::string& key, const std::string& dflt) const;
  virtual void WriteString(const std::string& key, const std::string& value);
  virtual int ReadInteger(const std::string& key, int dflt) const;
  virtual void WriteInteger(const std::string& key, int value);
  virtual bool ReadBool(const std::string& key, bool dflt) const;
  virtual void WriteBool(const std::string& key, bool value);
  virtual double ReadDate(const std::string& key, double dflt) const;
  virtual double ReadDateTime(const std::string& key, double dflt) const;
  virtual double ReadFloat(const std::string& key, double dflt) const;
  virtual double ReadTime(const std::string& key, double dflt) const;
  virtual void WriteDate(const std::string& key, double value);
  virtual void WriteDateTime(const std::string& key, double value);
  virtual void WriteFloat(const std::string& key, double value);
  virtual void WriteTime(const std::string& key, double value);
  virtual void DeleteKey(const std::string& key);
  bool HasKey(const std::string& key) const;

private:
  int FNumber;
  std::string FPrefix;
  std::string FTitle;
};

/// The owning list of the numbered sections of one prefix. Look-ups by number and by name go
/// through indexes built on first use and kept in step with the list.
class TINISections {
public:
  explicit TINISections(std::string prefix) : FPrefix(std::move(prefix)) {}

  int Count() const { return static_cast<int>(FItems.size()); }
  /// Fails with "List index out of bounds (%d)" outside 0..Count-1.
  TINISection& Items(int index) const;
  /// Index of the section whose full bracketed name equals fullName (case-insensitive), or -1.
  int IndexOfName(std::string_view fullName) const;
  /// Index of the first section numbered number, or -1.
  int IndexOfNumber(int number) const;
  /// The section numbered number, or nullptr.
  TINISection* FindNumber(int number) const;
  /// The distinct section numbers in first..last, ascending.
  std::vector<int> NumbersIn(int first, int last) const;
  /// Appends a section of this prefix; a negative number means the new index.
  TINISection& Add(int number, std::string title = {});
  /// Appends a section read from the file (name already split into number and title).
  TINISection& Adopt(std::unique_ptr<TINISection> section);
  void Delete(int index);
  void Clear();
  /// Orders the sections by number, keeping the order of equal numbers.
  void SortByNumber();

private:
  void buildIndex() const;
  void dropIndex() const;

  std::string FPrefix;
  std::vector<std::unique_ptr<TINISection>> FItems;
  /// Number to the index of the first section of that number; upper-case full name likewise.
  mutable std::map<int, int> FByNumber;
  mutable std::unordered_map<std::string, int> FByName;
  mutable bool FIndexed = false;
};

/// The numbered sections of one prefix of a TMOXINIFile: the form in which objects are
/// written to and read from INI files.
///
/// A section belongs to prefix P when its name is P (case-insensitive) followed by a decimal
/// number, optionally followed by a space and more text ("[P3 - TTitle]"). Sections of other
/// prefixes, including ones that merely start with P ("[P2Extra0]"), are left alone.
class TMOXSectionINIFile : public TCustomIniFile {
public:
  TMOXSectionINIFile(std::string prefix, TMOXINIFile& iniFile);

  const std::string& Prefix() const { return FPrefix; }
  TINISections& Sections() { return FSections; }
  const TINISections& Sections() const { return FSections; }
  TMOXINIFile& IniFile() { return FIniFile; }

  /// Removes every section of this prefix from the underlying file.
  void ClearPrefixed();
  /// Moves every section of this prefix from the underlying file into this view.
  void TakePrefixed();
  /// Sorts the view's sections by number, then replaces the prefix's sections of the
  /// underlying file with them, after the file's other sections. Flushing twice is harmless.
  void Flush();

  /// The section number of a prefixed section name ("P12 - Title" gives 12), if it is one.
  std::optional<int> NumberOf(std::string_view sectionName) const;

  // Access by full bracketed section name ("[P1 - Title]"; the brackets may be left out).
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& dflt) const override;
  /// Writing by name is refused ("dont do it"): sections are written through their numbers.
  void WriteString(const std::string& section, const std::string& key,
                   const std::string& value) override;
  void ReadSection(const std::string& section, TStringList& names) const override;
  void ReadSections(TStringList& names) const override;
  void ReadSectionValues(const std::string& section, TStringList& lines) const override;
  void EraseSection(const std::string& section) override;
  void DeleteKey(const std::string& section, const std::string& key) override;
  /// Does nothing: the underlying file is the one that is saved.
  void UpdateFile() override {}

  // Access by section number.
  std::string ReadStringAt(int number, const std::string& key, const std::string& dflt) const;
  int ReadIntegerAt(int number, const std::string& key, int dflt) const;
  /// Writes into the section numbered number; fails when there is none.
  void WriteStringAt(int number, const std::string& key, const std::string& value);
  void WriteBoolAt(int number, const std::string& key, bool value);

  /// Deepest nesting of sections read or objects written through one view.
  static constexpr int kMaxNesting = 64;
  /// Marks item (a section being read, an object being written) as in progress until
  /// LeaveNested. Fails with EIniFileError naming what when item is in progress already or
  /// the nesting is deeper than kMaxNesting, so neither a damaged file nor a cyclic object
  /// graph can recurse without end.
  void EnterNested(const void* item, const std::string& what);
  void LeaveNested();

private:
  int indexByName(std::string_view name) const;
  const TINISection* findByName(std::string_view name) const;

  std::string FPrefix;
  TINISections FSections;
  TMOXINIFile& FIniFile;
  std::vector<const void*> FNested;
};

}  // namespace zor
