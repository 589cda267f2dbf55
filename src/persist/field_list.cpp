#include "persist/field_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "persist/codepage.h"
#include "persist/stream.h"

namespace zor {

namespace {

std::string located(const std::string& message, std::size_t line, const std::string& fileName,
                    const std::string& className) {
  return message + " at line " + std::to_string(line) + "  in file " + fileName + " with Object " +
         className;
}

// Reads the whole file, bounded; open failures raise EFOpenError, read failures EStreamError.
std::string readDataFile(const std::string& fileName) {
  TFileStream f(fileName);  // raises EFOpenError for a missing, unreadable or directory path
  // The size is checked before the buffer is allocated.
  if (f.Size() > static_cast<std::int64_t>(TMOXFileDataList::kMaxFileSize))
    throw EMoxException("File " + fileName + " is larger than " +
                        std::to_string(TMOXFileDataList::kMaxFileSize) + " bytes");
  std::string bytes(static_cast<std::size_t>(f.Size()), '\0');
  f.ReadAll(bytes.data(), bytes.size());  // a read error is a load error, not a missing file
  return bytes;
}

// As isAscii, eight bytes at a time: this runs over every byte of every table at start-up.
bool allAscii(std::string_view s) {
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, s.data() + i, 8);
    if (w & kHigh) return false;
  }
  for (; i < s.size(); ++i)
    if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
  return true;
}

}  // namespace

// ---- TPartStrings -----------------------------------------------------------------------------

void TPartStrings::SetLine(std::string_view line) {
  std::vector<std::string_view> cols;
  // splitColumns fills views into line, and each is copied into the list so the list does not
  // depend on line staying alive.
  splitColumns(line, FDelimiter, cols);
  Clear();
  Reserve(cols.size());
  for (std::string_view c : cols) Add(std::string(c));
}

// ---- TPartProps -------------------------------------------------------------------------------

TPartProps::TPartProps(std::string_view headerLine, const ClassInfo& recordClass)
    : TPartProps(headerLine, recordClass, true) {}

TPartProps::TPartProps(std::string_view headerLine, const ClassInfo& recordClass, bool bind)
    : FEditor(std::make_unique<TComponentPropertyEditor>()),
      FRecordClass(&recordClass),
      FTemplate(createAs<TMoxPersistent>(recordClass)) {
  // Registers the template so that FEditor offers editors for its properties, which BindFields
  // then looks up by header name.
  FEditor->AddInstance(*FTemplate);
  SetLine(headerLine);
  // One slot per header column, each null until bound. A null slot makes ParseLine skip that
  // column.
  FFieldEditors.assign(static_cast<std::size_t>(Count()), nullptr);
  if (bind) BindFields();
}

TPartProps::~TPartProps() = default;

void TPartProps::BindFields() {
  const TPropertyEditorList& eds = FEditor->Editors();
  for (int i = 0; i < Count(); ++i) {
    const int e = eds.IndexOfName(Strings(i));
    if (e < 0) throw EInvalidFieldName("Invalid Field Name - Field \"" + Strings(i) + "\"");
    FFieldEditors[static_cast<std::size_t>(i)] = eds.Items(e);
  }
}

TRTTIPropertyEditor* TPartProps::EditorOf(int index) const {
  if (index < 0 || index >= static_cast<int>(FFieldEditors.size())) throwListIndexError(index);
  return FFieldEditors[static_cast<std::size_t>(index)];
}

