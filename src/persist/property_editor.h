// Run-time property editors: text access to any published property of one or more objects,
// with value lists, attributes and a registry that picks the editor for (instance, property).
//
// An editor class is described by a TPropertyEditorClass (name and factory), declared inside
// the class with ZOR_EDITOR(Name). Editors are created bare by the factory and then bound, either
// to one instance (CreateFor) or as a sub-editor of a component editor (Create with a property
// index). Derived editors override the virtual operations below (GetValue, SetValue, GetValues,
// GetAttributes, SpinUp, SpinDown, Initialize, ...).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persist/reflection.h"

namespace zor {

ZOR_ENUM(TEditorAttribute, eaValueList, eaSubProperties, eaDialog, eaMultiSelect, eaAutoUpdate,
         eaSortList, eaReadOnly, eaRevertable, eaSpin)
/// What an editor can do: list values, expand, open a dialog, serve several instances, ...
ZOR_SET(TEditorAttributes, TEditorAttribute)

class TRTTIPropertyEditor;
class TComponentPropertyEditor;

/// Identity and factory of an editor class: what the registry stores and FindEditorClass returns.
struct TPropertyEditorClass {
  std::string name;
  std::unique_ptr<TRTTIPropertyEditor> (*create)();
};

/// Declares the class identity of an editor class (public afterwards).
#define ZOR_EDITOR(Name)                                                                      \
public:                                                                                       \
  static const ::zor::TPropertyEditorClass& editorClass() {                                   \
    static const ::zor::TPropertyEditorClass c{                                               \
        #Name, []() -> std::unique_ptr<::zor::TRTTIPropertyEditor> {                          \
          return std::make_unique<Name>();                                                    \
        }};                                                                                   \
    return c;                                                                                 \
  }                                                                                           \
  const ::zor::TPropertyEditorClass& EditorClass() const override { return editorClass(); }

/// Owning list of editors (sub-editors of an editor).
class TPropertyEditorList {
public:
  int Count() const { return static_cast<int>(items_.size()); }
  TRTTIPropertyEditor* Items(int index) const;
  void Add(std::unique_ptr<TRTTIPropertyEditor> editor) { items_.push_back(std::move(editor)); }
  void Clear() { items_.clear(); }
  /// The first editor whose GetName equals name (case-insensitive), or -1.
  int IndexOfName(std::string_view name) const;

private:
  std::vector<std::unique_ptr<TRTTIPropertyEditor>> items_;
};

/// Non-owning list of the editors an inspector shows; mode 0 properties, 1 events, 2 all.
class TVisiblePropertyEditorList {
public:
  int Mode() const { return mode_; }
  void SetMode(int mode) { mode_ = mode; }
  int Count() const { return static_cast<int>(items_.size()); }
  TRTTIPropertyEditor* Items(int index) const;
  void Add(TRTTIPropertyEditor* editor) { items_.push_back(editor); }
  void Clear() { items_.clear(); }
  int IndexOfName(std::string_view name) const;

private:
  std::vector<TRTTIPropertyEditor*> items_;
  int mode_ = 0;
};

/// One bound instance of a component editor and its published properties in order.
struct TPropInfoList {
  TObject* instance = nullptr;
  std::vector<const PropInfo*> props;
};

/// Base of all property editors: binds one published property of one or more instances.
class TRTTIPropertyEditor {
public:
  TRTTIPropertyEditor() = default;
  virtual ~TRTTIPropertyEditor() = default;
  TRTTIPropertyEditor(const TRTTIPropertyEditor&) = delete;
  TRTTIPropertyEditor& operator=(const TRTTIPropertyEditor&) = delete;

  static const TPropertyEditorClass& editorClass();
  virtual const TPropertyEditorClass& EditorClass() const { return editorClass(); }
  const std::string& ClassName() const { return EditorClass().name; }

  /// Binds a new editor of class cls to one instance and a copy of its property description.
  static std::unique_ptr<TRTTIPropertyEditor> CreateFor(const TPropertyEditorClass& cls,
                                                        TObject& instance, const PropInfo& prop);
  /// Binds a new editor of class cls as sub-editor of owner, for property propIndex of its first
  /// instance.
  static std::unique_ptr<TRTTIPropertyEditor> Create(const TPropertyEditorClass& cls,
                                                     TComponentPropertyEditor& owner, int propIndex);

