/*
 * Prices quote lines and keeps each line's running total. Entries derive their prices from list
 * price, discount and cable data. The list recomputes totals in Notify after every change, or once
 * per whole-list read or copy through wholeList and FTotalsStale. "About to change" and "changed"
 * announcements are paired through FChangePending and deferred by nested BeginUpdate/EndUpdate.
 * TLOMQuoteList gives its entries an owning list for currency and loads a file into a scratch list
 * before taking the content over. Free functions sort, rename and fold groups for the printed
 * quotation.
 */
#include "quote/quote_list.h"

#include <algorithm>
#include <array>
#include <vector>

#include "catalog/add_charges.h"
#include "catalog/money.h"
#include "catalog/prop_util.h"

namespace zor {

namespace {

/// A part-number pattern with one integer argument ("%d", "%0d", "%5d", "%%" for a percent
/// sign). A pattern that is not of that form reads as stored.
std::string formatCablePartNo(const std::string& pattern, int length) {
  // Example: "KVB-%0d" with 100 gives "KVB-100"; "A%5dB" with 12 gives "A   12B"; "A%-5dB" with 12
  // gives "A12   B".
  std::string out;
  bool used = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char ch = pattern[i];
    if (ch != '%') {
      out.push_back(ch);
      continue;
    }
    std::size_t j = i + 1;
    if (j < pattern.size() && pattern[j] == '%') {
      out.push_back('%');
      i = j;
      continue;
    }
    const bool left = j < pattern.size() && pattern[j] == '-';
    if (left) ++j;
    std::size_t width = 0;
    // Digits stop being read once the width reaches 100, so the width stays below 1000.
    while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && width < 100)
      width = width * 10 + static_cast<std::size_t>(pattern[j++] - '0');
    // A second placeholder, a '%' at the end, or a conversion other than d, D or u returns the
    // whole pattern as stored, dropping any text built so far.
    if (used || j >= pattern.size() || (pattern[j] != 'd' && pattern[j] != 'D' && pattern[j] != 'u'))
      return pattern;
    used = true;
    std::string num = std::to_string(length);
    if (num.size() < width)
      num = left ? num + std::string(width - num.size(), ' ') : std::string(width - num.size(), ' ') + num;
    out += num;
    i = j;
  }
  return out;
}

/// The pattern that a cable's formatted part number came from: the last run of digits that
/// spells the length, made the pattern's place. The text as it is when it holds a pattern
/// already, or when no such run formats back to it.
std::string cablePatternOf(const std::string& partNo, int length) {
  // A negative length, or text that already holds a '%', is returned unchanged.
  if (length < 0 || partNo.find('%') != std::string::npos) return partNo;
  const std::string digits = std::to_string(length);
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  // Runs are tried from the end of the text, and only a whole run that equals the length's digits
  // counts. For example, "KVB-100-2" with 100 skips "2" and gives "KVB-%0d-2", while "0100" does
  // not match 100.
  for (std::size_t end = partNo.size(); end > 0;) {
    if (!isDigit(partNo[end - 1])) {
      --end;
      continue;
    }
    std::size_t begin = end;
    while (begin > 0 && isDigit(partNo[begin - 1])) --begin;
    if (partNo.compare(begin, end - begin, digits) == 0) {
      std::string pattern = partNo.substr(0, begin) + "%0d" + partNo.substr(end);
      // The pattern is kept only if formatting it with the length reproduces the text exactly.
      return formatCablePartNo(pattern, length) == partNo ? pattern : partNo;
    }
    end = begin;
  }
  return partNo;
}

}  // namespace

