/*
 * Provides the reflection runtime: ASCII case-insensitive text helpers, lookups on identifier maps
 * and type descriptions, factories that build TypeInfo values, lazily built built-in types, class
 * descriptions, TComponent ownership and free-notification links, and the class registry.
 * ClassInfo::finish copies the parent's finished property list and then appends the class's own
 * properties, numbering each by its position. TObject's description is built by hand because it
 * has no parent. The registry upper-cases every name and binary-searches a vector kept sorted by
 * that key, so add, remove and find share one ordering. A destroyed component unlinks its
 * free-notification partners, orphans its children and leaves its owner's list.
 */
#include "persist/reflection.h"

#include <algorithm>
#include <limits>

namespace zor {

namespace {
// ASCII-only folding: bytes outside the letter range, including those above 127, pass through
// unchanged.
char upperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char lowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only space, tab, CR and LF are stripped from either end; an all-blank input gives an empty
// string.
std::string trimmed(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
  return std::string(s.substr(b, e - b));
}
}  // namespace

// Differing lengths never match; equal lengths compare byte by byte after upper-casing, so "abc"
// and "ABC" are the same text.
bool sameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (upperChar(a[i]) != upperChar(b[i])) return false;
  return true;
}

// Compares upper-cased bytes as unsigned, then length: "ab" against "ABC" matches on the shared
// prefix and gives -1 because the shorter text sorts first.
int compareText(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(upperChar(a[i]));
    const auto cb = static_cast<unsigned char>(upperChar(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::string upperCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = upperChar(c);
  return r;
}

std::string lowerCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = lowerChar(c);
  return r;
}

// ---- IdentMap / TypeInfo ------------------------------------------------------------------

const std::string* IdentMap::identOf(std::int64_t value) const {
  // Linear scan where the first entry with the value wins; the returned pointer points into
  // entries and is only valid while the map is unchanged.
  for (const auto& [v, name] : entries)
    if (v == value) return &name;
  return nullptr;
}

// The first case-insensitive name match wins when names repeat.
std::optional<std::int64_t> IdentMap::valueOf(std::string_view ident) const {
  for (const auto& [v, name] : entries)
    if (sameText(name, ident)) return v;
  return std::nullopt;
}

int TypeInfo::enumIndexOf(std::string_view n) const {
  for (size_t i = 0; i < enumNames.size(); ++i)
    if (sameText(enumNames[i], n)) return static_cast<int>(i);
  return -1;
}

// A static empty string is returned for a type with no names, so the reference always refers to a
// live object; Boolean with ordinal 5 gives "True".
const std::string& TypeInfo::enumName(std::int64_t ordinal) const {
  static const std::string empty;
  if (enumNames.empty()) return empty;
  if (ordinal < 0 || ordinal >= static_cast<std::int64_t>(enumNames.size())) return enumNames.back();
  return enumNames[static_cast<size_t>(ordinal)];
}

TypeInfo makeIntegerType(std::string name, std::int64_t minValue, std::int64_t maxValue,
                         std::shared_ptr<const IdentMap> idents) {
  TypeInfo t;
  t.kind = TypeKind::Integer;
  t.name = std::move(name);
  t.minValue = minValue;
  t.maxValue = maxValue;
  t.idents = std::move(idents);
  return t;
}

TypeInfo makeEnumType(std::string name, std::vector<std::string> names) {
  TypeInfo t;
  t.kind = TypeKind::Enumeration;
  t.name = std::move(name);
  t.enumNames = std::move(names);
  t.minValue = 0;
  // An empty name list gives maxValue -1, below minValue 0.
  t.maxValue = static_cast<std::int64_t>(t.enumNames.size()) - 1;
  return t;
}

// Splits on commas; the `<=` test lets the loop take the item after the last comma. For "x,y", "x"
// ends at comma 1, then find fails, comma becomes 3, "y" is taken and start 4 ends the loop. Blank
// items are dropped, so "a, ,b," gives {"a","b"}.
TypeInfo makeEnumType(std::string name, std::string_view names) {
  std::vector<std::string> list;
  size_t start = 0;
  while (start <= names.size()) {
    size_t comma = names.find(',', start);
    if (comma == std::string_view::npos) comma = names.size();
    std::string item = trimmed(names.substr(start, comma - start));
    if (!item.empty()) list.push_back(std::move(item));
    start = comma + 1;
  }
  return makeEnumType(std::move(name), std::move(list));
}

TypeInfo makeSetType(std::string name, const TypeInfo& element) {
  TypeInfo t;
  t.kind = TypeKind::Set;
  t.name = std::move(name);
  // Only the element's address is kept, so the element type must outlive this set type; the range
  // is copied, e.g. a three-name enumeration gives 0..2.
  t.elementType = &element;
  t.minValue = element.minValue;
  t.maxValue = element.maxValue;
  return t;
}

TypeInfo makeFloatType(std::string name, FloatType ft, bool dateTime) {
  TypeInfo t;
  t.kind = TypeKind::Float;
  t.name = std::move(name);
  t.floatType = ft;
  t.dateTime = dateTime;
  return t;
}

TypeInfo makeStringType(std::string name, int maxLength) {
  TypeInfo t;
  t.kind = TypeKind::String;
  t.name = std::move(name);
  t.maxLength = maxLength;
  return t;
}

TypeInfo makeKindType(std::string name, TypeKind kind) {
  TypeInfo t;
  t.kind = kind;
  t.name = std::move(name);
  return t;
}

// Each built-in is a function-local static built on first call, so it does not depend on static
// initialisation order across files, and every call returns the same address that identity
// comparison relies on.
#define ZOR_BUILTIN(fn, expr)         \
  const TypeInfo& fn() {              \
    static const TypeInfo ti = expr;  \
    return ti;                        \
  }

ZOR_BUILTIN(tiInteger, makeIntegerType("Integer", std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::int32_t>::max()))
ZOR_BUILTIN(tiCardinal, makeIntegerType("Cardinal", 0, std::numeric_limits<std::uint32_t>::max()))
ZOR_BUILTIN(tiByte, makeIntegerType("Byte", 0, 255))
ZOR_BUILTIN(tiWord, makeIntegerType("Word", 0, 65535))
ZOR_BUILTIN(tiInt64, [] {
  TypeInfo t = makeKindType("Int64", TypeKind::Int64);
  t.minValue = std::numeric_limits<std::int64_t>::min();
  t.maxValue = std::numeric_limits<std::int64_t>::max();
  return t;
}())
ZOR_BUILTIN(tiBoolean, makeEnumType("Boolean", std::vector<std::string>{"False", "True"}))
ZOR_BUILTIN(tiChar, [] {
  TypeInfo t = makeKindType("Char", TypeKind::Char);
  t.minValue = 0;
  t.maxValue = 255;
  return t;
}())
ZOR_BUILTIN(tiSingle, makeFloatType("Single", FloatType::Single))
ZOR_BUILTIN(tiDouble, makeFloatType("Double", FloatType::Double))
ZOR_BUILTIN(tiExtended, makeFloatType("Extended", FloatType::Extended))
ZOR_BUILTIN(tiCurrency, makeFloatType("Currency", FloatType::Currency))
ZOR_BUILTIN(tiDateTime, makeFloatType("TDateTime", FloatType::Double, true))
ZOR_BUILTIN(tiString, makeStringType("String"))
ZOR_BUILTIN(tiFileName, makeStringType("TFileName"))
ZOR_BUILTIN(tiCaption, makeStringType("TCaption"))
ZOR_BUILTIN(tiComponentName, makeStringType("TComponentName"))
ZOR_BUILTIN(tiMethod, makeKindType("TNotifyEvent", TypeKind::Method))

#undef ZOR_BUILTIN

// ---- ClassInfo ----------------------------------------------------------------------------

const PropInfo* ClassInfo::findProp(std::string_view n) const {
  // all_ lists base-class properties first, so a base property hides a same-named property
  // declared in a derived class.
  for (const PropInfo* p : all_)
    if (sameText(p->name, n)) return p;
  return nullptr;
}

// The walk starts at this class, so every class inherits from itself.
bool ClassInfo::inheritsFrom(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->parent_)
    if (c == &other) return true;
  return false;
}