  virtual bool GetExpanded() const { return false; }
  virtual void SetExpanded(bool) {}
  /// The instance and property description of bound instance index (nullptr pair when none).
  virtual std::pair<TObject*, const PropInfo*> GetInstance(int index) const;
  virtual const PropInfo* GetPropInfo() const { return GetPropInfoAt(0); }
  virtual const PropInfo* GetPropInfoAt(int index) const { return GetInstance(index).second; }
  virtual std::int64_t GetOrdValue() const;
  /// Writes the ordinal value to every bound instance.
  virtual void SetOrdValue(std::int64_t value);
  virtual void SetValue(const std::string& text);
  virtual std::string GetValue() const;
  virtual std::string GetName() const;
  virtual int PropCount() const;
  virtual void AddInstance(TObject& instance);
  /// Binds bound instance index of the owning component editor; invalidates the editor when the
  /// instance lacks a property of the same name and type or the editor is not multi-select.
  virtual void MatchInstance(int index);
  virtual void CreateLists() {}
  virtual TEditorAttributes GetAttributes() const { return {eaMultiSelect, eaRevertable}; }
  virtual void UpdateVisible() {}
  /// Called once by the edit control after creation.
  virtual void Initialize() {}
  virtual int SubPropertyCount() const { return 0; }
  virtual TRTTIPropertyEditor* SubProperty(int) const { return nullptr; }
  virtual bool AllEqual() const { return PropCount() == 1; }
  virtual void Edit() {}
  virtual void ToggleExpanded() {}
  virtual int GetEditLimit() const { return 255; }
  /// Calls proc once per admissible text (editors with eaValueList).
  virtual void GetValues(const std::function<void(const std::string&)>& proc) const;
  /// The text a value list offers in place of values when it has none to offer (empty: it
  /// then offers nothing at all).
  virtual std::string NoMatchText() const { return {}; }
  virtual void SpinUp() {}
  virtual void SpinDown() {}
  /// Adds this editor to the list when valid and the list's mode takes it.
  virtual void AddVisible(TVisiblePropertyEditorList& list);

  bool Valid() const { return FValid; }
  TComponentPropertyEditor* Owner() const { return FOwner; }
  /// All admissible texts as a vector (convenience over GetValues).
  std::vector<std::string> ValueList() const;

  // Typed value access: read from the first instance, written to every bound instance.
  double GetFloatValue() const;
  void SetFloatValue(double value);
  std::string GetStrValue() const;
  void SetStrValue(const std::string& value);
  TObject* GetObjValue() const;

protected:
  const TypeInfo& PropType() const;
  /// Calls fn for every bound instance with its property; fails when the property is read-only.
  template <class Fn>
  void ForEachWritable(Fn&& fn) const {
    const int n = PropCount();
    for (int i = 0; i < n; ++i) {
      auto [obj, p] = GetInstance(i);
      if (!obj || !p) continue;
      if (!p->hasSetter()) FailReadOnly(*p);
      fn(*obj, *p);
    }
  }
  [[noreturn]] static void FailReadOnly(const PropInfo& p);
  TObject* FInstance = nullptr;
  PropInfo FPropInfo;
  TComponentPropertyEditor* FOwner = nullptr;
  bool FValid = true;
  std::vector<int> FIndexes;  // per bound instance: position of the property in its list
  TPropertyEditorList FSubEditors;
};

/// Editor with no text form of its own (wide-char and variant properties).
class TPropertyEditor : public TRTTIPropertyEditor {
  ZOR_EDITOR(TPropertyEditor)
};

/// Base of the ordinal editors.
class TOrdinalProperty : public TRTTIPropertyEditor {
  ZOR_EDITOR(TOrdinalProperty)
  bool AllEqual() const override;
  int GetEditLimit() const override { return 63; }
};

/// Integer text: decimal, "$" for hexadecimal, checked against the type's range.
class TIntegerProperty : public TOrdinalProperty {
  ZOR_EDITOR(TIntegerProperty)
  std::string GetValue() const override;
  void SetValue(const std::string& text) override;
};

/// Character text: the character, or "#" and its code below 33 and above 127.
class TCharProperty : public TOrdinalProperty {
  ZOR_EDITOR(TCharProperty)
  std::string GetValue() const override;
  void SetValue(const std::string& text) override;
};

/// Enumeration text: the value name, matched case-insensitively.
class TEnumProperty : public TOrdinalProperty {
  ZOR_EDITOR(TEnumProperty)
  TEditorAttributes GetAttributes() const override {
    return {eaValueList, eaMultiSelect, eaSortList, eaReadOnly, eaRevertable};
  }
  std::string GetValue() const override;
  void SetValue(const std::string& text) override;
  void GetValues(const std::function<void(const std::string&)>& proc) const override;
};

/// Boolean text: "False" / "True", or an integer (0 false, anything else true).
class TBoolProperty : public TEnumProperty {
  ZOR_EDITOR(TBoolProperty)
  static const std::vector<std::string>& GetBoolNames();
  std::string GetValue() const override;
  void SetValue(const std::string& text) override;
  void GetValues(const std::function<void(const std::string&)>& proc) const override;
};