// ---- TLOMQuoteEntry ---------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TLOMQuoteEntry, TLOMEntry) {
  using C = TLOMQuoteEntry;
  // Computed properties are marked not stored, so they are not written to files, and their setters
  // discard the value read.
  b.prop("Total", &C::GetTotal, static_cast<void (C::*)(double)>(&C::ignoreDouble)).stored(false);
  {
    PropInfo p;
    p.name = "ExtendedPrice";
    p.type = &tiString();
    p.getStr = [](const TObject& o) { return static_cast<const C&>(o).GetExtendedPrice(); };
    p.setStr = [](TObject&, const std::string&) {};
    p.storedConst = false;
    b.custom(std::move(p));
  }
  {
    PropInfo p;
    p.name = "CurrencyType";
    p.type = &TypeOf<TCurrencyType>::get();
    p.getOrd = [](const TObject& o) { return static_cast<std::int64_t>(static_cast<const C&>(o).GetCurrencyType()); };
    p.setOrd = [](TObject&, std::int64_t) {};
    p.storedConst = false;
    b.custom(std::move(p));
  }
  b.prop("PricePerFoot", &C::FPricePerFoot);
  b.prop("BaseCablePrice", &C::FBaseCablePrice);
  b.prop("IsCable", &C::FIsCable);
  b.prop("CableLength", &C::FCableLength);
  b.prop("Option", &C::FOption);
  b.prop("Quantity", &C::Quantity, &C::SetQuantity);
  // SubTotal, TotalCost, Extended and GroupTotal are derived by Recalculate or RollUpGroups, so
  // they are not stored.
  b.prop("SubTotal", &C::FSubTotal).stored(false);
  b.prop("TotalCost", &C::FTotalCost).stored(false);
  b.prop("Extended", &C::Extended, static_cast<void (C::*)(double)>(&C::ignoreDouble)).stored(false);
  b.prop("GroupTotal", &C::GroupTotal, &C::SetGroupTotal).stored(false);
  b.prop("AvailabilityChecked", &C::FAvailabilityChecked);
  b.prop("Group", &C::Group, &C::SetGroup);
  b.prop("Main", &C::FMain);
}

TCurrencyType TLOMQuoteEntry::GetCurrencyType() const {
  // An entry with no owning list, such as one made by NewEntry alone, reads the shared currency.
  return FOwningList ? FOwningList->CurrencyType : GetSharedCurrency();
}

double TLOMQuoteEntry::GetPrice() const {
  // The modulo keeps the currency index within the list-price table.
  const double p = ListPrice(static_cast<std::size_t>(GetCurrencyType()) % kCurrencyCount);
  const double d = FDiscount;
  double k = 0;
  if (FIsCable) {
    // Example: list price 100, discount 0.1, length 50, per-foot 2, base 20 gives C = 120 and k =
    // 108, so the price is 90 + 108 = 198. The discount is a fraction.
    const double c = FCableLength * FPricePerFoot + FBaseCablePrice;
    k = c - d * c;
  }
  return (p - p * d) + k;
}

double TLOMQuoteEntry::UnitListPrice() const {
  const double p = ListPrice(static_cast<std::size_t>(GetCurrencyType()) % kCurrencyCount);
  // With the same numbers as GetPrice, this gives 100 + 120 = 220.
  return FIsCable ? p + (FCableLength * FPricePerFoot + FBaseCablePrice) : p;
}

std::string TLOMQuoteEntry::GetPartNo() const {
  // The printed number is the stored pattern formatted with the current length, so changing
  // CableLength changes it.
  return FIsCable ? formatCablePartNo(std::string(PartNo()), FCableLength) : std::string(PartNo());
}

std::string TLOMQuoteEntry::GetExtendedPrice() const { return MoneyText(Extended()); }

void TLOMQuoteEntry::AfterLoad() {
  TLOMEntry::AfterLoad();
  // This runs after the base load so it sees the part number as it was read.
  if (FIsCable) SetPartNo(cablePatternOf(std::string(PartNo()), FCableLength));
}

void TLOMQuoteEntry::SetQuantity(int q) {
  // Setting the same quantity announces nothing and leaves Modified untouched.
  if (q == FQuantity) return;
  TLOMQuoteList* list = FOwningList;
  // "About to change" goes out before the value changes; an entry without a list only stores the
  // value.
  if (list) list->NoteChanging();
  FQuantity = q;
  if (!list) return;
  // Inside an update the list is not marked modified by this, and NoteChanged defers the "changed"
  // to the outermost EndUpdate.
  if (!list->Updating()) list->SetModified();
  list->NoteChanged();
}

