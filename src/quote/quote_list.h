// Quote entries and quote lists: the priced lines of one quote, their running totals, the sort
// order and group folding of the printed quotation.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "catalog/contacts.h"
#include "catalog/lom_entry.h"
#include "persist/listeners.h"

namespace zor {

class TAddChargesList;

class TLOMQuoteList;

/// One line of a quote: a copy of a catalog entry with quantity, option flag, group and cable data.
class TLOMQuoteEntry : public TLOMEntry {
  ZOR_CLASS(TLOMQuoteEntry)
  TLOMQuoteList* OwningList() const { return FOwningList; }
  void SetOwningList(TLOMQuoteList* list) { FOwningList = list; }

  /// The owning list's currency; the shared catalog currency for a free entry.
  TCurrencyType GetCurrencyType() const override;
  void SetCurrencyType(TCurrencyType) override {}
  /// Net unit price (p - p*d), plus for a cable (C - d*C) with C = length * per-foot + base.
  double GetPrice() const override;
  /// A cable's stored part number is a pattern that takes the cable length.
  std::string GetPartNo() const override;
  std::string GetExtendedPrice() const override;
  void Assign(const TPersistent& source) override;
  /// A cable read from an older file holds its formatted part number ("KVB-100"); the digits
  /// of its length become the pattern's place again ("KVB-%0d"), so it follows CableLength.
  void AfterLoad() override;

  virtual double GetTotal() const { return GetPrice() * FQuantity; }
  /// The unit price before discount: the list price in the entry's currency, plus for a cable
  /// length * per-foot + base. GetPrice is this less the discount.
  double UnitListPrice() const;
  /// Copies only the catalog fields (no quote state).
  virtual void AssignCatalogFields(const TBaseLOMEntry& source) { TBaseLOMEntry::Assign(source); }

  /// Options are listed but not counted: 0 for an option, else the total.
  double Extended() const { return FOption ? 0 : GetTotal(); }
  /// The folded group total when set, else Extended.
  double GroupTotal() const { return FGroupTotal != 0 ? FGroupTotal : Extended(); }
  void SetGroupTotal(double v) { FGroupTotal = v; }
  /// The group, falling back to the product category.
  std::string Group() const { return FGroup.empty() ? GetProdCat() : FGroup; }
  void SetGroup(const std::string& v) { FGroup = v; }
  int Quantity() const { return FQuantity; }
  /// A different quantity marks the owning list modified and tells its listeners.
  void SetQuantity(int q);
  void SetChangeCallback(std::function<void()> cb) { FChangeCallback = std::move(cb); }
  /// Setter of the computed properties (Total, Extended): writing has no effect.
  void ignoreDouble(double) {}

  double FSubTotal = 0;
  double FTotalCost = 0;
  bool FAvailabilityChecked = false;
  bool FOption = false;
  bool FIsCable = false;
  int FCableLength = 0;
  bool FMain = false;
  double FPricePerFoot = 0;
  double FBaseCablePrice = 0;

private:
  TLOMQuoteList* FOwningList = nullptr;
  int FQuantity = 0;
  std::function<void()> FChangeCallback;
  std::string FGroup;
  double FGroupTotal = 0;
};

/// An owning list of quote entries with its customer contact, name and change state.
class TQuoteList : public TMoxPersistList {
  ZOR_CLASS(TQuoteList)
  TQuoteList();
  ~TQuoteList() override;

  TSignature GetSignature() const override;
  TLOMQuoteEntry* Item(int index) const;
  /// First entry whose GetPartNo equals partNo case-insensitively, or -1.
  int IndexOfPartNo(std::string_view partNo) const;
  bool ContainsPartNo(std::string_view partNo) const { return IndexOfPartNo(partNo) >= 0; }
  void DeleteByPartNo(std::string_view partNo);

  /// A new entry, appended, with SortIndex = its index and this list's Recalculate as callback.
  TLOMQuoteEntry* NewEntry();
  TLOMQuoteEntry* AddFromCatalog(const TLOMEntry& entry);
  virtual TLOMQuoteEntry* AddCopy(const TLOMQuoteEntry& entry);
  /// Running totals: SubTotal and TotalCost of each entry = sum of Extended up to it.
  void Recalculate();

  /// Updates nest: changes made until the outermost EndUpdate are announced once, when it ends.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  bool Updating() const { return FUpdateCount > 0; }
  void SetModified() { FModified = true; }
  bool Modified() const { return FModified; }
  void ClearModified() { FModified = false; }

  /// The owner's single callback, fired with every "changed" announcement (before the
  /// listeners subscribed below).
  std::function<void(TQuoteList& sender)> OnChange;
  /// Any number of views: "about to change" comes before the first change of the entries (or
  /// of an entry's quantity, or of their order), "changed" after it, or once at the end of the
  /// outermost update; the two always come in pairs. Every change of the entries announces
  /// before it is made, the base list's Add, Insert, Delete and Extract called directly too.
  [[nodiscard]] TConnection SubscribeAboutToChange(std::function<void(TQuoteList&)> listener) {
    return FAboutToChange.Subscribe(std::move(listener));
  }
  [[nodiscard]] TConnection SubscribeChanged(std::function<void(TQuoteList&)> listener) {
    return FChanged.Subscribe(std::move(listener));
  }
  /// Announces a change now, even inside an update ("about to change" first when it has not
  /// been announced yet).
  void FireChange();
  /// The two halves of one change made from outside the list (an entry's quantity, the sort):
  /// NoteChanging before it, NoteChanged after it.
  void NoteChanging();
  void NoteChanged();

