/*
 * Saves objects into numbered INI sections and loads them back, using read and write handlers
 * registered per class. On save, a counter hands out section numbers depth-first: each object
 * takes the next number, and a property holding another object is written as a reference of the
 * form prefix plus number. Handlers sit in two ordered lists, one for TMoxPersistent descendants
 * and one for the rest. A lookup walks each list from its end, so later-registered entries that
 * match are preferred. A load checks head section 0, whose "Item Count" must equal the number of
 * sections, then reads the root from section 1. The Nesting guard brackets each object with
 * EnterNested and LeaveNested on the view.
 */
#include "persist/ini_persist.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>

#include "persist/collection.h"
#include "persist/persistent.h"
#include "persist/property_list.h"
#include "persist/string_list.h"

namespace zor {

namespace {

// Strips only spaces and tabs, so " 7\t" becomes "7" but other whitespace stays.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

/// A non-negative decimal number and nothing else.
std::optional<int> plainNumber(std::string_view text) {
  text = trimmed(text);
  int v = 0;
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars accepts no '+', stops at the first non-digit and reports overflow, so "+3", "12x",
  // "-3" and a too-large value all give nullopt.
  if (text.empty() || ec != std::errc{} || p != text.data() + text.size() || v < 0)
    return std::nullopt;
  return v;
}

/// Keeps item marked as in progress in view for the guard's lifetime.
class Nesting {
public:
  // LeaveNested runs in the destructor, so every exit from the guarded scope, exceptions included,
  // undoes EnterNested.
  Nesting(TMOXSectionINIFile& view, const void* item, const std::string& what) : view_(view) {
    view_.EnterNested(item, what);
  }
  ~Nesting() { view_.LeaveNested(); }
  Nesting(const Nesting&) = delete;
  Nesting& operator=(const Nesting&) = delete;

private:
  TMOXSectionINIFile& view_;
};

// For a prefix P and number 4 this yields "section [P4]", the label passed to EnterNested during
// reads.
std::string sectionLabel(const TMOXSectionINIFile& view, int number) {
  return "section [" + view.Prefix() + std::to_string(number) + "]";
}

/// The values of the keys "0" .. count-1 that are present, in key order (first of duplicates).
std::vector<std::string> numberedValues(const TINISection& section, int count) {
  // Pairs of key number and value. Lines without '=' and keys that are not plain numbers below
  // count are skipped. For example, with count 3, "2=c", "0=a", "0=z" and "5=q" give ["a","c"].
  // Gaps close up, so values shift down.
  std::vector<std::pair<int, std::string>> found;
  for (int i = 0; i < section.Count(); ++i) {
    const std::string& line = section.Strings(i);
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    // plainNumber trims the key, so "0 =x" still counts as key 0.
    const auto n = plainNumber(std::string_view(line).substr(0, eq));
    if (!n || *n >= count) continue;
    if (std::none_of(found.begin(), found.end(), [&](const auto& f) { return f.first == *n; }))
      found.emplace_back(*n, line.substr(eq + 1));
  }
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> values;
  for (auto& f : found) values.push_back(std::move(f.second));
  return values;
}

/// A new section numbered counter, counter advanced.
TINISection& addSection(TMOXSectionINIFile& view, int& counter, std::string title) {
  // Post-increment returns the current number and leaves counter on the next free one.
  const int number = counter++;
  return view.Sections().Add(number, std::move(title));
}

/// The record's own section: "Type" and its properties.
TINISection& writeRecord(TMoxPersistent& obj, TMOXSectionINIFile& view, int& counter,
                         TINISection* section) {
  // A caller that already made the section, as a list does for its items, passes it in, so no
  // second section is added.
  TINISection& own = section ? *section : addSection(view, counter, obj.GetSectionTitle());
  own.WriteString("Type", obj.ClassName());
  WriteINIProperties(obj, view, counter, own);
  return own;
}

// ---- the standard handlers ----

bool writePersistentObject(TObject& obj, TMOXSectionINIFile& view, int& counter,
                           TINISection* section) {
  Nesting nesting(view, &obj, "object " + obj.ClassName());
  // Unlike writeRecord, no "Type" key is written here, and the section title is the class name.
  TINISection& own = section ? *section : addSection(view, counter, obj.ClassName());
  WriteINIProperties(obj, view, counter, own);
  return true;
}

void readPersistentObject(TObject& obj, TMOXSectionINIFile& view, int number) {
  const TINISection* own = view.Sections().FindNumber(number);
  // A missing section is ignored and the object keeps its current values.
  if (!own) return;
  Nesting nesting(view, own, sectionLabel(view, number));
  ReadINIProperties(obj, view, *own);
}

bool writeStringList(TObject& obj, TMOXSectionINIFile& view, int& counter, TINISection* section) {
  auto& list = static_cast<TStringList&>(obj);
  Nesting nesting(view, &obj, "object " + obj.ClassName());
  TINISection& own = section ? *section : addSection(view, counter, obj.ClassName());
  WriteINIProperties(obj, view, counter, own);
  // The count is written after the properties. The lines follow under keys "0", "1", and so on.
  own.WriteInteger("Line Count", list.Count());
  for (int i = 0; i < list.Count(); ++i) own.WriteString(std::to_string(i), list.Strings(i));
  return true;
}

void readStringList(TObject& obj, TMOXSectionINIFile& view, int number) {
  auto& list = static_cast<TStringList&>(obj);
  const TINISection* own = view.Sections().FindNumber(number);
  if (!own) return;
  Nesting nesting(view, own, sectionLabel(view, number));
  ReadINIProperties(obj, view, *own);
  // Clearing happens only once the section is found, so a missing section leaves the old lines in
  // place.
  list.Clear();
  // A missing "Line Count" reads as 0, and then no lines are loaded.
  for (std::string& line : numberedValues(*own, own->ReadInteger("Line Count", 0)))
    list.Add(std::move(line));
}

bool writeCollection(TObject& obj, TMOXSectionINIFile& view, int& counter, TINISection* section) {
  auto& collection = static_cast<TCollection&>(obj);
  Nesting nesting(view, &obj, "object " + obj.ClassName());
  TINISection& own = section ? *section : addSection(view, counter, obj.ClassName());
  WriteINIProperties(obj, view, counter, own);
  own.WriteInteger("Item Count", collection.Count());
  for (int i = 0; i < collection.Count(); ++i) {
    TCollectionItem& item = *collection.Items(i);
    const TINISpecialProp* handler = TINISpecialProps::instance().Find(item.classInfo());
    // The number is taken before the writer advances counter, so the reference names the item's
    // own section. For example, if counter is 7, the item's section is 7 and key i gets prefix
    // plus "7".
    const int number = counter;
    // With no handler, or a writer that returns false, key i is left out. On reading,
    // numberedValues closes that gap.
    if (handler && handler->writer && handler->writer(item, view, counter, nullptr))
      own.WriteString(std::to_string(i), view.Prefix() + std::to_string(number));
  }
  return true;
}

void readCollection(TObject& obj, TMOXSectionINIFile& view, int number) {
  auto& collection = static_cast<TCollection&>(obj);
  const TINISection* own = view.Sections().FindNumber(number);
  if (!own) return;
  Nesting nesting(view, own, sectionLabel(view, number));
  ReadINIProperties(obj, view, *own);
  collection.Clear();
  // Each entry must parse as a reference before an item is added. An item is still added when no
  // reader is found for its class.
  for (const std::string& ref : numberedValues(*own, own->ReadInteger("Item Count", 0))) {
    const auto itemNumber = INIReferenceNumber(view, ref);
    if (!itemNumber) continue;
    TCollectionItem& item = *collection.Add();
    if (const TINISpecialProp* handler = TINISpecialProps::instance().Find(item.classInfo()))
      if (handler->reader) handler->reader(item, view, *itemNumber);
  }
}

bool writeRecordHandler(TObject& obj, TMOXSectionINIFile& view, int& counter,
                        TINISection* section) {
  // Always reports success, so the caller always writes a reference to the section that was taken.
  static_cast<TMoxPersistent&>(obj).WriteINISection(view, counter, section);
  return true;
}

void readRecordHandler(TObject& obj, TMOXSectionINIFile& view, int number) {
  static_cast<TMoxPersistent&>(obj).ReadINISection(view, number);
}

// Returning false tells callers to write no reference key. This pair is registered for TComponent.
bool writeNothing(TObject&, TMOXSectionINIFile&, int&, TINISection*) { return false; }
void readNothing(TObject&, TMOXSectionINIFile&, int) {}

// ---- value texts ----

std::string setText(const TypeInfo& setType, std::int64_t bits) {
  const TypeInfo* elem = setType.elementType;
  std::string out;
  // Only bits 0..31 are turned into names. For example, bits 5 (binary 101) give the names of
  // ordinals 0 and 2 joined as "a,c", or "0,2" when there is no element type.
  for (int i = 0; i < 32; ++i) {
    if (!((bits >> i) & 1)) continue;
    if (!out.empty()) out += ",";
    out += elem ? elem->enumName(i) : std::to_string(i);
  }
  // An empty set is written as "[]". A non-empty one has no brackets.
  return out.empty() ? "[]" : out;
}

std::int64_t setFromText(const TypeInfo& setType, std::string_view text) {
  text = trimmed(text);
  // Brackets are optional, so "[a,c]" and "a,c" parse the same.
  if (text.size() >= 2 && text.front() == '[' && text.back() == ']')
    text = text.substr(1, text.size() - 2);
  std::int64_t bits = 0;
  while (!text.empty()) {
    const auto comma = text.find(',');
    const std::string_view name = trimmed(text.substr(0, comma));
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    // Empty names are skipped, so "[a,,c]" and "[]" are accepted.
    if (name.empty()) continue;
    const int ord = setType.elementType ? setType.elementType->enumIndexOf(name) : -1;
    // An unknown name, or one with an ordinal that does not fit in 32 bits, throws. No bit is set
    // for that name.
    if (ord < 0 || ord > 31)
      throw EMoxException("Invalid property value: no element " + std::string(name));
    bits |= std::int64_t{1} << ord;
  }
  return bits;
}

std::int64_t integerFromText(const TypeInfo& type, std::string_view text) {
  // A matching identifier wins and returns before the range check below.
  if (type.idents)
    if (const auto v = type.idents->valueOf(trimmed(text))) return *v;
  std::int64_t v = 0;
  const std::string_view t = trimmed(text);
  if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
    const auto hex = ini_text::toInt(t);
    if (!hex) throw EMoxException("Invalid property value: " + std::string(text));
    v = *hex;
  } else {
    // Decimal text may carry a leading '-'. Trailing junk such as "12x" throws.
    const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc{} || p != t.data() + t.size())
      throw EMoxException("Invalid property value: " + std::string(text));
  }
  // The range applies only when min < max. With min 1 and max 10, "11" throws, while min = max = 0
  // means there are no limits.
  const bool ranged = type.minValue < type.maxValue;
  if (ranged && (v < type.minValue || v > type.maxValue))
    throw EMoxException("Invalid property value: " + std::string(text) + " is out of range");
  return v;
}

}  // namespace