void TLOMQuoteEntry::Assign(const TPersistent& source) {
  TBaseLOMEntry::Assign(source);
  // A source that is only a catalog entry contributes its catalog fields; the quote state keeps
  // its present values.
  if (!source.Is<TLOMQuoteEntry>()) return;
  const auto& s = static_cast<const TLOMQuoteEntry&>(source);
  FOption = s.FOption;
  FGroup = s.FGroup;
  FQuantity = s.FQuantity;
  FSubTotal = s.FSubTotal;
  FTotalCost = s.FTotalCost;
  FIsCable = s.FIsCable;
  FCableLength = s.FCableLength;
  // The source's owning list is copied too; TLOMQuoteList::AddCopy overwrites it afterwards.
  FOwningList = s.FOwningList;
  FMain = s.FMain;
  FGroupTotal = s.FGroupTotal;
  FBaseCablePrice = s.FBaseCablePrice;
  FPricePerFoot = s.FPricePerFoot;
  // This entry's own callback is kept, not the source's, so the list this entry belongs to
  // recomputes its totals.
  if (FChangeCallback) FChangeCallback();
}

// ---- TQuoteList -------------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TQuoteList, TMoxPersistList) {}

TQuoteList::TQuoteList() : TMoxPersistList(true), FContactInfo(std::make_unique<TContactInformation>()) {}

TQuoteList::~TQuoteList() = default;

TSignature TQuoteList::GetSignature() const { return makeSignature("LOM"); }

TLOMQuoteEntry* TQuoteList::Item(int index) const {
  TMoxPersistent* item = Items(index);
  // Every item is expected to be a quote entry; any other item throws.
  if (!item->Is<TLOMQuoteEntry>()) throw EMoxException("Invalid class typecast");
  return static_cast<TLOMQuoteEntry*>(item);
}

int TQuoteList::IndexOfPartNo(std::string_view partNo) const {
  // Matching uses the formatted part number, so a cable is found as "KVB-100", not by its pattern.
  for (int i = 0; i < Count(); ++i)
    if (sameText(Item(i)->GetPartNo(), partNo)) return i;
  return -1;
}

void TQuoteList::DeleteByPartNo(std::string_view partNo) {
  const int i = IndexOfPartNo(partNo);
  // An unknown part number changes nothing and announces nothing.
  if (i < 0) return;
  NoteChanging();
  Delete(i);
}

TLOMQuoteEntry* TQuoteList::NewEntry() {
  auto entry = std::make_unique<TLOMQuoteEntry>();
  TLOMQuoteEntry* raw = entry.get();
  // Announced before Add, so listeners hear "about to change" before the entry appears; Add's
  // Notify then computes its total and sends "changed".
  NoteChanging();
  const int index = Add(std::move(entry));
  // SortIndex records the append position; CompareQuoteEntries uses it to keep order within a
  // group.
  raw->SetSortIndex(index);
  // The callback calls this list's Recalculate, so it is only meaningful while this list is alive.
  raw->SetChangeCallback([this] { Recalculate(); });
  return raw;
}

TLOMQuoteEntry* TQuoteList::AddFromCatalog(const TLOMEntry& entry) {
  TLOMQuoteEntry* e = NewEntry();
  e->AssignCatalogFields(entry);
  return e;
}

TLOMQuoteEntry* TQuoteList::AddCopy(const TLOMQuoteEntry& entry) {
  TLOMQuoteEntry* e = NewEntry();
  e->Assign(entry);
  return e;
}

void TQuoteList::Recalculate() {
  // Example: Extended 10, 0 (an option), 5 gives SubTotal 10, 10, 15, with TotalCost always equal
  // to SubTotal.
  FTotalsStale = false;
  double sum = 0;
  for (int i = 0; i < Count(); ++i) {
    TLOMQuoteEntry* e = Item(i);
    sum = e->Extended() + sum;
    e->FSubTotal = sum;
    e->FTotalCost = sum;
  }
}

void TQuoteList::appendTotal() {
  TLOMQuoteEntry* e = Item(Count() - 1);
  // Only the previous line's SubTotal is read, so this is only correct when every earlier total is
  // up to date; a first line starts from 0.
  const double sum = Count() > 1 ? Item(Count() - 2)->FSubTotal : 0;
  e->FSubTotal = e->Extended() + sum;
  e->FTotalCost = e->FSubTotal;
}

