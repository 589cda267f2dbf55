#include "ui/app/app_forms.h"

#include <QApplication>

#include "shell/core/data_container.h"
#include "ui/availability/availability_form.h"

namespace zor {

TMainFormHooks ProgramFormHooks(TDataContainer& container) {
  container.QuoteDataset1.AvailabilityWizard = [](const TAvailabilityCodeList& codes,
                                                  TAvailabilityCodeList& originals,
                                                  TAvailabilityCodeList& replacements) {
    return RunAvailabilityWizard(codes, originals, replacements, QApplication::activeWindow());
  };
  return {};
}

}  // namespace zor
