// Bases of the planner's reference data: the part-number record, the reference-data list with
// its data-line rule, and the small templates every table record and list is built from.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "persist/field_list.h"
#include "persist/list_component.h"
#include "persist/persistent.h"
#include "persist/string_list.h"
#include "refdata/common_types.h"

namespace zor {

/// Whether a reference-table line holds data: not empty, and not starting with a blank or one of
/// the comment marks # ; [ ^ ` { ~ (so commented and indented lines are skipped).
bool isZorDataLine(std::string_view line);

/// A reference record that carries one catalog part number; subclasses publish it by their own name.
class TVelmarPart : public TMoxPersistent {
  ZOR_CLASS(TVelmarPart)
  const std::string& GetPartNo() const { return FPartNo; }
  /// Stores a different text and tells Changed.
  void SetPartNo(const std::string& value);
  void Assign(const TPersistent& source) override;

protected:
  /// Told after the part number changed; nothing here.
  virtual void Changed() {}
  std::string FPartNo;
};

/// Base of every reference-data list: a field-list file whose comment and indented lines are skipped.
class TZorDataList : public TMOXFileDataList {
  ZOR_CLASS(TZorDataList)
  explicit TZorDataList(bool ownsObjects = true) : TMOXFileDataList(ownsObjects) {}
  bool IsDataLine(std::string_view line) const override { return isZorDataLine(line); }
};

/// A reference list whose items are TVelmarPart records.
class TVelmarPartList : public TZorDataList {
  ZOR_CLASS(TVelmarPartList)
  explicit TVelmarPartList(bool ownsObjects = true) : TZorDataList(ownsObjects) {}
  const ClassInfo* ItemClass() const override { return &TVelmarPart::staticClassInfo(); }
};

/// Publishes the part number of a TVelmarPart subclass C under its own property name.
template <class C>
void publishPartNo(ClassBuilder<C>& b, std::string name) {
  b.prop(std::move(name), static_cast<const std::string& (C::*)() const>(&TVelmarPart::GetPartNo),
         static_cast<void (C::*)(const std::string&)>(&TVelmarPart::SetPartNo));
}

/// Gives a record class value-copy Assign and Clear (back to its constructor defaults).
/// Derived must be copy-assignable; its reflection still comes from ZOR_CLASS.
template <class Derived, class Base>
class TZorRecord : public Base {
public:
  void Assign(const TPersistent& source) override {
    if (const auto* src = dynamic_cast<const Derived*>(&source))
      static_cast<Derived&>(*this) = *src;
    else
      Base::Assign(source);
  }
  void Clear() override { static_cast<Derived&>(*this) = Derived(); }
};

/// A reference list of Rec records with typed access and a first-match search.
template <class Rec, class Base = TZorDataList>
class TZorTable : public Base {
public:
  TZorTable() : Base(true) {}
  const ClassInfo* ItemClass() const override { return &Rec::staticClassInfo(); }
  Rec* Items(int index) const { return static_cast<Rec*>(TMoxPersistList::Items(index)); }
  /// Index of the first record (in file order) for which pred holds, or -1.
  template <class Pred>
  int IndexWhere(Pred pred) const {
    for (int i = 0; i < this->Count(); ++i)
      if (pred(*Items(i))) return i;
    return -1;
  }
};

/// A data-list component that can take its folder from a data root instead of the program folder.
class TVelmarDataListComponent : public TMOXBaseListComponent {
  ZOR_CLASS(TVelmarDataListComponent)
  explicit TVelmarDataListComponent(TComponent* owner = nullptr,
                                    std::unique_ptr<TMOXObjectList> list = nullptr)
      : TMOXBaseListComponent(owner, std::move(list)) {}
  /// rpDefaultPath: Path under the program folder (an absolute Path as it is); any other root:
  /// that root alone (Path is ignored).
  std::string GetPath() const override;
  void Assign(const TPersistent& source) override;

  TRegistryPaths FDataPath = rpDefaultPath;
};

/// A string list with a folder and file name, copied by Assign; its load/save hooks do nothing here.
class TPersistStrings : public TStringList {
  ZOR_CLASS(TPersistStrings)
  void Assign(const TPersistent& source) override;
  virtual void LoadFromFile() {}
  virtual void SaveToFile() {}
  virtual void Changed() {}

  std::string FPath;
  std::string FFileName;
};

}  // namespace zor
