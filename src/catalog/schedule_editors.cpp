/*
 * Lists a catalog component's schedule values for its Schedule property and registers that editor.
 */
#include "catalog/schedule_editors.h"

#include <exception>

#include "catalog/lom_node_data.h"

namespace zor {

void TSchedulePropertyEditor::GetValues(
    const std::function<void(const std::string&)>& proc) const {
  std::vector<std::string> values;
  try {
    const TLOMNodeData* catalog = Catalog();
    // With no catalog instance, the list is only "Default".
    values = catalog ? catalog->ScheduleValues() : std::vector<std::string>{"Default"};
  } catch (const std::exception& e) {
    // proc runs only after every value is collected, so a failure calls it for none.
    throw EMoxException(ClassName() + ": " + e.what());
  }
  for (const std::string& v : values) proc(v);
}

const TLOMNodeData* TSchedulePropertyEditor::Catalog() const {
  // The first edited instance; any other type gives nullptr.
  return dynamic_cast<const TLOMNodeData*>(GetInstance(0).first);
}

void registerScheduleEditors() {
  RegisterPropertyEditor(tiString(), &TLOMNodeData::staticClassInfo(), "Schedule",
                         TSchedulePropertyEditor::editorClass());
}

}  // namespace zor