/// Float text in the process number format ("." decimals), 7/15/18 significant digits.
class TFloatProperty : public TRTTIPropertyEditor {
  ZOR_EDITOR(TFloatProperty)
  bool AllEqual() const override;
  std::string GetValue() const override;
  void SetValue(const std::string& text) override;
};

/// String text: the value itself.
class TStringProperty : public TRTTIPropertyEditor {
  ZOR_EDITOR(TStringProperty)
  bool AllEqual() const override;
  int GetEditLimit() const override;
  std::string GetValue() const override;
  void SetValue(const std::string& text) override;
};

/// Sub-editor of one element of a set: "True" when the element is a member.
class TSetElementProperty : public TRTTIPropertyEditor {
  ZOR_EDITOR(TSetElementProperty)
  void Bind(TRTTIPropertyEditor& setEditor, int element);
  TEditorAttributes GetAttributes() const override {
    return {eaValueList, eaMultiSelect, eaSortList};
  }
  std::string GetName() const override;
  std::string GetValue() const override;
  void SetValue(const std::string& text) override;
  void GetValues(const std::function<void(const std::string&)>& proc) const override;
  bool AllEqual() const override;
  int PropCount() const override;

private:
  TRTTIPropertyEditor* FSet = nullptr;
  int FElement = 0;
};

/// Set text: "[a,b]" in ascending ordinal order; one sub-editor per element when expanded.
class TSetProperty : public TOrdinalProperty {
  ZOR_EDITOR(TSetProperty)
  TEditorAttributes GetAttributes() const override {
    return {eaSubProperties, eaMultiSelect, eaReadOnly, eaRevertable};
  }
  std::string GetValue() const override;
  void SetValue(const std::string& text) override;
  bool GetExpanded() const override { return FExpanded; }
  void SetExpanded(bool value) override;
  void ToggleExpanded() override { SetExpanded(!FExpanded); }
  int SubPropertyCount() const override { return FSubEditors.Count(); }
  TRTTIPropertyEditor* SubProperty(int index) const override { return FSubEditors.Items(index); }

private:
  bool FExpanded = false;
};

/// Object property: value "(TypeName)"; sub-editors for the object's properties when expanded.
class TClassProperty : public TRTTIPropertyEditor {
  ZOR_EDITOR(TClassProperty)
  TEditorAttributes GetAttributes() const override {
    return {eaSubProperties, eaMultiSelect, eaReadOnly};
  }
  std::string GetValue() const override;
  void SetValue(const std::string&) override {}
  bool GetExpanded() const override { return FExpanded; }
  void SetExpanded(bool value) override;
  void ToggleExpanded() override { SetExpanded(!FExpanded); }
  int SubPropertyCount() const override { return FSubEditors.Count(); }
  TRTTIPropertyEditor* SubProperty(int index) const override { return FSubEditors.Items(index); }

private:
  bool FExpanded = false;
};

/// Event property: a description "<instances> <method type>"; not writable as text.
class TMethodProperty : public TRTTIPropertyEditor {
  ZOR_EDITOR(TMethodProperty)
  TEditorAttributes GetAttributes() const override {
    return {eaValueList, eaMultiSelect, eaSortList, eaRevertable};
  }
  int GetEditLimit() const override { return 63; }
  std::string GetValue() const override;
  void SetValue(const std::string&) override {}
};

/// Reference to another component: shown empty, not writable as text.
class TComponentProperty : public TRTTIPropertyEditor {
  ZOR_EDITOR(TComponentProperty)
  TEditorAttributes GetAttributes() const override {
    return {eaValueList, eaMultiSelect, eaSortList, eaRevertable};
  }
  int GetEditLimit() const override { return 127; }
  std::string GetValue() const override { return {}; }
  void SetValue(const std::string&) override {}
};

/// A component's own name.
class TComponentNameProperty : public TStringProperty {
  ZOR_EDITOR(TComponentNameProperty)
  TEditorAttributes GetAttributes() const override { return {}; }
  int GetEditLimit() const override { return 63; }
};

/// Captions and texts: every keystroke is written.
class TCaptionProperty : public TStringProperty {
  ZOR_EDITOR(TCaptionProperty)
  TEditorAttributes GetAttributes() const override {
    return {eaMultiSelect, eaAutoUpdate, eaRevertable};
  }
};

/// Date-time text in the process format (see formatDateTime); empty for 0.
class TDateTimeProperty : public TRTTIPropertyEditor {
  ZOR_EDITOR(TDateTimeProperty)
  std::string GetValue() const override;
  void SetValue(const std::string& text) override;
};

