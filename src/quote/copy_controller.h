// Copying catalog and quote entries as delimited text lines: which fields go into a line, their
// captions for the header line, and the remembered field list of a data set.
#pragma once

#include <string>
#include <vector>

#include "persist/persistent.h"
#include "persist/string_list.h"
#include "quote/quote_list.h"
#include "refdata/reference_list.h"

namespace zor {

/// The scratch quote entry through which the copy controller reads property texts.
class TLOMClipBoardEntry : public TLOMQuoteEntry {
  ZOR_CLASS(TLOMClipBoardEntry)
  /// The text of the named property as its editor shows it.
  std::string PropertyText(const PropInfo& prop);
};

/// An entry class that may be copied, with the names of its properties (every kind but events).
struct TCopyClass {
  const ClassInfo* Class = nullptr;
  std::vector<std::string> Properties;
  bool Lists(std::string_view name) const;
};

/// The copyable entry classes: TLOMEntry and TLOMQuoteEntry.
const std::vector<TCopyClass>& CopyClasses();

/// Chooses the fields of copied entry lines, their order, captions and delimiter, and keeps
/// these settings in a file of its own.
class TEntryCopyController : public TMOXPersistComponent {
  ZOR_CLASS(TEntryCopyController)
  /// The first controller created becomes the process-wide one.
  explicit TEntryCopyController(TComponent* owner = nullptr);
  /// Saves the settings (errors ignored: they are preferences) and gives up the process-wide role.
  ~TEntryCopyController() override;

  /// The process-wide controller, or nullptr.
  static TEntryCopyController* Current();

  /// Property names in output order.
  TStringList Selected;
  /// Property names offered to the user.
  TStringList Available;
  /// Name=Caption lines; a caption may hold "%0s" for the currency symbol.
  TStringList Captions;
  std::string Path;
  std::string FileName;
  char Delimeter = ',';

  /// The selected fields of entry, delimited; empty for an entry whose class is not copyable.
  std::string LineText(const TLOMEntry& entry);
  /// The captions of the selected fields, each followed by the delimiter.
  std::string HeaderText(const TLOMEntry& entry);

  /// Program folder + Path + FileName.
  std::string SettingsFile() const;
  /// Reads the settings file when it exists; a damaged file leaves the settings as they were
  /// and raises an error naming it.
  void Loaded() override;
  void DefineProperties(TFiler& filer) override;

private:
  const TCopyClass* copyClassOf(const TLOMEntry& entry) const;
  TLOMClipBoardEntry FScratch;
  bool FReadingSettings = false;
};

/// The text a quote is copied as: the header of its first entry, CR LF, then one line per entry
/// (CR LF between them). Empty when the quote is empty or no controller exists.
std::string QuoteClipboardText(const TQuoteList& list);

/// A data set's remembered list of field names, kept one name per line in program folder +
/// Path + FileName.
class TClipStrings : public TPersistStrings {
  ZOR_CLASS(TClipStrings)
  TStringList Fields;
  std::string FilePath() const;
  /// Reads the names when the file exists.
  void LoadFromFile() override;
  /// Writes the names (atomically) when FileName is set.
  void SaveToFile() override;
};

}  // namespace zor
