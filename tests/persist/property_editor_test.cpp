/*
 * Tests the property-editor layer: how an editor class is chosen for a property (kind defaults,
 * and a registry searched in four passes, newest entry first), how each editor converts between
 * text and the stored value, which text is rejected while the old value stays, attributes and
 * value lists, expansion of set and class editors into sub-editors, the helpers offeredValues,
 * writeValue and offersNothing, the component editor that binds several instances at once,
 * enum-name expansion, and toolkit editors. TEdRecord carries one property of each kind; editorFor
 * looks a property up by name and creates its editor; errorOf turns an EMoxException into its
 * message, or empty text when nothing throws.
 */
#include "persist/property_editor.h"

#include <gtest/gtest.h>

#include "persist/enum_list.h"
#include "persist/number_format.h"
#include "persist/toolkit_editors.h"

namespace zor {
namespace {

// Three ordinals; in the text-form test an out-of-range ordinal is expected to show as the last
// one, mvNone.
ZOR_ENUM(TEdVoltage, mv208Volts, mv380Volts, mvNone)
ZOR_SET(TEdVoltages, TEdVoltage)

const TypeInfo& tiEdSmall() {
  // Integer subrange -5..10 used by the Small property, so its editor checks these bounds on
  // SetValue.
  static const TypeInfo t = makeIntegerType("TEdSmall", -5, 10);
  return t;
}

class TEdInner : public TPersistent {
  ZOR_CLASS(TEdInner)
  std::string FText;
  int FNum = 0;
  // Copies only FText; FNum is left unchanged.
  void Assign(const TPersistent& s) override { FText = static_cast<const TEdInner&>(s).FText; }
};
ZOR_DEFINE_CLASS(TEdInner, TPersistent) {
  b.prop("Text", &TEdInner::FText);
  b.prop("Num", &TEdInner::FNum);
}

class TEdRecord : public TComponent {
  ZOR_CLASS(TEdRecord)
  int FCount = 0;
  int FSmall = 0;
  char FSep = '|';
  TEdVoltage FVolt = mv208Volts;
  bool FFlag = false;
  double FPrice = 0;
  float FRatio = 0;
  double FWhen = 0;
  std::string FText;
  TEdVoltages FVolts;
  TEdInner FInner;
  std::string FOnChange;
  // Read through a getter only, so the component editor lists no editor for it.
  int GetFixed() const { return 7; }
};
ZOR_DEFINE_CLASS(TEdRecord, TComponent) {
  b.prop("Count", &TEdRecord::FCount);
  // Small and When pass an explicit type instead of the one derived from the field, which selects
  // the range check and the date-time editor.
  b.prop("Small", &TEdRecord::FSmall, &tiEdSmall());
  b.prop("Sep", &TEdRecord::FSep);
  b.prop("Volt", &TEdRecord::FVolt);
  b.prop("Flag", &TEdRecord::FFlag);
  b.prop("Price", &TEdRecord::FPrice);
  b.prop("Ratio", &TEdRecord::FRatio);
  b.prop("When", &TEdRecord::FWhen, &tiDateTime());
  b.prop("Text", &TEdRecord::FText);
  b.prop("Volts", &TEdRecord::FVolts);
  b.prop("Inner", &TEdRecord::FInner);
  b.propReadOnly("Fixed", &TEdRecord::GetFixed);
  // The event property is assembled by hand: a method type with string accessors over FOnChange,
  // which TMethodProperty reads and writes.
  PropInfo ev;
  ev.name = "OnChange";
  ev.type = &tiMethod();
  ev.getStr = [](const TObject& o) { return static_cast<const TEdRecord&>(o).FOnChange; };
  ev.setStr = [](TObject& o, const std::string& v) { static_cast<TEdRecord&>(o).FOnChange = v; };
  b.custom(std::move(ev));
}

// Looks the property up by exact name and builds its registered or default editor.
std::unique_ptr<TRTTIPropertyEditor> editorFor(TObject& obj, const char* prop) {
  const PropInfo* p = obj.classInfo().findProp(prop);
  EXPECT_NE(p, nullptr) << prop;
  return CreateEditor(obj, *p);
}

// Returns the message of an EMoxException thrown by fn, or an empty string when nothing is thrown;
// other exceptions pass through.
std::string errorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const EMoxException& e) {
    return e.what();
  }
  return "";
}

