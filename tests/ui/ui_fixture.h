// A small notifier with value-list properties, a spin property and a nested object, and the
// editors that serve them, for the edit-control tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "persist/notification.h"
#include "persist/property_editor.h"

namespace zor::uitest {

/// A plain sub-object reached through a path such as "Address.Zip".
class TUiAddress : public TPersistent {
  ZOR_CLASS(TUiAddress)
  std::string FZip;
};

/// The bound object: setting Band broadcasts a change, as the planner controller does.
class TUiTarget : public TMOXComponentPropertyNotification {
  ZOR_CLASS(TUiTarget)
  TUiTarget() { SetName("UiTarget1"); }

  const std::string& GetBand() const { return FBand; }
  void SetBand(const std::string& v);
  int GetCount() const { return FCount; }
  void SetCount(int v);
  const std::string& GetPart() const { return FPart; }
  void SetPart(const std::string& v);
  const std::string& GetFeed() const { return FFeed; }
  void SetFeed(const std::string& v);

  /// Admissible values of Band and Part (what a planner rule would compute).
  std::vector<std::string> Bands{"C", "Ku", "Ka"};
  std::vector<std::string> Parts{"P-100", "P-200"};
  std::vector<std::string> Feeds{"F-1  (Includes Heater)", "F-2", "f-2"};
  /// Band values the Band editor refuses.
  std::vector<std::string> Refused{"Bad"};
  /// When set, listing the bands fails.
  bool FailValues = false;
  std::string FBand = "Ku";
  int FCount = 3;
  std::string FPart = "P-100";
  std::string FFeed = "F-2";
  std::string FNote;
  TUiAddress FAddress;
  TComponent* FBuddy = nullptr;
  int Writes = 0;
};

/// Band: a value list that follows TUiTarget::Bands; refuses the texts in Refused.
class TUiBandEditor : public TStringProperty {
  ZOR_EDITOR(TUiBandEditor)
  TEditorAttributes GetAttributes() const override { return {eaValueList}; }
  void GetValues(const std::function<void(const std::string&)>& proc) const override;
  void SetValue(const std::string& text) override;
};

/// Part: a value list that follows TUiTarget::Parts.
class TUiPartEditor : public TStringProperty {
  ZOR_EDITOR(TUiPartEditor)
  TEditorAttributes GetAttributes() const override { return {eaValueList}; }
  void GetValues(const std::function<void(const std::string&)>& proc) const override;
};

/// Feed: a pick-only list that follows TUiTarget::Feeds; a note after a part number is not
/// stored.
class TUiFeedEditor : public TStringProperty {
  ZOR_EDITOR(TUiFeedEditor)
  TEditorAttributes GetAttributes() const override { return {eaValueList, eaReadOnly}; }
  void GetValues(const std::function<void(const std::string&)>& proc) const override;
  void SetValue(const std::string& text) override;
};

/// Count: a spin editor stepping by one.
class TUiCountEditor : public TIntegerProperty {
  ZOR_EDITOR(TUiCountEditor)
  TEditorAttributes GetAttributes() const override { return {eaSpin}; }
  void SpinUp() override { SetOrdValue(GetOrdValue() + 1); }
  void SpinDown() override { SetOrdValue(GetOrdValue() - 1); }
};

/// Registers the classes and editors above once.
void registerUiFixtures();

}  // namespace zor::uitest