std::unique_ptr<TObject> ClassInfo::create() const {
  if (!factory_) throw EMoxException("Cannot create an instance of abstract class " + name_);
  return factory_();
}

// The parent must already be finished because its all_ is copied. With a parent holding 2
// properties, the first own property gets index 2.
void ClassInfo::finish() {
  type_.kind = TypeKind::Class;
  type_.name = name_;
  type_.classType = this;
  all_.clear();
  if (parent_) all_ = parent_->all_;
  for (auto& p : own_) {
    p->index = static_cast<int>(all_.size());
    all_.push_back(p.get());
  }
}

// ---- roots --------------------------------------------------------------------------------

const ClassInfo& TObject::staticClassInfo() {
  // Built directly rather than through defineClass because TObject has no parent.
  static const ClassInfo& ci = []() -> const ClassInfo& {
    ClassInfo& c = classInfoStorage<TObject>();
    c.name_ = "TObject";
    c.factory_ = [] { return std::make_unique<TObject>(); };
    c.finish();
    return c;
  }();
  return ci;
}

ZOR_DEFINE_CLASS(TPersistent, TObject) {}

// Dispatches to the source; unless Assign or the source's AssignTo is overridden, this ends in the
// exception below.
void TPersistent::Assign(const TPersistent& source) { source.AssignTo(*this); }