TEST(PropertyEditor, DefaultEditorsFollowTheKindAndBooleanTakesItsRegistration) {
  TEdRecord r;
  const struct {
    const char* prop;
    const char* editor;
  } cases[] = {{"Count", "TIntegerProperty"}, {"Sep", "TCharProperty"},
               {"Volt", "TEnumProperty"},     {"Flag", "TBoolProperty"},
               {"Price", "TFloatProperty"},   {"When", "TDateTimeProperty"},
               {"Text", "TStringProperty"},   {"Volts", "TSetProperty"},
               {"Inner", "TClassProperty"},   {"OnChange", "TMethodProperty"},
               {"Name", "TComponentNameProperty"}};
  // Name comes from TComponent, whose name property gets its own editor class.
  for (const auto& c : cases) EXPECT_EQ(editorFor(r, c.prop)->ClassName(), c.editor) << c.prop;

  PropInfo big;
  big.name = "Big";
  big.type = &tiInt64();
  // Int64 has no default editor, so the lookup throws with the type's name.
  EXPECT_EQ(errorOf([&] { FindEditorClass(r, big); }), "Unknown Class Int64");
}

// Editors that only differ in their class, to see which registry entry was chosen.
class TEdPlainPE : public TStringProperty { ZOR_EDITOR(TEdPlainPE) };
class TEdNamedNoClassPE : public TStringProperty { ZOR_EDITOR(TEdNamedNoClassPE) };
class TEdClassAnyPE : public TStringProperty { ZOR_EDITOR(TEdClassAnyPE) };
class TEdClassNamedPE : public TStringProperty { ZOR_EDITOR(TEdClassNamedPE) };
class TEdLaterPE : public TStringProperty { ZOR_EDITOR(TEdLaterPE) };

// Distinct string types, so registry entries keyed on them leave plain string properties alone.
const TypeInfo& tiEdCode() {
  static const TypeInfo t = makeStringType("TEdCode");
  return t;
}
const TypeInfo& tiEdTag() {
  static const TypeInfo t = makeStringType("TEdTag");
  return t;
}

class TEdCoded : public TPersistent {
  ZOR_CLASS(TEdCoded)
  std::string FCode, FOther, FTag, FPlain;
};
// Code and Other share tiEdCode, which lets the test tell entries matching class and name from
// entries matching the class alone.
ZOR_DEFINE_CLASS(TEdCoded, TPersistent) {
  b.prop("Code", &TEdCoded::FCode, &tiEdCode());
  b.prop("Other", &TEdCoded::FOther, &tiEdCode());
  b.prop("Tag", &TEdCoded::FTag, &tiEdTag());
  b.prop("Plain", &TEdCoded::FPlain);
}
// Inherits Code, to show that a class entry also matches descendant classes.
class TEdCodedChild : public TEdCoded { ZOR_CLASS(TEdCodedChild) };
ZOR_DEFINE_CLASS(TEdCodedChild, TEdCoded) {}
// Same property name and type as TEdCoded's but an unrelated class, so only class-free entries can
// match it.
class TEdUnrelated : public TPersistent {
  ZOR_CLASS(TEdUnrelated)
  std::string FCode;
};
ZOR_DEFINE_CLASS(TEdUnrelated, TPersistent) { b.prop("Code", &TEdUnrelated::FCode, &tiEdCode()); }

