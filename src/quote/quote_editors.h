// Property editors of the quote's own components.
#pragma once

#include "catalog/schedule_editors.h"

namespace zor {

/// DiscountSchedule of a quote data set: the schedules of the data set's catalog.
class TQuoteSchedulePropertyEditor : public TSchedulePropertyEditor {
  ZOR_EDITOR(TQuoteSchedulePropertyEditor)

protected:
  const TLOMNodeData* Catalog() const override;
};

/// Registers the quote data set's schedule editor and the copy controller's delimiter editor,
/// each for its component class only.
void registerQuoteEditors();

}  // namespace zor