/// The editor of a whole object (the model of an inspector): one sub-editor per read-write
/// published property, shared by every bound instance that has the same property.
class TComponentPropertyEditor : public TRTTIPropertyEditor {
  ZOR_EDITOR(TComponentPropertyEditor)
  TComponentPropertyEditor();

  TEditorAttributes GetAttributes() const override {
    return {eaSubProperties, eaMultiSelect, eaReadOnly};
  }
  void AddInstance(TObject& instance) override;
  void UpdateVisible() override;
  int PropCount() const override { return static_cast<int>(FInstances.size()); }
  std::pair<TObject*, const PropInfo*> GetInstance(int index) const override;
  std::string GetValue() const override;
  int SubPropertyCount() const override { return FSubEditors.Count(); }
  TRTTIPropertyEditor* SubProperty(int index) const override { return FSubEditors.Items(index); }

  /// Switches the visible list between properties (0), events (1) and all (2).
  void SetMode(int mode);
  const TPropertyEditorList& Editors() const { return FSubEditors; }
  const TVisiblePropertyEditorList& Visible() const { return FVisible; }
  /// The bound instance index and its property list (nullptr when out of range).
  const TPropInfoList* InstanceAt(int index) const;

  std::function<void(TComponentPropertyEditor&, int oldMode, int visibleCount, int newMode)>
      OnModeChange;
  std::function<void(TComponentPropertyEditor&)> OnBeforeUpdate;
  std::function<void(TComponentPropertyEditor&, int instanceCount, int visibleCount)> OnAfterUpdate;

private:
  std::vector<TPropInfoList> FInstances;
  TVisiblePropertyEditorList FVisible;
};

// ---- what a property offers and accepts ------------------------------------------------------
//
// One rule for every front end (the edit control, the command-line tool), so that none of them
// offers or accepts what another would not:
// - offered: the editor's GetValues texts in the editor's order, each once; a text equal to an
//   earlier one but for letter case is dropped, since a user could not tell the two apart;
// - a pick-only list (a value list whose text cannot be typed) accepts an offered text in any
//   letter case, and a part number without the note its offered text carries after it
//   ("HA-1" for "HA-1  (Includes Feed Heater)"); it writes the offered text as offered, and the
//   editor's SetValue turns that into the stored value. The property's current text is
//   accepted too and writes nothing (a value that is no longer offered may stand). Anything
//   else is refused with a message naming the offered texts;
// - any other editor gets the text as typed, and its SetValue decides.

/// The texts the editor offers for its property (see above).
std::vector<std::string> offeredValues(const TRTTIPropertyEditor& editor);
/// True when the editor is a value list with nothing to choose: it offers no text, or only its
/// NoMatchText. A screen that shows such a list stops there; `zor values` says so.
bool offersNothing(const TRTTIPropertyEditor& editor);
/// The same for offered, the texts the editor offers now (offeredValues).
bool offersNothing(const TRTTIPropertyEditor& editor, const std::vector<std::string>& offered);
/// True when the property's text can only be picked from the offered values, never typed.
bool isPickOnly(TEditorAttributes attributes);
/// The offered text that text names, in any letter case, with or without its trailing note in
/// parentheses; -1 when none. An exact name wins over one without its note.
int indexOfOffered(const std::vector<std::string>& offered, std::string_view text);
/// Writes text as a user picking or typing it would (see above); a refused text raises
/// EMoxException and leaves the property as it was.
void writeValue(TRTTIPropertyEditor& editor, const std::string& text);
/// The text a listed property settles on by itself after a change of its object, when the
/// list no longer offers the property's text: the first offered value; with nothing offered, an
/// empty text when clearWhenEmpty (a part number whose list has emptied is cleared) and
/// otherwise none. None as well while the text is still offered: the value stands.
std::optional<std::string> settledValue(const std::vector<std::string>& offered,
                                        const std::string& text, bool clearWhenEmpty);

// ---- registry ---------------------------------------------------------------------------------

/// Appends a registry entry: properties of type `type`, on instances of componentClass (nullptr:
/// any class), named propertyName (empty: any name), are edited with `editor`.
void RegisterPropertyEditor(const TypeInfo& type, const ClassInfo* componentClass,
                            std::string propertyName, const TPropertyEditorClass& editor);
/// The editor class for the pair: four passes over the registry newest first, then the default
/// for the type's kind; fails with "Unknown Class %s" for kinds without an editor.
const TPropertyEditorClass& FindEditorClass(const TObject& instance, const PropInfo& prop);
/// FindEditorClass, then CreateFor: what the edit controls use.
std::unique_ptr<TRTTIPropertyEditor> CreateEditor(TObject& instance, const PropInfo& prop);

}  // namespace zor
