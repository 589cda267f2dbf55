// Compact run-time reflection: type, property and class descriptions, the class registry
// and the object roots (TObject, TPersistent, TComponent) that every stored object derives from.
//
// A class declares ZOR_CLASS(Name) in its body and describes its published properties once, in
// its .cpp file:
//
//   ZOR_DEFINE_CLASS(TFoo, TMoxPersistent) {
//     b.prop("Name", &TFoo::FName);
//     b.prop("Count", &TFoo::FCount).dflt(0);
//     b.prop("Size", &TFoo::GetSize, &TFoo::SetSize, &antennaSizeType());
//   }
//
// and its module registers it with the class registry at start-up (registerClass<TFoo>()).
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace zor {

class TObject;
class ClassInfo;
class TFiler;
template <class C> class ClassBuilder;

/// Base of every failure the object persistence library raises; carries the message text.
class EMoxException : public std::runtime_error {
public:
  explicit EMoxException(const std::string& msg) : std::runtime_error(msg) {}
};

/// Case-insensitive (ASCII) comparison, the rule for every name lookup in the system.
bool sameText(std::string_view a, std::string_view b);
int compareText(std::string_view a, std::string_view b);
std::string upperCase(std::string_view s);
std::string lowerCase(std::string_view s);

enum class TypeKind : std::uint8_t {
  Integer,
  Char,
  Enumeration,
  Set,
  Float,
  String,
  Class,
  Method,
  WChar,
  Variant,
  Int64,
  Other
};

enum class FloatType : std::uint8_t { Single, Double, Extended, Comp, Currency };

/// Names for some values of an integer type; streams and editors use the name instead of the number.
struct IdentMap {
  std::vector<std::pair<std::int64_t, std::string>> entries;
  const std::string* identOf(std::int64_t value) const;
  std::optional<std::int64_t> valueOf(std::string_view ident) const;  // case-insensitive
};

/// Run-time description of one type. Types are compared by identity (address), so a distinct
/// type over the same representation (e.g. a part number over a string) is a different type.
struct TypeInfo {
  TypeKind kind = TypeKind::Other;
  std::string name;
  std::int64_t minValue = 0;  // ordinal kinds: value range
  std::int64_t maxValue = 0;
  std::vector<std::string> enumNames;      // Enumeration: names by ordinal
  const TypeInfo* elementType = nullptr;   // Set: its enumeration
  FloatType floatType = FloatType::Double; // Float
  bool dateTime = false;                   // Float: a TDateTime
  int maxLength = 0;                       // String: declared short-string length, 0 = long string
  const ClassInfo* classType = nullptr;    // Class
  std::shared_ptr<const IdentMap> idents;  // Integer: optional identifier mapping

  bool isOrdinal() const {
    return kind == TypeKind::Integer || kind == TypeKind::Char || kind == TypeKind::Enumeration ||
           kind == TypeKind::Set || kind == TypeKind::WChar;
  }
  /// Ordinal of an enumeration name (case-insensitive), or -1.
  int enumIndexOf(std::string_view name) const;
  /// Name of an enumeration ordinal; out-of-range ordinals give the highest name.
  const std::string& enumName(std::int64_t ordinal) const;
};

TypeInfo makeIntegerType(std::string name, std::int64_t minValue, std::int64_t maxValue,
                         std::shared_ptr<const IdentMap> idents = nullptr);
/// `names` is a comma-separated list ("msLow, msMedium"), as the ZOR_ENUM macro passes it.
TypeInfo makeEnumType(std::string name, std::string_view names);
TypeInfo makeEnumType(std::string name, std::vector<std::string> names);
TypeInfo makeSetType(std::string name, const TypeInfo& element);
TypeInfo makeFloatType(std::string name, FloatType ft, bool dateTime = false);
TypeInfo makeStringType(std::string name, int maxLength = 0);
TypeInfo makeKindType(std::string name, TypeKind kind);

// Built-in types with their system names.
const TypeInfo& tiInteger();   // "Integer"
const TypeInfo& tiCardinal();  // "Cardinal"
const TypeInfo& tiByte();      // "Byte"
const TypeInfo& tiWord();      // "Word"
const TypeInfo& tiInt64();     // "Int64"
const TypeInfo& tiBoolean();   // "Boolean"
const TypeInfo& tiChar();      // "Char"
const TypeInfo& tiSingle();    // "Single"
const TypeInfo& tiDouble();    // "Double"
const TypeInfo& tiExtended();  // "Extended"
const TypeInfo& tiCurrency();  // "Currency"
const TypeInfo& tiDateTime();  // "TDateTime"
const TypeInfo& tiString();    // "String"
const TypeInfo& tiFileName();  // "TFileName"
const TypeInfo& tiCaption();   // "TCaption"
const TypeInfo& tiComponentName();  // "TComponentName"
const TypeInfo& tiMethod();    // "TNotifyEvent"-like event type

/// A set over an enumeration E (ordinals 0..31), stored as a bit mask.
template <class E>
struct TSet {
  std::uint32_t bits = 0;
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> elems) {
    for (E e : elems) bits |= (1u << static_cast<unsigned>(e));
  }
  constexpr bool has(E e) const { return (bits >> static_cast<unsigned>(e)) & 1u; }
  constexpr void include(E e) { bits |= (1u << static_cast<unsigned>(e)); }
  constexpr void exclude(E e) { bits &= ~(1u << static_cast<unsigned>(e)); }
  constexpr bool empty() const { return bits == 0; }
  friend constexpr bool operator==(const TSet&, const TSet&) = default;
};

