// Catalog part entries: the node bases that carry discounts and the shared catalog currency,
// the part entry with its per-currency prices, and the published catalog entry TLOMEntry.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "persist/persistent.h"
#include "persist/string_list.h"
#include "catalog/money.h"
#include "catalog/part_record.h"
#include "refdata/common_types.h"

namespace zor {

class TLOMBaseNode;

/// Base of the catalog exception family.
class EBasePlimException : public std::runtime_error {
public:
  explicit EBasePlimException(const std::string& msg) : std::runtime_error(msg) {}
};
/// The catalog file holds no line at all.
class ENoLOMData : public EBasePlimException {
public:
  explicit ENoLOMData(const std::string& fileName)
      : EBasePlimException(fileName + " : No LOM Data") {}
};

/// Root of all catalog objects; reads and writes the one shared catalog currency.
class TCurrenyNode : public TMoxPersistent {
  ZOR_CLASS(TCurrenyNode)
  /// The process-wide catalog currency (ctUSDollar at start-up).
  static TCurrencyType GetSharedCurrency();
  static void SetSharedCurrency(TCurrencyType c);
  virtual TCurrencyType GetCurrencyType() const { return GetSharedCurrency(); }
  virtual void SetCurrencyType(TCurrencyType c) { SetSharedCurrency(c); }
  void Assign(const TPersistent&) override {}
};

/// Anything that can carry a discount: catalog groups and part entries.
class TBaseNode : public TCurrenyNode {
  ZOR_CLASS(TBaseNode)
  /// The group a group belongs to; part entries have none (they are listed, not linked).
  virtual TLOMBaseNode* Parent() const { return nullptr; }
  double Discount() const { return FDiscount; }
  /// The discount RestoreDiscount brings back. Kept by the kinds of node that use it (groups,
  /// part entries); a bare node has none and reads 0.
  virtual double SavedDiscount() const { return 0; }
  virtual void SetSavedDiscount(double) {}
  bool CustomFlag() const { return FCustomFlag; }

  virtual void SetDiscount(double x);
  /// The key by which custom discounts find the node.
  virtual std::string GetItemPath() const { return {}; }
  virtual bool ChildrenMatchDiscount() const { return true; }
  /// Exact comparison of doubles, as the discount editor stores them.
  virtual bool HasDiscount(double x) const { return x == FDiscount; }
  virtual bool ChildrenHaveDiscount(double) const { return true; }
  virtual bool PartsHaveDiscount(double) const { return HasDiscount(FDiscount); }
  virtual void ResetDiscount();
  virtual bool CheckUniform() { return HasDiscount(FDiscount); }
  virtual void RestoreDiscount();
  bool HasAnyDiscount() const { return FDiscount > 0; }
  void SetCustomFlag(bool v) { FCustomFlag = v; }
  void Assign(const TPersistent& source) override;

protected:
  double FDiscount = 0;
  bool FCustomFlag = false;
};

/// The fields a part entry seldom has: list prices changed since the load, the saved discount,
/// the rarer reference texts, the document links and the explorer's display node. Kept apart so
/// that a large catalog stays small.
struct TPartExtras {
  /// The current list price per currency, held only while it differs from the record's (the
  /// as-loaded prices, which ResetDiscount brings back).
  std::unique_ptr<std::array<double, kCurrencyCount>> listPrices;
  double savedDiscount = 0;
  TObject* treeNode = nullptr;
  std::string Specmaster;
  std::string SecondXRef;
  std::string SmartPartNo;
  TStringList lists[4];
};

/// A part number, a description and a list price per currency (current and as loaded).
class TBasePartEntry : public TBaseNode {
  ZOR_CLASS(TBasePartEntry)
  // Texts read from an entry stay valid until that text or price of the entry is next changed.
  std::string_view PartNo() const { return FRecord.Text(ptPartNo); }
  void SetPartNo(std::string_view v) { FRecord.SetText(ptPartNo, v); }
  std::string_view Desc() const { return FRecord.Text(ptDesc); }
  void SetDesc(std::string_view v) { FRecord.SetText(ptDesc, v); }
  std::string_view DefaultPartNo() const { return FRecord.Text(ptDefaultPartNo); }
  void SetDefaultPartNo(std::string_view v) { FRecord.SetText(ptDefaultPartNo, v); }
  int SortIndex() const { return FSortIndex; }
  void SetSortIndex(int v) { FSortIndex = v; }

