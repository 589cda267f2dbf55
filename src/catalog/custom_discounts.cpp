/*
 * Implements the streaming, checking and applying of custom discount agreements, and the
 * collection that reads them from a folder. TCustomDiscount reads and writes as a persistent list
 * whose CreateItem admits only discount items. Validate and AboveMaximum inspect the loaded items,
 * and ApplyTo pushes them onto a catalog container. TCustomDiscounts::Reload fills the collection
 * from a folder's ".tvd" files, and registerDiscountClasses enters these classes and their short
 * stream aliases in the class registry.
 */
#include "catalog/custom_discounts.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "catalog/discount_schedule.h"
#include "catalog/lom_tree.h"
#include "catalog/supplemental_discounts.h"

namespace zor {

ZOR_DEFINE_CLASS(TDiscount, TMoxPersistent) {}

// Only Path and Discount are streamed; the part and node subclasses add none, so only the stored
// class tells them apart.
ZOR_DEFINE_CLASS(TBaseDiscountItem, TMoxPersistent) {
  b.prop("Path", &TBaseDiscountItem::Path);
  b.prop("Discount", &TBaseDiscountItem::Discount);
}

ZOR_DEFINE_CLASS(TPartDiscountItem, TBaseDiscountItem) {}
ZOR_DEFINE_CLASS(TNodeDiscountItem, TBaseDiscountItem) {}

// FileName is not a streamed property; LoadFromFile and SaveToFile set it from the path they were
// given.
ZOR_DEFINE_CLASS(TCustomDiscount, TMoxPersistList) {
  b.prop("Name", &TCustomDiscount::Name);
  b.prop("DefaultSchedule", &TCustomDiscount::DefaultSchedule);
}

TBaseDiscountItem* TCustomDiscount::Item(int index) const {
  // dynamic_cast gives null for an item of another class; every caller below skips or rejects such
  // a null.
  return dynamic_cast<TBaseDiscountItem*>(Items(index));
}

TSignature TCustomDiscount::GetSignature() const { return makeSignature("TVD"); }

void TCustomDiscount::Clear() {
  TMoxPersistList::Clear();
  FileName.clear();
  Name.clear();
  DefaultSchedule.clear();
}

// The values held before the base read are put back afterwards, so whatever the item read does to
// them, these three fields end as they were before it.
void TCustomDiscount::ReadItems(TStream& stream) {
  const std::string name = Name, dflt = DefaultSchedule, file = FileName;
  TMoxPersistList::ReadItems(stream);
  Name = name;
  DefaultSchedule = dflt;
  FileName = file;
}

void TCustomDiscount::LoadFromFile(const std::string& fileName, const std::string& key) {
  // FileName is set only after the base load returns without throwing.
  TMoxPersistList::LoadFromFile(fileName, key);
  FileName = fileName;
}

void TCustomDiscount::SaveToFile(const std::string& fileName, const std::string& key) const {
  TMoxPersistList::SaveToFile(fileName, key);
  // FileName is mutable, so a const save can still record the file it wrote.
  FileName = fileName;
}

std::unique_ptr<TMoxPersistent> TCustomDiscount::CreateItem(const std::string& id,
                                                            const ClassInfo& itemClass) {
  // An item of any other class aborts the whole read, so the list can only ever receive discount
  // items from a stream.
  if (!itemClass.inheritsFrom(TBaseDiscountItem::staticClassInfo()))
    throw EReadError("A custom discount holds only discount items, not " + itemClass.name());
  return TMoxPersistList::CreateItem(id, itemClass);
}

namespace {
std::string discountFileLabel(const TCustomDiscount& d) {
  // Uses the file name without its folder, or Name when the discount was never loaded from or
  // saved to a file.
  return d.FileName.empty() ? d.Name : std::filesystem::path(d.FileName).filename().string();
}
}  // namespace

void TCustomDiscount::Validate() const {
  const std::string where = discountFileLabel(*this);
  for (int i = 0; i < Count(); ++i) {
    const TBaseDiscountItem* item = Item(i);
    if (!item) throw EMoxException(where + ": item " + std::to_string(i) + " is not a discount item");
    const double d = item->Discount;
    // A NaN fails isfinite; both bounds are inclusive.
    if (!std::isfinite(d) || d < 0 || d > 1) {
      std::ostringstream os;
      os << where << ": discount " << d << " for \"" << item->Path << "\" is outside 0..1";
      throw EMoxException(os.str());
    }
  }
}

std::vector<std::string> TCustomDiscount::AboveMaximum(int maxPercent) const {
  std::vector<std::string> lines;
  if (maxPercent <= 0) return lines;
  for (int i = 0; i < Count(); ++i) {
    const TBaseDiscountItem* item = Item(i);
    // The 1e-9 slack keeps a product that lands a rounding step above maxPercent from being
    // listed. The negated test also skips a NaN discount.
    if (!item || !(item->Discount * 100 > maxPercent + 1e-9)) continue;
    std::ostringstream os;
    os << discountFileLabel(*this) << ": discount " << item->Discount << " for \"" << item->Path
       << "\" is above the catalog's maximum of " << maxPercent << "%";
    lines.push_back(os.str());
  }
  return lines;
}

// Two passes, so that part discounts are laid over group discounts. Every item is tried in both
// passes whatever its class: its Path is looked up both as a group path and as a part number.
void TCustomDiscount::ApplyTo(TLOMContainer& container) const {
  for (int i = 0; i < Count(); ++i) {
    const TBaseDiscountItem* item = Item(i);
    if (!item) continue;
    const int g = container.IndexOfPath(item->Path);
    // A path the catalog does not have is skipped without a message.
    if (g < 0) continue;
    TLOMBaseNode* node = container.Node(g);
    node->SetDiscount(item->Discount);
    node->SetCustomFlag(true);
  }
  TLOMPartList& parts = container.PartList();
  for (int i = 0; i < Count(); ++i) {
    const TBaseDiscountItem* item = Item(i);
    if (!item) continue;
    const int p = parts.IndexOfPartNo(item->Path);
    if (p < 0) continue;
    TBasePartEntry* entry = parts.PartEntry(p);
    entry->SetDiscount(item->Discount);
    entry->SetCustomFlag(true);
  }
}

std::vector<std::string> TCustomDiscounts::Reload(const std::string& folder) {
  namespace fs = std::filesystem;
  // Cleared first, so an unreadable folder leaves the collection empty.
  FItems.clear();
  std::vector<std::string> errors;
  std::vector<fs::path> files;
  std::error_code ec;
  // With an error_code the iterator does not throw: a missing or unreadable folder just ends the
  // loop with no files and no error returned.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    std::string ext = p.extension().string();
    // The extension is lower-cased first, so ".TVD" files count too.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    std::error_code fec;
    if (ext == ".tvd" && it->is_regular_file(fec)) files.push_back(p);
  }
  // All paths share one folder, so sorting full paths gives file name order; when two files hold
  // the same Name, IndexOfName finds the one whose file name sorts first.
  std::sort(files.begin(), files.end());
  for (const fs::path& p : files) {
    auto d = std::make_unique<TCustomDiscount>();
    // A file that throws is reported and its object dropped; the remaining files still load.
    try {
      d->LoadFromFile(p.string());
      FItems.push_back(std::move(d));
    } catch (const std::exception& e) {
      errors.push_back(p.filename().string() + ": " + e.what());
    }
  }
  return errors;
}

int TCustomDiscounts::IndexOfName(std::string_view name) const {
  for (std::size_t i = 0; i < FItems.size(); ++i)
    if (sameText(FItems[i]->Name, name)) return static_cast<int>(i);
  return -1;
}

}  // namespace zor

namespace zor {

void registerDiscountClasses() {
  registerClasses<TDiscount, TBaseDiscountItem, TPartDiscountItem, TNodeDiscountItem,
                  TCustomDiscount, TDiscountedPrices, TDiscountedPartList, TDiscountSchedule,
                  TSupplementalDiscount, TSupplementalDiscounts, TSupplementalDiscountList,
                  TSupplementalDiscountData>();
  // The aliases are added after the classes are registered under their own names.
  ClassRegistry& r = ClassRegistry::instance();
  r.addAs(TDiscount::staticClassInfo(), "TDIS");
  r.addAs(TPartDiscountItem::staticClassInfo(), "TPDI");
  r.addAs(TNodeDiscountItem::staticClassInfo(), "TNDI");
  r.addAs(TCustomDiscount::staticClassInfo(), "TCD");
}

}  // namespace zor
