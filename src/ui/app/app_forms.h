// The forms the main window opens, bound to the data container: the planner wizard, the LOM
// explorer and the sales contact dialog, and the availability wizard of a loaded quote.
#pragma once

#include "ui/app/main_form.h"

namespace zor {

class TDataContainer;

/// The main window's hooks that open the program's real forms over container. Also lets the
/// container's quote data set run the availability wizard when a loaded quote needs it.
TMainFormHooks ProgramFormHooks(TDataContainer& container);

}  // namespace zor
