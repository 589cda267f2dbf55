/*
 * Registers the property editors for quote components, and lets the quote data set's schedule
 * editor reach its catalog.
 */
#include "quote/quote_editors.h"

#include "catalog/catalog_editors.h"
#include "quote/copy_controller.h"
#include "quote/list_dataset.h"

namespace zor {

const TLOMNodeData* TQuoteSchedulePropertyEditor::Catalog() const {
  // Only the first edited component is consulted; anything other than a quote data set yields
  // nullptr.
  const auto* dataset = dynamic_cast<const TQuoteDataset*>(GetInstance(0).first);
  return dataset ? dataset->LOMNodeData : nullptr;
}

void registerQuoteEditors() {
  RegisterPropertyEditor(tiString(), &TQuoteDataset::staticClassInfo(), "DiscountSchedule",
                         TQuoteSchedulePropertyEditor::editorClass());
  RegisterPropertyEditor(tiChar(), &TEntryCopyController::staticClassInfo(), "Delimeter",
                         TDelimeterPE::editorClass());
}

}  // namespace zor
