/*
 * Turns catalog and quote entries into delimited text and keeps the copy settings in a file of
 * their own. TEntryCopyController copies an entry into a scratch quote entry and reads each
 * selected property's text through its editor. It keeps only the properties that the entry's copy
 * class lists. QuoteClipboardText joins a header and the lines through the first controller
 * created. Selected and Available are streamed as custom "SF" and "AF" lists, and TClipStrings
 * reads and writes a plain field-name file.
 */
#include "quote/copy_controller.h"

#include <filesystem>

#include "catalog/money.h"
#include "persist/app_dir.h"
#include "persist/atomic_file.h"
#include "persist/object_stream.h"
#include "persist/program_file.h"
#include "persist/property_editor.h"
#include "persist/stream.h"

namespace zor {

namespace {

// The one controller that entry lines are copied through; set by the first one created.
TEntryCopyController* gCopyController = nullptr;

// The reader clears the list first, so a stored list replaces the current names rather than adding
// to them.
void defineLines(TFiler& filer, std::string_view name, TStringList& lines) {
  filer.DefineProperty(
      name,
      [&lines](TMoxReader& r) {
        lines.Clear();
        r.ReadListBegin();
        while (!r.EndOfList()) lines.Add(r.ReadString());
        r.ReadListEnd();
      },
      [&lines](TMoxWriter& w) {
        w.WriteListBegin();
        for (int i = 0; i < lines.Count(); ++i) w.WriteString(lines.Strings(i));
        w.WriteListEnd();
      },
      true);
}

}  // namespace

// ---- TLOMClipBoardEntry -------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TLOMClipBoardEntry, TLOMQuoteEntry) {}

// Builds a fresh editor on this entry at each call and returns the text it shows.
std::string TLOMClipBoardEntry::PropertyText(const PropInfo& prop) {
  return CreateEditor(*this, prop)->GetValue();
}

// ---- copy classes -------------------------------------------------------------------------------

bool TCopyClass::Lists(std::string_view name) const {
  for (const std::string& p : Properties)
    if (sameText(p, name)) return true;
  return false;
}

const std::vector<TCopyClass>& CopyClasses() {
  // Built once, on first use, from the properties of exactly these two classes, leaving out
  // method-kind ones.
  static const std::vector<TCopyClass> classes = [] {
    std::vector<TCopyClass> v;
    for (const ClassInfo* ci : {&TLOMEntry::staticClassInfo(), &TLOMQuoteEntry::staticClassInfo()}) {
      TCopyClass c{ci, {}};
      for (const PropInfo* p : ci->props())
        if (p->kind() != TypeKind::Method) c.Properties.push_back(p->name);
      v.push_back(std::move(c));
    }
    return v;
  }();
  return classes;
}

// ---- TEntryCopyController -----------------------------------------------------------------------

ZOR_DEFINE_CLASS(TEntryCopyController, TMOXPersistComponent) {
  // Selected and Available travel as the extra "SF" and "AF" entries, not as objects.
  b.prop("Selected", &TEntryCopyController::Selected).stored(false);
  b.prop("Available", &TEntryCopyController::Available).stored(false);
  b.prop("Captions", &TEntryCopyController::Captions);
  b.prop("Path", &TEntryCopyController::Path, &tiFileName());
  b.prop("FileName", &TEntryCopyController::FileName, &tiFileName());
  b.prop("Delimeter", &TEntryCopyController::Delimeter).dflt(',');
}

TEntryCopyController::TEntryCopyController(TComponent* owner) : TMOXPersistComponent(owner) {
  // Only the first controller takes the role; one created later never gets it, even after the
  // first is destroyed.
  if (!gCopyController) gCopyController = this;
}

TEntryCopyController::~TEntryCopyController() {
  if (gCopyController == this) gCopyController = nullptr;
  if (FileName.empty()) return;
  try {
    SaveToFile(SettingsFile());
  } catch (...) {
    // Field choices are preferences; a folder that cannot be written only loses them.
  }
}

TEntryCopyController* TEntryCopyController::Current() { return gCopyController; }

void TEntryCopyController::DefineProperties(TFiler& filer) {
  TMOXPersistComponent::DefineProperties(filer);
  defineLines(filer, "SF", Selected);
  defineLines(filer, "AF", Available);
}

std::string TEntryCopyController::SettingsFile() const { return programFilePath(Path, FileName); }

void TEntryCopyController::Loaded() {
  TMOXPersistComponent::Loaded();
  // Reading the settings file ends in Loaded again; only the outer call reads it.
  if (FReadingSettings || FileName.empty() || !isRegularFile(SettingsFile())) return;
  FReadingSettings = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{FReadingSettings};
  // Done resets the guard on every exit, a throw included. The snapshot lets a failure derived
  // from std::exception restore the settings before it is re-raised naming the file; other
  // exceptions pass without the restore.
  TStringList selected, available, captions;
  selected.Assign(Selected);
  available.Assign(Available);
  captions.Assign(Captions);
  const char delimiter = Delimeter;
  try {
    LoadFromFile(SettingsFile());
  } catch (const std::exception& e) {
    Selected.Assign(selected);
    Available.Assign(available);
    Captions.Assign(captions);
    Delimeter = delimiter;
    throw EMoxException("Cannot read the copy settings \"" + SettingsFile() + "\": " + e.what());
  }
}

const TCopyClass* TEntryCopyController::copyClassOf(const TLOMEntry& entry) const {
  // Class identity is compared exactly, so an entry of a derived class has no copy class and
  // copies as empty text.
  for (const TCopyClass& c : CopyClasses())
    if (&entry.classInfo() == c.Class) return &c;
  return nullptr;
}

std::string TEntryCopyController::LineText(const TLOMEntry& entry) {
  const TCopyClass* cls = copyClassOf(entry);
  if (!cls) return {};
  // Every property is read from the scratch quote entry that the entry was copied into.
  FScratch.Assign(entry);
  std::string line;
  bool first = true;
  for (int i = 0; i < Selected.Count(); ++i) {
    const PropInfo* p = FScratch.classInfo().findProp(Selected.Strings(i));
    // Unknown or unlisted names are skipped without an empty column: Selected A, X, B with X
    // unknown gives A's text, the delimiter, then B's.
    if (!p || !cls->Lists(p->name)) continue;
    if (!first) line += Delimeter;
    line += FScratch.PropertyText(*p);
    first = false;
  }
  return line;
}

std::string TEntryCopyController::HeaderText(const TLOMEntry& entry) {
  const TCopyClass* cls = copyClassOf(entry);
  if (!cls) return {};
  std::string header;
  for (int i = 0; i < Selected.Count(); ++i) {
    // Properties resolve on the scratch entry's class, and fields without a Captions line are left
    // out of the header.
    const PropInfo* p = FScratch.classInfo().findProp(Selected.Strings(i));
    if (!p || !cls->Lists(p->name) || Captions.IndexOfName(p->name) < 0) continue;
    std::string caption = Captions.Values(p->name);
    // Only the first "%0s" is replaced, by the symbol of this entry's currency.
    if (const auto at = caption.find("%0s"); at != std::string::npos)
      caption.replace(at, 3, CurrencySymbol(entry.GetCurrencyType()));
    header += caption;
    header += Delimeter;
  }
  return header;
}

std::string QuoteClipboardText(const TQuoteList& list) {
  TEntryCopyController* controller = TEntryCopyController::Current();
  if (!controller || list.Count() == 0) return {};
  // The header comes from the first entry alone, so its currency symbol stands for the whole
  // quote.
  std::string text = controller->HeaderText(*list.Item(0)) + "\r\n";
  for (int i = 0; i < list.Count(); ++i) {
    if (i > 0) text += "\r\n";
    text += controller->LineText(*list.Item(i));
  }
  return text;
}

// ---- TClipStrings -------------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TClipStrings, TPersistStrings) {
  b.prop("Fields", &TClipStrings::Fields);
}

std::string TClipStrings::FilePath() const { return programFilePath(FPath, FFileName); }

void TClipStrings::LoadFromFile() {
  if (FFileName.empty() || !isRegularFile(FilePath())) return;
  // A list of field names is a few hundred bytes; anything far larger is not this file.
  constexpr std::uintmax_t kMaxBytes = 1 << 20;
  std::error_code ec;
  // With an error_code, file_size reports failure as the largest uintmax_t, so an unreadable size
  // is also refused; the limit is 1,048,576 bytes.
  if (std::filesystem::file_size(FilePath(), ec) > kMaxBytes)
    throw EMoxException("\"" + FilePath() + "\" is too large for a field list");
  const std::vector<std::uint8_t> bytes = readFileBytes(FilePath());
  Fields.SetText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void TClipStrings::SaveToFile() {
  if (FFileName.empty()) return;
  const std::string text = Fields.Text();
  atomicWriteFile(FilePath(), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace zor