// ---- registry ----

void TINISpecialPropList::Register(const ClassInfo& cls, TINIWriter writer, TINIReader reader) {
  for (TINISpecialProp& e : FItems) {
    // Registering a class again replaces its handlers and keeps its place in the list.
    if (e.cls == &cls) {
      e.reader = std::move(reader);
      e.writer = std::move(writer);
      return;
    }
  }
  // Before the first descendant, so every ancestor stays in front of its descendants.
  const auto at = std::find_if(FItems.begin(), FItems.end(),
                               [&](const TINISpecialProp& e) { return e.cls->inheritsFrom(cls); });
  // For example, if TCollection is registered before TPersistent, TPersistent is inserted ahead of
  // it. A class with no registered descendant is appended.
  FItems.insert(at, TINISpecialProp{&cls, std::move(reader), std::move(writer)});
}

const TINISpecialProp* TINISpecialPropList::Find(const ClassInfo& cls) const {
  // Walks from the end and returns the last entry that cls inherits from, so with ancestors kept
  // in front a more derived match is found first.
  for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
    if (cls.inheritsFrom(*it->cls)) return &*it;
  return nullptr;
}

TINISpecialProps& TINISpecialProps::instance() {
  // A function-local static is built on the first call, and that first build is thread-safe in
  // C++11 and later.
  static TINISpecialProps props;
  return props;
}

