// Property editors that offer the discount schedules of a catalog as a value list.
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

/// DiscountSchedule of a quote data set: the schedules of the data set's catalog.
class TQuoteSchedulePropertyEditor : public TSchedulePropertyEditor {
  ZOR_EDITOR(TQuoteSchedulePropertyEditor)

protected:
  const TLOMNodeData* Catalog() const override;
};

/// Registers both editors for their component classes only.
void registerScheduleEditors();

}  // namespace zor