template <class F>
void TQuoteList::wholeList(F&& work) {
  // Calls nest: only the outermost exit recomputes, and only when a change left the totals stale.
  ++FWholeList;
  try {
    work();
  } catch (...) {
    // The totals are repaired even when the work throws, before the exception continues.
    if (--FWholeList == 0 && FTotalsStale) Recalculate();
    throw;
  }
  if (--FWholeList == 0 && FTotalsStale) Recalculate();
}

TLOMQuoteEntry* AddChargeLine(TLOMQuoteList& quote, const TAddChargesList& charges,
                              std::string_view sourcePart, const std::string& group) {
  const int i = charges.IndexOfSourcePart(sourcePart);
  // A source part with no charge in the table adds nothing.
  if (i < 0) return nullptr;
  const TAddCharges& charge = *charges.Item(i);
  // The check uses formatted part numbers, like IndexOfPartNo.
  if (quote.ContainsPartNo(charge.AddPart)) return nullptr;
  TLOMQuoteEntry* e = quote.NewEntry();
  e->SetGroup(group);
  e->SetPartNo(charge.AddPart);
  e->SetDesc(charge.Description);
  // The table gives one price: it stands in the currency the line shows now and in the quote's
  // (a new line reads the shared currency until the quote is saved and read back).
  e->SetCurrencyPrice(e->GetCurrencyType(), charge.Price);
  e->SetCurrencyPrice(quote.CurrencyType, charge.Price);
  e->SetQuantity(1);
  return e;
}

std::string TQuoteList::FileNameOnly() const {
  // Only the last path component of the quote name, without its directory.
  return std::filesystem::path(FQuoteName).filename().string();
}

void TQuoteList::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored.
  if (FUpdateCount == 0) return;
  if (--FUpdateCount == 0 && FChangePending) FireChange();
}

void TQuoteList::NoteChanging() {
  // While a change is pending, further calls announce nothing, so each "changed" has exactly one
  // "about to change".
  if (FChangePending) return;
  FChangePending = true;
  FAboutToChange.Notify(*this);
}

void TQuoteList::NoteChanged() {
  if (!Updating()) FireChange();
}

void TQuoteList::FireChange() {
  // This makes sure "about to change" went out; the pending flag is cleared before the callbacks,
  // so a change made by a listener starts a new pair.
  NoteChanging();
  FChangePending = false;
  if (OnChange) OnChange(*this);
  FChanged.Notify(*this);
}

void TQuoteList::Changing(TMoxPersistent* item, TListNotification action) {
  // The base list's hook runs before any item is added, inserted, deleted or extracted, so the
  // announcement precedes the change.
  TMoxPersistList::Changing(item, action);
  NoteChanging();
}

void TQuoteList::Notify(TMoxPersistent* item, TListNotification action) {
  TMoxPersistList::Notify(item, action);
  FModified = true;
  if (FWholeList == 0) {
    // Outside a whole-list read, every change gets a full pass.
    Recalculate();
  } else if (action == TListNotification::lnAdded && !FTotalsStale && Count() > 0 &&
             Items(Count() - 1) == item) {
    // Lines read one after another: those before the new one keep their totals.
    appendTotal();
  } else {
    // Inside a whole-list read, any change other than an append at the end (a delete, an insert,
    // or an append after a stale point) defers the totals to the end of wholeList.
    FTotalsStale = true;
  }
  // The running totals are right before anyone hears of the change.
  if (FTotalsStale && !Updating()) Recalculate();
  NoteChanged();
}

void TQuoteList::Assign(const TPersistent& source) {
  // A source that is not a quote list is copied by the base list alone, leaving name, contact and
  // modified flag as they are.
  if (!source.Is<TQuoteList>()) return TMoxPersistList::Assign(source);
  const auto& s = static_cast<const TQuoteList&>(source);
  // The update makes the item copy and the heading copy reach listeners as one change.
  BeginUpdate();
  try {
    TMoxPersistList::Assign(source);
  } catch (...) {
    EndUpdate();  // a failed copy still ends the update, so later changes are announced
    throw;
  }
  FQuoteName = s.FQuoteName;
  FContactInfo->Assign(*s.FContactInfo);
  // The modified flag follows the source, even though the entries just changed.
  FModified = s.FModified;
  EndUpdate();
}

