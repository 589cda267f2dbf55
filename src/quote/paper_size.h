// The paper of the printed quotation: Letter or A4 only, its size, the property editor that offers
// them and the form-settings value that keeps the choice between runs.
#pragma once

#include <string>
#include <string_view>

#include "persist/property_editor.h"
#include "persist/reflection.h"

namespace zor {

/// A paper's size in points (1/72 inch).
struct TPaperPoints {
  double Width = 0;
  double Height = 0;
};

/// "Letter" or "A4" spelt so when name is one of them ignoring case; empty otherwise.
std::string SupportedPaper(std::string_view name);
/// The size of a supported paper; Letter for any other name.
TPaperPoints PaperPoints(std::string_view paper);

/// The page scaler of the printed quotation: the paper it is laid out on.
class TReportPageScaler : public TComponent {
  ZOR_CLASS(TReportPageScaler)
  using TComponent::TComponent;
  std::string PaperSize = "Letter";
};

/// The papers a quotation can be laid out on: "Letter", "A4".
class TPaperSizePE : public TStringProperty {
  ZOR_EDITOR(TPaperSizePE)
  TEditorAttributes GetAttributes() const override { return {eaValueList, eaReadOnly}; }
  void GetValues(const std::function<void(const std::string&)>& proc) const override;
};

/// The forms' settings file: the user's settings file (ZorPlanner/settings.ini under
/// $XDG_CONFIG_HOME or ~/.config), or "bin/ZorPlanner.INI" under the program folder without a
/// home folder.
std::string FormSettingsFile();
/// The stored "PaperSize" of the section "Setup"; empty when none is stored or the file cannot
/// be read (a preference never stops the program).
std::string StoredPaperSize();
/// Stores the paper as "PaperSize" of the section "Setup" (atomic save, making the file's
/// folder); fails naming the file.
void StorePaperSize(const std::string& paper);

void registerPaperSizeEditor();

}  // namespace zor