  /// Net unit price: p - p * Discount with p the list price in GetCurrencyType.
  virtual double GetPrice() const;
  /// Sets the current list price in GetCurrencyType (the as-loaded price is kept).
  virtual void SetPrice(double v);
  virtual double GetCurrencyPrice(TCurrencyType c) const;
  virtual std::string GetPartNo() const { return std::string(PartNo()); }
  /// Sets both the current and the as-loaded list price of currency c.
  virtual void SetCurrencyPrice(TCurrencyType c, double v);
  virtual double GetCurrencyPriceMeas(TCurrencyType c) const;
  virtual void SetCurrencyPriceMeas(TCurrencyType c, double v);

  double SavedDiscount() const override { return FExtras ? FExtras->savedDiscount : 0; }
  void SetSavedDiscount(double v) override;
  void Clear() override;
  void ResetDiscount() override;
  std::string GetItemPath() const override { return std::string(PartNo()); }
  void Assign(const TPersistent& source) override;
  /// Currency symbol followed by the money text of GetPrice.
  std::string GetPriceText() const;

  /// Makes the record of texts and numbers from fields, cut from arena (the catalog's, which
  /// outlives the entry); an entry is given its record so when it is read from the catalog file.
  void PlaceRecord(TPartArena& arena, const TPartFields& fields) { FRecord.Place(arena, fields); }
  /// Sets the current list prices of all currencies, keeping the as-loaded ones.
  void SetCurrentPrices(const std::array<double, kCurrencyCount>& prices);

protected:
  /// The current list price of slot (0 .. kCurrencyCount - 1).
  double ListPrice(std::size_t slot) const {
    return FExtras && FExtras->listPrices ? (*FExtras->listPrices)[slot]
                                          : FRecord.Number(kListPriceSlot + static_cast<int>(slot));
  }
  TPartExtras& extras() const {
    if (!FExtras) FExtras = std::make_unique<TPartExtras>();
    return *FExtras;
  }

  // Declared first, the index fills the padding after the node's custom flag: with the record
  // and the rarely made extras a catalog entry takes five words.
  int FSortIndex = -1;
  /// Texts, as-loaded list prices, prices per unit of measure and the two costs.
  TPartRecord FRecord;
  mutable std::unique_ptr<TPartExtras> FExtras;
};

/// A part entry with the catalog's reference fields (frequencies, cross references, links).
class TBaseLOMEntry : public TBasePartEntry {
  ZOR_CLASS(TBaseLOMEntry)
  TBaseLOMEntry() = default;
  TBaseLOMEntry(const TBaseLOMEntry&) = delete;
  TBaseLOMEntry& operator=(const TBaseLOMEntry&) = delete;

  /// Empty text for catalog entries; quote entries give the money text of their extended price.
  virtual std::string GetExtendedPrice() const { return {}; }
  virtual std::string GetProdCat() const { return std::string(ProdCat()); }

  /// Resets the reference fields; leaves the discount, prices, AddtlCost and SmartPartNo.
  void Clear() override;
  void Assign(const TPersistent& source) override;

  /// The document-link lists.
  TStringList& Install_Inst() const { return extras().lists[0]; }
  TStringList& App_Briefs() const { return extras().lists[1]; }
  TStringList& Instr_Bulletins() const { return extras().lists[2]; }
  TStringList& Ref_Info() const { return extras().lists[3]; }

  /// Resolves a picture name against the graphics folder (".gif", ".jpg", ".jpeg", ".bmp").
  void SetGraphicFile(const std::string& text);
  std::string GetGraphicFile() const;