// ---- mapping of C++ value types to their TypeInfo -------------------------------------------
// Enumerations and set types declared with ZOR_ENUM / ZOR_SET are found through the free
// function zorTypeInfo(const T*) that the macros define beside them (argument-dependent lookup).

template <class T, class = void>
struct TypeOf;

template <> struct TypeOf<int> { static const TypeInfo& get() { return tiInteger(); } };
template <> struct TypeOf<unsigned> { static const TypeInfo& get() { return tiCardinal(); } };
template <> struct TypeOf<std::uint8_t> { static const TypeInfo& get() { return tiByte(); } };
template <> struct TypeOf<std::uint16_t> { static const TypeInfo& get() { return tiWord(); } };
template <> struct TypeOf<std::int64_t> { static const TypeInfo& get() { return tiInt64(); } };
template <> struct TypeOf<bool> { static const TypeInfo& get() { return tiBoolean(); } };
template <> struct TypeOf<char> { static const TypeInfo& get() { return tiChar(); } };
template <> struct TypeOf<float> { static const TypeInfo& get() { return tiSingle(); } };
template <> struct TypeOf<double> { static const TypeInfo& get() { return tiDouble(); } };
template <> struct TypeOf<std::string> { static const TypeInfo& get() { return tiString(); } };
template <> struct TypeOf<std::string_view> { static const TypeInfo& get() { return tiString(); } };

template <class T>
struct TypeOf<T, std::void_t<decltype(zorTypeInfo(static_cast<const T*>(nullptr)))>> {
  static const TypeInfo& get() { return zorTypeInfo(static_cast<const T*>(nullptr)); }
};

