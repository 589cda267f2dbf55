// Field-list data files: "|"-separated text tables whose first line names the published
// properties of a record class, whose second line holds a caption per column, and whose further
// lines hold one record each. Columns are written into records through property editors.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "persist/persistent.h"
#include "persist/property_editor.h"
#include "persist/string_list.h"
#include "persist/text_scan.h"

namespace zor {

/// A string list that splits one delimited line into its columns (see splitColumns).
class TPartStrings : public TStringList {
public:
  char Delimiter() const { return FDelimiter; }
  /// Sets the column delimiter; a space means the default "|".
  void SetDelimiter(char delimiter) { FDelimiter = delimiter == ' ' ? '|' : delimiter; }
  /// Clears the list and fills it with the columns of line.
  void SetLine(std::string_view line);

private:
  char FDelimiter = '|';
};

/// The column binder: header names bound to the property editors of a template record, which
/// ParseLine fills from one data line.
class TPartProps : public TPartStrings {
public:
  /// Splits headerLine into names and binds each to the read-write property of that name
  /// (case-insensitive); a name that is no such property raises EInvalidFieldName.
  TPartProps(std::string_view headerLine, const ClassInfo& recordClass);
  ~TPartProps() override;

  /// The editor bound to column index, or nullptr when the column is ignored.
  TRTTIPropertyEditor* EditorOf(int index) const;
  /// Writes the columns of line into the template (after its Clear). False for a blank line or
  /// one starting with # ; [ ^ ` { ~ (the template is then untouched). A rejected column raises
  /// EInvalidFieldValue naming the property and the text.
  bool ParseLine(std::string_view line);
  TMoxPersistent& Template() const { return *FTemplate; }
  const ClassInfo& RecordClass() const { return *FRecordClass; }

protected:
  /// Sets up the template and editors without binding (for binders with their own binding rule).
  TPartProps(std::string_view headerLine, const ClassInfo& recordClass, bool bind);
  /// Strict binding: every header name must be a property.
  void BindFields();
  std::vector<TRTTIPropertyEditor*> FFieldEditors;  // per header column
  std::unique_ptr<TComponentPropertyEditor> FEditor;

private:
  const ClassInfo* FRecordClass;
  std::unique_ptr<TMoxPersistent> FTemplate;
  std::vector<std::string_view> FColumns;  // scratch for ParseLine
};

/// A tolerant binder: binding stops at the first header name that is no property; that column
/// and every later one are ignored on every line.
class TNoExceptPartProps : public TPartProps {
public:
  TNoExceptPartProps(std::string_view headerLine, const ClassInfo& recordClass);
};

/// A record list loaded from a field-list data file.
class TMOXFileDataList : public TMOXObjectList {
  ZOR_CLASS(TMOXFileDataList)
  explicit TMOXFileDataList(bool ownsObjects = true) : TMOXObjectList(ownsObjects) {}

  /// Appends one record per data line of the file (the list is not cleared first), announcing
  /// the load with DoLoadStart and DoLoadProgress (0,n), (i,n) for i mod 8 = 7, (n,n).
  /// Read once into memory, Windows-1252 converted to UTF-8 (a leading UTF-8 byte-order mark
  /// means the file is UTF-8 already). Lines end with CR LF, LF or CR.
  /// Errors: an unreadable file raises EFOpenError; any problem with the content raises an
  /// EMoxException naming the zero-based line, the file and the record class.
  void LoadFromDataFile(const std::string& fileName) override;
  /// As LoadFromDataFile, over the bytes of a file already read (fileName names it in errors;
  /// no DoLoadStart).
  void LoadFromDataBytes(std::string bytes, const std::string& fileName);
  /// Whether a line gives a record: not empty and not starting with ";".
  virtual bool IsDataLine(std::string_view line) const;

  /// Header name = line-1 text pairs of the last load.
  TStringList& Captions() { return FCaptions; }
  const TStringList& Captions() const { return FCaptions; }

  /// Limits that keep a damaged file from driving allocation.
  static constexpr std::size_t kMaxFileSize = 256u << 20;
  static constexpr std::size_t kMaxLineLength = 64u << 10;

private:
  TStringList FCaptions;
};

}  // namespace zor
