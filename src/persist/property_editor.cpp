/*
 * Property editors that show an object's published properties as text and write text back to them,
 * and the registry that picks an editor class for each property. A TComponentPropertyEditor
 * gathers one or more instances: the first one fixes the sub-editors, one per readable and
 * writable property, and each later instance is matched to them by property name and type, so
 * editors that cannot follow a multi-selection leave the visible list. Each TRTTIPropertyEditor
 * reads through instance 0 and writes through ForEachWritable, turning text into integer, char,
 * enum, bool, float, string, date-time or set values and raising EMoxException on text it cannot
 * take. FindEditorClass prefers the latest matching registration before it falls back on the type
 * kind, and the free functions at the end hold a pick-list editor to the values it offers.
 */
#include "persist/property_editor.h"

#include <algorithm>

#include "persist/codepage.h"
#include "persist/number_format.h"
#include "persist/text_scan.h"
#include "persist/string_list.h"

namespace zor {

namespace {

// Marked noreturn so that callers such as the default branch of FindEditorClass need no return
// after it.
[[noreturn]] void fail(const std::string& msg) { throw EMoxException(msg); }

std::string invalidInteger(const std::string& text) {
  return "'" + text + "' is not a valid integer value";
}

// Both bounds are inclusive: with minValue 0 and maxValue 255, the values 0 and 255 pass and 256
// fails before anything is written.
void checkRange(const TypeInfo& t, std::int64_t v) {
  if (v < t.minValue || v > t.maxValue)
    fail("Value must be between " + std::to_string(t.minValue) + " and " +
         std::to_string(t.maxValue));
}

// Digit count for the general float format of each float type; any type other than Single and
// Double gets 18.
int significantDigits(FloatType ft) {
  switch (ft) {
    case FloatType::Single: return 7;
    case FloatType::Double: return 15;
    default: return 18;
  }
}

}  // namespace

// ---- lists ------------------------------------------------------------------------------------

TRTTIPropertyEditor* TPropertyEditorList::Items(int index) const {
  // Same bounds rule as TMoxPersistList::Items: any index outside 0..Count-1 raises the list index
  // error instead of reaching the vector.
  if (index < 0 || index >= Count()) throwListIndexError(index);
  return items_[static_cast<std::size_t>(index)].get();
}

int TPropertyEditorList::IndexOfName(std::string_view name) const {
  // Editor names are compared with sameText, so "color" finds "Color"; the first match wins.
  for (int i = 0; i < Count(); ++i)
    if (sameText(items_[static_cast<std::size_t>(i)]->GetName(), name)) return i;
  return -1;
}

TRTTIPropertyEditor* TVisiblePropertyEditorList::Items(int index) const {
  if (index < 0 || index >= Count()) throwListIndexError(index);
  return items_[static_cast<std::size_t>(index)];
}

int TVisiblePropertyEditorList::IndexOfName(std::string_view name) const {
  for (int i = 0; i < Count(); ++i)
    if (sameText(items_[static_cast<std::size_t>(i)]->GetName(), name)) return i;
  return -1;
}

// ---- TRTTIPropertyEditor ----------------------------------------------------------------------

const TPropertyEditorClass& TRTTIPropertyEditor::editorClass() {
  // A function-local static, so the class record exists on first use and every caller gets the
  // same object.
  static const TPropertyEditorClass c{
      "TRTTIPropertyEditor", []() { return std::make_unique<TRTTIPropertyEditor>(); }};
  return c;
}

// Binds the editor straight to one instance with no owner: GetInstance then answers only for index
// 0 and PropCount is 1.
std::unique_ptr<TRTTIPropertyEditor> TRTTIPropertyEditor::CreateFor(const TPropertyEditorClass& cls,
                                                                    TObject& instance,
                                                                    const PropInfo& prop) {
  auto e = cls.create();
  e->FInstance = &instance;
  e->FPropInfo = prop;
  e->FIndexes = {prop.index};
  e->CreateLists();
  return e;
}

// Binds the editor to an owner, which holds every selected instance; the property info is copied
// from the first instance, and a propIndex outside its list leaves FPropInfo default.
std::unique_ptr<TRTTIPropertyEditor> TRTTIPropertyEditor::Create(const TPropertyEditorClass& cls,
                                                                 TComponentPropertyEditor& owner,
                                                                 int propIndex) {
  auto e = cls.create();
  e->FOwner = &owner;
  e->FIndexes = {propIndex};
  if (const TPropInfoList* first = owner.InstanceAt(0))
    if (propIndex >= 0 && propIndex < static_cast<int>(first->props.size()))
      e->FPropInfo = *first->props[static_cast<std::size_t>(propIndex)];
  e->CreateLists();
  return e;
}

// FIndexes maps each selected instance to the position of this editor's property in that
// instance's list; an entry of -1 (not matched) yields the instance with a null PropInfo, which
// the getters treat as "no value".
std::pair<TObject*, const PropInfo*> TRTTIPropertyEditor::GetInstance(int index) const {
  if (!FOwner) {
    if (index == 0 && FInstance) return {FInstance, &FPropInfo};
    return {nullptr, nullptr};
  }
  const TPropInfoList* inst = FOwner->InstanceAt(index);
  if (!inst || index >= static_cast<int>(FIndexes.size())) return {nullptr, nullptr};
  const int pi = FIndexes[static_cast<std::size_t>(index)];
  if (pi < 0 || pi >= static_cast<int>(inst->props.size())) return {inst->instance, nullptr};
  return {inst->instance, inst->props[static_cast<std::size_t>(pi)]};
}

int TRTTIPropertyEditor::PropCount() const {
  // Never reports more instances than the owner holds, nor more than this editor has been matched
  // against.
  if (FOwner) return std::min(FOwner->PropCount(), static_cast<int>(FIndexes.size()));
  return FInstance ? 1 : 0;
}

const TypeInfo& TRTTIPropertyEditor::PropType() const {
  const PropInfo* p = GetPropInfo();
  if (!p || !p->type) fail("Property editor " + ClassName() + " is not bound");
  return *p->type;
}

void TRTTIPropertyEditor::FailReadOnly(const PropInfo& p) {
  fail("Property " + p.name + " is read-only");
}

// Readers look only at instance 0; whether the instances agree is AllEqual's question. A missing
// getter reads as 0.
std::int64_t TRTTIPropertyEditor::GetOrdValue() const {
  auto [obj, p] = GetInstance(0);
  if (!obj || !p || !p->getOrd) return 0;
  return p->getOrd(*obj);
}

void TRTTIPropertyEditor::SetOrdValue(std::int64_t value) {
  // The lambda writes only where the property has an ordinal setter; a property without one is
  // passed over silently.
  ForEachWritable([value](TObject& o, const PropInfo& p) {
    if (p.setOrd) p.setOrd(o, value);
  });
}

double TRTTIPropertyEditor::GetFloatValue() const {
  auto [obj, p] = GetInstance(0);
  if (!obj || !p || !p->getFloat) return 0;
  return p->getFloat(*obj);
}

void TRTTIPropertyEditor::SetFloatValue(double value) {
  ForEachWritable([value](TObject& o, const PropInfo& p) {
    if (p.setFloat) p.setFloat(o, value);
  });
}

std::string TRTTIPropertyEditor::GetStrValue() const {
  auto [obj, p] = GetInstance(0);
  if (!obj || !p || !p->getStr) return {};
  return p->getStr(*obj);
}

void TRTTIPropertyEditor::SetStrValue(const std::string& value) {
  ForEachWritable([&value](TObject& o, const PropInfo& p) {
    if (p.setStr) p.setStr(o, value);
  });
}

TObject* TRTTIPropertyEditor::GetObjValue() const {
  auto [obj, p] = GetInstance(0);
  if (!obj || !p || !p->getObj) return nullptr;
  return p->getObj(*obj);
}

// The base editor takes no text and shows a fixed placeholder; each kind-specific editor overrides
// both.
void TRTTIPropertyEditor::SetValue(const std::string&) {}

std::string TRTTIPropertyEditor::GetValue() const { return "srUnknown"; }

std::string TRTTIPropertyEditor::GetName() const {
  const PropInfo* p = GetPropInfo();
  return p ? p->name : std::string();
}

void TRTTIPropertyEditor::AddInstance(TObject&) {}

// Called for each sub-editor when the owner gains instance index. Only editors with eaMultiSelect
// look for a property of equal name and type in the new instance: "Color" at position 3 in the
// first instance and position 5 in the second gives FIndexes {3, 5}. Every other editor, or one
// that finds no match, is marked invalid so AddVisible leaves it out.
void TRTTIPropertyEditor::MatchInstance(int index) {
  if (index < 0) return;
  // Pads with -1 so that every earlier slot reads as unmatched rather than as property 0.
  if (static_cast<int>(FIndexes.size()) <= index) FIndexes.resize(static_cast<std::size_t>(index) + 1, -1);
  FIndexes[static_cast<std::size_t>(index)] = -1;
  const TPropInfoList* inst = FOwner ? FOwner->InstanceAt(index) : nullptr;
  const PropInfo* mine = GetPropInfo();
  if (GetAttributes().has(eaMultiSelect) && inst && mine) {
    for (std::size_t i = 0; i < inst->props.size(); ++i) {
      const PropInfo* p = inst->props[i];
      if (p->name == mine->name && p->type == mine->type) {
        FIndexes[static_cast<std::size_t>(index)] = static_cast<int>(i);
        return;
      }
    }
  }
  FValid = false;
}

void TRTTIPropertyEditor::GetValues(const std::function<void(const std::string&)>&) const {}

std::vector<std::string> TRTTIPropertyEditor::ValueList() const {
  std::vector<std::string> out;
  GetValues([&out](const std::string& s) { out.push_back(s); });
  return out;
}

// Mode 0 lists ordinary properties, mode 1 lists method (event) properties only, any other mode
// lists both; an invalid editor is never listed.
void TRTTIPropertyEditor::AddVisible(TVisiblePropertyEditorList& list) {
  if (!FValid) return;
  const PropInfo* p = GetPropInfo();
  const bool isMethod = p && p->type && p->type->kind == TypeKind::Method;
  switch (list.Mode()) {
    case 0: if (!isMethod) list.Add(this); break;
    case 1: if (isMethod) list.Add(this); break;
    default: list.Add(this); break;
  }
}

// ---- ordinal editors --------------------------------------------------------------------------

bool TOrdinalProperty::AllEqual() const {
  // One instance or none always counts as equal; with several, a missing instance, property or
  // getter counts as a difference.
  const int n = PropCount();
  if (n <= 1) return true;
  auto [o0, p0] = GetInstance(0);
  if (!o0 || !p0 || !p0->getOrd) return false;
  const std::int64_t v = p0->getOrd(*o0);
  for (int i = 1; i < n; ++i) {
    auto [o, p] = GetInstance(i);
    if (!o || !p || !p->getOrd || p->getOrd(*o) != v) return false;
  }
  return true;
}

std::string TIntegerProperty::GetValue() const { return std::to_string(GetOrdValue()); }

// The text must parse as an integer and fall inside the type's range before any instance is
// written.
void TIntegerProperty::SetValue(const std::string& text) {
  const auto v = parseIntegerText(text);
  if (!v) fail(invalidInteger(text));
  checkRange(PropType(), *v);
  SetOrdValue(*v);
}

std::string TCharProperty::GetValue() const {
  const std::int64_t code = GetOrdValue();
  // Codes 33 to 127 show as the character itself; the rest, space included, show as "#" and the
  // decimal code, so 32 shows "#32" and 65 shows "A".
  if (code < 33 || code > 127) return "#" + std::to_string(code);
  return std::string(1, static_cast<char>(code));
}

// A single byte is taken as the character, so "#" alone stores 35; longer text must be "#"
// followed only by digits, so "#65" stores 65 and "AB" or "#6x" fail.
void TCharProperty::SetValue(const std::string& text) {
  std::int64_t code = 0;
  // Text is UTF-8 in memory; a character property holds one Windows-1252 byte.
  const std::string bytes = isAscii(text) ? text : utf8ToCp1252(text);
  if (bytes.empty()) {
    code = 0;
  } else if (bytes.size() == 1) {
    code = static_cast<unsigned char>(bytes[0]);
  } else if (bytes[0] == '#') {
    const std::string_view digits = std::string_view(bytes).substr(1);
    const bool allDigits = std::all_of(digits.begin(), digits.end(),
                                       [](char c) { return c >= '0' && c <= '9'; });
    const auto v = allDigits ? parseIntegerText(digits) : std::nullopt;
    if (!v) fail("Invalid property value");
    code = *v;
  } else {
    fail("Invalid property value");
  }
  checkRange(PropType(), code);
  SetOrdValue(code);
}

std::string TEnumProperty::GetValue() const { return PropType().enumName(GetOrdValue()); }

void TEnumProperty::SetValue(const std::string& text) {
  // The text must name one of the type's enumeration values; the stored ordinal is that value's
  // position.
  const int ord = PropType().enumIndexOf(text);
  if (ord < 0) fail("Invalid property value " + text + " in " + ClassName());
  SetOrdValue(ord);
}

void TEnumProperty::GetValues(const std::function<void(const std::string&)>& proc) const {
  const TypeInfo& t = PropType();
  // Offers every name from minValue to maxValue, in ordinal order.
  for (std::int64_t i = t.minValue; i <= t.maxValue; ++i) proc(t.enumName(i));
}

const std::vector<std::string>& TBoolProperty::GetBoolNames() {
  static const std::vector<std::string> names{"False", "True"};
  return names;
}

std::string TBoolProperty::GetValue() const { return GetBoolNames()[GetOrdValue() != 0 ? 1 : 0]; }

// "True" and "False" are matched without case; other text must be an integer, and any non-zero
// integer stores 1, so "5" gives True and "yes" fails with the integer message.
void TBoolProperty::SetValue(const std::string& text) {
  if (sameText(text, "False")) {
    SetOrdValue(0);
  } else if (sameText(text, "True")) {
    SetOrdValue(1);
  } else {
    const auto v = parseIntegerText(text);
    if (!v) fail(invalidInteger(text));
    SetOrdValue(*v != 0 ? 1 : 0);
  }
}

void TBoolProperty::GetValues(const std::function<void(const std::string&)>& proc) const {
  for (const std::string& n : GetBoolNames()) proc(n);
}

// ---- float, string, date-time -----------------------------------------------------------------

bool TFloatProperty::AllEqual() const {
  const int n = PropCount();
  if (n <= 1) return true;
  auto [o0, p0] = GetInstance(0);
  if (!o0 || !p0 || !p0->getFloat) return false;
  const double v = p0->getFloat(*o0);
  for (int i = 1; i < n; ++i) {
    auto [o, p] = GetInstance(i);
    if (!o || !p || !p->getFloat || p->getFloat(*o) != v) return false;
  }
  return true;
}

std::string TFloatProperty::GetValue() const {
  // The digit count follows the property's float type, so a Single shows at most 7 significant
  // digits.
  return formatFloatGeneral(GetFloatValue(), significantDigits(PropType().floatType));
}

void TFloatProperty::SetValue(const std::string& text) {
  // Empty text stores 0 rather than failing, so a cleared cell resets the value.
  if (text.empty()) {
    SetFloatValue(0.0);
    return;
  }
  const auto v = parseFloatText(text);
  if (!v) fail("'" + text + "' is not a valid floating point value");
  SetFloatValue(*v);
}

bool TStringProperty::AllEqual() const {
  const int n = PropCount();
  if (n <= 1) return true;
  auto [o0, p0] = GetInstance(0);
  if (!o0 || !p0 || !p0->getStr) return false;
  const std::string v = p0->getStr(*o0);
  for (int i = 1; i < n; ++i) {
    auto [o, p] = GetInstance(i);
    if (!o || !p || !p->getStr || p->getStr(*o) != v) return false;
  }
  return true;
}

// A string type without a positive maxLength is limited to 255 characters for editing.
int TStringProperty::GetEditLimit() const {
  const PropInfo* p = GetPropInfo();
  return p && p->type && p->type->maxLength > 0 ? p->type->maxLength : 255;
}

std::string TStringProperty::GetValue() const { return GetStrValue(); }

void TStringProperty::SetValue(const std::string& text) { SetStrValue(text); }

// A stored 0 shows as empty text, and SetValue turns empty text back into 0, so an unset date
// survives a round trip.
std::string TDateTimeProperty::GetValue() const {
  const double v = GetFloatValue();
  return v == 0 ? std::string() : formatDateTime(v);
}

void TDateTimeProperty::SetValue(const std::string& text) {
  if (text.empty()) {
    SetFloatValue(0.0);
    return;
  }
  const auto v = parseDateTime(text);
  if (!v) fail("'" + text + "' is not a valid date and time");
  SetFloatValue(*v);
}

// ---- sets -------------------------------------------------------------------------------------

void TSetElementProperty::Bind(TRTTIPropertyEditor& setEditor, int element) {
  FSet = &setEditor;
  FElement = element;
}

std::string TSetElementProperty::GetName() const {
  const PropInfo* p = FSet ? FSet->GetPropInfo() : nullptr;
  if (!p || !p->type || !p->type->elementType) return {};
  return p->type->elementType->enumName(FElement);
}

std::string TSetElementProperty::GetValue() const {
  if (!FSet) return "False";
  return ((FSet->GetOrdValue() >> FElement) & 1) ? "True" : "False";
}

// Rewrites the whole set with one bit changed: with FElement 2 and bits 1, "True" stores 5; any
// text other than "True" (any case) clears the bit.
void TSetElementProperty::SetValue(const std::string& text) {
  if (!FSet) return;
  std::int64_t bits = FSet->GetOrdValue();
  const std::int64_t mask = std::int64_t{1} << FElement;
  bits = sameText(text, "True") ? (bits | mask) : (bits & ~mask);
  FSet->SetOrdValue(bits);
}

void TSetElementProperty::GetValues(const std::function<void(const std::string&)>& proc) const {
  proc("False");
  proc("True");
}

bool TSetElementProperty::AllEqual() const { return !FSet || FSet->AllEqual(); }

int TSetElementProperty::PropCount() const { return FSet ? FSet->PropCount() : 0; }

std::string TSetProperty::GetValue() const {
  const TypeInfo& t = PropType();
  const std::int64_t bits = GetOrdValue();
  std::string out = "[";
  bool first = true;
  if (t.elementType) {
    // Elements are shown in ordinal order and only ordinals 0 to 31 are looked at, matching the
    // bits SetValue can set.
    for (std::int64_t i = t.elementType->minValue; i <= t.elementType->maxValue && i < 32; ++i) {
      if (i < 0 || !((bits >> i) & 1)) continue;
      if (!first) out += ',';
      out += t.elementType->enumName(i);
      first = false;
    }
  }
  return out + "]";
}

// Brackets are optional and words may be split by commas, blanks or both: "[a, b]" and "a b" give
// the same bits, and "[]" or "" clears the set. An unknown word fails before anything is written.
void TSetProperty::SetValue(const std::string& text) {
  const TypeInfo& t = PropType();
  std::string_view s = text;
  if (!s.empty() && s.front() == '[') s.remove_prefix(1);
  if (!s.empty() && s.back() == ']') s.remove_suffix(1);
  std::int64_t bits = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ',' || s[i] == ' ')) ++i;
    std::size_t j = i;
    while (j < s.size() && s[j] != ',' && s[j] != ' ') ++j;
    if (j > i) {
      const std::string_view word = s.substr(i, j - i);
      const int ord = t.elementType ? t.elementType->enumIndexOf(word) : -1;
      if (ord < 0 || ord >= 32) fail("Invalid property element: " + std::string(word));
      bits |= std::int64_t{1} << ord;
    }
    i = j;
  }
  SetOrdValue(bits);
}