void TINISpecialProps::Register(const ClassInfo& cls, TINIWriter writer, TINIReader reader) {
  (cls.inheritsFrom(TMoxPersistent::staticClassInfo()) ? FPersistents : FOthers)
      .Register(cls, std::move(writer), std::move(reader));
}

const TINISpecialProp* TINISpecialProps::Find(const ClassInfo& cls) const {
  // TMoxPersistent descendants try their own list first and fall back to the general list, where
  // for example the TPersistent handler may match.
  if (cls.inheritsFrom(TMoxPersistent::staticClassInfo()))
    if (const TINISpecialProp* p = FPersistents.Find(cls)) return p;
  return FOthers.Find(cls);
}

void RegisterINIHandlers(const ClassInfo& cls, TINIWriter writer, TINIReader reader) {
  TINISpecialProps::instance().Register(cls, std::move(writer), std::move(reader));
}

void registerStandardINIHandlers() {
  RegisterINIHandlers(TPersistent::staticClassInfo(), writePersistentObject, readPersistentObject);
  RegisterINIHandlers(TCollection::staticClassInfo(), writeCollection, readCollection);
  RegisterINIHandlers(TStringList::staticClassInfo(), writeStringList, readStringList);
  RegisterINIHandlers(TMoxPersistent::staticClassInfo(), writeRecordHandler, readRecordHandler);
  RegisterINIHandlers(TComponent::staticClassInfo(), writeNothing, readNothing);
}

