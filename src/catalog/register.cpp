#include "catalog/register.h"

#include "catalog/lom_node_data.h"
#include "catalog/lom_tree.h"

namespace zor {

void registerCatalogModule() {
  registerClasses<TCurrenyNode, TBaseNode, TBasePartEntry, TBaseLOMEntry, TLOMEntry, TLOMBaseNode,
                  TLOMNodeList, TBasePartList, TLOMDataList, TLOMPartList, TLOMParts, TLOMContainer,
                  TLOMNoLoadContainer, TLOMNodeData>();
  TCurrenyNode::SetSharedCurrency(ctUSDollar);
}

}  // namespace zor