// Always drops the old sub-editors first, so collapsing frees them and expanding rebuilds one
// element editor per ordinal up to 31.
void TSetProperty::SetExpanded(bool value) {
  FExpanded = value;
  FSubEditors.Clear();
  if (!value) return;
  const TypeInfo& t = PropType();
  if (!t.elementType) return;
  for (std::int64_t i = t.elementType->minValue; i <= t.elementType->maxValue && i < 32; ++i) {
    auto e = std::make_unique<TSetElementProperty>();
    e->Bind(*this, static_cast<int>(i));
    FSubEditors.Add(std::move(e));
  }
}

// ---- class, method ----------------------------------------------------------------------------

std::string TClassProperty::GetValue() const { return "(" + PropType().name + ")"; }

// Expands into one sub-editor per readable and writable property of the object the property holds;
// a null object gives no sub-editors.
void TClassProperty::SetExpanded(bool value) {
  FExpanded = value;
  FSubEditors.Clear();
  if (!value) return;
  TObject* obj = GetObjValue();
  if (!obj) return;
  for (const PropInfo* p : obj->classInfo().props()) {
    if (!p->hasGetter() || !p->hasSetter()) continue;
    try {
      FSubEditors.Add(CreateEditor(*obj, *p));
    } catch (const EMoxException&) {
      // A property without an editor is not shown.
    }
  }
}