  const std::string& Specmaster() const { return FExtras ? FExtras->Specmaster : kNoText; }
  void SetSpecmaster(const std::string& v) { setRare(&TPartExtras::Specmaster, v); }
  const std::string& SecondXRef() const { return FExtras ? FExtras->SecondXRef : kNoText; }
  void SetSecondXRef(const std::string& v) { setRare(&TPartExtras::SecondXRef, v); }
  const std::string& SmartPartNo() const { return FExtras ? FExtras->SmartPartNo : kNoText; }
  void SetSmartPartNo(const std::string& v) { setRare(&TPartExtras::SmartPartNo, v); }

  std::string_view EndingFreq() const { return FRecord.Text(ptEndingFreq); }
  void SetEndingFreq(std::string_view v) { FRecord.SetText(ptEndingFreq, v); }
  std::string_view BegFreq() const { return FRecord.Text(ptBegFreq); }
  void SetBegFreq(std::string_view v) { FRecord.SetText(ptBegFreq, v); }
  std::string_view DiscGrps() const { return FRecord.Text(ptDiscGrps); }
  void SetDiscGrps(std::string_view v) { FRecord.SetText(ptDiscGrps, v); }
  std::string_view ProdCat() const { return FRecord.Text(ptProdCat); }
  void SetProdCat(std::string_view v) { FRecord.SetText(ptProdCat, v); }
  std::string_view XRef() const { return FRecord.Text(ptXRef); }
  void SetXRef(std::string_view v) { FRecord.SetText(ptXRef, v); }
  std::string_view Avail_Code() const { return FRecord.Text(ptAvail_Code); }
  void SetAvail_Code(std::string_view v) { FRecord.SetText(ptAvail_Code, v); }
  std::string_view DiscCats() const { return FRecord.Text(ptDiscCats); }
  void SetDiscCats(std::string_view v) { FRecord.SetText(ptDiscCats, v); }
  double NorvexListPrice() const { return FRecord.Number(kNorvexSlot); }
  void SetNorvexListPrice(double v) { FRecord.SetNumber(kNorvexSlot, v); }
  double AddtlCost() const { return FRecord.Number(kAddtlCostSlot); }
  void SetAddtlCost(double v) { FRecord.SetNumber(kAddtlCostSlot, v); }

  /// Index into CatalogGraphicNames, or -1.
  int GraphicIndex() const { return static_cast<int>(FRecord.Number(kGraphicSlot)) - 1; }
  void SetGraphicIndex(int i) { FRecord.SetNumber(kGraphicSlot, i < 0 ? 0 : i + 1.0); }

private:
  static const std::string kNoText;
  void setRare(std::string TPartExtras::*field, const std::string& v) {
    if (v.empty() && !FExtras) return;
    extras().*field = v;
  }
};

/// The catalog part entry; publishes the catalog columns.
class TLOMEntry : public TBaseLOMEntry {
  ZOR_CLASS(TLOMEntry)
  /// The explorer's display node (not owned); none unless set.
  TObject* TreeNode() const { return FExtras ? FExtras->treeNode : nullptr; }
  void SetTreeNode(TObject* node) {
    if (node || FExtras) extras().treeNode = node;
  }
  /// ListPrice: money text of GetPrice without currency symbol.
  std::string GetListPrice() const;

  // The catalog reader places its entries in its arena, beside their records: a hundred
  // thousand separate small allocations were a large share of a load in a fresh process. Every
  // other entry (and every descendant) comes from the heap. A tag byte past each entry says
  // where it came from, so that deleting it through any owner frees a heap entry and leaves an
  // arena entry to its arena (which, as for the records, must outlive it).
  static void* operator new(std::size_t size);
  static void* operator new(std::size_t size, TPartArena& arena);
  static void operator delete(void* p, std::size_t size) noexcept;
  static void operator delete(void* p, TPartArena& arena) noexcept;
};

/// Comma-separated document links to a list; an item without extension gets ".html".
void SetDocumentLinks(TStringList& list, const std::string& commaText);

/// The process-wide list of catalog picture names that GraphicIndex indexes.
const std::vector<std::string>& CatalogGraphicNames();
/// Folder (with trailing separator) in which catalog pictures are looked up.
std::string CatalogGraphicsFolder();

}  // namespace zor
