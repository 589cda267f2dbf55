/*
 * Collects pointers into the data container for repricing. Availability keeps its default when the
 * container reports no availability codes.
 */
#include "shell/core/price_sources.h"

#include "shell/core/catalog_options.h"
#include "shell/core/data_container.h"

namespace zor {

TPriceSources PriceSourcesOf(const TDataContainer& dc) {
  TPriceSources s;
  s.Catalog = &dc.LOMNodeData1;
  s.Charges = &dc.AddChargesData1.List();
  if (const TAvailabilityCodes* codes = dc.CatalogOptions().Availability())
    s.Availability = &codes->List();
  return s;
}

}  // namespace zor
