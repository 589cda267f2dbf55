/*
 * Converts reference-table column values between their stored ordinals and the texts written in
 * the table files. Each editor overrides GetValue and SetValue, and some also override GetValues
 * to offer their texts as a list; registerTableEditors binds the editors to the record classes.
 * Rejected texts throw EMoxException, mostly through invalidValue, while the cable editor falls
 * back to a default value and the voltage editor accepts any text.
 */
#include "refdata/table_editors.h"

#include "persist/enum_list.h"
#include "persist/text_scan.h"
#include "refdata/antenna_tables.h"
#include "refdata/option_tables.h"

namespace zor {

namespace {
// Marked noreturn so callers can continue after it without a return; the message reads "Invalid
// Value in <editor class>, <text>".
[[noreturn]] void invalidValue(const TRTTIPropertyEditor& editor, const std::string& text) {
  throw EMoxException("Invalid Value in " + editor.ClassName() + ", " + text);
}
}  // namespace

std::string TSizeByNamePE::GetValue() const {
  const auto size = static_cast<TAntennaSize>(GetOrdValue());
  // With no global sizes list, or a size that has no name in it, the number is written instead.
  if (const TAntennaSizesList* sizes = globalAntennaSizes()) {
    if (std::string name = sizes->SizeName(size); !name.empty()) return name;
  }
  return std::to_string(size);
}

void TSizeByNamePE::SetValue(const std::string& text) { SetOrdValue(antennaSizeByName(text)); }

std::string TSpeedSetPE::GetValue() const {
  const auto bits = static_cast<std::uint32_t>(GetOrdValue());
  // Empty means no speed and all four low bits mean every speed; a single bit is written as that
  // speed's display name, and a mix such as bits 1 and 2 (value 6) falls through to the number
  // "6".
  if (bits == 0) return {};
  if (bits == 0xF) return "ALL";
  const TExpandedEnumList names(TypeOf<TMotorSpeed>::get());
  for (int i = 0; i < names.Count(); ++i)
    if (bits == (1u << names.Ordinal(i))) return names.DisplayOf(i);
  return std::to_string(bits);
}

void TSpeedSetPE::SetValue(const std::string& text) {
  if (text.empty()) {
    SetOrdValue(0);
    return;
  }
  if (sameText(text, "ALL")) {
    SetOrdValue(0xF);
    return;
  }
  const TExpandedEnumList names(TypeOf<TMotorSpeed>::get());
  const int i = names.IndexOfDisplay(text);
  if (i < 0) invalidValue(*this, text);
  // A speed with ordinal 2 is stored as the bit 1 << 2 = 4, which is the form GetValue reads back.
  SetOrdValue(std::int64_t{1} << names.Ordinal(i));
}

std::string TMotorSpeedTextPE::GetValue() const {
  static const char* const words[] = {"", "Medium", "High", "StepTrack"};
  const auto v = GetOrdValue();
  // Ordinals outside 0 to 3 read as an empty text, the same text as the fixed speed.
  return (v >= 0 && v < 4) ? words[v] : std::string();
}

void TMotorSpeedTextPE::SetValue(const std::string& text) {
  if (text.empty()) SetOrdValue(msFixed);
  else if (sameText(text, "Medium")) SetOrdValue(msMedium);
  else if (sameText(text, "High")) SetOrdValue(msHigh);
  else if (sameText(text, "StepTrack")) SetOrdValue(msStepTrack);
  else invalidValue(*this, text);
}

// Only mv380Volts shows as "380" and every other ordinal reads "208"; on input, any text except
// exactly "380" becomes mv208Volts.
std::string TVoltageTextPE::GetValue() const { return GetOrdValue() == mv380Volts ? "380" : "208"; }

void TVoltageTextPE::SetValue(const std::string& text) {
  SetOrdValue(text == "380" ? mv380Volts : mv208Volts);
}

std::string TYesNoPE::GetValue() const { return GetOrdValue() != 0 ? "Yes" : "No"; }

void TYesNoPE::SetValue(const std::string& text) {
  if (sameText(text, "No")) {
    SetOrdValue(0);
  } else if (sameText(text, "Yes")) {
    SetOrdValue(1);
  } else {
    // Integer text is folded to a boolean, so "2" stores 1; text that is neither word nor integer
    // throws.
    const auto v = parseIntegerText(text);
    if (!v) throw EMoxException("'" + text + "' is not a valid integer value");
    SetOrdValue(*v != 0 ? 1 : 0);
  }
}

void TYesNoPE::GetValues(const std::function<void(const std::string&)>& proc) const {
  proc("No");
  proc("Yes");
}

std::string TCableTypeTextPE::GetValue() const {
  const auto v = GetOrdValue();
  // An ordinal outside 0 to 2 shows the first cable name.
  return std::string(CableTypeNames[(v >= 0 && v < 3) ? v : 0]);
}

void TCableTypeTextPE::SetValue(const std::string& text) {
  for (std::size_t i = 0; i < CableTypeNames.size(); ++i) {
    if (sameText(CableTypeNames[i], text)) {
      SetOrdValue(static_cast<std::int64_t>(i));
      return;
    }
  }
  // No name matched, so the value becomes a transmit cable instead of an error.
  SetOrdValue(ctTransmit);
}

void TCableTypeTextPE::GetValues(const std::function<void(const std::string&)>& proc) const {
  for (std::string_view n : CableTypeNames) proc(std::string(n));
}

std::string TWordSplitEnumPE::GetValue() const {
  // Reads back the expanded value name, the same display form that SetValue looks up.
  return ExpandEnumName(PropType().enumName(GetOrdValue()));
}

void TWordSplitEnumPE::SetValue(const std::string& text) {
  const TExpandedEnumList names(PropType());
  const int i = names.IndexOfDisplay(text);
  if (i < 0) invalidValue(*this, text);
  SetOrdValue(names.Ordinal(i));
}

void TWordSplitEnumPE::GetValues(const std::function<void(const std::string&)>& proc) const {
  const TExpandedEnumList names(PropType());
  for (int i = 0; i < names.Count(); ++i) proc(names.DisplayOf(i));
}

void registerTableEditors() {
  const TypeInfo& size = tiAntennaSize();
  const TPropertyEditorClass& byName = TSizeByNamePE::editorClass();
  // The size-by-name editor is registered with an empty property name for these fourteen record
  // classes, while each registration below names one property.
  for (const ClassInfo* ci :
       {&TZorAntennaData::staticClassInfo(), &TZorFeedData::staticClassInfo(),
        &TAxisPolKit::staticClassInfo(), &TZorMotorData::staticClassInfo(),
        &TZorTypeApproved::staticClassInfo(), &TMotorAccessData::staticClassInfo(),
        &TFeedHeat::staticClassInfo(), &TAntennaMountData::staticClassInfo(),
        &TSTDOptionsData::staticClassInfo(), &TSTDSparesData::staticClassInfo(),
        &TSnowShields::staticClassInfo(), &TAntiIce::staticClassInfo(),
        &THotAirDeIce::staticClassInfo(), &TImageData::staticClassInfo()})
    RegisterPropertyEditor(size, ci, "", byName);

  RegisterPropertyEditor(TypeOf<TMotorSpeeds>::get(), &TZorAntennaData::staticClassInfo(), "Speed",
                         TSpeedSetPE::editorClass());
  RegisterPropertyEditor(TypeOf<TMotorSpeed>::get(), &TZorMotorData::staticClassInfo(),
                         "MotorSpeed", TMotorSpeedTextPE::editorClass());
  RegisterPropertyEditor(TypeOf<TMotorVoltage>::get(), &TZorMotorData::staticClassInfo(), "Voltage",
                         TVoltageTextPE::editorClass());
  RegisterPropertyEditor(tiBoolean(), &TMotorAccessData::staticClassInfo(), "SatelliteTracking",
                         TYesNoPE::editorClass());
  RegisterPropertyEditor(tiBoolean(), &THotAirDeIce::staticClassInfo(), "Feedheater_Incl",
                         TYesNoPE::editorClass());
  RegisterPropertyEditor(TypeOf<TCableType>::get(), &TIFLCable::staticClassInfo(), "CableType",
                         TCableTypeTextPE::editorClass());
  RegisterPropertyEditor(TypeOf<TPipeMount>::get(), &TAntennaMountData::staticClassInfo(),
                         "MountOption", TWordSplitEnumPE::editorClass());
  RegisterPropertyEditor(TypeOf<TZor2DeIceType>::get(), &THotAirDeIce::staticClassInfo(),
                         "DeIce_Type", TWordSplitEnumPE::editorClass());
}

}  // namespace zor
