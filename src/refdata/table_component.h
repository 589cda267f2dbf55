// The component that owns one reference table: a data-list component with a typed list.
#pragma once

#include <memory>

#include "persist/list_component.h"

namespace zor {

/// A data-list component owning a list of class ListT.
template <class ListT>
class TZorTableComponent : public TMOXBaseListComponent {
public:
  explicit TZorTableComponent(TComponent* owner)
      : TMOXBaseListComponent(owner, std::make_unique<ListT>()) {}
  ListT& List() const { return static_cast<ListT&>(*GetList()); }
};

}  // namespace zor
