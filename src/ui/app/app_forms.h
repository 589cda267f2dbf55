// The forms the main window opens, bound to the data container: the planner wizard, the LOM
// explorer with the printed quotation's preview, the sales contact dialog, and the
// availability wizard of a loaded quote.
#pragma once

#include <memory>

#include "persist/string_list.h"
#include "ui/app/main_form.h"

namespace zor {

class TDataContainer;
class TSalesContactFormRegistration;

/// The program's real forms for the main window over one container. While it lives the sales
/// contact dialog is the registered one and the container's quote data set runs the
/// availability wizard when a loaded quote needs it.
class TProgramForms {
public:
  explicit TProgramForms(TDataContainer& container);
  ~TProgramForms();
  TProgramForms(const TProgramForms&) = delete;
  TProgramForms& operator=(const TProgramForms&) = delete;

  /// Hooks that open the forms; parent is the main window that calls them.
  TMainFormHooks Hooks();

private:
  TDataContainer& FContainer;
  std::unique_ptr<TSalesContactFormRegistration> FRegistration;
  /// The group names "Add to LOM" offers, kept from one explorer run to the next.
  TStringList FGroupNames;
};

}  // namespace zor
