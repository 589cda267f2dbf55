/*
 * Gives collections ownership of their items and gives each item a back link to its collection.
 * TCollection keeps its items as unique_ptrs in order. Add creates an item of the collection's
 * item class through the class registry and sets the item's FCollection, which Index then uses to
 * find the item's position. Assign rebuilds the collection by adding fresh items and assigning
 * each one from the source item at the same position.
 */
#include "persist/collection.h"

#include <algorithm>

#include "persist/string_list.h"

namespace zor {

ZOR_DEFINE_CLASS(TCollectionItem, TPersistent) {}

int TCollectionItem::Index() const {
  if (!FCollection) return -1;
  // A linear search by identity, so its cost grows with the collection's size.
  for (int i = 0; i < FCollection->Count(); ++i)
    if (FCollection->Items(i) == this) return i;
  return -1;
}

ZOR_DEFINE_CLASS(TCollection, TPersistent) {}

TCollection::TCollection(const ClassInfo& itemClass) : FItemClass(&itemClass) {}

TCollectionItem* TCollection::Add() {
  FItems.push_back(createAs<TCollectionItem>(*FItemClass));
  FItems.back()->FCollection = this;
  return FItems.back().get();
}

TCollectionItem* TCollection::Items(int index) const {
  if (index < 0 || index >= Count()) throwListIndexError(index);
  return FItems[static_cast<size_t>(index)].get();
}

void TCollection::Delete(int index) {
  // Called only for its bounds check, so an out-of-range index raises before the erase.
  Items(index);
  // The unique_ptr destroys the item, so any pointer to it kept elsewhere becomes invalid.
  FItems.erase(FItems.begin() + index);
}

void TCollection::Assign(const TPersistent& source) {
  if (!source.Is<TCollection>()) {
    TPersistent::Assign(source);
    return;
  }
  const auto& src = static_cast<const TCollection&>(source);
  // Without this guard, Clear would destroy the source's items before they were copied.
  if (&src == this) return;
  Clear();
  // New items take this collection's item class, not the source's.
  for (int i = 0; i < src.Count(); ++i) Add()->Assign(*src.Items(i));
}

}  // namespace zor
