// The text forms of the reference-table columns that differ from the default property editors:
// sizes by display name, speed sets, motor speed and voltage words, yes/no, cable types and
// word-split enumeration texts. Registered for the table records at start-up.
#pragma once

#include "persist/property_editor.h"

namespace zor {

/// An antenna size written as its display name in the antenna sizes table; an unknown name is size 0.
class TSizeByNamePE : public TIntegerProperty {
  ZOR_EDITOR(TSizeByNamePE)
  std::string GetValue() const override;
  void SetValue(const std::string& text) override;
};

/// Motor speeds of an antenna: empty, one word-split speed (Fixed, Medium, High, Step Track) or ALL.
class TSpeedSetPE : public TOrdinalProperty {
  ZOR_EDITOR(TSpeedSetPE)
  std::string GetValue() const override;
  void SetValue(const std::string& text) override;
};

/// Speed of a motor drive: empty = fixed, Medium, High or StepTrack (one word).
class TMotorSpeedTextPE : public TEnumProperty {
  ZOR_EDITOR(TMotorSpeedTextPE)
  std::string GetValue() const override;
  void SetValue(const std::string& text) override;
};

/// Supply voltage of a motor drive: exactly "380" is 380 V, any other text 208 V.
class TVoltageTextPE : public TEnumProperty {
  ZOR_EDITOR(TVoltageTextPE)
  std::string GetValue() const override;
  void SetValue(const std::string& text) override;
};

/// Booleans as "No" / "Yes", or an integer (0 false, else true).
class TYesNoPE : public TEnumProperty {
  ZOR_EDITOR(TYesNoPE)
  std::string GetValue() const override;
  void SetValue(const std::string& text) override;
  void GetValues(const std::function<void(const std::string&)>& proc) const override;
};

/// A cable kind written as its display name; an unknown text is a transmit cable.
class TCableTypeTextPE : public TEnumProperty {
  ZOR_EDITOR(TCableTypeTextPE)
  std::string GetValue() const override;
  void SetValue(const std::string& text) override;
  void GetValues(const std::function<void(const std::string&)>& proc) const override;
};

/// An enumeration written as the word-split text of its value names ("Vertical Pipe Mount");
/// another text fails with "Invalid Value in <editor>, <text>".
class TWordSplitEnumPE : public TEnumProperty {
  ZOR_EDITOR(TWordSplitEnumPE)
  std::string GetValue() const override;
  void SetValue(const std::string& text) override;
  void GetValues(const std::function<void(const std::string&)>& proc) const override;
};

/// Registers the text forms above for the reference-table records.
void registerTableEditors();

}  // namespace zor
