/*
 * Defines the type descriptors that the toolkit's properties use: integer types with named
 * constants (colours, cursors, charsets), string, class and Boolean types, and the shortcut type.
 * Each descriptor is built once, on the first call, in a function-local static. Shortcut values
 * pack a virtual-key code in the low byte and Shift, Ctrl and Alt flags in higher bits.
 * shortCutToText and textToShortCut convert between that packed value and text such as "Ctrl+S".
 * The property editors read and write ordinal values through those conversions or through the
 * type's ident table. registerStandardPropertyEditors ties each type to its editor class.
 */
#include "persist/toolkit_editors.h"

#include <cstdio>
#include <limits>

#include "persist/number_format.h"

namespace zor {

namespace {

// Wraps the pairs in a shared const map, which the TypeInfo built from it holds on to.
std::shared_ptr<const IdentMap> idents(std::vector<std::pair<std::int64_t, std::string>> entries) {
  auto m = std::make_shared<IdentMap>();
  m->entries = std::move(entries);
  return m;
}

TypeInfo classKindType(std::string name) { return makeKindType(std::move(name), TypeKind::Class); }

// Modifier flags above the key byte. Ctrl+S is kCtrl | 'S' = 0x4000 | 0x53 = 0x4053.
constexpr std::int64_t kShift = 0x2000;
constexpr std::int64_t kCtrl = 0x4000;
constexpr std::int64_t kAlt = 0x8000;

// Names of the non-alphanumeric keys a shortcut may use (Windows virtual-key codes).
const std::vector<std::pair<int, std::string>>& keyNames() {
  static const std::vector<std::pair<int, std::string>> names = [] {
    std::vector<std::pair<int, std::string>> v{
        {8, "BkSp"}, {9, "Tab"}, {13, "Enter"}, {27, "Esc"}, {32, "Space"}, {33, "PgUp"},
        {34, "PgDn"}, {35, "End"}, {36, "Home"}, {37, "Left"}, {38, "Up"}, {39, "Right"},
        {40, "Down"}, {45, "Ins"}, {46, "Del"}};
    // Adds F1 to F12 as codes 0x70 to 0x7B.
    for (int i = 1; i <= 12; ++i) v.emplace_back(0x6F + i, "F" + std::to_string(i));
    return v;
  }();
  return names;
}

std::string keyName(int key) {
  // Letters and digits use their ASCII code as the key code and their own character as the name.
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, static_cast<char>(key));
  for (const auto& [code, name] : keyNames())
    if (code == key) return name;
  return {};
}

std::optional<int> keyOf(std::string_view name) {
  if (name.size() == 1) {
    // Upper-cases the character first, so "s" gives 'S' (0x53).
    const char c = static_cast<char>(upperCase(name)[0]);
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
  }
  for (const auto& [code, n] : keyNames())
    if (sameText(n, name)) return code;
  return std::nullopt;
}

}  // namespace

// The constants are stored as 0xBBGGRR, for example clRed is 0x0000FF. Values without a name stay
// within the full int32 range.
const TypeInfo& tiColor() {
  static const TypeInfo t = makeIntegerType(
      "TColor", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
      idents({{0x000000, "clBlack"}, {0x000080, "clMaroon"}, {0x008000, "clGreen"},
              {0x008080, "clOlive"}, {0x800000, "clNavy"}, {0x800080, "clPurple"},
              {0x808000, "clTeal"}, {0x808080, "clGray"}, {0xC0C0C0, "clSilver"},
              {0x0000FF, "clRed"}, {0x00FF00, "clLime"}, {0x00FFFF, "clYellow"},
              {0xFF0000, "clBlue"}, {0xFF00FF, "clFuchsia"}, {0xFFFF00, "clAqua"},
              {0xFFFFFF, "clWhite"}, {0x1FFFFFFF, "clNone"}, {0x20000000, "clDefault"}}));
  return t;
}

const TypeInfo& tiCursor() {
  static const TypeInfo t = makeIntegerType(
      "TCursor", -32768, 32767,
      idents({{0, "crDefault"}, {-1, "crNone"}, {-2, "crArrow"}, {-3, "crCross"},
              {-4, "crIBeam"}, {-6, "crSizeNESW"}, {-7, "crSizeNS"}, {-8, "crSizeNWSE"},
              {-9, "crSizeWE"}, {-10, "crUpArrow"}, {-11, "crHourGlass"}, {-12, "crDrag"},
              {-13, "crNoDrop"}, {-14, "crHSplit"}, {-15, "crVSplit"}, {-18, "crNo"},
              {-19, "crAppStart"}, {-20, "crHelp"}, {-21, "crHandPoint"}}));
  return t;
}

