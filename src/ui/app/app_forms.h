// The forms the main window opens, bound to the data container: the planner wizard, the LOM
// explorer with the printed quotation's preview, the sales contact dialog, and the
// availability wizard of a quote being opened. The program's one way between its forms.
#pragma once

#include "ui/app/main_form.h"

namespace zor {

class TDataContainer;

/// The program's real forms for the main window over one container; the explorer it opens
/// reaches the availability wizard through it too.
class TProgramForms {
public:
  explicit TProgramForms(TDataContainer& container);
  TProgramForms(const TProgramForms&) = delete;
  TProgramForms& operator=(const TProgramForms&) = delete;

  /// Hooks that open the forms; parent is the window that calls them.
  TMainFormHooks Hooks();

private:
  TDataContainer& FContainer;
};

}  // namespace zor