void TPersistent::AssignTo(TPersistent& dest) const {
  throw EMoxException("Cannot assign a " + ClassName() + " to a " + dest.ClassName());
}

void TPersistent::DefineProperties(TFiler&) {}

ZOR_DEFINE_CLASS(TComponent, TPersistent) {
  // Name uses the component-name type and is marked not stored; Tag declares 0 as its default.
  b.prop("Name", &TComponent::FName, &tiComponentName()).stored(false);
  b.prop("Tag", &TComponent::FTag).dflt(0);
}

// Runs inside the base constructor, so any Notification call on this new component resolves to
// TComponent's version.
TComponent::TComponent(TComponent* owner) {
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Copy: a told component may unlink itself (or others) while being told.
  const std::vector<TComponent*> notifies = FFreeNotifies;
  for (TComponent* c : notifies) {
    // Skips components already unlinked by an earlier notification in this loop.
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), c) == FFreeNotifies.end()) continue;
    // Both sides are unlinked before the notification, so the told component no longer holds a
    // link back to this one.
    std::erase(c->FFreeNotifies, this);
    std::erase(FFreeNotifies, c);
    c->Notification(this, TOperation::opRemove);
  }
  // Children are not destroyed, only left without an owner.
  for (TComponent* c : FComponents) c->FOwner = nullptr;
  if (FOwner) FOwner->RemoveComponent(this);
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  // An empty name never matches, even for unnamed components.
  if (name.empty()) return nullptr;
  for (TComponent* c : FComponents)
    if (sameText(c->FName, name)) return c;
  return nullptr;
}

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::FreeNotification(TComponent* other) {
  // Null and self are ignored; each side is checked before appending, so repeated calls add no
  // duplicates.
  if (!other || other == this) return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), other) == FFreeNotifies.end())
    FFreeNotifies.push_back(other);
  if (std::find(other->FFreeNotifies.begin(), other->FFreeNotifies.end(), this) ==
      other->FFreeNotifies.end())
    other->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* other) {
  if (!other) return;
  // std::erase removes every occurrence, and an absent link is a no-op.
  std::erase(FFreeNotifies, other);
  std::erase(other->FFreeNotifies, this);
}

void TComponent::InsertComponent(TComponent* child) {
  // A child moving from another owner is first removed there, with that owner's notifications.
  if (child->FOwner) child->FOwner->RemoveComponent(child);
  child->FOwner = this;
  FComponents.push_back(child);
  // The list already holds the new child, so the child is told of its own insertion, then the
  // owner is told.
  for (TComponent* c : FComponents) c->Notification(child, TOperation::opInsert);
  Notification(child, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* child) {
  auto it = std::find(FComponents.begin(), FComponents.end(), child);
  // An unknown child is ignored and nobody is notified.
  if (it == FComponents.end()) return;
  FComponents.erase(it);
  // The owner link is cleared first, and the removed child is not in the list, so only the
  // remaining components and the owner are told.
  child->FOwner = nullptr;
  // Copy: a notified component may remove itself from the list.
  const std::vector<TComponent*> others = FComponents;
  for (TComponent* c : others) c->Notification(child, TOperation::opRemove);
  Notification(child, TOperation::opRemove);
}

// ---- registry -----------------------------------------------------------------------------

ClassRegistry& ClassRegistry::instance() {
  static ClassRegistry reg;
  return reg;
}

void ClassRegistry::add(const ClassInfo& ci) { addAs(ci, ci.name()); }

void ClassRegistry::addAs(const ClassInfo& ci, std::string_view name) {
  // The upper-cased key makes names case-insensitive; lower_bound keeps entries_ sorted, and an
  // existing key is rebound to the new class instead of being duplicated.
  const std::string key = upperCase(name);
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                             [](const auto& e, const std::string& k) { return e.first < k; });
  if (it != entries_.end() && it->first == key) {
    it->second = &ci;
    return;
  }
  entries_.insert(it, {key, &ci});
}

void ClassRegistry::remove(std::string_view name) {
  const std::string key = upperCase(name);
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                             [](const auto& e, const std::string& k) { return e.first < k; });
  // Removing an unregistered name does nothing.
  if (it != entries_.end() && it->first == key) entries_.erase(it);
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
  // Built the same way as in addAs, so the plain `<` search matches the stored order.
  const std::string key = upperCase(name);
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                             [](const auto& e, const std::string& k) { return e.first < k; });
  return (it != entries_.end() && it->first == key) ? it->second : nullptr;
}

const ClassInfo& ClassRegistry::get(std::string_view name) const {
  if (const ClassInfo* ci = find(name)) return *ci;
  throw EMoxException("Class " + std::string(name) + " not found");
}

}  // namespace zor
