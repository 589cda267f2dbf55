// The planner's option property editors: value lists that follow the configuration and the
// reference tables (only the bands the antennas of the chosen size serve, only the feeds that
// exist for it, ...), and the spin, yes/no, discount and file-name editors of the wizard.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "persist/enum_list.h"
#include "persist/property_editor.h"
#include "planner/planner_controller.h"

namespace zor {

/// An enumeration shown by its word-split display texts ("mv208Volts" -> "208 Volts").
class TExpandedEnumPropertyEditor : public TEnumProperty {
  ZOR_EDITOR(TExpandedEnumPropertyEditor)
  /// The enumeration shown; the property's own type unless a subclass says otherwise.
  virtual const TypeInfo& EnumType() const { return PropType(); }
  /// The display text of an ordinal.
  virtual std::string DisplayText(std::int64_t ordinal) const;
  TEditorAttributes GetAttributes() const override { return {eaValueList, eaReadOnly}; }
  std::string GetValue() const override;
  /// Every display text in ordinal order.
  void GetValues(const std::function<void(const std::string&)>& proc) const override;
  /// The first display text equal to text (case-insensitive); else "Invalid Value in %s, %s".
  void SetValue(const std::string& text) override;

protected:
  /// The edited planner; nullptr when the instance is no planner controller.
  const TZorPlannerController2* Planner() const;
  /// Calls proc with the display texts of the ordinals in the mask, lowest first.
  void offer(std::uint32_t mask, const std::function<void(const std::string&)>& proc) const;
};

class TOptionAdd : public TExpandedEnumPropertyEditor {
  ZOR_EDITOR(TOptionAdd)
};
class TDehydratorVoltagePE : public TExpandedEnumPropertyEditor {
  ZOR_EDITOR(TDehydratorVoltagePE)
};
class TMotorUpdradePE : public TExpandedEnumPropertyEditor {
  ZOR_EDITOR(TMotorUpdradePE)
};
class TPipeMountPE : public TExpandedEnumPropertyEditor {
  ZOR_EDITOR(TPipeMountPE)
};

/// Feed heater: "No" and "Yes" when a feed heater exists for the size and band.
class TFeedHeaterPE : public TExpandedEnumPropertyEditor {
  ZOR_EDITOR(TFeedHeaterPE)
  void GetValues(const std::function<void(const std::string&)>& proc) const override;
};

/// Tracking kinds of the size's motor access kits; "Not Available" without any.
class TMotorTracking2 : public TFeedHeaterPE {
  ZOR_EDITOR(TMotorTracking2)
  void GetValues(const std::function<void(const std::string&)>& proc) const override;
};

/// Speeds of the size's motors, without Step Track.
class TMotorSpeedPropertyEditor : public TExpandedEnumPropertyEditor {
  ZOR_EDITOR(TMotorSpeedPropertyEditor)
  void GetValues(const std::function<void(const std::string&)>& proc) const override;
};

/// Voltages of the motors that the motorization step could pick.
class TMotorVoltagePE2 : public TExpandedEnumPropertyEditor {
  ZOR_EDITOR(TMotorVoltagePE2)
  void GetValues(const std::function<void(const std::string&)>& proc) const override;
};

/// De-icing kinds of the size's hot-air kits.
class TDeIceTypePE : public TExpandedEnumPropertyEditor {
  ZOR_EDITOR(TDeIceTypePE)
  void GetValues(const std::function<void(const std::string&)>& proc) const override;
};

/// Hot-air de-icing and anti-icing pads, as far as the size has them.
class TDeIcePE : public TExpandedEnumPropertyEditor {
  ZOR_EDITOR(TDeIcePE)
  std::string DisplayText(std::int64_t ordinal) const override;
  void GetValues(const std::function<void(const std::string&)>& proc) const override;
};

/// Shows the current value only (nothing to pick).
class TReflectorHeaterPE2 : public TExpandedEnumPropertyEditor {
  ZOR_EDITOR(TReflectorHeaterPE2)
  void GetValues(const std::function<void(const std::string&)>&) const override {}
};
class TMotorSpeedPE : public TExpandedEnumPropertyEditor {
  ZOR_EDITOR(TMotorSpeedPE)
  void GetValues(const std::function<void(const std::string&)>&) const override {}
};

/// Antenna size by the display name of the antenna sizes table; unknown names change nothing.
class TAntennaSizePropertyEditor : public TIntegerProperty {
  ZOR_EDITOR(TAntennaSizePropertyEditor)
  TEditorAttributes GetAttributes() const override { return {eaValueList, eaReadOnly}; }
  std::string GetValue() const override;
  void GetValues(const std::function<void(const std::string&)>& proc) const override;
  void SetValue(const std::string& text) override;
};

/// Type approvals the size offers; unknown texts change nothing.
class TTypeApproval2PropertyEditor : public TEnumProperty {
  ZOR_EDITOR(TTypeApproval2PropertyEditor)
  std::string GetValue() const override;
  void GetValues(const std::function<void(const std::string&)>& proc) const override;
  void SetValue(const std::string& text) override;
};

/// Bands the size's antennas of the chosen approval serve; unknown texts change nothing.
class TZor2BandPropertyEditor : public TEnumProperty {
  ZOR_EDITOR(TZor2BandPropertyEditor)
  TEditorAttributes GetAttributes() const override { return {eaValueList, eaReadOnly}; }
  std::string GetValue() const override;
  void GetValues(const std::function<void(const std::string&)>& proc) const override;
  void SetValue(const std::string& text) override;
};

/// Polarizations for which a feed exists for size and band.
class TZor2Polarization : public TEnumProperty {
  ZOR_EDITOR(TZor2Polarization)
  static constexpr const char* kNoFeed = "No Polarization Feed for Band and AntennaSize";
  TEditorAttributes GetAttributes() const override { return {eaValueList, eaReadOnly}; }
  std::string NoMatchText() const override { return kNoFeed; }
  std::string GetValue() const override;
  void GetValues(const std::function<void(const std::string&)>& proc) const override;
  void SetValue(const std::string& text) override;
};

/// Cable run type by its connector text (exact match; others change nothing).
class TCableRunTypePE : public TEnumProperty {
  ZOR_EDITOR(TCableRunTypePE)
  TEditorAttributes GetAttributes() const override { return {eaValueList, eaReadOnly}; }
  std::string GetValue() const override;
  void GetValues(const std::function<void(const std::string&)>& proc) const override;
  void SetValue(const std::string& text) override;
};

/// The values a typed or stored number of the planner may take, in the units the field shows:
/// from min to max in whole steps counted from min.
struct TAdmittedRange {
  double min = 0;
  double max = 0;
  double step = 1;
  /// "Value must be between 0 and 10000".
  std::string Text() const;
  /// The whole rule a typed entry is held to: "Value must be between 0 and 10000 in steps of 25".
  std::string Rule() const;
  bool Admits(double v) const;
};

/// Lengths in feet, stepped by 25 and never spun below 25.
class TCableLengthPropertyEditor : public TIntegerProperty {
  ZOR_EDITOR(TCableLengthPropertyEditor)
  /// Far beyond any run a signal survives, yet small enough that no price can overflow; cables
  /// are cut and quoted in 25 ft pieces.
  static constexpr TAdmittedRange kRange{0, 10000, 25};
  TEditorAttributes GetAttributes() const override { return {eaReadOnly, eaSpin}; }
  /// A number kRange admits; anything else is refused with the rule named.
  void SetValue(const std::string& text) override;
  void SpinUp() override;
  void SpinDown() override;
};

/// Run counts, stepped by 1 and never spun below 0.
class TNumberOfRunsPE : public TIntegerProperty {
  ZOR_EDITOR(TNumberOfRunsPE)
  static constexpr TAdmittedRange kRange{0, 100, 1};
  TEditorAttributes GetAttributes() const override { return {eaReadOnly, eaSpin}; }
  /// A number kRange admits; anything else is refused with the rule named.
  void SetValue(const std::string& text) override;
  void SpinUp() override;
  void SpinDown() override;
};

/// A discount fraction shown and typed as a percentage with two decimals, kept within 0..100 %.
class TDiscountPropertyEditor : public TFloatProperty {
  ZOR_EDITOR(TDiscountPropertyEditor)
  /// Percent with the two decimals the field shows.
  static constexpr TAdmittedRange kRange{0, 100, 0.01};
  TEditorAttributes GetAttributes() const override { return {eaSpin}; }
  std::string GetValue() const override;
  /// Not a number: "%s is not a valid entry".
  void SetValue(const std::string& text) override;
  void SpinUp() override;
  void SpinDown() override;
};

/// The range of a planner number editor (lengths, runs, discounts in percent); nullopt for any
/// other editor.
std::optional<TAdmittedRange> AdmittedRange(const TRTTIPropertyEditor& editor);
/// Throws the range's rule when `text` is a number the editor's range does not admit (outside it
/// or between its steps). Typed entries, in the desktop and in scripts, are held to it strictly;
/// a text that is no number at all is left to the editor's own error.
void CheckAdmitted(const TRTTIPropertyEditor& editor, const std::string& text);
/// Brings every number of the planner back into its range (a planner file written by hand or by
/// an older program may hold -10 ft); one text per change, naming the property, in property order.
std::vector<std::string> ClampToAdmittedRanges(TZorPlannerController2& planner);

/// A file name picked in a save dialog (the edit control opens it for eaDialog).
class TSaveFileNamePE : public TStringProperty {
  ZOR_EDITOR(TSaveFileNamePE)
  static constexpr const char* kFilter = "(Zor Planner File *.zpf)|*.zpf|(All Files *.*)|*.*";
  TEditorAttributes GetAttributes() const override { return {eaDialog}; }
};

/// Antenna part numbers that fit size, approval, band, motorization and speed.
class TAntennaSelectionPE : public TStringProperty {
  ZOR_EDITOR(TAntennaSelectionPE)
  TEditorAttributes GetAttributes() const override { return {eaValueList, eaReadOnly}; }
  void GetValues(const std::function<void(const std::string&)>& proc) const override;

protected:
  const TZorPlannerController2* Planner() const;
};

/// Feed part numbers for size, band and polarization (none for a type-approved-only size).
class TZor2Feed : public TAntennaSelectionPE {
  ZOR_EDITOR(TZor2Feed)
  void GetValues(const std::function<void(const std::string&)>& proc) const override;
};

/// Snow shields of the size, after "Not Required" (which stores empty text).
class TSnowShieldPE : public TAntennaSelectionPE {
  ZOR_EDITOR(TSnowShieldPE)
  static constexpr const char* kNotRequired = "Not Required";
  std::string GetValue() const override;
  void GetValues(const std::function<void(const std::string&)>& proc) const override;
  void SetValue(const std::string& text) override;
};

/// De-icing kits of the size and kind (with a feed-heater note) or anti-icing pads.
class TDeIceOptions : public TAntennaSelectionPE {
  ZOR_EDITOR(TDeIceOptions)
  static constexpr const char* kFeedHeaterNote = "  (Includes Feed Heater)";
  std::string GetValue() const override;
  void GetValues(const std::function<void(const std::string&)>& proc) const override;
  /// Stores the text up to its first blank (the note is dropped).
  void SetValue(const std::string& text) override;
};

/// The two controllers offered with the selected anti-icing pads.
class TAntiIceControllerPE : public TAntennaSelectionPE {
  ZOR_EDITOR(TAntiIceControllerPE)
  void GetValues(const std::function<void(const std::string&)>& proc) const override;
};

/// Registers the option editors for the planner controller's properties (start-up only).
void registerOptionEditors();

}  // namespace zor