const TypeInfo& tiFontCharset() {
  static const TypeInfo t = makeIntegerType(
      "TFontCharset", 0, 255,
      idents({{0, "ANSI_CHARSET"}, {1, "DEFAULT_CHARSET"}, {2, "SYMBOL_CHARSET"},
              {77, "MAC_CHARSET"}, {128, "SHIFTJIS_CHARSET"}, {129, "HANGEUL_CHARSET"},
              {134, "GB2312_CHARSET"}, {136, "CHINESEBIG5_CHARSET"}, {161, "GREEK_CHARSET"},
              {162, "TURKISH_CHARSET"}, {177, "HEBREW_CHARSET"}, {178, "ARABIC_CHARSET"},
              {186, "BALTIC_CHARSET"}, {204, "RUSSIAN_CHARSET"}, {222, "THAI_CHARSET"},
              {238, "EASTEUROPE_CHARSET"}, {255, "OEM_CHARSET"}}));
  return t;
}

const TypeInfo& tiShortCut() {
  // The range is wide enough for the key byte together with all three modifier bits (at most
  // 0xE0FF).
  static const TypeInfo t = makeIntegerType("TShortCut", 0, 65535);
  return t;
}

// Each use defines an accessor that builds its TypeInfo on the first call and returns the same
// object afterwards.
#define ZOR_TOOLKIT_TYPE(fn, expr)   \
  const TypeInfo& fn() {             \
    static const TypeInfo t = expr;  \
    return t;                        \
  }
ZOR_TOOLKIT_TYPE(tiFontName, makeStringType("TFontName"))
ZOR_TOOLKIT_TYPE(tiImeName, makeStringType("TImeName"))
ZOR_TOOLKIT_TYPE(tiFont, classKindType("TFont"))
ZOR_TOOLKIT_TYPE(tiWinControl, classKindType("TWinControl"))
ZOR_TOOLKIT_TYPE(tiPopupMenu, classKindType("TPopupMenu"))
ZOR_TOOLKIT_TYPE(tiMenuItem, classKindType("TMenuItem"))
ZOR_TOOLKIT_TYPE(tiMainMenu, classKindType("TMainMenu"))
ZOR_TOOLKIT_TYPE(tiIcon, classKindType("TIcon"))
ZOR_TOOLKIT_TYPE(tiByteBool, makeEnumType("ByteBool", std::vector<std::string>{"False", "True"}))
ZOR_TOOLKIT_TYPE(tiWordBool, makeEnumType("WordBool", std::vector<std::string>{"False", "True"}))
ZOR_TOOLKIT_TYPE(tiLongBool, makeEnumType("LongBool", std::vector<std::string>{"False", "True"}))
#undef ZOR_TOOLKIT_TYPE

std::string shortCutToText(std::int64_t value) {
  // Only the low byte selects the key. Bits outside it and the three modifiers are ignored.
  const std::string key = keyName(static_cast<int>(value & 0xFF));
  // A key code without a name gives "(None)" even when modifier bits are set.
  if (value == 0 || key.empty()) return "(None)";
  std::string out;
  // Modifiers are always written in the order Shift, Ctrl, Alt, whatever order the text was parsed
  // in.
  if (value & kShift) out += "Shift+";
  if (value & kCtrl) out += "Ctrl+";
  if (value & kAlt) out += "Alt+";
  return out + key;
}

std::optional<std::int64_t> textToShortCut(std::string_view text) {
  if (text.empty() || sameText(text, "(None)")) return 0;
  std::int64_t mods = 0;
  for (;;) {
    const std::size_t plus = text.find('+');
    // Stops at the last '+' that is followed by something. "Ctrl+" keeps its plus sign, so keyOf
    // sees "Ctrl+" and the whole text is refused.
    if (plus == std::string_view::npos || plus + 1 >= text.size()) break;
    const std::string_view mod = text.substr(0, plus);
    // Modifiers may come in any order and may repeat, because each one is ORed in. "Shift+Ctrl+F5"
    // gives 0x2000 | 0x4000 | 0x74 = 0x6074.
    if (sameText(mod, "Shift")) mods |= kShift;
    else if (sameText(mod, "Ctrl")) mods |= kCtrl;
    else if (sameText(mod, "Alt")) mods |= kAlt;
    else return std::nullopt;
    text.remove_prefix(plus + 1);
  }
  const auto key = keyOf(text);
  if (!key) return std::nullopt;
  return mods | *key;
}

