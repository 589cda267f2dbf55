// The property editor a test works through, as an edit control gets it from the registry.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "persist/property_editor.h"

namespace zor::test {

/// The editor the registry picks for property prop of instance, bound to it. An unknown
/// property fails the test with its name (an exception, not a null editor to crash on).
inline std::unique_ptr<TRTTIPropertyEditor> editorFor(TObject& instance, const std::string& prop) {
  const PropInfo* p = instance.classInfo().findProp(prop);
  if (!p) throw std::runtime_error("no property " + prop);
  return CreateEditor(instance, *p);
}

}  // namespace zor::test
