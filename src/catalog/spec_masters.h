// Specification masters: one technical data table per product family ("<Family>.dat" under the
// common data root). A catalog entry names its family in Specmaster; the spec master component
// answers whether the family's table holds a record for the entry's part number.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/lom_entry.h"
#include "persist/field_list.h"
#include "persist/list_component.h"
#include "persist/property_editor.h"

namespace zor {

/// A family name that no record class is registered for (the message is the name).
class ENoSpecType : public EBasePlimException {
public:
  using EBasePlimException::EBasePlimException;
};
/// A family file without a record line after its header and caption lines.
class ENoSpecParts : public EBasePlimException {
public:
  using EBasePlimException::EBasePlimException;
};

/// A specification record: a part number, the part number it replaced and the family's values.
class TBaseSpecMasterEntry : public TMoxPersistent {
  ZOR_CLASS(TBaseSpecMasterEntry)
  const std::string& PartNum() const { return FPartNum; }
  void SetPartNum(const std::string& v) { FPartNum = v; }
  const std::string& OldPartNum() const { return FOldPartNum; }
  void SetOldPartNum(const std::string& v) { FOldPartNum = v; }

  /// The family's own values, by the slot its class gave each property.
  std::vector<std::string> Texts;
  std::vector<double> Reals;

  void Assign(const TPersistent& source) override;
  void Clear() override;

private:
  std::string FPartNum;
  std::string FOldPartNum;
};

/// Microwave antennas ("MWAnts").
class TMWAnts : public TBaseSpecMasterEntry {
  ZOR_CLASS(TMWAnts)
};
/// Coaxial connectors ("CoaxConn").
class TCoaxConnData : public TBaseSpecMasterEntry {
  ZOR_CLASS(TCoaxConnData)
};
/// Flexible coaxial cable ("FlexCoax").
class TFlexCoaxData : public TBaseSpecMasterEntry {
  ZOR_CLASS(TFlexCoaxData)
};
/// Flexible elliptical waveguide ("FlexEW").
class TFlexEW : public TBaseSpecMasterEntry {
  ZOR_CLASS(TFlexEW)
};
/// Base-station antennas ("QZP").
class TQZPSpec : public TBaseSpecMasterEntry {
  ZOR_CLASS(TQZPSpec)
};

/// One registered family: its name and record class.
struct TSpecmasterType {
  std::string Name;
  const ClassInfo* RecordClass;
};
/// The family registry, in its fixed order: MWAnts, CoaxConn, FlexCoax, FlexEW, QZP.
const std::vector<TSpecmasterType>& SpecmasterTypes();
/// The record class of a family (case-insensitive), or nullptr.
const ClassInfo* SpecmasterClass(std::string_view family);

/// The field binder of a family file: binds the header tolerantly (an unknown name ends the
/// binding; it and every later column are ignored).
class TSpecPart : public TNoExceptPartProps {
public:
  TSpecPart(std::string_view headerLine, const ClassInfo& recordClass)
      : TNoExceptPartProps(headerLine, recordClass) {}
};

/// The records of one family (owning), with the captions of its file's second line.
class TBaseSpecMasterList : public TMoxPersistList {
  ZOR_CLASS(TBaseSpecMasterList)
  TBaseSpecMasterList() : TMoxPersistList(true) {}
  ~TBaseSpecMasterList() override;

  std::string FamilyName;
  const ClassInfo* RecordClass = nullptr;
  /// "Property=Caption" per header column.
  TStringList DisplayNames;

  TBaseSpecMasterEntry* Record(int index) const { return ItemAs<TBaseSpecMasterEntry>(index); }
  /// First record whose PartNum, or else OldPartNum, equals partNo case-insensitively, or -1.
  int IndexOfPart(std::string_view partNo) const;
  /// Reads fileName as this family's table (records appended). ENoSpecType for an unknown
  /// family, ENoSpecParts for a file of fewer than three lines, and a value a property rejects
  /// fails naming the file and line; the records read before it stay.
  void LoadFamily(const std::string& fileName);
  /// As LoadFamily, over the file's bytes (Windows-1252) already in memory.
  void LoadFamilyText(std::string_view bytes, const std::string& fileName);
  /// One record of the family and the property editors over it, made once the table is read.
  void MakeScratch();
  TBaseSpecMasterEntry* Scratch() const { return FScratch.get(); }
  TComponentPropertyEditor* Editors() const { return FEditors.get(); }

private:
  std::unique_ptr<TBaseSpecMasterEntry> FScratch;
  std::unique_ptr<TComponentPropertyEditor> FEditors;
};

/// One TBaseSpecMasterList per registered family, in registry order (owning).
class TSpecMasterLists : public TMoxPersistList {
  ZOR_CLASS(TSpecMasterLists)
  TSpecMasterLists();
  TBaseSpecMasterList* Family(int index) const { return ItemAs<TBaseSpecMasterList>(index); }
  /// Index of the family (case-insensitive), or -1.
  int FamilyIndex(std::string_view name) const;
};

/// The fields chosen for showing one family's records.
class TSpecFields : public TMoxPersistent {
  ZOR_CLASS(TSpecFields)
  TSpecFields() : FFields(std::make_unique<TStringList>()) {}
  const std::string& Name() const { return FName; }
  /// Sets the family and refills AvailableFields with all its property names (none for an
  /// unknown family).
  void SetName(const std::string& v);
  TStringList* Fields() const { return FFields.get(); }
  void SetFields(TStringList* v) {
    if (v) FFields->Assign(*v);
  }
  /// The family's property names that are not in Fields.
  TStringList AvailableFields;
  /// Drops from Fields every name that is no property of the family, then drops the names of
  /// Fields from AvailableFields.
  void Prune();
  void Assign(const TPersistent& source) override;

private:
  std::string FName;
  std::unique_ptr<TStringList> FFields;
};

/// The chosen fields of every family (owning).
class TSpecFieldsList : public TMoxPersistList {
  ZOR_CLASS(TSpecFieldsList)
  TSpecFieldsList() : TMoxPersistList(true) {}
  TSpecFields* Item(int index) const { return ItemAs<TSpecFields>(index); }
  int IndexOfName(std::string_view name) const;
  TSpecFields* FindByName(std::string_view name) const;
  TSpecFields& AddFamily(const std::string& name);
  void Assign(const TPersistent& source) override;
};

/// The spec master component: loads every family's table once and answers HasSpec.
class TSpecMasters : public TComponent {
  ZOR_CLASS(TSpecMasters)
  explicit TSpecMasters(TComponent* owner = nullptr);

  bool DisplayNullFields = false;
  bool UseDisplayName = true;
  TSpecFieldsList* SpecFields() const { return FSpecFields.get(); }
  void SetSpecFields(TSpecFieldsList* v) {
    if (v) FSpecFields->Assign(*v);
  }
  TSpecMasterLists& Lists() const { return *FLists; }

  /// Folder of the family files; empty means the common data root.
  std::string Folder;
  /// Told of every family that failed to load (a missing file is not reported).
  TLoadError OnLoadError;

  /// Completes the field lists and loads every family from Folder + family + ".dat"; a family
  /// that fails stays empty (or keeps the records read before the failure).
  void Loaded() override;
  /// Whether the family named by entry's Specmaster holds a record for its part number.
  bool HasSpec(const TBaseLOMEntry& entry) const;

private:
  std::unique_ptr<TSpecFieldsList> FSpecFields;
  std::unique_ptr<TSpecMasterLists> FLists;
};

/// Registers the spec master classes.
void registerSpecMasterClasses();

}  // namespace zor