// ---- properties ----

std::optional<std::string> INIPropertyText(const TObject& obj, const PropInfo& prop) {
  const TypeInfo& type = *prop.type;
  switch (type.kind) {
    case TypeKind::Integer:
    case TypeKind::Int64: {
      // A property with no ordinal getter is left out of the file, and the same holds for each
      // kind below.
      if (!prop.getOrd) return std::nullopt;
      const std::int64_t v = prop.getOrd(obj);
      // A value with a registered identifier is written as that identifier, and any other value as
      // a decimal number.
      if (type.idents)
        if (const std::string* ident = type.idents->identOf(v)) return *ident;
      return std::to_string(v);
    }
    case TypeKind::Char:
    case TypeKind::WChar: {
      if (!prop.getOrd) return std::nullopt;
      const std::int64_t v = prop.getOrd(obj);
      // Ordinal 0 is written as an empty value, which the reader turns back into 0.
      return v == 0 ? std::string() : std::string(1, static_cast<char>(v));
    }
    case TypeKind::Enumeration:
      if (!prop.getOrd) return std::nullopt;
      return type.enumName(prop.getOrd(obj));
    case TypeKind::Set:
      if (!prop.getOrd) return std::nullopt;
      return setText(type, prop.getOrd(obj));
    case TypeKind::Float: {
      if (!prop.getFloat) return std::nullopt;
      const double v = prop.getFloat(obj);
      // A date-time float goes through the date-time text form. Other floats use the plain float
      // form.
      return type.dateTime ? ini_text::fromDateTime(v) : ini_text::fromFloat(v);
    }
    case TypeKind::String:
      if (!prop.getStr) return std::nullopt;
      return prop.storedStr(obj);
    default:
      return std::nullopt;
  }
}