TEST(PropertyEditor, RegistryLookupTakesTheFourPassesNewestFirst) {
  // Registrations are global and outlive the test, so a static guards them to run once per
  // process.
  static const bool registered = [] {
    // Oldest first; the class-and-name entry is registered before the broader ones on purpose.
    RegisterPropertyEditor(tiEdCode(), &TEdCoded::staticClassInfo(), "Code",
                           TEdClassNamedPE::editorClass());
    RegisterPropertyEditor(tiEdCode(), nullptr, "", TEdPlainPE::editorClass());
    RegisterPropertyEditor(tiEdCode(), nullptr, "Special", TEdNamedNoClassPE::editorClass());
    RegisterPropertyEditor(tiEdCode(), &TEdCoded::staticClassInfo(), "",
                           TEdClassAnyPE::editorClass());
    RegisterPropertyEditor(tiEdTag(), nullptr, "Special", TEdNamedNoClassPE::editorClass());
    return true;
  }();
  (void)registered;
  TEdCoded coded;
  TEdCodedChild child;
  TEdUnrelated unrelated;
  // Returns only the chosen editor class's name, without creating an editor.
  const auto editorOf = [](TObject& o, const char* p) {
    return FindEditorClass(o, *o.classInfo().findProp(p)).name;
  };
  EXPECT_EQ(editorOf(coded, "Code"), "TEdClassNamedPE");    // pass 1
  EXPECT_EQ(editorOf(child, "Code"), "TEdClassNamedPE");    // pass 1, descendant class
  EXPECT_EQ(editorOf(coded, "Other"), "TEdClassAnyPE");     // pass 2
  EXPECT_EQ(editorOf(unrelated, "Code"), "TEdPlainPE");     // pass 3 before the named entry
  EXPECT_EQ(editorOf(coded, "Tag"), "TEdNamedNoClassPE");   // pass 4 ignores the name
  EXPECT_EQ(editorOf(coded, "Plain"), "TStringProperty");   // distinct type: kind default

  // Each pass searches newest first, so this later class-and-name entry overrides the earlier one
  // while the class-only entry still serves Other.
  RegisterPropertyEditor(tiEdCode(), &TEdCoded::staticClassInfo(), "Code",
                         TEdLaterPE::editorClass());
  EXPECT_EQ(editorOf(coded, "Code"), "TEdLaterPE");
  EXPECT_EQ(editorOf(coded, "Other"), "TEdClassAnyPE");
}

TEST(PropertyEditor, TextFormsRoundTripPerKind) {
  const struct {
    const char* prop;
    const char* text;
    const char* shown;
  } cases[] = {
      {"Count", "42", "42"},
      {"Count", "  -17", "-17"},
      {"Count", "$1F", "31"},
      {"Count", "-$10", "-16"},
      {"Small", "10", "10"},
      {"Sep", "", "#0"},
      {"Sep", "#9", "#9"},
      {"Sep", "A", "A"},
      {"Sep", "#65", "A"},
      {"Sep", "#200", "#200"},
      {"Sep", "\xC3\xA9", "#233"},  // one Windows-1252 character typed as UTF-8
      {"Volt", "MV380VOLTS", "mv380Volts"},
      {"Flag", "true", "True"},
      {"Flag", "FALSE", "False"},
      {"Flag", "5", "True"},
      {"Flag", "0", "False"},
      {"Price", "1.5", "1.5"},
      {"Price", "", "0"},
      {"Price", " -2.25e3 ", "-2250"},
      {"Price", "0.1", "0.1"},
      {"Price", "1e20", "1E20"},
      {"Price", "0.00001", "1E-5"},
      {"Price", "0.0001", "0.0001"},
      {"Price", "0.333333333333333333", "0.333333333333333"},
      {"Ratio", "0.1", "0.1"},
      {"Ratio", "3.14159265", "3.141593"},
      {"When", "2024-02-29 13:05:09", "2024-02-29 13:05:09"},
      {"When", "1999-12-31", "1999-12-31"},
      {"When", "1899-12-30 06:00", "06:00:00"},
      {"When", "", ""},
      {"Text", " a|b ", " a|b "},
      {"Volts", "[mv380Volts, MV208VOLTS]", "[mv208Volts,mv380Volts]"},
      {"Volts", "mvNone mv208Volts", "[mv208Volts,mvNone]"},
      {"Volts", "[]", "[]"},
      {"Volts", "", "[]"},
  };
  // A fresh record per case keeps values from carrying over; the shown text is the canonical form:
  // integers accept spaces and $ hex, characters show as #n unless printable, enum and boolean
  // names match in any case with nonzero integers meaning True, floats use the shortest form with
  // an E exponent, a date-time drops a zero time or zero date part, and sets are listed by
  // ordinal.
  for (const auto& c : cases) {
    TEdRecord r;
    auto e = editorFor(r, c.prop);
    e->SetValue(c.text);
    EXPECT_EQ(e->GetValue(), c.shown) << c.prop << " <- '" << c.text << "'";
  }
  TEdRecord r;
  r.FVolt = static_cast<TEdVoltage>(9);
  EXPECT_EQ(editorFor(r, "Volt")->GetValue(), "mvNone");
  // encodeDateTime produces the stored double that the editor formats back.
  r.FWhen = encodeDateTime(2001, 2, 3, 4, 5, 6);
  EXPECT_EQ(editorFor(r, "When")->GetValue(), "2001-02-03 04:05:06");
  // A class property shows its class name in parentheses.
  EXPECT_EQ(editorFor(r, "Inner")->GetValue(), "(TEdInner)");
}

