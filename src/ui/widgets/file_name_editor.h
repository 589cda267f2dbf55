// The save dialog behind a planner's file-name properties.
#pragma once

#include <string>

#include <QString>

#include "planner/option_editors.h"

namespace zor {

/// Turns a filter of "description|patterns|..." pairs into a file dialog's filter:
/// "(Zor Planner File *.zpf)|*.zpf|(All Files *.*)|*.*" gives
/// "Zor Planner File (*.zpf);;All Files (*)".
QString DialogFilter(const std::string& pairs);

/// File-name editor whose dialog button opens a save dialog: no title, the current name
/// preselected, the planner-file filter, confirmation before replacing a file, and only an
/// existing folder accepted; the chosen name is written through SetValue, whose setter fixes
/// the extension.
class TSaveFileNameDialogPE : public TSaveFileNamePE {
  ZOR_EDITOR(TSaveFileNameDialogPE)
  void Edit() override;
};

/// Registers the editors that need the desktop (after the core's, so they take precedence).
void registerUiEditors();

}  // namespace zor