void TQuoteList::Clear() {
  NoteChanging();
  TMoxPersistList::Clear();
  // During ReadItems the contact read with the heading is kept.
  if (!FReadingItems) FContactInfo->Clear();
}

void TQuoteList::ReadItems(TStream& stream) {
  // The flag makes Clear, including TLOMQuoteList::Clear, keep the heading while the base read
  // empties the entries; it is reset on failure too.
  FReadingItems = true;
  try {
    wholeList([&] { TMoxPersistList::ReadItems(stream); });
  } catch (...) {
    FReadingItems = false;
    throw;
  }
  FReadingItems = false;
}

void TQuoteList::AfterLoad() {
  TMoxPersistList::AfterLoad();
  // Entries created by reading have no change callback until this point.
  for (int i = 0; i < Count(); ++i) Item(i)->SetChangeCallback([this] { Recalculate(); });
}

void TQuoteList::noteFile(const std::string& fileName) const {
  std::error_code ec;
  // With the error_code overload a missing file does not throw; the date becomes
  // file_time_type::min().
  FFileDate = std::filesystem::last_write_time(fileName, ec);
}

void TQuoteList::LoadFromFile(const std::string& fileName, const std::string& key) {
  TMoxPersistList::LoadFromFile(fileName, key);
  noteFile(fileName);
  // The quote name becomes the full path that was loaded.
  FQuoteName = fileName;
  FModified = false;
  Recalculate();
}

void TQuoteList::SaveToFile(const std::string& fileName, const std::string& key) const {
  TMoxPersistList::SaveToFile(fileName, key);
  noteFile(fileName);
  // SaveToFile is const, but saving still records the new name and clears Modified, through
  // const_cast.
  auto& self = const_cast<TQuoteList&>(*this);
  self.FQuoteName = fileName;
  self.FModified = false;
}

// ---- TLOMQuoteList ----------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TLOMQuoteList, TQuoteList) {
  using C = TLOMQuoteList;
  b.prop("TermsGroup", &C::TermsGroup);
  b.prop("Description", &C::Description);
  b.prop("DiscountSchedule", &C::DiscountSchedule);
  b.prop("ContactInfo", asDerived<C>(&TQuoteList::GetContactInfo),
         asDerived<C>(&TQuoteList::SetContactInfo));
  b.prop("CurrencyType", &C::CurrencyType);
}

// The currency starts as the shared currency at construction, replacing the ctUSDollar default.
TLOMQuoteList::TLOMQuoteList() : CurrencyType(TCurrenyNode::GetSharedCurrency()) {}

TLOMQuoteEntry* TLOMQuoteList::AddCopy(const TLOMQuoteEntry& entry) {
  TLOMQuoteEntry* e = TQuoteList::AddCopy(entry);
  // This overwrites the owning list that Assign copied from the source entry.
  e->SetOwningList(this);
  return e;
}

std::unique_ptr<TMoxPersistent> TLOMQuoteList::CreateItem(const std::string& id,
                                                          const ClassInfo& itemClass) {
  auto item = TQuoteList::CreateItem(id, itemClass);
  // Entries built while reading get this list as owner, so they read its currency from the start.
  if (item && item->Is<TLOMQuoteEntry>()) static_cast<TLOMQuoteEntry&>(*item).SetOwningList(this);
  return item;
}

void TLOMQuoteList::Clear() {
  TQuoteList::Clear();
  // The description, like the contact, survives ReadItems.
  if (!FReadingItems) Description.clear();
}

void TLOMQuoteList::Assign(const TPersistent& source) {
  TQuoteList::Assign(source);
  // The stream copy has set every entry's owning list to this list.
}

void TLOMQuoteList::AfterLoad() {
  TQuoteList::AfterLoad();
  // Loading is not a modification, whatever Notify set during the read.
  FModified = false;
}