std::string TMethodProperty::GetValue() const {
  // Shows the number of bound instances followed by the event type's name.
  return std::to_string(PropCount()) + " " + PropType().name;
}

// ---- component editor -------------------------------------------------------------------------

TComponentPropertyEditor::TComponentPropertyEditor() = default;

// Returns nullptr for any index outside the instance list, which every caller here checks.
const TPropInfoList* TComponentPropertyEditor::InstanceAt(int index) const {
  if (index < 0 || index >= static_cast<int>(FInstances.size())) return nullptr;
  return &FInstances[static_cast<std::size_t>(index)];
}

// The component itself is the value here, so no property info goes with the instance.
std::pair<TObject*, const PropInfo*> TComponentPropertyEditor::GetInstance(int index) const {
  const TPropInfoList* inst = InstanceAt(index);
  return {inst ? inst->instance : nullptr, nullptr};
}

std::string TComponentPropertyEditor::GetValue() const {
  const TPropInfoList* inst = InstanceAt(0);
  return inst ? "(" + inst->instance->ClassName() + ")" : std::string();
}

// Adding an instance that is already selected does nothing, so observers are not told twice.
void TComponentPropertyEditor::AddInstance(TObject& instance) {
  for (const TPropInfoList& l : FInstances)
    if (l.instance == &instance) return;
  FInstances.push_back({&instance, instance.classInfo().props()});
  const int newIndex = static_cast<int>(FInstances.size()) - 1;

  // Only the first instance creates sub-editors; later instances can only narrow them through
  // MatchInstance.
  if (newIndex == 0) {
    const auto* component = instance.Is<TComponent>() ? static_cast<TComponent*>(&instance) : nullptr;
    const bool reading = component && component->Loading();
    const auto& props = FInstances[0].props;
    for (std::size_t i = 0; i < props.size(); ++i) {
      const PropInfo& p = *props[i];
      if (!p.hasGetter() || !p.hasSetter()) continue;
      try {
        auto e = TRTTIPropertyEditor::Create(FindEditorClass(instance, p), *this, static_cast<int>(i));
        // While the component is loading, each value is written back as read, so an editor that
        // cannot round-trip its own text raises here and is skipped.
        if (reading) e->SetValue(e->GetValue());
        FSubEditors.Add(std::move(e));
      } catch (const std::exception&) {
        // An editor that cannot be made (or cannot round-trip its value) is left out alone.
      }
    }
  } else {
    for (int i = 0; i < FSubEditors.Count(); ++i) FSubEditors.Items(i)->MatchInstance(newIndex);
  }

  // OnBeforeUpdate runs before the visible list is rebuilt and OnAfterUpdate after it, with the
  // instance count and the new visible count.
  if (OnBeforeUpdate) OnBeforeUpdate(*this);
  UpdateVisible();
  if (OnAfterUpdate) OnAfterUpdate(*this, PropCount(), FVisible.Count());
}