TEST(PropertyEditor, RejectedTextRaisesTheMessageAndKeepsTheValue) {
  const struct {
    const char* prop;
    const char* text;
    const char* message;
  } cases[] = {
      {"Count", "12x", "'12x' is not a valid integer value"},
      {"Count", "", "'' is not a valid integer value"},
      {"Count", "4000000000", "Value must be between -2147483648 and 2147483647"},
      {"Small", "11", "Value must be between -5 and 10"},
      {"Sep", "ab", "Invalid property value"},
      {"Sep", "#x", "Invalid property value"},
      {"Sep", "#256", "Value must be between 0 and 255"},
      {"Volt", "mv999Volts", "Invalid property value mv999Volts in TEnumProperty"},
      {"Flag", "yes", "'yes' is not a valid integer value"},
      {"Price", "1,5", "'1,5' is not a valid floating point value"},
      {"Price", "inf", "'inf' is not a valid floating point value"},
      {"When", "2023-02-29", "'2023-02-29' is not a valid date and time"},
      {"When", "12/31/1999", "'12/31/1999' is not a valid date and time"},
      {"Volts", "[mv208Volts, mv110Volts]", "Invalid property element: mv110Volts"},
  };
  for (const auto& c : cases) {
    TEdRecord r;
    auto e = editorFor(r, c.prop);
    // The text shown before the failed write must remain, so SetValue validates before anything is
    // stored.
    const std::string before = e->GetValue();
    EXPECT_EQ(errorOf([&] { e->SetValue(c.text); }), c.message) << c.prop << " <- " << c.text;
    EXPECT_EQ(e->GetValue(), before) << c.prop;
  }
}

TEST(PropertyEditor, AttributesValueListsAndLimits) {
  TEdRecord r;
  auto volt = editorFor(r, "Volt");
  EXPECT_EQ(volt->GetAttributes(),
            (TEditorAttributes{eaValueList, eaMultiSelect, eaSortList, eaReadOnly, eaRevertable}));
  // The value list holds the enum names in ordinal order.
  EXPECT_EQ(volt->ValueList(), (std::vector<std::string>{"mv208Volts", "mv380Volts", "mvNone"}));
  EXPECT_EQ(volt->GetEditLimit(), 63);
  EXPECT_EQ(editorFor(r, "Flag")->ValueList(), (std::vector<std::string>{"False", "True"}));
  EXPECT_EQ(editorFor(r, "Text")->GetAttributes(), (TEditorAttributes{eaMultiSelect, eaRevertable}));
  EXPECT_EQ(editorFor(r, "Text")->GetEditLimit(), 255);
  // An integer editor offers no value list.
  EXPECT_TRUE(editorFor(r, "Count")->ValueList().empty());
}