namespace {
/// Damage that a quotation load does not pass over: everything but a property name this
/// version does not know.
bool tolerable(const std::string& message) {
  // A substring match on the reader's message text.
  return message.find("Property does not exist") != std::string::npos;
}
}  // namespace

void TLOMQuoteList::ReaderError(const std::string& message, bool& handled) {
  // An ordinary quote list passes over every read error; the strict scratch list in LoadFromFile
  // passes over unknown property names only.
  handled = !FStrictRead || tolerable(message);
}

void TLOMQuoteList::LoadFromFile(const std::string& fileName, const std::string& key) {
  // The scratch list takes the whole read, so an exception from it leaves this list untouched.
  TLOMQuoteList loaded;
  loaded.FStrictRead = true;
  loaded.OnReadError = [](const std::string& message, bool& handled) { handled = tolerable(message); };
  // Qualified so the plain load runs on the scratch list instead of recursing into this override.
  loaded.TQuoteList::LoadFromFile(fileName, key);
  // The file is good: take its content over in one step.
  std::vector<std::unique_ptr<TMoxPersistent>> entries(static_cast<std::size_t>(loaded.Count()));
  {
    // The scratch list's announcements stay silent and its totals are computed once; extracting
    // from the back keeps the remaining indices valid and leaves the scratch list with nothing to
    // free.
    TQuoteUpdate quiet(loaded);
    loaded.wholeList([&] {
      for (int i = loaded.Count(); i-- > 0;) entries[static_cast<std::size_t>(i)].reset(loaded.Extract(i));
    });
  }
  BeginUpdate();
  // "About to change" goes out before anything is replaced, while the outer update holds back the
  // "changed".
  NoteChanging();
  wholeList([&] {
    // The base Clear empties only the entries; the heading is overwritten just below.
    TMoxPersistList::Clear();
    for (auto& entry : entries) {
      auto& e = static_cast<TLOMQuoteEntry&>(*entry);
      // Moved entries still point at the scratch list, so both the owner and the callback are
      // rebound to this list.
      e.SetOwningList(this);
      e.SetChangeCallback([this] { Recalculate(); });
      Add(std::move(entry));
    }
  });
  TermsGroup = loaded.TermsGroup;
  Description = loaded.Description;
  DiscountSchedule = loaded.DiscountSchedule;
  CurrencyType = loaded.CurrencyType;
  FContactInfo->Assign(*loaded.FContactInfo);
  // The scratch list's LoadFromFile set this name to fileName.
  FQuoteName = loaded.FQuoteName;
  FFileDate = loaded.FFileDate;
  FModified = false;
  Recalculate();
  EndUpdate();  // listeners hear of the new content once, with the state settled
}

// ---- sort, rename, roll-up --------------------------------------------------------------------

namespace {

// The position in this table is the printed order of the known groups.
constexpr std::array<std::string_view, 9> kKnownGroups = {
    "Antenna", "Motorization", "Antenna Mount", "Antenna Heating", "Standard Options",
    "Standard Spares", "Standard Options and Spares", "IFL Cable and RF Waveguide", "Dehydrators"};

int rankOf(const std::string& group) {
  for (std::size_t i = 0; i < kKnownGroups.size(); ++i)
    if (sameText(group, kKnownGroups[i])) return static_cast<int>(i);
  // -1 marks a group not in the table, matched case-insensitively.
  return -1;
}

int bySortIndex(const TLOMQuoteEntry& a, const TLOMQuoteEntry& b) {
  return a.SortIndex() < b.SortIndex() ? -1 : a.SortIndex() > b.SortIndex() ? 1 : 0;
}

}  // namespace

