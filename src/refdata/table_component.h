// The component that owns one reference table: a data-list component with a typed list.
#pragma once

#include <memory>

#include "persist/reflection.h"

namespace zor {

/// A data-list component owning a list of class ListT.
template <class ListT>
class TZorTableComponent : public TComponent {
public:
  explicit TZorTableComponent(TComponent* owner) : TComponent(owner), FList(std::make_unique<ListT>()) {}
  ListT& List() const { return *FList; }
  virtual void LoadData() {}

private:
  std::unique_ptr<ListT> FList;
};

}  // namespace zor