  const std::string& QuoteName() const { return FQuoteName; }
  void SetQuoteName(const std::string& v) { FQuoteName = v; }
  std::string FileNameOnly() const;
  std::filesystem::file_time_type FileDate() const { return FFileDate; }
  TContactInformation& ContactInfo() const { return *FContactInfo; }
  TContactInformation* GetContactInfo() const { return FContactInfo.get(); }
  void SetContactInfo(TContactInformation* v) {
    if (v && v != FContactInfo.get()) FContactInfo->Assign(*v);
  }

  void Assign(const TPersistent& source) override;
  /// Frees the entries and resets the heading (contact, and in TLOMQuoteList the description).
  void Clear() override;
  /// Reading the entries empties only the entries: the heading read before them stays.
  void ReadItems(TStream& stream) override;
  void Notify(TMoxPersistent* item, TListNotification action) override;
  void Changing(TMoxPersistent* item, TListNotification action) override;
  void AfterLoad() override;
  void LoadFromFile(const std::string& fileName, const std::string& key = {}) override;
  void SaveToFile(const std::string& fileName, const std::string& key = {}) const override;

protected:
  std::unique_ptr<TContactInformation> FContactInfo;
  std::string FQuoteName = "NewQuote";
  int FUpdateCount = 0;
  /// "About to change" was announced and its "changed" is still due.
  bool FChangePending = false;
  bool FModified = false;
  bool FReadingItems = false;
  mutable std::filesystem::file_time_type FFileDate{};
  void noteFile(const std::string& fileName) const;
  /// Runs work, a read or copy of the whole list, with one pass of running totals instead of
  /// one per line (which made opening a large quote quadratic). Whenever a change is announced
  /// in between, the totals are right.
  template <class F>
  void wholeList(F&& work);

private:
  /// Gives the line just appended its running total from the line before it.
  void appendTotal();
  int FWholeList = 0;
  bool FTotalsStale = false;
  TListeners<TQuoteList&> FAboutToChange;
  TListeners<TQuoteList&> FChanged;
};

/// The quote of the system: a quote list with terms group, description, schedule and currency.
class TLOMQuoteList : public TQuoteList {
  ZOR_CLASS(TLOMQuoteList)
  TLOMQuoteList();

  std::string TermsGroup = "No Terms";
  std::string Description;
  std::string DiscountSchedule;
  /// The quote's currency; writing only stores the value.
  TCurrencyType CurrencyType = ctUSDollar;

  TLOMQuoteEntry* AddCopy(const TLOMQuoteEntry& entry) override;
  std::unique_ptr<TMoxPersistent> CreateItem(const std::string& id, const ClassInfo& itemClass) override;
  void Clear() override;
  void Assign(const TPersistent& source) override;
  void AfterLoad() override;
  /// Reads the file into a fresh list first, so a file that fails to load leaves this quote as
  /// it was. Unlike a plain record load, a damaged file fails as a whole (a truncated body, an
  /// unknown class, a value of the wrong type): only property names this version does not know
  /// are skipped.
  void LoadFromFile(const std::string& fileName, const std::string& key = {}) override;
  void ReaderError(const std::string& message, bool& handled) override;

private:
  bool FStrictRead = false;
};

/// One update of a quote for a scope: its changes are announced once, at the end, even when
/// the scope is left by an exception.
class TQuoteUpdate {
public:
  explicit TQuoteUpdate(TQuoteList& list) : FList(list) { FList.BeginUpdate(); }
  ~TQuoteUpdate() { FList.EndUpdate(); }
  TQuoteUpdate(const TQuoteUpdate&) = delete;
  TQuoteUpdate& operator=(const TQuoteUpdate&) = delete;

private:
  TQuoteList& FList;
};

/// Adds the additional charge that sourcePart brings (hazardous-goods shipping, say) to quote in
/// group, quantity 1 at the charge's price, unless the table has none for it or the quote holds
/// the charge already (a charge is made once, however often its part is quoted). The new line,
/// or nullptr.
TLOMQuoteEntry* AddChargeLine(TLOMQuoteList& quote, const TAddChargesList& charges,
                              std::string_view sourcePart, const std::string& group);

/// Sort order of quote entries: known groups first in their fixed order, then other groups,
/// "Options" last; within a group by SortIndex.
int CompareQuoteEntries(const TLOMQuoteEntry& lhs, const TLOMQuoteEntry& rhs);
void SortQuote(TQuoteList& list);
/// Every entry of group fromName (case-insensitive) is moved to group toName.
void RenameGroup(const std::string& fromName, const std::string& toName, TQuoteList& list);
/// True for the groups that RollUpGroups folds into one priced line (case-insensitive).
bool IsRolledUpGroup(std::string_view group);
/// Folds each main group into its main entry (other entries' prices become 0) and returns the
/// grand total of the printed summary: the folded totals plus the Extended of every other line,
/// so it is the quote's total (options excluded). Changes prices: use it on a copy.
double RollUpGroups(TQuoteList& list);

}  // namespace zor
