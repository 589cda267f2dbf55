// The start-up switch of the catalog's optional components. The container places no price
// schedule, supplemental discounts, obsolete parts, availability table or spec masters, so the
// program prices at list. A user switches them on without rebuilding: a schedule named in the
// settings file, or the component's file present under the common data root, makes the
// container attach that component at start-up.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalog/availability.h"
#include "catalog/discount_schedule.h"
#include "catalog/obsolete_parts.h"
#include "catalog/spec_masters.h"
#include "catalog/supplemental_discounts.h"

namespace zor {

class TDataContainer;

/// The optional catalog components the container attached at start-up; each is null unless
/// switched on. They belong to the container (its list controller loads them after the
/// reference tables, obsolete parts before the availability table).
class TCatalogOptions {
public:
  /// Decides, from the schedule named in the settings (StartupSchedule) and the files under the
  /// common data root, which components to attach, and creates them in dc.
  TCatalogOptions(TDataContainer& dc, const std::string& schedule);
  ~TCatalogOptions();
  TCatalogOptions(const TCatalogOptions&) = delete;
  TCatalogOptions& operator=(const TCatalogOptions&) = delete;

  /// After the tables have loaded: reads the custom discounts, applies the schedule, loads the
  /// spec masters. A failure becomes a load error of the container, like a damaged table.
  void Finish();

  TDiscountSchedule* Schedule() const { return FSchedule.get(); }
  TCatalogDiscounts* Discounts() const { return FDiscounts.get(); }
  TSupplementalDiscountData* Supplemental() const { return FSupplemental.get(); }
  TObsoleteParts* Obsolete() const { return FObsolete.get(); }
  TAvailabilityCodes* Availability() const { return FAvailability.get(); }
  TSpecMasters* SpecMasters() const { return FSpecMasters.get(); }

private:
  TDataContainer& FContainer;
  std::string FScheduleName;
  std::unique_ptr<TDiscountSchedule> FSchedule;
  std::unique_ptr<TCatalogDiscounts> FDiscounts;
  std::unique_ptr<TSupplementalDiscountData> FSupplemental;
  std::unique_ptr<TObsoleteParts> FObsolete;
  std::unique_ptr<TAvailabilityCodes> FAvailability;
  std::unique_ptr<TSpecMasters> FSpecMasters;
};

}  // namespace zor