void TComponentPropertyEditor::UpdateVisible() {
  FVisible.Clear();
  for (int i = 0; i < FSubEditors.Count(); ++i) FSubEditors.Items(i)->AddVisible(FVisible);
}

void TComponentPropertyEditor::SetMode(int mode) {
  // A mode change without instances, or to the current mode, changes nothing and fires no event.
  if (FInstances.empty() || mode == FVisible.Mode()) return;
  const int oldMode = FVisible.Mode();
  FVisible.SetMode(mode);
  // Every sub-editor is collapsed, so no element or class sub-editor from the old mode stays
  // expanded.
  for (int i = 0; i < FSubEditors.Count(); ++i) FSubEditors.Items(i)->SetExpanded(false);
  if (OnBeforeUpdate) OnBeforeUpdate(*this);
  UpdateVisible();
  if (OnAfterUpdate) OnAfterUpdate(*this, PropCount(), FVisible.Count());
  if (OnModeChange) OnModeChange(*this, oldMode, FVisible.Count(), mode);
}

// ---- registry ---------------------------------------------------------------------------------

namespace {

// One registration: the property type it serves, optionally a component class and property name
// narrowing it, and the editor class.
struct TPropClassEntry {
  const TypeInfo* type;
  const ClassInfo* componentClass;
  std::string name;
  const TPropertyEditorClass* editor;
};

/// The editor registry: filled at start-up, in registration order.
std::vector<TPropClassEntry>& propClassList() {
  // Function-local, so the list exists on first use even when registrations run during start-up
  // initialisation in other files.
  static std::vector<TPropClassEntry> list;
  return list;
}

}  // namespace