void SetINIPropertyText(TObject& obj, const PropInfo& prop, std::string_view text) {
  const TypeInfo& type = *prop.type;
  // Builds the exception to throw. Every failure names the property and the raw text.
  const auto bad = [&] {
    return EMoxException("Invalid property value for " + prop.name + ": " + std::string(text));
  };
  switch (type.kind) {
    case TypeKind::Integer:
    case TypeKind::Int64:
      if (!prop.setOrd) throw bad();
      prop.setOrd(obj, integerFromText(type, text));
      return;
    case TypeKind::Char:
    case TypeKind::WChar:
      // At most one byte is accepted. An empty value stores 0, matching how INIPropertyText writes
      // 0.
      if (!prop.setOrd || text.size() > 1) throw bad();
      prop.setOrd(obj, text.empty() ? 0 : static_cast<unsigned char>(text[0]));
      return;
    case TypeKind::Enumeration: {
      if (!prop.setOrd) throw bad();
      // Names are tried first. Failing that, a plain index below the number of names is taken, so
      // with three names "2" is accepted and "3" throws.
      int ord = type.enumIndexOf(trimmed(text));
      if (ord < 0) {
        const auto n = plainNumber(text);
        if (!n || *n >= static_cast<int>(type.enumNames.size())) throw bad();
        ord = *n;
      }
      prop.setOrd(obj, ord);
      return;
    }
    case TypeKind::Set:
      if (!prop.setOrd) throw bad();
      prop.setOrd(obj, setFromText(type, text));
      return;
    case TypeKind::Float: {
      if (!prop.setFloat) throw bad();
      // A date-time property tries date-time text first and falls back to a plain float.
      std::optional<double> v = type.dateTime ? ini_text::toDateTime(text) : std::nullopt;
      if (!v) v = ini_text::toFloat(text);
      if (!v) throw bad();
      prop.setFloat(obj, *v);
      return;
    }
    case TypeKind::String:
      if (!prop.setStr) throw bad();
      prop.setStr(obj, std::string(text));
      return;
    default:
      throw bad();
  }
}

std::optional<int> INIReferenceNumber(const TMOXSectionINIFile& view, std::string_view text) {
  text = trimmed(text);
  const std::string& prefix = view.Prefix();
  // The prefix is removed when the text starts with it under sameText. A bare number is also
  // accepted, so with prefix P both "P12" and "12" give 12.
  if (text.size() >= prefix.size() && sameText(text.substr(0, prefix.size()), prefix))
    text.remove_prefix(prefix.size());
  return plainNumber(text);
}

void WriteINIProperties(TObject& obj, TMOXSectionINIFile& view, int& counter,
                        TINISection& section) {
  for (const PropInfo* p : obj.classInfo().props()) {
    // Method properties, properties with no getter and those not stored for this object are
    // skipped.
    if (p->kind() == TypeKind::Method || !p->hasGetter() || !p->isStored(obj)) continue;
    if (p->kind() == TypeKind::Class) {
      TObject* value = p->getObj ? p->getObj(obj) : nullptr;
      // Empty object properties and components are never written.
      if (!value || value->Is<TComponent>()) continue;
      const TINISpecialProp* handler = TINISpecialProps::instance().Find(value->classInfo());
      if (!handler || !handler->writer) continue;
      // Captured before the nested writer runs, because the writer advances counter past its own
      // section and any sections nested inside it.
      const int number = counter;
      if (handler->writer(*value, view, counter, nullptr))
        section.WriteString(p->name, view.Prefix() + std::to_string(number));
      continue;
    }
    if (const auto text = INIPropertyText(obj, *p)) section.WriteString(p->name, *text);
  }
}

