// The INI form of objects: how records, lists, string lists, collections and nested objects
// map onto the numbered sections of a TMOXSectionINIFile, and the registry of per-class
// section writers and readers.
//
// For prefix P an object is written as [P0] ("Item Count"), [P1 - Title] (the object: "Type"
// and one key per property) and further sections [Pk] for nested objects, string lists,
// collections and list items, referenced from their owner by the value "Pk".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persist/ini_file.h"
#include "persist/reflection.h"

namespace zor {

/// Writes obj into view. With section nullptr it adds its own section numbered counter and
/// advances counter past every section it adds; returns whether it wrote anything.
using TINIWriter =
    std::function<bool(TObject& obj, TMOXSectionINIFile& view, int& counter, TINISection* section)>;
/// Reads obj from the section numbered number of view.
using TINIReader = std::function<void(TObject& obj, TMOXSectionINIFile& view, int number)>;

/// One registered section writer and reader, for a class and its descendants.
struct TINISpecialProp {
  const ClassInfo* cls = nullptr;
  TINIReader reader;
  TINIWriter writer;
};

/// Entries kept with ancestors before descendants, so the last entry that matches a class is
/// the most specific one.
class TINISpecialPropList {
public:
  /// Adds the entry, or replaces the one registered for the same class.
  void Register(const ClassInfo& cls, TINIWriter writer, TINIReader reader);
  /// The last entry whose class is cls or an ancestor of it, or nullptr.
  const TINISpecialProp* Find(const ClassInfo& cls) const;
  int Count() const { return static_cast<int>(FItems.size()); }

private:
  std::vector<TINISpecialProp> FItems;
};

/// The process-wide registry of section writers and readers: one list for the classes derived
/// from TMoxPersistent, one for the others. Filled at start-up, read afterwards.
class TINISpecialProps {
public:
  static TINISpecialProps& instance();
  void Register(const ClassInfo& cls, TINIWriter writer, TINIReader reader);
  /// The most specific handler for cls (persistent records first), or nullptr.
  const TINISpecialProp* Find(const ClassInfo& cls) const;

private:
  TINISpecialPropList FPersistents;
  TINISpecialPropList FOthers;
};

/// Registers (or replaces) the section writer and reader of cls.
void RegisterINIHandlers(const ClassInfo& cls, TINIWriter writer, TINIReader reader);
/// Registers the handlers of persistent objects in general, collections, string lists,
/// TMoxPersistent and components (start-up).
void registerStandardINIHandlers();

/// Writes the published properties of obj (events left out, stored condition holding) into
/// section; object properties get sections of their own through the registered writers.
void WriteINIProperties(TObject& obj, TMOXSectionINIFile& view, int& counter,
                        TINISection& section);
/// Reads the published properties of obj from section; a value that does not convert leaves
/// its property unchanged.
void ReadINIProperties(TObject& obj, TMOXSectionINIFile& view, const TINISection& section);
/// The section number a reference value "Pk" of view points at, if it is one.
std::optional<int> INIReferenceNumber(const TMOXSectionINIFile& view, std::string_view text);

/// The INI text of a value property: enumerations and Booleans by name, sets as element names
/// separated by commas ("[]" when empty), numbers in the process's formats. Nothing for
/// objects, events and properties without a getter.
std::optional<std::string> INIPropertyText(const TObject& obj, const PropInfo& prop);
/// Sets a value property from its INI text (sets also in the bracket form "[a,b]"); fails
/// with EMoxException when the text does not convert.
void SetINIPropertyText(TObject& obj, const PropInfo& prop, std::string_view text);

}  // namespace zor