bool TPartProps::ParseLine(std::string_view line) {
  std::size_t b = 0, e = line.size();
  while (b < e && static_cast<unsigned char>(line[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(line[e - 1]) <= ' ') --e;
  if (b == e) return false;
  // The comment-character test looks at the untrimmed first character. The columns are also split
  // from the untrimmed line.
  if (std::strchr("#;[^`{~", line[0]) != nullptr) return false;

  // Clearing first means a short line leaves later fields at their cleared values rather than the
  // previous line's.
  FTemplate->Clear();
  splitColumns(line, Delimiter(), FColumns);
  // Columns beyond the header are ignored. Header columns missing from the line are not set.
  const std::size_t n = std::min(FColumns.size(), FFieldEditors.size());
  std::string text;
  for (std::size_t i = 0; i < n; ++i) {
    TRTTIPropertyEditor* ed = FFieldEditors[i];
    if (!ed) continue;
    text.assign(FColumns[i]);
    try {
      ed->SetValue(text);
    } catch (const std::exception&) {
      throw EInvalidFieldValue("Invalid Field Value \"" + ed->GetName() + "\" = \"" + text + "\"");
    }
  }
  return true;
}

TNoExceptPartProps::TNoExceptPartProps(std::string_view headerLine, const ClassInfo& recordClass)
    : TPartProps(headerLine, recordClass, false) {
  const TPropertyEditorList& eds = FEditor->Editors();
  for (int i = 0; i < Count(); ++i) {
    const int e = eds.IndexOfName(Strings(i));
    // Stops at the first unknown name instead of raising, so that column and every later one keep
    // a null editor.
    if (e < 0) break;
    FFieldEditors[static_cast<std::size_t>(i)] = eds.Items(e);
  }
}

// ---- TMOXFileDataList -------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TMOXFileDataList, TMOXObjectList) {}

bool TMOXFileDataList::IsDataLine(std::string_view line) const {
  return !line.empty() && line[0] != ';';
}

void TMOXFileDataList::LoadFromDataFile(const std::string& fileName) {
  // Captions are cleared before the item-class check, so a failed call still leaves them empty.
  FCaptions.Clear();
  DoLoadStart(fileName);
  // The check comes before the read, so the file is not read at all for a list without an item
  // class.
  if (!ItemClass()) throw EMoxException(ClassName() + " has no item class to load " + fileName);
  LoadFromDataBytes(readDataFile(fileName), fileName);
}

void TMOXFileDataList::LoadFromDataBytes(std::string raw, const std::string& fileName) {
  FCaptions.Clear();
  const ClassInfo* itemClass = ItemClass();
  const std::string className = itemClass ? itemClass->name() : ClassName();
  const auto fail = [&](const std::string& msg, std::size_t line) {
    throw EMoxException(located(msg, line, fileName, className));
  };
  if (!itemClass) throw EMoxException(ClassName() + " has no item class to load " + fileName);
  if (raw.size() > kMaxFileSize)
    throw EMoxException("File " + fileName + " is larger than " + std::to_string(kMaxFileSize) +
                        " bytes");
  // One conversion for the whole file; a byte-order mark says it is UTF-8 already.
  std::string text;
  // With a byte-order mark the mark is erased and the rest is used as UTF-8. Pure ASCII is moved
  // in as is, and anything else is converted from Windows-1252.
  if (raw.size() >= 3 && std::memcmp(raw.data(), "\xEF\xBB\xBF", 3) == 0) {
    raw.erase(0, 3);
    text = std::move(raw);
  } else if (allAscii(raw)) {
    text = std::move(raw);
  } else {
    text = cp1252ToUtf8(raw);
  }

  std::vector<std::string_view> lines;
  splitLines(text, lines);
  // Computed once for the whole text, so the per-line search only runs when the file contains a
  // NUL.
  const bool hasNul = std::memchr(text.data(), 0, text.size()) != nullptr;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Line numbers in messages are zero-based indices into lines.
    if (lines[i].size() > kMaxLineLength)
      fail("Line longer than " + std::to_string(kMaxLineLength) + " bytes", i);
    if (hasNul && lines[i].find('\0') != std::string_view::npos) fail("NUL byte", i);
  }
  if (lines.size() < 3)
    throw EMoxException("File " + fileName + " has " + std::to_string(lines.size()) +
                        " lines; a data file needs a header, a caption line and data lines");

  std::unique_ptr<TPartProps> binder;
  try {
    binder = std::make_unique<TPartProps>(lines[0], *itemClass);
  } catch (const EInvalidFieldName& e) {
    throw EInvalidFieldName(located(e.what(), 0, fileName, className));
  }

  std::vector<std::string_view> captions;
  splitColumns(lines[1], binder->Delimiter(), captions);
  for (int i = 0; i < binder->Count(); ++i) {
    if (i >= static_cast<int>(captions.size()))
      fail("List index out of bounds (" + std::to_string(i) + ")", 1);
    FCaptions.Add(binder->Strings(i) + "=" + std::string(captions[static_cast<std::size_t>(i)]));
  }

  const int count = static_cast<int>(lines.size());
  DoLoadProgress(0, count);
  for (int i = 2; i < count; ++i) {
    // Reports i = 7, 15, 23, and so on, between the first and last calls.
    if (i % 8 == 7) DoLoadProgress(i, count);
    const std::string_view line = lines[static_cast<std::size_t>(i)];
    if (!IsDataLine(line)) continue;
    auto owned = createAs<TMoxPersistent>(*itemClass);
    TMoxPersistent* record = owned.get();
    // The record is appended before parsing, so it stays in the list whatever ParseLine returns or
    // raises.
    Add(std::move(owned));
    try {
      // Copies the filled template into the new record.
      if (binder->ParseLine(line)) record->Assign(binder->Template());
    } catch (const EInvalidFieldValue& e) {
      throw EInvalidFieldValue(located(e.what(), static_cast<std::size_t>(i), fileName, className));
    }
  }
  DoLoadProgress(count, count);
}

}  // namespace zor