void ReadINIProperties(TObject& obj, TMOXSectionINIFile& view, const TINISection& section) {
  for (const PropInfo* p : obj.classInfo().props()) {
    // Only keys present in the section are read. Absent ones keep their current values.
    if (p->kind() == TypeKind::Method || !section.HasKey(p->name)) continue;
    try {
      // isStored sits inside the try, so if it throws, only this property is skipped.
      if (!p->isStored(obj)) continue;
      const std::string text = section.ReadString(p->name, {});
      if (p->kind() == TypeKind::Class) {
        TObject* value = p->getObj ? p->getObj(obj) : nullptr;
        if (!value || value->Is<TComponent>()) continue;
        const auto number = INIReferenceNumber(view, text);
        const TINISpecialProp* handler = TINISpecialProps::instance().Find(value->classInfo());
        // The nested reader fills the object the property already holds. Nothing is created here,
        // and a failure inside it is absorbed by the catch below.
        if (number && handler && handler->reader) handler->reader(*value, view, *number);
      } else if (p->hasSetter()) {
        SetINIPropertyText(obj, *p, text);
      }
    } catch (const std::exception&) {
      // A value that does not convert leaves its property as it was.
    }
  }
}

// ---- TMoxPersistent ----

void TMoxPersistent::WriteINISection(TMOXSectionINIFile& view, int& counter, TINISection* section) {
  // Pushing the guard before writeRecord means nested objects written from its properties are
  // entered while this one is still in progress.
  Nesting nesting(view, this, "object " + ClassName());
  writeRecord(*this, view, counter, section);
}

void TMoxPersistent::ReadINISection(TMOXSectionINIFile& view, int number) {
  const TINISection* own = view.Sections().FindNumber(number);
  if (!own) return;
  Nesting nesting(view, own, sectionLabel(view, number));
  ReadINIProperties(*this, view, *own);
  // AfterLoad runs only when the section exists, after all properties are read.
  AfterLoad();
}

void TMoxPersistent::SetVersion(const std::string&) {}

void TMoxPersistent::SaveToINIFile(const std::string& fileName, const std::string& section) {
  TMOXINIFile ini(fileName);
  SaveToINI(ini, section);
  // SaveToINI only flushes the view. Writing the file to disk is done here.
  ini.UpdateFile();
}

void TMoxPersistent::SaveToINI(TMOXINIFile& ini, const std::string& section) {
  TMOXSectionINIFile view(section.empty() ? GetDefaultSection() : section, ini);
  // Old sections under this prefix are cleared first, so leftovers from a longer earlier save do
  // not survive.
  view.ClearPrefixed();
  // Section 0 exists before anything else is written, so the root, with counter at 1, always gets
  // section 1.
  view.Sections().Add(0);
  int counter = 1;
  WriteINISection(view, counter, nullptr);
  TINISection& head = *view.Sections().FindNumber(0);
  // After writing, counter equals the number of sections including 0. For example, a root with two
  // nested objects uses sections 0..3 and leaves counter at 4.
  head.WriteInteger("Item Count", counter);
  if (const std::string version = GetVersion(); !version.empty())
    head.WriteString("Version", version);
  view.Flush();
}

void TMoxPersistent::LoadFromINIFile(const std::string& fileName, const std::string& section) {
  std::error_code ec;
  // With the error_code overload, a failure to check also counts as a missing file.
  if (!std::filesystem::exists(fileName, ec)) throw EFileDoesNotExist(fileName);
  TMOXINIFile ini(fileName);
  LoadFromINI(ini, section);
}

void TMoxPersistent::LoadFromINI(TMOXINIFile& ini, const std::string& section) {
  TMOXSectionINIFile view(section.empty() ? GetDefaultSection() : section, ini);
  view.TakePrefixed();
  const TINISection* head = view.Sections().FindNumber(0);
  if (!head) throw EIniFileError(ini.FileName() + ": no section [" + view.Prefix() + "0]");
  // A missing "Item Count" reads as -1, which never matches, so it also throws EItemCountMismatch.
  if (head->ReadInteger("Item Count", -1) != view.Sections().Count()) throw EItemCountMismatch();
  // The version is applied before the root is read. The base SetVersion ignores it.
  if (head->HasKey("Version")) SetVersion(head->ReadString("Version", {}));
  ReadINISection(view, 1);
}