void RegisterPropertyEditor(const TypeInfo& type, const ClassInfo* componentClass,
                            std::string propertyName, const TPropertyEditorClass& editor) {
  propClassList().push_back({&type, componentClass, std::move(propertyName), &editor});
}

const TPropertyEditorClass& FindEditorClass(const TObject& instance, const PropInfo& prop) {
  const TypeInfo* t = prop.type;
  const auto& list = propClassList();
  const ClassInfo& ic = instance.classInfo();
  // Each pass walks the registry newest first, so a later registration for the same type overrides
  // an earlier one.
  const auto scan = [&](auto&& match) -> const TPropertyEditorClass* {
    for (auto it = list.rbegin(); it != list.rend(); ++it)
      if (it->type == t && match(*it)) return it->editor;
    return nullptr;
  };
  // Passes from most to least specific: the instance's class (or an ancestor) with this property
  // name, then that class for any property, then no class and no name; the last pass takes any
  // entry without a class, whatever its name.
  const TPropertyEditorClass* found =
      scan([&](const TPropClassEntry& e) {
        return e.componentClass && ic.inheritsFrom(*e.componentClass) && e.name == prop.name;
      });
  if (!found)
    found = scan([&](const TPropClassEntry& e) {
      return e.componentClass && ic.inheritsFrom(*e.componentClass) && e.name.empty();
    });
  if (!found)
    found = scan([](const TPropClassEntry& e) { return !e.componentClass && e.name.empty(); });
  if (!found) found = scan([](const TPropClassEntry& e) { return !e.componentClass; });
  if (found) return *found;

  // With no registration for the type, the type kind picks a built-in editor; an unknown kind
  // raises "Unknown Class".
  switch (t ? t->kind : TypeKind::Other) {
    case TypeKind::Integer: return TIntegerProperty::editorClass();
    case TypeKind::Char: return TCharProperty::editorClass();
    case TypeKind::Enumeration: return TEnumProperty::editorClass();
    case TypeKind::Float: return TFloatProperty::editorClass();
    case TypeKind::String: return TStringProperty::editorClass();
    case TypeKind::Set: return TSetProperty::editorClass();
    case TypeKind::Class: return TClassProperty::editorClass();
    case TypeKind::Method: return TMethodProperty::editorClass();
    case TypeKind::WChar:
    case TypeKind::Variant: return TPropertyEditor::editorClass();
    default: fail("Unknown Class " + (t ? t->name : std::string()));
  }
}

