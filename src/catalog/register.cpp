/*
 * Registers the catalog module's persistent classes, sets the shared currency, then registers
 * discounts, availability, spec masters, catalog editors and schedule editors, in that order.
 */
#include "catalog/register.h"

#include "catalog/add_charges.h"
#include "catalog/availability.h"
#include "catalog/catalog_editors.h"
#include "catalog/contacts.h"
#include "catalog/custom_discounts.h"
#include "catalog/custom_parts.h"
#include "catalog/lom_node_data.h"
#include "catalog/lom_tree.h"
#include "catalog/schedule_editors.h"
#include "catalog/spec_masters.h"

namespace zor {

void registerCatalogModule() {
  registerClasses<TCurrenyNode, TBaseNode, TBasePartEntry, TBaseLOMEntry, TLOMEntry, TLOMBaseNode,
                  TLOMNodeList, TBasePartList, TLOMDataList, TLOMPartList, TLOMParts, TLOMContainer,
                  TLOMNoLoadContainer, TLOMNodeData, TContactInformation, TContactInformationList,
                  TCompanyContact, TSalesContact, TPlimSiteInformation, TSalesContactInformation,
                  TAddCharges, TAddChargesList, TAddChargesData, TCustomPartList,
                  TCustomPartNumbers>();
  // Runs after the class list is registered and before the other groups, so TCurrenyNode is
  // registered before its shared currency is set.
  TCurrenyNode::SetSharedCurrency(ctUSDollar);
  registerDiscountClasses();
  registerAvailabilityClasses();
  registerSpecMasterClasses();
  registerCatalogEditors();
  registerScheduleEditors();
}

}  // namespace zor
