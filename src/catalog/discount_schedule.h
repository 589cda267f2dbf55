// Price schedules: a table of part numbers with one price column per named schedule, and the
// catalog-side chooser that resets the catalog and applies a schedule and a custom discount.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "catalog/custom_discounts.h"
#include "persist/string_list.h"
#include "refdata/reference_list.h"

namespace zor {

class TBasePartEntry;
class TDiscountSchedule;
class TLOMNodeData;
class TLOMPartList;

/// One row of a price schedule: a part number and its price texts in schedule order.
class TDiscountedPrices : public TMoxPersistent {
  ZOR_CLASS(TDiscountedPrices)
  TDiscountSchedule* Schedule = nullptr;
  std::string PartNo;
  TStringList PriceTexts;
  /// The catalog entry the row prices (not owned); set by TDiscountSchedule::LinkEntries.
  TBasePartEntry* LinkedEntry = nullptr;
};

/// The rows of a price schedule, in file order (owning).
class TDiscountedPartList : public TMOXObjectList {
  ZOR_CLASS(TDiscountedPartList)
  TDiscountedPartList() : TMOXObjectList(true) {}
  const ClassInfo* ItemClass() const override { return &TDiscountedPrices::staticClassInfo(); }
  TDiscountedPrices* Row(int index) const { return ItemAs<TDiscountedPrices>(index); }
};

/// The price schedule component: reads "Sample_Price_List.dat" and prices catalog parts by column.
class TDiscountSchedule : public TVelmarDataListComponent {
  ZOR_CLASS(TDiscountSchedule)
  explicit TDiscountSchedule(TComponent* owner = nullptr);

  std::string GetSchedulePath() const { return {}; }
  void SetSchedulePath(const std::string&) {}

  const TStringList& ScheduleNames() const { return FScheduleNames; }
  TDiscountedPartList& Rows() const { return *static_cast<TDiscountedPartList*>(GetList()); }
  /// Position of name among the schedule names (case-insensitive), or -1.
  int IndexOfSchedule(std::string_view name) const { return FScheduleNames.IndexOf(name); }

  /// Reads GetPath + FileName; a missing file loads nothing and reports nothing. Lines are split
  /// at "|": line 0 names the schedules (its first column is dropped), every later line is a row.
  void LoadData() override;
  /// As LoadData, over text already in memory (Windows-1252 bytes).
  void LoadText(std::string_view bytes);
  /// Links every row to the entry of parts with its part number (case-insensitive; unlinked
  /// when the catalog has none).
  void LinkEntries(const TLOMPartList& parts);
  /// Stores the price of column name into every linked entry (current currency); "Default", an
  /// unknown name, a missing column, a 0 or a text that is not a number change nothing.
  void ApplySchedule(const std::string& name);

private:
  TStringList FScheduleNames;
};

/// Raised when a schedule or custom discount would give a wrong price; the catalog is unchanged.
class EDiscountError : public EMoxException {
public:
  using EMoxException::EMoxException;
};

/// The discount side of a catalog component: its price schedule component (not owned), its
/// custom discounts, and the chooser run when the catalog's Schedule is written.
class TCatalogDiscounts {
public:
  /// Hooks itself into catalog's Schedule writes until destroyed.
  explicit TCatalogDiscounts(TLOMNodeData& catalog);
  ~TCatalogDiscounts();
  TCatalogDiscounts(const TCatalogDiscounts&) = delete;
  TCatalogDiscounts& operator=(const TCatalogDiscounts&) = delete;

  TDiscountSchedule* DiscountSchedule() const { return FSchedule; }
  void SetDiscountSchedule(TDiscountSchedule* s) { FSchedule = s; }
  TCustomDiscounts& CustomDiscounts() { return FCustomDiscounts; }
  const TCustomDiscounts& CustomDiscounts() const { return FCustomDiscounts; }
  /// Re-reads the ".tvd" files of program folder + the catalog's CustomDiscountsPath.
  void Reload();

  /// Writing the catalog's Schedule: without a schedule component, or with the current value,
  /// nothing happens. Otherwise the catalog is reset to its loaded prices, the price column and
  /// the custom discount of that name are applied and OnScheduleChange fires. A schedule name
  /// that neither a custom discount nor the schedule file knows, or a custom discount with a
  /// discount outside 0..1, raises EDiscountError before anything changes. (A discount above
  /// the catalog's MaxDiscount is applied: no pricing reads that setting.)
  void WriteSchedule(const std::string& value);

  /// The names a user may choose: custom discounts, "Default", then the schedule names sorted
  /// without duplicates.
  std::vector<std::string> ScheduleValues() const;

private:
  void checkScheduleName(const std::string& name) const;
  TLOMNodeData& FCatalog;
  TDiscountSchedule* FSchedule = nullptr;
  TCustomDiscounts FCustomDiscounts;
};

}  // namespace zor