std::unique_ptr<TRTTIPropertyEditor> CreateEditor(TObject& instance, const PropInfo& prop) {
  return TRTTIPropertyEditor::CreateFor(FindEditorClass(instance, prop), instance, prop);
}

// ---- what a property offers and accepts ------------------------------------------------------

namespace {

// An offered text without a trailing note in parentheses set off by blanks ("HA-1  (Includes
// Feed Heater)" gives "HA-1"); the text itself when it has none.
std::string_view withoutNote(std::string_view text) {
  // "HA-1  (Includes Feed Heater)" gives "HA-1"; "f(x)" and "(x)" stay whole because the "(" must
  // follow a blank and must not start the text.
  if (text.empty() || text.back() != ')') return text;
  const std::size_t open = text.rfind('(');
  if (open == std::string_view::npos || open == 0 || text[open - 1] != ' ') return text;
  std::size_t end = open;
  while (end > 0 && text[end - 1] == ' ') --end;
  return end > 0 ? text.substr(0, end) : text;
}

}  // namespace

// Repeats are dropped without regard to case, keeping the spelling first offered.
std::vector<std::string> offeredValues(const TRTTIPropertyEditor& editor) {
  std::vector<std::string> out;
  editor.GetValues([&out](const std::string& v) {
    const bool seen = std::any_of(out.begin(), out.end(),
                                  [&v](const std::string& o) { return sameText(o, v); });
    if (!seen) out.push_back(v);
  });
  return out;
}