TEST(PropertyEditor, SetAndClassEditorsExpandIntoSubEditors) {
  TEdRecord r;
  auto set = editorFor(r, "Volts");
  // Sub-editors exist only once expanded; expanding gives one per set element.
  EXPECT_EQ(set->SubPropertyCount(), 0);
  set->ToggleExpanded();
  ASSERT_EQ(set->SubPropertyCount(), 3);
  TRTTIPropertyEditor* e380 = set->SubProperty(1);
  EXPECT_EQ(e380->GetName(), "mv380Volts");
  // An element editor writes straight into the record's set; any text other than a true boolean
  // clears the element, without an error even for non-boolean text.
  e380->SetValue("TRUE");
  EXPECT_TRUE(r.FVolts.has(mv380Volts));
  EXPECT_EQ(e380->GetValue(), "True");
  e380->SetValue("anything");
  EXPECT_FALSE(r.FVolts.has(mv380Volts));

  r.FInner.FText = "inside";
  auto inner = editorFor(r, "Inner");
  // Expanding gives one sub-editor per published property of the inner object, in declaration
  // order, writing through to r.FInner.
  inner->SetExpanded(true);
  ASSERT_EQ(inner->SubPropertyCount(), 2);
  EXPECT_EQ(inner->SubProperty(0)->GetValue(), "inside");
  inner->SubProperty(1)->SetValue("5");
  EXPECT_EQ(r.FInner.FNum, 5);
}

// A property whose list follows Offered, as an option editor's follows the tables: "Part" can
// only be picked, "Typed" takes any text. The picked editor's SetValue drops a note after the
// part number and stores "Not Required" as empty, as the part-number editors do.
class TEdChoice : public TPersistent {
  ZOR_CLASS(TEdChoice)
  std::string FPart, FTyped, FHeld;
  // Not a published property; the pick editors read it as their value list on each call.
  std::vector<std::string> Offered;
  // Counts calls to TEdPickPE::SetValue, so the tests can see whether a write reached the editor.
  int Writes = 0;
};
ZOR_DEFINE_CLASS(TEdChoice, TPersistent) {
  b.prop("Part", &TEdChoice::FPart);
  b.prop("Typed", &TEdChoice::FTyped);
  b.prop("Held", &TEdChoice::FHeld);
}

class TEdPickPE : public TStringProperty {
  ZOR_EDITOR(TEdPickPE)
  TEditorAttributes GetAttributes() const override { return {eaValueList, eaReadOnly}; }
  void GetValues(const std::function<void(const std::string&)>& proc) const override {
    // Reads the first bound instance's Offered each time, so the list follows any change to it.
    for (const std::string& v : static_cast<const TEdChoice&>(*GetInstance(0).first).Offered) proc(v);
  }
  void SetValue(const std::string& text) override {
    ++static_cast<TEdChoice&>(*GetInstance(0).first).Writes;
    // Cuts at the first double space before a parenthesis, so "HA-1  (Includes Feed Heater)" is
    // stored as "HA-1"; text without a note is kept whole because find returns npos and substr
    // then takes everything; "Not Required" becomes empty.
    TStringProperty::SetValue(text == "Not Required" ? std::string() : text.substr(0, text.find("  (")));
  }
};
class TEdTypedPE : public TEdPickPE {
  ZOR_EDITOR(TEdTypedPE)
  TEditorAttributes GetAttributes() const override { return {eaValueList}; }
};
/// Lists "No Part" in place of values when it has none, as the polarization editor does.
class TEdHeldPE : public TEdPickPE {
  ZOR_EDITOR(TEdHeldPE)
  std::string NoMatchText() const override { return "No Part"; }
};

