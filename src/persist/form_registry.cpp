/*
 * Keeps one map of form factories keyed by upper-cased class name, so registering, unregistering
 * and creating match names case-insensitively and re-registering replaces a factory.
 */
#include "persist/form_registry.h"

#include <map>

#include "persist/reflection.h"

namespace zor {

namespace {
std::map<std::string, TModalFormFactory>& formClasses() {
  static std::map<std::string, TModalFormFactory> classes;
  return classes;
}
}  // namespace

void RegisterFormClass(const std::string& name, TModalFormFactory factory) {
  formClasses()[upperCase(name)] = std::move(factory);
}

void UnregisterFormClass(std::string_view name) { formClasses().erase(upperCase(name)); }

std::unique_ptr<TModalForm> CreateRegisteredForm(std::string_view name) {
  const auto it = formClasses().find(upperCase(name));
  // An empty factory counts as none and gives nullptr.
  if (it == formClasses().end() || !it->second) return nullptr;
  return it->second();
}

}  // namespace zor