// Only a value-list editor can offer nothing: either its list is empty or its sole entry is its
// NoMatchText placeholder.
bool offersNothing(const TRTTIPropertyEditor& editor, const std::vector<std::string>& offered) {
  if (!editor.GetAttributes().has(eaValueList)) return false;
  if (offered.empty()) return true;
  const std::string placeholder = editor.NoMatchText();
  return offered.size() == 1 && !placeholder.empty() && offered.front() == placeholder;
}

bool offersNothing(const TRTTIPropertyEditor& editor) {
  return editor.GetAttributes().has(eaValueList) && offersNothing(editor, offeredValues(editor));
}

// Pick-only editors take a value only from their offered list.
bool isPickOnly(TEditorAttributes attributes) {
  return attributes.has(eaValueList) && attributes.has(eaReadOnly);
}

// An exact match (any case) comes first; only then is text matched against an entry with its note
// removed, and only entries that had a note take part.
int indexOfOffered(const std::vector<std::string>& offered, std::string_view text) {
  for (std::size_t i = 0; i < offered.size(); ++i)
    if (sameText(offered[i], text)) return static_cast<int>(i);
  for (std::size_t i = 0; i < offered.size(); ++i) {
    const std::string_view bare = withoutNote(offered[i]);
    if (bare.size() != offered[i].size() && sameText(bare, text)) return static_cast<int>(i);
  }
  return -1;
}

