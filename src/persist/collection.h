// Collections: an owned, ordered set of items of one class, streamed as one value (tag 0x0E).
#pragma once

#include <memory>
#include <vector>

#include "persist/reflection.h"

namespace zor {

class TCollection;

/// One item of a TCollection; its published properties are its stored state.
class TCollectionItem : public TPersistent {
  ZOR_CLASS(TCollectionItem)
  TCollectionItem() = default;
  TCollection* Collection() const { return FCollection; }
  /// Position in the collection, or -1 when it belongs to none.
  int Index() const;

private:
  friend class TCollection;
  TCollection* FCollection = nullptr;
};

/// An ordered collection that owns items of one item class (created through the class registry).
class TCollection : public TPersistent {
  ZOR_CLASS(TCollection)
  explicit TCollection(const ClassInfo& itemClass = TCollectionItem::staticClassInfo());

  const ClassInfo& ItemClass() const { return *FItemClass; }
  /// A new item of the item class, appended.
  TCollectionItem* Add();
  int Count() const { return static_cast<int>(FItems.size()); }
  /// Fails with "List index out of bounds (%d)" outside 0..Count-1.
  TCollectionItem* Items(int index) const;
  void Delete(int index);
  void Clear() { FItems.clear(); }
  /// Replaces the items with copies of source's items (each copied with Assign).
  void Assign(const TPersistent& source) override;

private:
  const ClassInfo* FItemClass;
  std::vector<std::unique_ptr<TCollectionItem>> FItems;
};

}  // namespace zor