// ---- editors ----------------------------------------------------------------------------------

std::string TIdentIntegerProperty::GetValue() const {
  const std::int64_t v = GetOrdValue();
  const TypeInfo& t = PropType();
  // A value with no ident, or a type with no ident table, falls back to the plain integer text.
  if (t.idents)
    if (const std::string* name = t.idents->identOf(v)) return *name;
  return TIntegerProperty::GetValue();
}

void TIdentIntegerProperty::SetValue(const std::string& text) {
  const TypeInfo& t = PropType();
  if (t.idents)
    if (const auto v = t.idents->valueOf(text)) {
      SetOrdValue(*v);
      return;
    }
  TIntegerProperty::SetValue(text);
}

void TIdentIntegerProperty::GetValues(const std::function<void(const std::string&)>& proc) const {
  const TypeInfo& t = PropType();
  if (t.idents)
    for (const auto& e : t.idents->entries) proc(e.second);
}

std::string TColorProperty::GetValue() const {
  const std::int64_t v = GetOrdValue();
  const TypeInfo& t = PropType();
  if (t.idents)
    if (const std::string* name = t.idents->identOf(v)) return *name;
  char buf[16];
  // Masks to 32 bits, so -1 shows as "$FFFFFFFF" and 0x123456 shows as "$00123456".
  std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(v & 0xFFFFFFFF));
  return buf;
}

std::string TShortCutProperty::GetValue() const { return shortCutToText(GetOrdValue()); }

void TShortCutProperty::SetValue(const std::string& text) {
  const auto v = textToShortCut(text);
  // Rejects an unknown modifier or key name. An empty string or "(None)" sets 0 instead of
  // failing.
  if (!v) throw EMoxException("Invalid property value");
  SetOrdValue(*v);
}

void TShortCutProperty::GetValues(const std::function<void(const std::string&)>& proc) const {
  // Offers 77 entries: "(None)", Ctrl+A to Ctrl+Z, F1 to F12 with no modifier and then with Ctrl,
  // Shift and Shift+Ctrl, followed by Del and Ctrl+Del.
  proc("(None)");
  for (char c = 'A'; c <= 'Z'; ++c) proc(shortCutToText(kCtrl | c));
  for (std::int64_t mods : {std::int64_t{0}, kCtrl, kShift, kShift | kCtrl})
    for (int f = 1; f <= 12; ++f) proc(shortCutToText(mods | (0x6F + f)));
  proc(shortCutToText(46));
  proc(shortCutToText(kCtrl | 46));
}

void registerStandardPropertyEditors() {
  RegisterPropertyEditor(tiDateTime(), nullptr, "", TDateTimeProperty::editorClass());
  RegisterPropertyEditor(tiFont(), nullptr, "", TFontProperty::editorClass());
  RegisterPropertyEditor(tiCursor(), nullptr, "", TCursorProperty::editorClass());
  RegisterPropertyEditor(tiComponentName(), nullptr, "", TComponentNameProperty::editorClass());
  // Forms are user-interface objects; their ActiveControl goes by name for any class.
  RegisterPropertyEditor(tiWinControl(), nullptr, "ActiveControl", TComponentProperty::editorClass());
  RegisterPropertyEditor(tiWinControl(), nullptr, "FocusControl", TComponentProperty::editorClass());
  for (const TypeInfo* t : {&tiPopupMenu(), &tiMenuItem(), &tiMainMenu(), &tiIcon()})
    RegisterPropertyEditor(*t, nullptr, "", TComponentProperty::editorClass());
  RegisterPropertyEditor(tiFontName(), nullptr, "", TFontNameProperty::editorClass());
  RegisterPropertyEditor(tiFontCharset(), nullptr, "", TFontCharsetProperty::editorClass());
  RegisterPropertyEditor(tiImeName(), nullptr, "", TImeNameProperty::editorClass());
  RegisterPropertyEditor(tiCaption(), nullptr, "", TCaptionProperty::editorClass());
  RegisterPropertyEditor(tiShortCut(), nullptr, "", TShortCutProperty::editorClass());
  RegisterPropertyEditor(tiColor(), nullptr, "", TColorProperty::editorClass());
  for (const TypeInfo* t : {&tiBoolean(), &tiByteBool(), &tiWordBool(), &tiLongBool()})
    RegisterPropertyEditor(*t, nullptr, "", TBoolProperty::editorClass());
}

}  // namespace zor