/// Declares an enumeration whose values are published by name (ordinals from 0, in order).
#define ZOR_ENUM(Name, ...)                                                              \
  enum Name : std::uint8_t { __VA_ARGS__ };                                              \
  inline const ::zor::TypeInfo& zorTypeInfo(const Name*) {                               \
    static const ::zor::TypeInfo ti = ::zor::makeEnumType(#Name, #__VA_ARGS__);          \
    return ti;                                                                           \
  }

/// Declares a set type over an enumeration declared with ZOR_ENUM.
#define ZOR_SET(Name, Elem)                                                              \
  struct Name : ::zor::TSet<Elem> {                                                      \
    using ::zor::TSet<Elem>::TSet;                                                       \
    constexpr Name(::zor::TSet<Elem> s) : ::zor::TSet<Elem>(s) {}                        \
  };                                                                                     \
  inline const ::zor::TypeInfo& zorTypeInfo(const Name*) {                               \
    static const ::zor::TypeInfo ti = ::zor::makeSetType(#Name, ::zor::TypeOf<Elem>::get()); \
    return ti;                                                                           \
  }

// ---- properties -------------------------------------------------------------------------------

/// One published property: name, type, accessors, stored condition and default.
/// Exactly one accessor pair is set, chosen by the type's kind: ordinal kinds use getOrd/setOrd,
/// floats getFloat/setFloat, strings and methods (handler names) getStr/setStr, classes
/// getObj/setObj. A missing setter means the property is read-only.
struct PropInfo {
  std::string name;
  const TypeInfo* type = nullptr;
  int index = 0;  // position in the class's full property list

  std::function<std::int64_t(const TObject&)> getOrd;
  std::function<void(TObject&, std::int64_t)> setOrd;
  std::function<double(const TObject&)> getFloat;
  std::function<void(TObject&, double)> setFloat;
  std::function<std::string(const TObject&)> getStr;
  std::function<void(TObject&, const std::string&)> setStr;
  std::function<TObject*(const TObject&)> getObj;
  std::function<void(TObject&, TObject*)> setObj;
  /// String kinds: the text that streams store, when it differs from what the property reads
  /// (a cable's part number reads formatted with its length but is stored as its pattern).
  std::function<std::string(const TObject&)> getStoredStr;

  /// Per-instance stored test; unset means storedConst.
  std::function<bool(const TObject&)> storedFn;
  bool storedConst = true;
  /// Default for ordinal kinds; unset means "no default" (always written).
  std::optional<std::int64_t> defaultValue;

  TypeKind kind() const { return type->kind; }
  bool hasGetter() const { return getOrd || getFloat || getStr || getObj; }
  bool hasSetter() const { return setOrd || setFloat || setStr || setObj; }
  bool isStored(const TObject& obj) const { return storedFn ? storedFn(obj) : storedConst; }
  /// The text a stream stores for a string-kind property.
  std::string storedStr(const TObject& obj) const { return getStoredStr ? getStoredStr(obj) : getStr(obj); }
};

// ---- classes ----------------------------------------------------------------------------------

/// Run-time description of one class: name, parent, ordered published properties, factory.
class ClassInfo {
public:
  ClassInfo() = default;
  ClassInfo(const ClassInfo&) = delete;
  ClassInfo& operator=(const ClassInfo&) = delete;

  const std::string& name() const { return name_; }
  const ClassInfo* parent() const { return parent_; }
  /// Every published property, base classes first, each group in declaration order.
  const std::vector<const PropInfo*>& props() const { return all_; }
  /// The property of that name (case-insensitive), or nullptr.
  const PropInfo* findProp(std::string_view name) const;
  bool inheritsFrom(const ClassInfo& other) const;
  /// The TypeInfo of kind Class that stands for this class in property descriptions.
  const TypeInfo& type() const { return type_; }
  bool canCreate() const { return static_cast<bool>(factory_); }
  /// A new instance through the parameterless constructor; throws when the class is abstract.
  std::unique_ptr<TObject> create() const;

private:
  template <class C> friend class ClassBuilder;
  friend class TObject;
  template <class C, class Base>
  friend const ClassInfo& defineClass(const char* name, void (*describe)(ClassBuilder<C>&));
  void finish();

  std::string name_;
  const ClassInfo* parent_ = nullptr;
  std::vector<std::unique_ptr<PropInfo>> own_;
  std::vector<const PropInfo*> all_;
  std::function<std::unique_ptr<TObject>()> factory_;
  TypeInfo type_;
};

/// Declares the reflection members of a class. Leaves the access specifier public.
#define ZOR_CLASS(Name)                                                                  \
public:                                                                                  \
  static const ::zor::ClassInfo& staticClassInfo();                                      \
  const ::zor::ClassInfo& classInfo() const override { return staticClassInfo(); }       \
  static void describe(::zor::ClassBuilder<Name>& b);

/// Defines the reflection of class C derived from Base; the braces that follow are the
/// body of C::describe, which declares the published properties through `b`.
#define ZOR_DEFINE_CLASS(C, Base)                                                        \
  const ::zor::ClassInfo& C::staticClassInfo() {                                         \
    static const ::zor::ClassInfo& ci = ::zor::defineClass<C, Base>(#C, &C::describe);   \
    return ci;                                                                           \
  }                                                                                      \
  void C::describe([[maybe_unused]] ::zor::ClassBuilder<C>& b)

// ---- object roots -----------------------------------------------------------------------------

/// Root of every reflected object.
class TObject {
public:
  virtual ~TObject() = default;
  static const ClassInfo& staticClassInfo();
  virtual const ClassInfo& classInfo() const { return staticClassInfo(); }
  const std::string& ClassName() const { return classInfo().name(); }
  bool InheritsFrom(const ClassInfo& ci) const { return classInfo().inheritsFrom(ci); }
  template <class T>
  bool Is() const { return classInfo().inheritsFrom(T::staticClassInfo()); }
};

/// An object whose state can be copied (Assign) and streamed (published and defined properties).
class TPersistent : public TObject {
  ZOR_CLASS(TPersistent)
  /// Copies Source into this object; the base asks Source to AssignTo this, else fails.
  virtual void Assign(const TPersistent& source);
  /// Extra, non-published properties written after the published ones (see the object streams).
  virtual void DefineProperties(TFiler& filer);

protected:
  virtual void AssignTo(TPersistent& dest) const;
};

enum class TOperation : std::uint8_t { opInsert, opRemove };

/// A named object that may have an owner; the owner lists (but does not own) its components.
/// Lifetime is managed by whoever holds the unique_ptr (the data container, a form, a test).
class TComponent : public TPersistent {
  ZOR_CLASS(TComponent)
  explicit TComponent(TComponent* owner = nullptr);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  const std::string& Name() const { return FName; }
  void SetName(const std::string& name) { FName = name; }
  int Tag() const { return FTag; }
  void SetTag(int tag) { FTag = tag; }
  TComponent* Owner() const { return FOwner; }
  const std::vector<TComponent*>& Components() const { return FComponents; }
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* FindComponent(std::string_view name) const;

  bool Loading() const { return FLoading; }
  bool Designing() const { return false; }
  /// Called once the component has been read from a stream or set up by its container.
  virtual void Loaded() {}
  /// Told of components inserted into or removed from this one's owner (and this one).
  virtual void Notification(TComponent* component, TOperation operation);

  /// Marks the loading state while a stream reads the component.
  void SetLoading(bool loading) { FLoading = loading; }
  void InsertComponent(TComponent* child);
  void RemoveComponent(TComponent* child);
  /// Asks this component to tell `other` (Notification with opRemove) when it is destroyed;
  /// the link is mutual, so whichever of the two goes first unlinks itself from the other.
  void FreeNotification(TComponent* other);
  void RemoveFreeNotification(TComponent* other);

private:
  std::string FName;
  int FTag = 0;
  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FComponents;
  std::vector<TComponent*> FFreeNotifies;
  bool FLoading = false;
};

// ---- class registry ---------------------------------------------------------------------------

/// Process-wide map of class names (and aliases) to classes, case-insensitive.
/// Filled at start-up by each module's registration function; read afterwards.
class ClassRegistry {
public:
  static ClassRegistry& instance();
  void add(const ClassInfo& ci);
  void addAs(const ClassInfo& ci, std::string_view name);
  void remove(std::string_view name);
  /// The class registered under name, or nullptr.
  const ClassInfo* find(std::string_view name) const;
  /// As find, but fails with "Class %s not found".
  const ClassInfo& get(std::string_view name) const;

private:
  std::vector<std::pair<std::string, const ClassInfo*>> entries_;  // sorted by upper-case name
};

template <class... C>
void registerClasses() {
  (ClassRegistry::instance().add(C::staticClassInfo()), ...);
}

// ---- builder ----------------------------------------------------------------------------------

namespace detail {

template <class T>
constexpr bool isSetLike = requires(T t) {
  { t.bits } -> std::convertible_to<std::uint32_t>;
};

template <class T>
constexpr bool isOrdinalValue =
    std::is_integral_v<T> || std::is_enum_v<T> || isSetLike<T>;

template <class T>
std::int64_t toOrd(const T& v) {
  if constexpr (isSetLike<T>) return static_cast<std::int64_t>(v.bits);
  // A Char property holds a code 0..255, whatever the signedness of char.
  else if constexpr (std::is_same_v<T, char>) return static_cast<unsigned char>(v);
  else return static_cast<std::int64_t>(v);
}
template <class T>
T fromOrd(std::int64_t v) {
  if constexpr (isSetLike<T>) {
    T t{};
    t.bits = static_cast<std::uint32_t>(v);
    return t;
  } else {
    return static_cast<T>(v);
  }
}

template <class T> struct PointeeOf { using type = void; };
template <class T> struct PointeeOf<T*> { using type = T; };
template <class T> struct PointeeOf<std::unique_ptr<T>> { using type = T; };

template <class V>
const TypeInfo& defaultTypeOf() {
  using P = typename PointeeOf<V>::type;
  if constexpr (!std::is_void_v<P>) return P::staticClassInfo().type();
  else if constexpr (std::is_base_of_v<TObject, V>) return V::staticClassInfo().type();
  else return TypeOf<V>::get();
}

}  // namespace detail

/// Declares the published properties of class C (see ZOR_DEFINE_CLASS).
template <class C>
class ClassBuilder {
public:
  explicit ClassBuilder(ClassInfo& ci) : ci_(ci) {}

  /// A property over a data member. Object members may be a value, a pointer or a unique_ptr;
  /// writing an object copies it with Assign (nil resets a unique_ptr).
  template <class V>
  ClassBuilder& prop(std::string name, V C::*field, const TypeInfo* type = nullptr) {
    PropInfo& p = add(std::move(name), type ? *type : detail::defaultTypeOf<V>());
    bindField(p, field);
    return *this;
  }

  /// A property with a getter and a setter member function.
  template <class G, class S>
  ClassBuilder& prop(std::string name, G (C::*getter)() const, void (C::*setter)(S),
                     const TypeInfo* type = nullptr) {
    using V = std::remove_cvref_t<G>;
    PropInfo& p = add(std::move(name), type ? *type : detail::defaultTypeOf<V>());
    bindGetSet<V>(p, getter, setter);
    return *this;
  }

  /// A read-only property (never written to streams).
  template <class G>
  ClassBuilder& propReadOnly(std::string name, G (C::*getter)() const,
                             const TypeInfo* type = nullptr) {
    using V = std::remove_cvref_t<G>;
    PropInfo& p = add(std::move(name), type ? *type : detail::defaultTypeOf<V>());
    bindGetSet<V>(p, getter, static_cast<void (C::*)(V)>(nullptr));
    return *this;
  }

  /// A fully hand-made property (e.g. an event publishing its handler name).
  ClassBuilder& custom(PropInfo info) {
    PropInfo& p = add(info.name, *info.type);
    const int idx = p.index;
    p = std::move(info);
    p.index = idx;
    return *this;
  }

  /// Modifiers of the property declared last.
  template <class V>
    requires(std::is_integral_v<V> || std::is_enum_v<V>)
  ClassBuilder& dflt(V value) {
    last().defaultValue = static_cast<std::int64_t>(value);
    return *this;
  }
  template <class V>
    requires detail::isSetLike<V>
  ClassBuilder& dflt(V value) {
    last().defaultValue = static_cast<std::int64_t>(value.bits);
    return *this;
  }
  /// Streams store getter's text instead of what the property reads.
  template <class G>
  ClassBuilder& storedAs(G (C::*getter)() const) {
    last().getStoredStr = [getter](const TObject& o) { return std::string((self(o).*getter)()); };
    return *this;
  }
  ClassBuilder& stored(bool value) { last().storedConst = value; return *this; }
  ClassBuilder& stored(bool (C::*test)() const) {
    last().storedFn = [test](const TObject& o) { return (static_cast<const C&>(o).*test)(); };
    return *this;
  }

private:
  PropInfo& add(std::string name, const TypeInfo& type) {
    auto p = std::make_unique<PropInfo>();
    p->name = std::move(name);
    p->type = &type;
    ci_.own_.push_back(std::move(p));
    return *ci_.own_.back();
  }
  PropInfo& last() { return *ci_.own_.back(); }

  static const C& self(const TObject& o) { return static_cast<const C&>(o); }
  static C& self(TObject& o) { return static_cast<C&>(o); }

  template <class V>
  static void bindField(PropInfo& p, V C::*f) {
    using P = typename detail::PointeeOf<V>::type;
    if constexpr (!std::is_void_v<P>) {
      p.getObj = [f](const TObject& o) -> TObject* {
        const auto& holder = self(o).*f;
        return holder ? const_cast<P*>(&*holder) : nullptr;
      };
      p.setObj = [f](TObject& o, TObject* v) {
        auto& holder = self(o).*f;
        if (!v) {
          if constexpr (std::is_same_v<V, std::unique_ptr<P>>) holder.reset();
          else holder = nullptr;
          return;
        }
        if (holder && &*holder != v) holder->Assign(static_cast<TPersistent&>(*v));
      };
    } else if constexpr (std::is_base_of_v<TObject, V>) {
      p.getObj = [f](const TObject& o) -> TObject* { return const_cast<V*>(&(self(o).*f)); };
      p.setObj = [f](TObject& o, TObject* v) {
        if (v && v != &(self(o).*f)) (self(o).*f).Assign(static_cast<TPersistent&>(*v));
      };
    } else if constexpr (std::is_same_v<V, std::string>) {
      p.getStr = [f](const TObject& o) { return self(o).*f; };
      p.setStr = [f](TObject& o, const std::string& v) { self(o).*f = v; };
    } else if constexpr (std::is_floating_point_v<V>) {
      p.getFloat = [f](const TObject& o) { return static_cast<double>(self(o).*f); };
      p.setFloat = [f](TObject& o, double v) { self(o).*f = static_cast<V>(v); };
    } else {
      static_assert(detail::isOrdinalValue<V>, "unsupported property value type");
      p.getOrd = [f](const TObject& o) { return detail::toOrd(self(o).*f); };
      p.setOrd = [f](TObject& o, std::int64_t v) { self(o).*f = detail::fromOrd<V>(v); };
    }
  }

  template <class V, class G, class S>
  static void bindGetSet(PropInfo& p, G getter, void (C::*setter)(S)) {
    using P = typename detail::PointeeOf<V>::type;
    if constexpr (!std::is_void_v<P>) {
      p.getObj = [getter](const TObject& o) -> TObject* { return (self(o).*getter)(); };
      if (setter)
        p.setObj = [setter](TObject& o, TObject* v) { (self(o).*setter)(static_cast<P*>(v)); };
    } else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view>) {
      p.getStr = [getter](const TObject& o) { return std::string((self(o).*getter)()); };
      if (setter)
        p.setStr = [setter](TObject& o, const std::string& v) { (self(o).*setter)(v); };
    } else if constexpr (std::is_floating_point_v<V>) {
      p.getFloat = [getter](const TObject& o) { return static_cast<double>((self(o).*getter)()); };
      if (setter)
        p.setFloat = [setter](TObject& o, double v) { (self(o).*setter)(static_cast<V>(v)); };
    } else {
      static_assert(detail::isOrdinalValue<V>, "unsupported property value type");
      p.getOrd = [getter](const TObject& o) { return detail::toOrd((self(o).*getter)()); };
      if (setter)
        p.setOrd = [setter](TObject& o, std::int64_t v) {
          (self(o).*setter)(detail::fromOrd<V>(v));
        };
    }
  }

  ClassInfo& ci_;
};

template <class C>
ClassInfo& classInfoStorage() {
  static ClassInfo ci;
  return ci;
}

template <class C, class Base>
const ClassInfo& defineClass(const char* name, void (*describe)(ClassBuilder<C>&)) {
  ClassInfo& ci = classInfoStorage<C>();
  ci.name_ = name;
  ci.parent_ = &Base::staticClassInfo();
  if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>)
    ci.factory_ = [] { return std::unique_ptr<TObject>(std::make_unique<C>()); };
  ClassBuilder<C> b(ci);
  describe(b);
  ci.finish();
  return ci;
}

/// Typed creation by class description: a new instance of ci, checked to be a T.
template <class T>
std::unique_ptr<T> createAs(const ClassInfo& ci) {
  auto obj = ci.create();
  if (!obj->Is<T>()) throw EMoxException("Invalid class typecast");
  return std::unique_ptr<T>(static_cast<T*>(obj.release()));
}

}  // namespace zor
