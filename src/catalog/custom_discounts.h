// Custom discounts: one file (".tvd") per customer agreement naming a default price schedule and
// discount fractions for catalog groups (by dotted path) and parts (by part number).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "persist/persistent.h"

namespace zor {

class TLOMContainer;

/// A persistent record without properties (the stream alias "TDIS").
class TDiscount : public TMoxPersistent {
  ZOR_CLASS(TDiscount)
};

/// A discount fraction for a group path or a part number.
class TBaseDiscountItem : public TMoxPersistent {
  ZOR_CLASS(TBaseDiscountItem)
  std::string Path;
  double Discount = 0;
};

/// A discount item written for a part.
class TPartDiscountItem : public TBaseDiscountItem {
  ZOR_CLASS(TPartDiscountItem)
};

/// A discount item written for a group.
class TNodeDiscountItem : public TBaseDiscountItem {
  ZOR_CLASS(TNodeDiscountItem)
};

/// One customer's discount agreement: a name, the price schedule it uses and its items.
class TCustomDiscount : public TMoxPersistList {
  ZOR_CLASS(TCustomDiscount)
  TCustomDiscount() : TMoxPersistList(true) {}

  std::string Name;
  std::string DefaultSchedule;
  /// The file it was read from or last written to.
  mutable std::string FileName;

  TBaseDiscountItem* Item(int index) const;
  TSignature GetSignature() const override;
  /// Empties the items, FileName, Name and DefaultSchedule.
  void Clear() override;
  /// Reads the item data; keeps the properties read before it.
  void ReadItems(TStream& stream) override;
  void LoadFromFile(const std::string& fileName, const std::string& key = {}) override;
  void SaveToFile(const std::string& fileName, const std::string& key = {}) const override;
  /// Only discount items may be read into the list.
  std::unique_ptr<TMoxPersistent> CreateItem(const std::string& id, const ClassInfo& itemClass) override;

  /// Fails (EMoxException naming the file and path) when an item is not a discount item, or its
  /// discount is not a number in 0..1.
  void Validate() const;
  /// One line per item whose discount exceeds maxPercent percent (none for maxPercent 0),
  /// naming the file and path. Such discounts are applied all the same: the catalog's maximum
  /// is a setting that no pricing reads, and files with them are in use; a data check lists them.
  std::vector<std::string> AboveMaximum(int maxPercent) const;
  /// Group items first (a group's discount reaches its parts and subgroups), then part items,
  /// each in order, so part items win and the last item of a target wins.
  void ApplyTo(TLOMContainer& container) const;
};

/// The custom discounts of a catalog, read from the ".tvd" files of one folder.
class TCustomDiscounts {
public:
  std::string CustomDiscountsPath;

  /// Empties the collection and reads every "*.tvd" of folder (not its subfolders), in name
  /// order; files that cannot be read are skipped and their errors returned.
  std::vector<std::string> Reload(const std::string& folder);
  /// Index of the discount named name (case-insensitive), or -1.
  int IndexOfName(std::string_view name) const;
  TCustomDiscount* Item(int index) const { return FItems.at(static_cast<std::size_t>(index)).get(); }
  int Count() const { return static_cast<int>(FItems.size()); }
  void Add(std::unique_ptr<TCustomDiscount> d) { FItems.push_back(std::move(d)); }
  void Clear() { FItems.clear(); }

private:
  std::vector<std::unique_ptr<TCustomDiscount>> FItems;
};

/// Registers the discount classes and the stream aliases "TDIS", "TPDI", "TNDI" and "TCD".
void registerDiscountClasses();

}  // namespace zor