TEST(PropertyValues, OfferedOnceInTheEditorsOrderAndPickedInAnyLetterCase) {
  static const bool registered = [] {
    RegisterPropertyEditor(tiString(), &TEdChoice::staticClassInfo(), "Part", TEdPickPE::editorClass());
    RegisterPropertyEditor(tiString(), &TEdChoice::staticClassInfo(), "Typed", TEdTypedPE::editorClass());
    return true;
  }();
  (void)registered;
  // "ha-2" repeats "HA-2" except for case; offeredValues keeps the first spelling, leaving four
  // admitted values in the editor's order.
  const std::vector<std::string> offered{"HA-2", "HA-1  (Includes Feed Heater)", "ha-2", "Not Required",
                                         "HA-10"};
  const std::string admitted = "HA-2, HA-1  (Includes Feed Heater), Not Required, HA-10";
  TEdChoice probe;
  probe.Offered = offered;
  EXPECT_EQ(offeredValues(*editorFor(probe, "Part")),
            (std::vector<std::string>{"HA-2", "HA-1  (Includes Feed Heater)", "Not Required", "HA-10"}));

  const struct {
    const char* prop;
    const char* text;
    const char* stored;  // what the property holds afterwards
    int writes;
    const char* error;
  } cases[] = {
      {"Part", "HA-2", "HA-2", 1, ""},
      {"Part", "ha-2", "HA-2", 1, ""},  // written as offered
      {"Part", "HA-1  (Includes Feed Heater)", "HA-1", 1, ""},
      {"Part", "ha-1  (INCLUDES FEED HEATER)", "HA-1", 1, ""},
      {"Part", "ha-1", "HA-1", 1, ""},  // the part number without its note
      {"Part", "not required", "", 1, ""},
      {"Part", "ZZ-9", "ZZ-9", 0, ""},  // the current value, no longer offered, stands
      {"Part", "zz-9", "ZZ-9", 0, ""},
      {"Part", "HA-1 ", "ZZ-9", 0, "not one of the admitted values: "},
      {"Part", "HA", "ZZ-9", 0, "not one of the admitted values: "},
      {"Part", "Not", "ZZ-9", 0, "not one of the admitted values: "},
      {"Part", "Includes Feed Heater", "ZZ-9", 0, "not one of the admitted values: "},
      {"Part", "", "ZZ-9", 0, "not one of the admitted values: "},
      {"Typed", "ha-2", "ha-2", 1, ""},  // typed text goes to the editor as it is
  };
  for (const auto& c : cases) {
    TEdChoice r;
    r.Offered = offered;
    // Every case starts from "ZZ-9", which is not offered, to show that rewriting the current
    // value is accepted without a write.
    r.FPart = r.FTyped = "ZZ-9";
    // writeValue matches the text to an offered entry ignoring case, or to its part number before
    // a note, and writes that entry; other text is rejected with a message listing the admitted
    // values, and SetValue is never called.
    const std::string error = errorOf([&] { writeValue(*editorFor(r, c.prop), c.text); });
    // The expected error is the case's prefix followed by the admitted list, or empty when the
    // case has no prefix.
    EXPECT_EQ(error, *c.error ? c.error + admitted : "") << c.prop << " <- '" << c.text << "'";
    EXPECT_EQ(std::string(c.prop) == "Part" ? r.FPart : r.FTyped, c.stored) << c.text;
    EXPECT_EQ(r.Writes, c.writes) << c.text;
  }

  TEdChoice none;
  // With nothing offered, any text is refused with this message and the editor is never written.
  EXPECT_EQ(errorOf([&] { writeValue(*editorFor(none, "Part"), "HA-2"); }),
            "no value is admitted in this configuration");
  EXPECT_EQ(none.Writes, 0);
}

// A list offers nothing when it lists no value or only its no-match text; an editor without a
// list never does.
TEST(PropertyValues, OffersNothingWithNoValueOrOnlyItsNoMatchText) {
  static const bool registered = [] {
    RegisterPropertyEditor(tiString(), &TEdChoice::staticClassInfo(), "Part", TEdPickPE::editorClass());
    RegisterPropertyEditor(tiString(), &TEdChoice::staticClassInfo(), "Typed", TEdTypedPE::editorClass());
    RegisterPropertyEditor(tiString(), &TEdChoice::staticClassInfo(), "Held", TEdHeldPE::editorClass());
    return true;
  }();
  (void)registered;
  const struct {
    const char* prop;
    std::vector<std::string> offered;
    bool nothing;
  } cases[] = {
      {"Part", {}, true},
      {"Typed", {}, true},
      {"Held", {}, true},
      {"Held", {"No Part"}, true},
      {"Held", {"no part"}, false},  // only its own text, as it lists it
      {"Held", {"No Part", "HA-2"}, false},
      {"Part", {"No Part"}, false},  // a value like any other for an editor without one
      {"Part", {"HA-2"}, false},
  };
  for (const auto& c : cases) {
    TEdChoice probe;
    probe.Offered = c.offered;
    const auto editor = editorFor(probe, c.prop);
    // offersNothing must give the same answer whether it builds the list itself or is given one
    // already built.
    EXPECT_EQ(offersNothing(*editor), c.nothing) << c.prop << " offering " << c.offered.size();
    EXPECT_EQ(offersNothing(*editor, offeredValues(*editor)), c.nothing) << c.prop;
  }
  TEdRecord plain;
  // A plain string editor has no value list, so it never counts as offering nothing.
  EXPECT_FALSE(offersNothing(*editorFor(plain, "Text")));
}