void TMoxPersistent::ReadINIValues(TMOXINIFile& ini, const std::string& section) {
  const int s = ini.IndexOfSection(section);
  if (s < 0) return;
  const TIniLines& lines = ini.Sections()[static_cast<std::size_t>(s)].lines;
  const TPropertyList props(*this);
  for (const TProperty& p : props.Entries()) {
    // Properties with no setter are skipped, since they cannot take a value.
    if (!p.info->hasSetter()) continue;
    // The key is the path, or the path spelt with spaces: "SalesEntity.ZipCode" may be
    // written "Sales Entity.Zip Code".
    std::string key = p.Path();
    int line = TMOXINIFile::IndexOfKey(lines, key);
    if (line < 0) {
      std::string spaced;
      for (std::size_t i = 0; i < key.size(); ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        // A space goes before each uppercase letter except the first and those after a digit, so
        // "HTTPPort" becomes "H T T P Port".
        if (i > 0 && std::isupper(c) && !std::isdigit(static_cast<unsigned char>(key[i - 1])))
          spaced += ' ';
        spaced += key[i];
      }
      // Removes the space the loop put right after each dot, since names after a dot start with an
      // uppercase letter.
      for (auto at = spaced.find(". "); at != std::string::npos; at = spaced.find(". ", at))
        spaced.erase(at + 1, 1);
      line = TMOXINIFile::IndexOfKey(lines, spaced);
    }
    if (line < 0) continue;
    const std::string& text = lines.Strings(line);
    try {
      // When the line has no '=', npos + 1 wraps to 0 and the whole line becomes the value.
      SetINIPropertyText(*p.instance, *p.info, std::string_view(text).substr(text.find('=') + 1));
    } catch (const std::exception&) {
      // A value that does not convert leaves its property as it was.
    }
  }
}

// ---- TMoxPersistList ----

void TMoxPersistList::WriteINISection(TMOXSectionINIFile& view, int& counter,
                                      TINISection* section) {
  Nesting nesting(view, this, "object " + ClassName());
  TINISection& own = writeRecord(*this, view, counter, section);
  // An empty list writes neither "List Items" nor "Owns Object". On reading, it then stays empty.
  if (Count() == 0) return;
  const int first = counter;
  // A block of consecutive numbers is reserved for the items before any item writes. For example,
  // a list at section 3 with counter 4 and three items gives items 4..6, "List Items=4-6", and
  // nested sections from 7 on.
  counter += Count();
  own.WriteString("List Items", std::to_string(first) + "-" + std::to_string(first + Count() - 1));
  own.WriteBool("Owns Object", OwnsObjects());
  for (int i = 0; i < Count(); ++i) {
    TINISection& itemSection = view.Sections().Add(first + i, Items(i)->GetSectionTitle());
    // The pre-made section is passed in, so the item writes into it instead of taking a new
    // number.
    Items(i)->WriteINISection(view, counter, &itemSection);
  }
}