int CompareQuoteEntries(const TLOMQuoteEntry& lhs, const TLOMQuoteEntry& rhs) {
  if (&lhs == &rhs) return 0;
  const std::string lg = lhs.Group();
  const std::string rg = rhs.Group();
  const int lr = rankOf(lg);
  const int rr = rankOf(rg);
  // Known groups come before all others. For example, "Antenna" (rank 0) against "Dehydrators"
  // (rank 8) gives -1.
  if (lr >= 0 && rr < 0) return -1;
  if (rr >= 0 && lr < 0) return 1;
  if (lr >= 0) {
    // Equal ranks, such as "antenna" against "Antenna", fall back to SortIndex.
    if (lg == rg || lr == rr) return bySortIndex(lhs, rhs);
    return lr < rr ? -1 : 1;
  }
  // "Options" is matched case-sensitively here, unlike the known groups.
  const bool lo = lg == "Options";
  const bool ro = rg == "Options";
  if (lo && ro) return bySortIndex(lhs, rhs);
  if (lo) return 1;
  if (ro) return -1;
  if (lg == rg) return bySortIndex(lhs, rhs);
  // Other unknown groups are ordered by their names, and by SortIndex within one name.
  return compareText(lg, rg);
}

void SortQuote(TQuoteList& list) {
  // The sort is announced as one change; every item is cast to a quote entry without a check.
  list.NoteChanging();
  list.Sort([](const TMoxPersistent* a, const TMoxPersistent* b) {
    return CompareQuoteEntries(static_cast<const TLOMQuoteEntry&>(*a),
                               static_cast<const TLOMQuoteEntry&>(*b));
  });
  list.NoteChanged();
}

void RenameGroup(const std::string& fromName, const std::string& toName, TQuoteList& list) {
  for (int i = 0; i < list.Count(); ++i) {
    TLOMQuoteEntry* e = list.Item(i);
    // Group falls back to the product category, so an entry with an empty group whose category
    // matches also receives toName. Nothing is announced and Modified is not set.
    if (sameText(e->Group(), fromName)) e->SetGroup(toName);
  }
}

namespace {
constexpr std::array<std::string_view, 6> kRolledUpGroups = {
    "Antenna", "Antenna Mount", "Motorization", "Dehydrators", "Antenna Heating",
    "IFL Cable and RF Waveguide"};
}  // namespace

bool IsRolledUpGroup(std::string_view group) {
  return std::any_of(kRolledUpGroups.begin(), kRolledUpGroups.end(),
                     [group](std::string_view n) { return sameText(group, n); });
}

double RollUpGroups(TQuoteList& list) {
  double grand = 0;
  for (std::string_view group : kRolledUpGroups) {
    // Collecting into a non-owning quote list gives each entry its running sum within the group.
    TQuoteList collected;
    collected.SetOwnsObjects(false);
    // When several entries are flagged FMain, the last one wins.
    TLOMQuoteEntry* mainEntry = nullptr;
    for (int i = 0; i < list.Count(); ++i) {
      TLOMQuoteEntry* e = list.Item(i);
      if (!sameText(e->Group(), group)) continue;
      collected.Add(e);
      if (e->FMain) mainEntry = e;
    }
    // When no entry is flagged, the first collected entry becomes main and its group total starts
    // from its own Extended. A flagged main starts from GroupTotal, which is its stored group
    // total when nonzero.
    if (!mainEntry && collected.Count() > 0) {
      mainEntry = collected.Item(0);
      mainEntry->SetGroupTotal(mainEntry->Extended());
    }
    for (int i = 0; i < collected.Count(); ++i) {
      TLOMQuoteEntry* e = collected.Item(i);
      if (e == mainEntry) continue;
      // Example: a main at 100 with others at 30 and 20 ends with GroupTotal 150. Each other
      // line's Extended is read before its price is set to 0.
      mainEntry->SetGroupTotal(mainEntry->GroupTotal() + e->Extended());
      e->SetPrice(0);
    }
    // A group with no entries adds nothing.
    if (mainEntry) grand += mainEntry->GroupTotal();
    collected.TMoxPersistList::Clear();  // it only refers to the entries
  }
  // Every other line counts as it stands: standard options, spares, feeds left out of the
  // roll-up and custom groups are priced lines of the quote, and an option adds 0 (Extended).
  for (int i = 0; i < list.Count(); ++i) {
    const TLOMQuoteEntry* e = list.Item(i);
    // The same case-insensitive test as the folding loop, so no line is counted twice.
    if (!IsRolledUpGroup(e->Group())) grand += e->Extended();
  }
  return grand;
}

}  // namespace zor