// For a pick-only editor the offered spelling is what gets written, so "ha-1" stores "HA-1
// (Includes Feed Heater)". Text equal to the current value is accepted unchanged even when it is
// not offered.
void writeValue(TRTTIPropertyEditor& editor, const std::string& text) {
  if (!isPickOnly(editor.GetAttributes())) return editor.SetValue(text);
  const std::vector<std::string> offered = offeredValues(editor);
  const int i = indexOfOffered(offered, text);
  if (i >= 0) return editor.SetValue(offered[static_cast<std::size_t>(i)]);
  if (sameText(editor.GetValue(), text)) return;
  if (offered.empty()) fail("no value is admitted in this configuration");
  std::string list;
  // The message lists every admitted value, separated by commas.
  for (const std::string& v : offered) list += (list.empty() ? "" : ", ") + v;
  fail("not one of the admitted values: " + list);
}

// Returns nullopt when text may stay as it is, and otherwise the text to put in its place. With
// nothing offered, text is cleared only when clearWhenEmpty is set; text that is not offered
// becomes the first offered value.
std::optional<std::string> settledValue(const std::vector<std::string>& offered,
                                        const std::string& text, bool clearWhenEmpty) {
  if (offered.empty()) {
    if (clearWhenEmpty && !text.empty()) return std::string();
    return std::nullopt;
  }
  if (indexOfOffered(offered, text) >= 0) return std::nullopt;
  return offered.front();
}

}  // namespace zor