void TMoxPersistList::ReadINISection(TMOXSectionINIFile& view, int number) {
  // The list is cleared before looking for its section, so a missing section still leaves it
  // empty.
  Clear();
  const TINISection* own = view.Sections().FindNumber(number);
  if (!own) return;
  Nesting nesting(view, own, sectionLabel(view, number));
  ReadINIProperties(*this, view, *own);

  const std::string range = std::string(trimmed(own->ReadString("List Items", {})));
  // The search starts at index 1, so a leading '-' is not taken as the separator. "-3-5" splits at
  // index 2, and "-3" then fails to parse.
  const auto dash = range.find('-', 1);
  const auto first = dash == std::string::npos ? std::nullopt : plainNumber(range.substr(0, dash));
  const auto last = dash == std::string::npos ? std::nullopt : plainNumber(range.substr(dash + 1));
  if (first && last) {
    // Walk the sections that exist rather than the recorded range, which may be anything.
    for (const int k : view.Sections().NumbersIn(*first, *last)) {
      const TINISection* itemSection = view.Sections().FindNumber(k);
      // Only sections that name a "Type" become items.
      if (!itemSection->HasKey("Type")) continue;
      const ClassInfo* cls = ClassRegistry::instance().find(itemSection->ReadString("Type", {}));
      // The named class must be registered, creatable and a TMoxPersistent descendant. Otherwise
      // the section is skipped.
      if (!cls || !cls->canCreate() || !cls->inheritsFrom(TMoxPersistent::staticClassInfo()))
        continue;
      std::unique_ptr<TMoxPersistent> item = createAs<TMoxPersistent>(*cls);
      if (auto* list = dynamic_cast<TMoxPersistList*>(item.get()))
        list->SetOwnsObjects(itemSection->ReadBool("Owns Object", true));
      // The raw pointer is kept because moving the unique_ptr into the list leaves item empty.
      TMoxPersistent* added = item.get();
      Add(std::move(item));
      // The item is in the list before its section is read.
      added->ReadINISection(view, k);
    }
  }
  AfterLoad();
}

// ---- TMOXPersistComponent ----

namespace {
// The component's name keys its reference in section 0, or its class name when unnamed.
std::string componentKey(const TComponent& c) { return c.Name().empty() ? c.ClassName() : c.Name(); }
}  // namespace

void TMOXPersistComponent::SaveToINIFile(const std::string& fileName, const std::string& section) {
  TMOXINIFile ini(fileName);
  TMOXSectionINIFile view(section, ini);
  view.ClearPrefixed();
  TINISection& head = view.Sections().Add(0);
  int counter = 1;
  // counter is still 1 here, and addSection below takes that number, so the reference points at
  // the component's own section.
  head.WriteString(componentKey(*this), view.Prefix() + std::to_string(counter));
  {
    // The block ends the guard before the head's count is written.
    Nesting nesting(view, this, "component " + ClassName());
    TINISection& own = addSection(view, counter, ClassName());
    own.WriteString("Type", ClassName());
    WriteINIProperties(*this, view, counter, own);
  }
  // The count covers sections 0 up to counter - 1. This loader does not check it.
  head.WriteInteger("Item Count", counter);
  view.Flush();
  ini.UpdateFile();
}

void TMOXPersistComponent::LoadFromINIFile(const std::string& fileName,
                                           const std::string& section) {
  std::error_code ec;
  if (!std::filesystem::exists(fileName, ec)) throw EFileDoesNotExist(fileName);
  TMOXINIFile ini(fileName);
  TMOXSectionINIFile view(section, ini);
  view.TakePrefixed();
  const TINISection* head = view.Sections().FindNumber(0);
  if (!head) throw EIniFileError(fileName + ": no section [" + view.Prefix() + "0]");
  const auto number = INIReferenceNumber(view, head->ReadString(componentKey(*this), {}));
  const TINISection* own = number ? view.Sections().FindNumber(*number) : nullptr;
  // A missing or untyped section leaves the component unchanged without an error.
  if (!own || !own->HasKey("Type")) return;
  const std::string type = own->ReadString("Type", {});
  const ClassInfo* cls = ClassRegistry::instance().find(type);
  // A registered type requires this component to inherit from it. An unregistered type must equal
  // this class name under sameText, or nothing is loaded.
  if (cls ? !InheritsFrom(*cls) : !sameText(type, ClassName())) return;
  Nesting nesting(view, own, sectionLabel(view, *number));
  ReadINIProperties(*this, view, *own);
}

}  // namespace zor
