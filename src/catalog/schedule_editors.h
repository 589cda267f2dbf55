// The property editor that offers the discount schedules of a catalog as a value list.
#pragma once

#include "persist/property_editor.h"

namespace zor {

class TLOMNodeData;

/// Schedule of a catalog component: chosen from the custom discounts, "Default" and the price
/// schedule's names.
class TSchedulePropertyEditor : public TStringProperty {
  ZOR_EDITOR(TSchedulePropertyEditor)
  TEditorAttributes GetAttributes() const override {
    return {eaValueList, eaReadOnly, eaRevertable};
  }
  /// The catalog's schedule values; a failure is raised again naming this editor's class.
  void GetValues(const std::function<void(const std::string&)>& proc) const override;

protected:
  /// The catalog whose schedules are listed (nullptr: only "Default").
  virtual const TLOMNodeData* Catalog() const;
};

/// Registers the editor for the catalog component's Schedule only.
void registerScheduleEditors();

}  // namespace zor