class TEdOther : public TPersistent {
  ZOR_CLASS(TEdOther)
  int FCount = 0;
  std::string FText;  // same name as TEdRecord's, other type below
  double FPrice = 0;
};
// A distinct string type, so Text here does not match TEdRecord's Text by type.
const TypeInfo& tiEdText() {
  static const TypeInfo t = makeStringType("TEdText");
  return t;
}
ZOR_DEFINE_CLASS(TEdOther, TPersistent) {
  b.prop("count", &TEdOther::FCount);  // names match case-sensitively only
  b.prop("Text", &TEdOther::FText, &tiEdText());
  b.prop("Price", &TEdOther::FPrice);
}

TEST(ComponentPropertyEditor, BindsReadWritePropertiesAndSharesThemAcrossInstances) {
  TEdRecord r;
  TComponentPropertyEditor ce;
  std::vector<std::string> events;
  ce.OnBeforeUpdate = [&](TComponentPropertyEditor&) { events.push_back("before"); };
  ce.OnAfterUpdate = [&](TComponentPropertyEditor&, int instances, int visible) {
    events.push_back("after " + std::to_string(instances) + " " + std::to_string(visible));
  };
  ce.OnModeChange = [&](TComponentPropertyEditor&, int oldMode, int visible, int newMode) {
    events.push_back("mode " + std::to_string(oldMode) + " " + std::to_string(visible) + " " +
                     std::to_string(newMode));
  };
  ce.AddInstance(r);
  ce.AddInstance(r);  // already bound: nothing happens
  const TPropertyEditorList& eds = ce.Editors();
  EXPECT_EQ(eds.Count(), 14);  // Name, Tag and the record's read-write properties; not Fixed
  EXPECT_EQ(eds.IndexOfName("fixed"), -1);
  // IndexOfName ignores case, unlike the property lookup on a class.
  const int price = eds.IndexOfName("PRICE");
  ASSERT_GE(price, 0);
  EXPECT_EQ(eds.Items(price)->ClassName(), "TFloatProperty");
  EXPECT_EQ(ce.Visible().Count(), 13);  // mode 0: every editor but the event
  EXPECT_EQ(events, (std::vector<std::string>{"before", "after 1 13"}));

  TEdOther o;
  // A second instance keeps every editor but marks invalid those whose property it lacks by exact
  // name or holds with another type; only valid editors stay visible, here just Price.
  ce.AddInstance(o);
  EXPECT_TRUE(eds.Items(price)->Valid());
  EXPECT_FALSE(eds.Items(eds.IndexOfName("Count"))->Valid());  // "count" differs in case
  EXPECT_FALSE(eds.Items(eds.IndexOfName("Text"))->Valid());   // same name, other type
  EXPECT_EQ(ce.Visible().Count(), 1);
  EXPECT_EQ(ce.Visible().Items(0)->GetName(), "Price");

  // A write goes to every bound instance; AllEqual compares their current values.
  eds.Items(price)->SetValue("2.5");
  EXPECT_EQ(r.FPrice, 2.5);
  EXPECT_EQ(o.FPrice, 2.5);
  EXPECT_TRUE(eds.Items(price)->AllEqual());
  o.FPrice = 3;
  EXPECT_FALSE(eds.Items(price)->AllEqual());

  events.clear();
  // SetMode rebuilds the visible list between the before and after events, then reports the old
  // mode, the visible count and the new mode.
  ce.SetMode(2);
  EXPECT_EQ(events, (std::vector<std::string>{"before", "after 2 1", "mode 0 1 2"}));
}

TEST(ComponentPropertyEditor, WhileReadingDropsEditorsThatCannotWriteTheirOwnValue) {
  TEdRecord r;
  r.FSmall = 50;  // outside -5..10: "50" cannot be written back
  // While loading, AddInstance drops an editor whose current text fails its own SetValue check,
  // and the field keeps its value.
  r.SetLoading(true);
  TComponentPropertyEditor ce;
  ce.AddInstance(r);
  EXPECT_EQ(ce.Editors().IndexOfName("Small"), -1);
  EXPECT_GE(ce.Editors().IndexOfName("Count"), 0);
  EXPECT_EQ(r.FSmall, 50);
}

