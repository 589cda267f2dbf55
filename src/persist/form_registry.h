// Modal forms that the core opens by their registered class name (the discount editor) without
// knowing the widget toolkit: a factory is registered per form name; without one the core's edit
// command does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace zor {

class TComponent;

/// How a modal form was closed.
enum class TModalResult : std::uint8_t { mrNone = 0, mrOk = 1, mrCancel = 2 };

/// A modal form as the core sees it: its named components, its pages, and a modal run.
class TModalForm {
public:
  virtual ~TModalForm() = default;
  /// The form's component of that name (case-insensitive), or nullptr.
  virtual TComponent* FindComponent(std::string_view name) = 0;
  /// Shows page `page` of the page control `pageControl` and hides the pages not in `visible`;
  /// false when the form has no such page control.
  virtual bool SelectPages(std::string_view pageControl, int page, const std::set<int>& visible) {
    (void)pageControl, (void)page, (void)visible;
    return false;
  }
  virtual TModalResult ShowModal() = 0;
};

using TModalFormFactory = std::function<std::unique_ptr<TModalForm>()>;

/// Registers (or replaces) the factory of the form class `name` (case-insensitive).
void RegisterFormClass(const std::string& name, TModalFormFactory factory);
void UnregisterFormClass(std::string_view name);
/// A new form of the class registered under `name`, or nullptr when none is.
std::unique_ptr<TModalForm> CreateRegisteredForm(std::string_view name);

}  // namespace zor
