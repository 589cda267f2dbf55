/*
 * Property editors for the planner's published options. Each one turns stored ordinals or part
 * numbers into display text and back, and lists only the values the reference tables allow for the
 * planner's current antenna size, band, type approval and other choices. Editors find the planner
 * through plannerOf; table-driven lists gather enum ordinals into a bit mask, and offer lists them
 * in enum order. Numeric editors share TAdmittedRange, looked up through AdmittedRange:
 * CheckAdmitted checks text against it, and ClampToAdmittedRanges forces stored values inside it.
 * registerOptionEditors binds each editor to a property type and name of the planner class.
 */
#include "planner/option_editors.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "persist/text_scan.h"
#include "refdata/antenna_tables.h"
#include "refdata/option_tables.h"
#include "refdata/table_editors.h"

namespace zor {

namespace {

// Only the first edited instance is looked at; when it is not a planner the result is null, and
// then every GetValues below offers nothing.
const TZorPlannerController2* plannerOf(const TRTTIPropertyEditor& editor) {
  TObject* instance = editor.GetInstance(0).first;
  return instance && instance->Is<TZorPlannerController2>()
             ? static_cast<const TZorPlannerController2*>(instance)
             : nullptr;
}

// Maps an ordinal to a single mask bit, so it only holds for ordinals 0 to 31; offer stops at 32
// for the same reason.
template <class E>
std::uint32_t bit(E e) {
  return 1u << static_cast<unsigned>(e);
}

}  // namespace

// ---- expanded enumerations --------------------------------------------------------------------

const TZorPlannerController2* TExpandedEnumPropertyEditor::Planner() const { return plannerOf(*this); }

// GetValue, GetValues, SetValue and offer all make their text through DisplayText, so the text
// shown, listed and accepted is the same.
std::string TExpandedEnumPropertyEditor::DisplayText(std::int64_t ordinal) const {
  return ExpandEnumName(EnumType().enumName(ordinal));
}

std::string TExpandedEnumPropertyEditor::GetValue() const { return DisplayText(GetOrdValue()); }

void TExpandedEnumPropertyEditor::GetValues(const std::function<void(const std::string&)>& proc) const {
  const TypeInfo& t = EnumType();
  for (std::int64_t v = t.minValue; v <= t.maxValue; ++v) proc(DisplayText(v));
}

// Every ordinal of the type is tried, matching without regard to case; text that matches none
// throws, naming the editor class and the rejected text.
void TExpandedEnumPropertyEditor::SetValue(const std::string& text) {
  const TypeInfo& t = EnumType();
  for (std::int64_t v = t.minValue; v <= t.maxValue; ++v) {
    if (sameText(DisplayText(v), text)) {
      SetOrdValue(v);
      return;
    }
  }
  throw EMoxException("Invalid Value in " + ClassName() + ", " + text);
}

// The mask only chooses which values appear; they always come in enum order, whatever order the
// table rows were in. For example, bit(fhNo) | bit(fhYes) lists just those two, No first.
void TExpandedEnumPropertyEditor::offer(std::uint32_t mask,
                                        const std::function<void(const std::string&)>& proc) const {
  const TypeInfo& t = EnumType();
  for (std::int64_t v = t.minValue; v <= t.maxValue && v < 32; ++v)
    if (mask & (1u << v)) proc(DisplayText(v));
}

// When no feed-heater row matches the size and band, the single "not available" value is offered,
// so the list is never empty.
void TFeedHeaterPE::GetValues(const std::function<void(const std::string&)>& proc) const {
  const TZorPlannerController2* c = Planner();
  const auto* heat = c ? c->Table<TFeedHeatData>(dlFeedHeat) : nullptr;
  if (!heat) return;
  if (heat->List().HasSizeAndBand(c->AntennaSize(), c->Band())) offer(bit(fhNo) | bit(fhYes), proc);
  else offer(bit(fhNotAvailableForSizeAndBand), proc);
}

// Each motor-access row for the size adds either tracking or non-tracking; with no such rows only
// mtNotAvailable is offered.
void TMotorTracking2::GetValues(const std::function<void(const std::string&)>& proc) const {
  const TZorPlannerController2* c = Planner();
  const auto* access = c ? c->Table<TMotorAccess>(dlMotorAccess) : nullptr;
  if (!access) return;
  std::uint32_t mask = 0;
  const TMotorAccessDataList& list = access->List();
  for (int i = 0; i < list.Count(); ++i)
    if (list.Items(i)->FSize == c->AntennaSize())
      mask |= bit(list.Items(i)->FSatelliteTracking ? mtTracking : mtNonTracking);
  offer(mask ? mask : bit(mtNotAvailable), proc);
}

// Speeds of every motor of the current size, with step-track always removed even when a row has
// it.
void TMotorSpeedPropertyEditor::GetValues(const std::function<void(const std::string&)>& proc) const {
  const TZorPlannerController2* c = Planner();
  const auto* motors = c ? c->Table<TMotorData>(dlMotorData) : nullptr;
  if (!motors) return;
  std::uint32_t mask = 0;
  const TZorMotorDataList& list = motors->List();
  for (int i = 0; i < list.Count(); ++i)
    if (list.Items(i)->FSize == c->AntennaSize()) mask |= bit(list.Items(i)->FMotorSpeed);
  offer(mask & ~bit(msStepTrack), proc);
}

// Only voltages of motors that match the size and the current speed are offered; quoteMotorization
// chooses the motor by the same three tests, so each offered voltage has a motor row.
void TMotorVoltagePE2::GetValues(const std::function<void(const std::string&)>& proc) const {
  const TZorPlannerController2* c = Planner();
  const auto* motors = c ? c->Table<TMotorData>(dlMotorData) : nullptr;
  if (!motors) return;
  std::uint32_t mask = 0;
  const TZorMotorDataList& list = motors->List();
  for (int i = 0; i < list.Count(); ++i) {
    const TZorMotorData& m = *list.Items(i);
    if (m.FSize == c->AntennaSize() && c->MotorSpeedMatches(m.FMotorSpeed)) mask |= bit(m.FVoltage);
  }
  offer(mask, proc);
}

// De-ice types come from the hot-air rows of the current size only; with none the list is empty.
void TDeIceTypePE::GetValues(const std::function<void(const std::string&)>& proc) const {
  const TZorPlannerController2* c = Planner();
  const auto* hotAir = c ? c->HotAirDeIceData() : nullptr;
  if (!hotAir) return;
  std::uint32_t mask = 0;
  const THotAirDeIceList& list = hotAir->List();
  for (int i = 0; i < list.Count(); ++i)
    if (list.Items(i)->FSize == c->AntennaSize()) mask |= bit(list.Items(i)->FDeIce_Type);
  offer(mask, proc);
}

// Two texts only: anti-icing pads use DeIceNames[1], and every other ordinal uses DeIceNames[0].
std::string TDeIcePE::DisplayText(std::int64_t ordinal) const {
  return std::string(DeIceNames[ordinal == diAntiIcingPads ? 1 : 0]);
}

// Each kind is offered only if its table has a row for the size, hot air first.
void TDeIcePE::GetValues(const std::function<void(const std::string&)>& proc) const {
  const TZorPlannerController2* c = Planner();
  if (!c) return;
  const auto* hotAir = c->HotAirDeIceData();
  const auto* antiIce = c->AntiIcingData();
  if (hotAir && hotAir->List().HasSize(c->AntennaSize())) proc(DisplayText(diHotAirDeicing));
  if (antiIce && antiIce->List().HasSize(c->AntennaSize())) proc(DisplayText(diAntiIcingPads));
}

// ---- antenna size, approval, band, polarization ----------------------------------------------

std::string TAntennaSizePropertyEditor::GetValue() const {
  // With no global size list the value reads as empty text.
  const TAntennaSizesList* sizes = globalAntennaSizes();
  return sizes ? sizes->SizeName(static_cast<TAntennaSize>(GetOrdValue())) : std::string();
}

// Only sizes marked supported are listed, by their antenna name.
void TAntennaSizePropertyEditor::GetValues(const std::function<void(const std::string&)>& proc) const {
  const TAntennaSizesList* sizes = globalAntennaSizes();
  if (!sizes) return;
  for (int i = 0; i < sizes->Count(); ++i)
    if (sizes->Items(i)->FSupported) proc(sizes->Items(i)->FAntenna);
}

// An unknown name, or no size list at all, leaves the value as it was without an error.
void TAntennaSizePropertyEditor::SetValue(const std::string& text) {
  const TAntennaSizesList* sizes = globalAntennaSizes();
  const int i = sizes ? sizes->IndexOfName(text) : -1;
  if (i >= 0) SetOrdValue(sizes->Items(i)->FSize);
}

// NotRequired is shown by its name from TypeApprovalNames; every other value uses the enum
// editor's text.
std::string TTypeApproval2PropertyEditor::GetValue() const {
  const std::int64_t v = GetOrdValue();
  return v == NotRequired ? std::string(TypeApprovalNames[NotRequired]) : TEnumProperty::GetValue();
}

// Names are listed in table order, filtered by the planner's set of type approvals.
void TTypeApproval2PropertyEditor::GetValues(const std::function<void(const std::string&)>& proc) const {
  const TZorPlannerController2* c = plannerOf(*this);
  if (!c) return;
  for (std::size_t v = 0; v < TypeApprovalNames.size(); ++v)
    if (c->TypeApprovedSet().has(static_cast<TTypeApproval>(v))) proc(std::string(TypeApprovalNames[v]));
}

// The index of the matching name is the ordinal stored; matching ignores case, and text that
// matches nothing is ignored.
void TTypeApproval2PropertyEditor::SetValue(const std::string& text) {
  for (std::size_t v = 0; v < TypeApprovalNames.size(); ++v)
    if (sameText(TypeApprovalNames[v], text)) return SetOrdValue(static_cast<std::int64_t>(v));
}

// An ordinal outside BandNames reads as empty text.
std::string TZor2BandPropertyEditor::GetValue() const {
  const std::int64_t v = GetOrdValue();
  return v >= 0 && v < static_cast<std::int64_t>(BandNames.size()) ? std::string(BandNames[v]) : std::string();
}

// Joins the band bits of every antenna of the current size that carries the current type approval.
// For example, antennas with bands {0,2} and {2,3} offer bands 0, 2 and 3.
void TZor2BandPropertyEditor::GetValues(const std::function<void(const std::string&)>& proc) const {
  const TZorPlannerController2* c = plannerOf(*this);
  const TAntennaData* antennas = c ? c->AntennaData() : nullptr;
  if (!antennas) return;
  std::uint32_t bands = 0;
  const TZorAntennaDataList& list = antennas->List();
  for (int i = 0; i < list.Count(); ++i) {
    const TZorAntennaData& a = *list.Items(i);
    if (a.FSize == c->AntennaSize() && a.FTypeApproved.has(c->TypeApproval())) bands |= a.FBands.bits;
  }
  for (std::size_t v = 0; v < BandNames.size(); ++v)
    if (bands & (1u << v)) proc(std::string(BandNames[v]));
}

void TZor2BandPropertyEditor::SetValue(const std::string& text) {
  for (std::size_t v = 0; v < BandNames.size(); ++v)
    if (sameText(BandNames[v], text)) return SetOrdValue(static_cast<std::int64_t>(v));
}

// NoPolarization is shown as kNoFeed; the other values use the enum's own text.
std::string TZor2Polarization::GetValue() const {
  return GetOrdValue() == NoPolarization ? std::string(kNoFeed) : TEnumProperty::GetValue();
}

// Polarizations of the feeds for the size and band; when none match, only kNoFeed is offered.
void TZor2Polarization::GetValues(const std::function<void(const std::string&)>& proc) const {
  const TZorPlannerController2* c = plannerOf(*this);
  const TFeedData* feeds = c ? c->FeedData() : nullptr;
  if (!feeds) return;
  std::uint32_t found = 0;
  const TFeedDataList& list = feeds->List();
  for (int i = 0; i < list.Count(); ++i) {
    const TZorFeedData& f = *list.Items(i);
    if (f.FSize == c->AntennaSize() && f.FBand == c->Band()) found |= bit(f.FPolarization);
  }
  if (!found) found = bit(NoPolarization);
  const TypeInfo& t = TypeOf<TPolarization>::get();
  for (std::int64_t v = t.minValue; v <= t.maxValue; ++v)
    if (found & (1u << v)) proc(v == NoPolarization ? std::string(kNoFeed) : t.enumName(v));
}

// kNoFeed is compared exactly, with case, before the enum editor parses the text.
void TZor2Polarization::SetValue(const std::string& text) {
  if (text == kNoFeed) return SetOrdValue(NoPolarization);
  TEnumProperty::SetValue(text);
}

// ---- cable run type, spins, discount ---------------------------------------------------

std::string TCableRunTypePE::GetValue() const {
  // Name index 1 stands for cr50Ohm, and index 0 for any other ordinal.
  return std::string(CableRunTypeNames[GetOrdValue() == cr50Ohm ? 1 : 0]);
}

void TCableRunTypePE::GetValues(const std::function<void(const std::string&)>& proc) const {
  for (std::string_view name : CableRunTypeNames) proc(std::string(name));
}

// Exact, case-sensitive match; the name's index becomes the ordinal, and unknown text is ignored.
void TCableRunTypePE::SetValue(const std::string& text) {
  for (std::size_t v = 0; v < CableRunTypeNames.size(); ++v)
    if (CableRunTypeNames[v] == text) return SetOrdValue(static_cast<std::int64_t>(v));
}

namespace {
std::string numberText(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}

// A whole number the range admits, else the range's rule is thrown.
std::int64_t admittedInteger(const std::string& text, const TAdmittedRange& range) {
  // Text that is not a whole number throws its own message; a number outside the range or off its
  // step throws the range's rule.
  const std::optional<std::int64_t> v = parseIntegerText(text);
  if (!v) throw EMoxException("'" + text + "' is not a valid integer value");
  if (!range.Admits(static_cast<double>(*v))) throw EMoxException(range.Rule());
  return *v;
}

// One spin step up that stays within the range; a value already above it is left alone.
std::int64_t stepUpWithin(std::int64_t v, std::int64_t by, const TAdmittedRange& range) {
  // The range top is truncated to an integer. For example, with top 500 and a step of 25, 480
  // becomes 500 and 500 stays 500.
  const auto top = static_cast<std::int64_t>(range.max);
  return v >= top ? v : std::min(v + by, top);
}
}  // namespace

std::string TAdmittedRange::Text() const {
  return "Value must be between " + numberText(min) + " and " + numberText(max);
}

std::string TAdmittedRange::Rule() const { return Text() + " in steps of " + numberText(step); }

// NaN fails this first test. A step of zero or less admits any value between the bounds.
bool TAdmittedRange::Admits(double v) const {
  if (!(v >= min && v <= max)) return false;
  if (step <= 0) return true;
  // Steps such as 0.01 are not exact in binary: a typed 12.35 is within rounding of a step.
  const double steps = (v - min) / step;
  // For example, with min 0 and step 0.01, 12.35 gives about 1235.0000000001 steps and is
  // admitted, while 12.355 gives 1235.5 and is rejected.
  return std::fabs(steps - std::round(steps)) < 1e-6;
}

void TCableLengthPropertyEditor::SetValue(const std::string& text) { SetOrdValue(admittedInteger(text, kRange)); }

void TNumberOfRunsPE::SetValue(const std::string& text) { SetOrdValue(admittedInteger(text, kRange)); }

// The value is only written when the step changes it, so spinning at the top sets nothing.
void TCableLengthPropertyEditor::SpinUp() {
  const std::int64_t v = GetOrdValue();
  if (const std::int64_t up = stepUpWithin(v, 25, kRange); up != v) SetOrdValue(up);
}

// From 50 upward the value drops by 25. Anything from 0 to 49 becomes 25, which moves 10 up, so
// spinning down never goes below 25. Negative values are left alone.
void TCableLengthPropertyEditor::SpinDown() {
  const std::int64_t v = GetOrdValue();
  if (v >= 50) SetOrdValue(v - 25);
  else if (v >= 0) SetOrdValue(25);
}

// Rises by one only while the range top is still above the value; negative values are left alone.
void TNumberOfRunsPE::SpinUp() {
  const std::int64_t v = GetOrdValue();
  if (v >= 0 && stepUpWithin(v, 1, kRange) != v) SetOrdValue(v + 1);
}

// Stops at zero.
void TNumberOfRunsPE::SpinDown() {
  const std::int64_t v = GetOrdValue();
  if (v > 0) SetOrdValue(v - 1);
}

// The stored fraction is shown as a percentage with two decimals: 0.125 reads "12.50".
std::string TDiscountPropertyEditor::GetValue() const {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", GetFloatValue() * 100.0);
  return text;
}

// The text is a percentage, clamped to 0..100 % as a fraction. NaN fails v >= 0 and becomes 0. For
// example, "150" stores 1 and "-5" stores 0. Steps are not checked here.
void TDiscountPropertyEditor::SetValue(const std::string& text) {
  const std::optional<double> percent = parseFloatText(text);
  if (!percent) throw EMoxException(text + " is not a valid entry");
  double v = *percent / 100.0;
  if (v > 1) v = 1;
  if (!(v >= 0)) v = 0;
  SetFloatValue(v);
}

// Steps of 0.1 %; the sum is rounded to whole hundredths of a percent so that repeated steps
// do not drift away from the values a user can type.
void TDiscountPropertyEditor::SpinUp() {
  // For example, 0.1234 plus 0.001 is about 0.1244; times 10000 rounds to 1244, which stores
  // 0.1244. Nothing changes once the value reaches 1.
  const double v = GetFloatValue();
  if (v < 1) SetFloatValue(std::min(1.0, std::round((v + 0.001) * 10000.0) / 10000.0));
}

void TDiscountPropertyEditor::SpinDown() {
  const double v = GetFloatValue();
  if (v > 0) SetFloatValue(std::max(0.0, std::round((v - 0.001) * 10000.0) / 10000.0));
}

// The range is picked by the editor's dynamic type, so a subclass of one of these editors gets the
// same range. Discount ranges are in percent, the unit shown to the user.
std::optional<TAdmittedRange> AdmittedRange(const TRTTIPropertyEditor& editor) {
  if (dynamic_cast<const TCableLengthPropertyEditor*>(&editor)) return TCableLengthPropertyEditor::kRange;
  if (dynamic_cast<const TNumberOfRunsPE*>(&editor)) return TNumberOfRunsPE::kRange;
  if (dynamic_cast<const TDiscountPropertyEditor*>(&editor)) return TDiscountPropertyEditor::kRange;
  return std::nullopt;
}

// Text that does not parse as a number passes here and is left to the editor's own SetValue.
void CheckAdmitted(const TRTTIPropertyEditor& editor, const std::string& text) {
  const std::optional<TAdmittedRange> range = AdmittedRange(editor);
  if (!range) return;
  const std::optional<double> v = parseFloatText(text);
  if (v && !range->Admits(*v)) throw EMoxException(range->Rule());
}

// Makes an editor for each published property and clamps those that have a range to its bounds;
// steps are not checked. One message is returned per changed property. For example, a discount
// held as 1.5 is compared as 150; with a range top of 100 it is stored as 1.0.
std::vector<std::string> ClampToAdmittedRanges(TZorPlannerController2& planner) {
  std::vector<std::string> changes;
  for (const PropInfo* prop : planner.classInfo().props()) {
    const std::unique_ptr<TRTTIPropertyEditor> editor = CreateEditor(planner, *prop);
    const std::optional<TAdmittedRange> range = editor ? AdmittedRange(*editor) : std::nullopt;
    if (!range) continue;
    // Discounts are stored as fractions and shown as percentages.
    const bool discount = dynamic_cast<const TDiscountPropertyEditor*>(editor.get()) != nullptr;
    const double scale = discount ? 100.0 : 1.0;
    const double held = discount ? editor->GetFloatValue() : static_cast<double>(editor->GetOrdValue());
    const double shown = held * scale;
    // NaN compares false both ways; it becomes the bottom of the range.
    const double fixed = shown > range->max ? range->max : (shown >= range->min ? shown : range->min);
    if (fixed == shown) continue;
    if (discount) editor->SetFloatValue(fixed / scale);
    else editor->SetOrdValue(static_cast<std::int64_t>(fixed));
    changes.push_back(prop->name + ": the file holds " + numberText(shown) + ", set to " + numberText(fixed) +
                      " (" + range->Text() + ")");
  }
  return changes;
}

// ---- part numbers -------------------------------------------------------------------------------

const TZorPlannerController2* TAntennaSelectionPE::Planner() const { return plannerOf(*this); }

// An antenna must match the size, type approval and band. For sizes that can be upgraded it must
// also match the planner's motorization, and a motorized antenna, neither Fixed nor SemiFixed,
// must support the chosen speed.
void TAntennaSelectionPE::GetValues(const std::function<void(const std::string&)>& proc) const {
  const TZorPlannerController2* c = Planner();
  const TAntennaData* antennas = c ? c->AntennaData() : nullptr;
  if (!antennas) return;
  const TZorAntennaDataList& list = antennas->List();
  for (int i = 0; i < list.Count(); ++i) {
    const TZorAntennaData& a = *list.Items(i);
    if (a.FSize != c->AntennaSize()) continue;
    if (!a.FTypeApproved.has(c->TypeApproval()) || !a.FBands.has(c->Band())) continue;
    if (c->UpgradableSize() && a.FMotorized != c->Motorization()) continue;
    if (a.FMotorized != Fixed && a.FMotorized != SemiFixed && !a.FSpeed.has(c->MotorSpeed())) continue;
    proc(a.GetPartNo());
  }
}

// Feeds are only offered when the planner's type-approval set includes NotRequired; they must
// match band, size and polarization.
void TZor2Feed::GetValues(const std::function<void(const std::string&)>& proc) const {
  const TZorPlannerController2* c = Planner();
  const TFeedData* feeds = c ? c->FeedData() : nullptr;
  if (!feeds || !c->TypeApprovedSet().has(NotRequired)) return;
  const TFeedDataList& list = feeds->List();
  for (int i = 0; i < list.Count(); ++i) {
    const TZorFeedData& f = *list.Items(i);
    if (f.FBand == c->Band() && f.FSize == c->AntennaSize() && f.FPolarization == c->Polarization())
      proc(f.FFeed);
  }
}

// An empty stored part number shows as kNotRequired; SetValue maps that text back to empty.
std::string TSnowShieldPE::GetValue() const {
  std::string v = TAntennaSelectionPE::GetValue();
  return v.empty() ? kNotRequired : v;
}

// kNotRequired always comes first, then the shields of the current size.
void TSnowShieldPE::GetValues(const std::function<void(const std::string&)>& proc) const {
  const TZorPlannerController2* c = Planner();
  const TSnowShieldsData* shields = c ? c->SnowShieldData() : nullptr;
  if (!shields) return;
  proc(kNotRequired);
  const TSnowShieldsList& list = shields->List();
  for (int i = 0; i < list.Count(); ++i)
    if (list.Items(i)->FSize == c->AntennaSize()) proc(list.Items(i)->FSnowShield);
}

void TSnowShieldPE::SetValue(const std::string& text) {
  TAntennaSelectionPE::SetValue(text == kNotRequired ? std::string() : text);
}

// A hot-air unit that includes a feed heater is shown with kFeedHeaterNote added, the same text
// GetValues lists for it.
std::string TDeIceOptions::GetValue() const {
  std::string v = TAntennaSelectionPE::GetValue();
  const TZorPlannerController2* c = Planner();
  const THotAirDeIceData* hotAir = c ? c->HotAirDeIceData() : nullptr;
  if (c && hotAir && c->DeIce() == diHotAirDeicing) {
    const int i = hotAir->List().IndexOfHotAir(v);
    if (i >= 0 && hotAir->List().Items(i)->FFeedheater_Incl) v += kFeedHeaterNote;
  }
  return v;
}

// For hot-air de-icing, units are filtered by size and de-ice type; otherwise the anti-icing pads
// of the size are listed.
void TDeIceOptions::GetValues(const std::function<void(const std::string&)>& proc) const {
  const TZorPlannerController2* c = Planner();
  if (!c) return;
  if (c->DeIce() == diHotAirDeicing) {
    const THotAirDeIceData* hotAir = c->HotAirDeIceData();
    if (!hotAir) return;
    const THotAirDeIceList& list = hotAir->List();
    for (int i = 0; i < list.Count(); ++i) {
      const THotAirDeIce& r = *list.Items(i);
      if (r.FSize == c->AntennaSize() && r.FDeIce_Type == c->DeIceType())
        proc(r.FFeedheater_Incl ? r.FHotair_deicing + kFeedHeaterNote : r.FHotair_deicing);
    }
    return;
  }
  const TAntiIceData* antiIce = c->AntiIcingData();
  if (!antiIce) return;
  const TAntiIceList& list = antiIce->List();
  for (int i = 0; i < list.Count(); ++i)
    if (list.Items(i)->FSize == c->AntennaSize()) proc(list.Items(i)->FAnti_Ice);
}

// Only the text before the first space is stored, which removes kFeedHeaterNote from a chosen
// entry; a part number is therefore taken to end at its first space.
void TDeIceOptions::SetValue(const std::string& text) {
  TAntennaSelectionPE::SetValue(text.substr(0, text.find(' ')));
}

// Both controllers of the anti-icing row chosen in DeIceOptions are offered; when the stored
// option is not an anti-icing row, nothing is offered.
void TAntiIceControllerPE::GetValues(const std::function<void(const std::string&)>& proc) const {
  const TZorPlannerController2* c = Planner();
  const TAntiIceData* antiIce = c ? c->AntiIcingData() : nullptr;
  if (!antiIce) return;
  const int i = antiIce->List().IndexOfAntiIce(c->GetPartNumber(ppDeIceOptions));
  if (i < 0) return;
  proc(antiIce->List().Items(i)->FAI_Controller1);
  proc(antiIce->List().Items(i)->FAI_Controller2);
}

// ---- registration -------------------------------------------------------------------------------

void registerOptionEditors() {
  // Each reg call binds an editor to a property type together with a property name of the planner
  // class.
  const ClassInfo* planner = &TZorPlannerController2::staticClassInfo();
  auto reg = [&](const TypeInfo& type, const char* name, const TPropertyEditorClass& editor) {
    RegisterPropertyEditor(type, planner, name, editor);
  };
  const TypeInfo& part = tiPartNumber();
  reg(part, "SnowShield", TSnowShieldPE::editorClass());
  reg(TypeOf<TTypeApproval>::get(), "TypeApproval", TTypeApproval2PropertyEditor::editorClass());
  reg(TypeOf<TBand>::get(), "Band", TZor2BandPropertyEditor::editorClass());
  reg(TypeOf<TPolarization>::get(), "Polarization", TZor2Polarization::editorClass());
  reg(part, "FeedSystem", TZor2Feed::editorClass());
  // All cable lengths share one editor, so they share its range, its check of steps and its
  // 25-unit spin.
  for (const char* n : {"MotorCableLength", "DeIceControllerCable", "TransmitWaveGuide", "LBand50Ohm",
                        "LBand75Ohm", "LBandCableLength", "DehydratorTubeLength"})
    reg(tiInteger(), n, TCableLengthPropertyEditor::editorClass());
  // File names and doubles are registered with an empty name instead of a property name.
  reg(tiFileName(), "", TSaveFileNamePE::editorClass());
  reg(tiDouble(), "", TDiscountPropertyEditor::editorClass());
  reg(TypeOf<TDeIce>::get(), "DeIce", TDeIcePE::editorClass());
  reg(part, "DeIceOptions", TDeIceOptions::editorClass());
  reg(part, "AntiIceController", TAntiIceControllerPE::editorClass());
  for (const char* n : {"LightningRod", "OceanPackaging", "EmergencyLight", "LNASupportKit",
                        "FeedWindow", "QRVTSSpareKit", "PNWKSpareMotor"})
    reg(TypeOf<TZor2OptionAdd>::get(), n, TOptionAdd::editorClass());
  reg(TypeOf<TPipeMount>::get(), "PipeMount", TPipeMountPE::editorClass());
  reg(TypeOf<TZor2DeIceType>::get(), "DeIceType", TDeIceTypePE::editorClass());
  reg(TypeOf<TZorAntennaMotorization>::get(), "Motorization", TMotorSpeedPE::editorClass());
  reg(TypeOf<TDehydratorVoltage>::get(), "DehydratorVoltage", TDehydratorVoltagePE::editorClass());
  reg(TypeOf<TZor2MotorTracking>::get(), "MotorTracking", TMotorTracking2::editorClass());
  reg(TypeOf<TMotorVoltage>::get(), "MotorVoltage", TMotorVoltagePE2::editorClass());
  reg(TypeOf<TZor2ReflectorHeater>::get(), "ReflectorHeater", TReflectorHeaterPE2::editorClass());
  reg(TypeOf<TZor2MotorUpgrade>::get(), "MotorUpgrade", TMotorUpdradePE::editorClass());
  reg(TypeOf<TZor2FeedHeater>::get(), "FeedHeater", TFeedHeaterPE::editorClass());
  reg(tiBoolean(), "PrintToQuote", TYesNoPE::editorClass());
  reg(part, "AntennaSelection", TAntennaSelectionPE::editorClass());
  // Run counts share TNumberOfRunsPE, spinning by one within its range.
  for (const char* n : {"TransmitWaveGuideRuns", "LBand50OhmRuns", "LBand75OhmRuns", "LBandCableRuns"})
    reg(tiInteger(), n, TNumberOfRunsPE::editorClass());
  reg(tiAntennaSize(), "AntennaSize", TAntennaSizePropertyEditor::editorClass());
  reg(TypeOf<TMotorSpeed>::get(), "MotorSpeed", TMotorSpeedPropertyEditor::editorClass());
  reg(TypeOf<TCableRunType>::get(), "CableRunType", TCableRunTypePE::editorClass());
}

}  // namespace zor