TEST(ComponentPropertyEditor, EventModeListsOnlyEventEditors) {
  TEdRecord r;
  TComponentPropertyEditor ce;
  ce.SetMode(1);  // no instance yet: ignored
  EXPECT_EQ(ce.Visible().Mode(), 0);
  ce.AddInstance(r);
  // Mode 1 shows only event editors, where mode 0 showed every editor but the event.
  ce.SetMode(1);
  ASSERT_EQ(ce.Visible().Count(), 1);
  EXPECT_EQ(ce.Visible().Items(0)->GetName(), "OnChange");
  EXPECT_EQ(ce.Visible().Items(0)->GetValue(), "1 TNotifyEvent");
}

TEST(EnumList, ExpandedNamesSplitAtCaseAndDigitChanges) {
  const struct {
    const char* name;
    const char* display;
  } cases[] = {{"mv208Volts", "208 Volts"},
               {"oaAddAsOption", "Add As Option"},
               {"moSemiFixed", "Semi Fixed"},
               {"NotRequired", "Not Required"},
               {"fhNotAvailableForSizeAndBand", "Not Available For Size And Band"},
               {"ptQRVTS", "Q R V T S"},
               {"dv115Volts", "115 Volts"},
               {"ab_cdEf", "Ef"},
               {"mv", ""}};
  // ExpandEnumName drops the characters before the first capital or digit, then starts a new word
  // at each capital and at each switch between letters and digits; a bare prefix yields an empty
  // string.
  for (const auto& c : cases) EXPECT_EQ(ExpandEnumName(c.name), c.display) << c.name;

  // Each entry reads "name=display"; DisplayOf, Ordinal and IndexOfDisplay, which ignores case,
  // map between the forms, while a plain TEnumList holds only the names.
  TExpandedEnumList list(TypeOf<TEdVoltage>::get());
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Strings(1), "mv380Volts=380 Volts");
  EXPECT_EQ(list.DisplayOf(2), "None");
  EXPECT_EQ(list.Ordinal(2), mvNone);
  EXPECT_EQ(list.IndexOfDisplay("380 VOLTS"), 1);
  TEnumList plain(TypeOf<TEdVoltage>::get());
  EXPECT_EQ(plain.Strings(0), "mv208Volts");
}

TEST(ToolkitEditors, ColoursCursorsAndShortcutsHavePlainTextForms) {
  TEdRecord r;
  PropInfo colour;
  colour.name = "Color";
  colour.type = &tiColor();
  // The colour property is built by hand over FCount, so the written value can be read back as an
  // integer.
  colour.getOrd = [](const TObject& o) { return static_cast<const TEdRecord&>(o).FCount; };
  colour.setOrd = [](TObject& o, std::int64_t v) { static_cast<TEdRecord&>(o).FCount = static_cast<int>(v); };
  auto ce = CreateEditor(r, colour);
  EXPECT_EQ(ce->ClassName(), "TColorProperty");
  ce->SetValue("clred");
  EXPECT_EQ(r.FCount, 0xFF);
  EXPECT_EQ(ce->GetValue(), "clRed");
  // A colour without a name is shown as $ followed by eight hex digits.
  ce->SetValue("$123456");
  EXPECT_EQ(ce->GetValue(), "$00123456");

  PropInfo shortcut = colour;
  shortcut.type = &tiShortCut();
  auto se = CreateEditor(r, shortcut);
  // Shortcut text is matched in any case and shown with capitalised modifiers; an unknown modifier
  // is rejected.
  se->SetValue("ctrl+s");
  EXPECT_EQ(se->GetValue(), "Ctrl+S");
  se->SetValue("Shift+F5");
  EXPECT_EQ(se->GetValue(), "Shift+F5");
  EXPECT_EQ(errorOf([&] { se->SetValue("Hyper+Q"); }), "Invalid property value");
}

}  // namespace
}  // namespace zor
