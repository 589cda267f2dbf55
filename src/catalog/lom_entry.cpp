#include "catalog/lom_entry.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <filesystem>
#include <new>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/asan_interface.h>
#endif

#include "catalog/money.h"
#include "catalog/prop_util.h"
#include "refdata/data_roots.h"

namespace zor {

namespace {

/// Shared catalog state: the current currency and the picture names entries refer to.
struct CatalogShared {
  TCurrencyType currency = ctUSDollar;
  std::vector<std::string> graphicNames;
};

CatalogShared& shared() {
  static CatalogShared s;
  return s;
}

TCurrencyType slotOf(TCurrencyType c) {
  return static_cast<int>(c) < kCurrencyCount ? c : ctUSDollar;
}

bool containsText(const std::string& s, std::string_view part) {
  return lowerCase(s).find(part) != std::string::npos;
}

}  // namespace

// ---- TCurrenyNode -----------------------------------------------------------------------------

TCurrencyType TCurrenyNode::GetSharedCurrency() { return shared().currency; }
void TCurrenyNode::SetSharedCurrency(TCurrencyType c) { shared().currency = c; }

ZOR_DEFINE_CLASS(TCurrenyNode, TMoxPersistent) {}

// ---- TBaseNode --------------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TBaseNode, TCurrenyNode) {}

void TBaseNode::SetDiscount(double x) {
  if (x != FDiscount) FDiscount = x;
}

void TBaseNode::ResetDiscount() {
  FDiscount = 0;
  SetSavedDiscount(0);
  FCustomFlag = false;
}

void TBaseNode::RestoreDiscount() {
  FDiscount = SavedDiscount();
  FCustomFlag = false;
}

void TBaseNode::Assign(const TPersistent& source) {
  if (!source.Is<TBaseNode>()) return;
  const auto& s = static_cast<const TBaseNode&>(source);
  FDiscount = s.FDiscount;
  SetSavedDiscount(s.SavedDiscount());
  FCustomFlag = s.FCustomFlag;
}

// ---- TBasePartEntry ---------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TBasePartEntry, TBaseNode) {}

double TBasePartEntry::GetPrice() const {
  const double p = ListPrice(static_cast<std::size_t>(slotOf(GetCurrencyType())));
  return p - p * FDiscount;
}

void TBasePartEntry::SetPrice(double v) {
  TPartExtras& e = extras();
  if (!e.listPrices) {
    e.listPrices = std::make_unique<std::array<double, kCurrencyCount>>();
    for (int c = 0; c < kCurrencyCount; ++c)
      (*e.listPrices)[static_cast<std::size_t>(c)] = FRecord.Number(kListPriceSlot + c);
  }
  (*e.listPrices)[slotOf(GetCurrencyType())] = v;
}

void TBasePartEntry::SetCurrentPrices(const std::array<double, kCurrencyCount>& prices) {
  extras().listPrices = std::make_unique<std::array<double, kCurrencyCount>>(prices);
}

void TBasePartEntry::SetSavedDiscount(double v) {
  // +0.0 is what an entry without extras reads: no extras are made for it.
  if (FExtras || std::bit_cast<std::uint64_t>(v) != 0) extras().savedDiscount = v;
}

double TBasePartEntry::GetCurrencyPrice(TCurrencyType c) const { return ListPrice(slotOf(c)); }

void TBasePartEntry::SetCurrencyPrice(TCurrencyType c, double v) {
  FRecord.SetNumber(kListPriceSlot + slotOf(c), v);
  if (FExtras && FExtras->listPrices) (*FExtras->listPrices)[slotOf(c)] = v;
}

double TBasePartEntry::GetCurrencyPriceMeas(TCurrencyType c) const {
  return FRecord.Number(kMeasPriceSlot + slotOf(c));
}

void TBasePartEntry::SetCurrencyPriceMeas(TCurrencyType c, double v) {
  FRecord.SetNumber(kMeasPriceSlot + slotOf(c), v);
}

void TBasePartEntry::Clear() {
  // The default part number and the two costs stay.
  if (FExtras) FExtras->listPrices.reset();
  if (FRecord.Empty()) return;
  TPartFields f = FRecord.Fields();
  f.texts[ptPartNo] = {};
  f.texts[ptDesc] = {};
  for (int s = kListPriceSlot; s < kMeasPriceSlot + kCurrencyCount; ++s) f.numbers[static_cast<std::size_t>(s)] = 0;
  FRecord.Assign(f);
}

void TBasePartEntry::ResetDiscount() {
  TBaseNode::ResetDiscount();
  if (FExtras) FExtras->listPrices.reset();
}

void TBasePartEntry::Assign(const TPersistent& source) {
  TBaseNode::Assign(source);
  if (!source.Is<TBasePartEntry>()) return;
  const auto& s = static_cast<const TBasePartEntry&>(source);
  // An owned copy: the copy may outlive the catalog whose arena holds the source's record.
  if (Is<TBaseLOMEntry>() && s.Is<TBaseLOMEntry>()) {
    FRecord.CopyFrom(s.FRecord);
  } else {
    // Only the part's own fields; the reference fields and costs of a catalog entry stay.
    TPartFields f = FRecord.Fields();
    const TPartFields from = s.FRecord.Fields();
    for (TPartText t : {ptPartNo, ptDesc, ptDefaultPartNo}) f.texts[t] = from.texts[t];
    for (int n = kListPriceSlot; n < kMeasPriceSlot + kCurrencyCount; ++n)
      f.numbers[static_cast<std::size_t>(n)] = from.numbers[static_cast<std::size_t>(n)];
    FRecord.Assign(f);
  }
  auto* prices = s.FExtras ? s.FExtras->listPrices.get() : nullptr;
  if (prices) extras().listPrices = std::make_unique<std::array<double, kCurrencyCount>>(*prices);
  else if (FExtras) FExtras->listPrices.reset();
}

std::string TBasePartEntry::GetPriceText() const {
  return CurrencySymbol(GetCurrencyType()) + MoneyText(GetPrice());
}

// ---- TBaseLOMEntry ----------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TBaseLOMEntry, TBasePartEntry) {}

const std::string TBaseLOMEntry::kNoText;

void TBaseLOMEntry::Clear() {
  SetGraphicIndex(-1);
  // The default part number, the prices and the additional cost stay.
  if (!FRecord.Empty()) {
    TPartFields f = FRecord.Fields();
    for (TPartText t : {ptEndingFreq, ptBegFreq, ptDiscGrps, ptDiscCats, ptProdCat, ptXRef, ptPartNo,
                        ptDesc, ptAvail_Code})
      f.texts[t] = {};
    f.numbers[kNorvexSlot] = 0;
    FRecord.Assign(f);
  }
  if (FExtras) {
    FExtras->Specmaster.clear();
    FExtras->SecondXRef.clear();
    for (TStringList& l : FExtras->lists) l.Clear();
  }
}

void TBaseLOMEntry::Assign(const TPersistent& source) {
  TBasePartEntry::Assign(source);  // the record holds the reference texts and the costs as well
  if (!source.Is<TBaseLOMEntry>()) return;
  const auto& s = static_cast<const TBaseLOMEntry&>(source);
  if (s.FExtras) {
    TPartExtras& e = extras();
    e.Specmaster = s.FExtras->Specmaster;
    e.SecondXRef = s.FExtras->SecondXRef;
    e.SmartPartNo = s.FExtras->SmartPartNo;
    for (int i = 0; i < 4; ++i) e.lists[i].Assign(s.FExtras->lists[i]);
  } else if (FExtras) {
    // The source's reference fields are all empty; what the bases assigned and the display
    // node stay.
    auto kept = std::make_unique<TPartExtras>();
    kept->listPrices = std::move(FExtras->listPrices);
    kept->savedDiscount = FExtras->savedDiscount;
    kept->treeNode = FExtras->treeNode;
    FExtras = std::move(kept);
  }
}

void TBaseLOMEntry::SetGraphicFile(const std::string& text) {
  if (text.empty()) return;
  auto& names = shared().graphicNames;
  const std::string folder = CatalogGraphicsFolder();
  for (const char* ext : {".gif", ".jpg", ".jpeg", ".bmp"}) {
    const std::string candidate = containsText(text, ext) ? text : text + ext;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] == candidate) {
        SetGraphicIndex(static_cast<int>(i));
        return;
      }
    }
    std::error_code ec;
    if (std::filesystem::is_regular_file(folder + candidate, ec)) {
      names.push_back(candidate);
      SetGraphicIndex(static_cast<int>(names.size()) - 1);
      return;
    }
  }
  SetGraphicIndex(-1);
}

std::string TBaseLOMEntry::GetGraphicFile() const {
  const auto& names = shared().graphicNames;
  const int i = GraphicIndex();
  if (i < 0 || i >= static_cast<int>(names.size())) return {};
  return CatalogGraphicsFolder() + names[static_cast<std::size_t>(i)];
}

const std::vector<std::string>& CatalogGraphicNames() { return shared().graphicNames; }

void SetDocumentLinks(TStringList& list, const std::string& commaText) {
  list.Clear();
  std::size_t start = 0;
  while (start <= commaText.size()) {
    std::size_t end = commaText.find(',', start);
    if (end == std::string::npos) end = commaText.size();
    std::string item = commaText.substr(start, end - start);
    const auto first = item.find_first_not_of(' ');
    item = first == std::string::npos ? std::string() : item.substr(first, item.find_last_not_of(' ') - first + 1);
    if (!item.empty()) {
      if (std::filesystem::path(item).extension().empty()) item += ".html";
      list.Add(item);
    }
    start = end + 1;
  }
}

// ---- TLOMEntry --------------------------------------------------------------------------------

// A large catalog holds a hundred thousand entries, each a word more is most of a megabyte: the
// rare fields live in the extras.
static_assert(sizeof(void*) != 8 || sizeof(TLOMEntry) <= 5 * sizeof(void*));

std::string TLOMEntry::GetListPrice() const { return MoneyText(GetPrice()); }

namespace {

// The tag is one byte just past the entry: the size that delete is given (the entry's own class,
// through the virtual destructor) finds it, and the entry keeps the alignment new gives.
enum class EntryHome : unsigned char { heap = 0x48, arena = 0x41 };

void* tagged(void* block, std::size_t size, EntryHome home) {
  static_cast<std::byte*>(block)[size] = static_cast<std::byte>(home);
  return block;
}

}  // namespace

void* TLOMEntry::operator new(std::size_t size) {
  return tagged(::operator new(size + 1), size, EntryHome::heap);
}

void* TLOMEntry::operator new(std::size_t size, TPartArena& arena) {
  // An entry only needs its own alignment (a word): the arena packs entries and records closer
  // than malloc would.
  const std::size_t align = size == sizeof(TLOMEntry) ? alignof(TLOMEntry) : alignof(std::max_align_t);
  return tagged(arena.AllocateAligned(size + 1, align), size, EntryHome::arena);
}

void TLOMEntry::operator delete(void* p, std::size_t size) noexcept {
  if (!p) return;
  if (static_cast<EntryHome>(static_cast<std::byte*>(p)[size]) == EntryHome::heap) {
    ::operator delete(p);
    return;
  }
  // The arena frees its blocks whole; under the address sanitizer the entry's bytes are marked
  // so that a use after the delete is still caught.
#ifdef __SANITIZE_ADDRESS__
  ASAN_POISON_MEMORY_REGION(p, size + 1);
#endif
}

void TLOMEntry::operator delete(void* p, TPartArena&) noexcept {
  // Only reached when a constructor throws; the arena keeps the bytes until it is cleared.
  (void)p;
}

namespace {

/// A Real property over the current/as-loaded price slot of one currency.
PropInfo currencyPriceProp(std::string name, TCurrencyType c, bool meas) {
  PropInfo p;
  p.name = std::move(name);
  p.type = &tiDouble();
  if (meas) {
    p.getFloat = [c](const TObject& o) {
      return static_cast<const TBasePartEntry&>(o).GetCurrencyPriceMeas(c);
    };
    p.setFloat = [c](TObject& o, double v) {
      static_cast<TBasePartEntry&>(o).SetCurrencyPriceMeas(c, v);
    };
  } else {
    p.getFloat = [c](const TObject& o) {
      return static_cast<const TBasePartEntry&>(o).GetCurrencyPrice(c);
    };
    p.setFloat = [c](TObject& o, double v) { static_cast<TBasePartEntry&>(o).SetCurrencyPrice(c, v); };
  }
  return p;
}

/// A string property that reads through getter and ignores writes.
template <class C>
PropInfo readOnlyText(std::string name, std::string (*get)(const C&)) {
  PropInfo p;
  p.name = std::move(name);
  p.type = &tiString();
  p.getStr = [get](const TObject& o) { return get(static_cast<const C&>(o)); };
  p.setStr = [](TObject&, const std::string&) {};
  p.storedConst = false;
  return p;
}

/// A TStrings property over one of the lazily created document-link lists.
PropInfo linkListProp(std::string name, TStringList& (TBaseLOMEntry::*list)() const) {
  PropInfo p;
  p.name = std::move(name);
  p.type = &TStringList::staticClassInfo().type();
  p.getObj = [list](const TObject& o) -> TObject* {
    return &(static_cast<const TBaseLOMEntry&>(o).*list)();
  };
  p.setObj = [list](TObject& o, TObject* v) {
    TStringList& dst = (static_cast<TBaseLOMEntry&>(o).*list)();
    if (!v) dst.Clear();
    else if (v != &dst) dst.Assign(static_cast<TPersistent&>(*v));
  };
  p.storedConst = false;
  return p;
}

}  // namespace

ZOR_DEFINE_CLASS(TLOMEntry, TBaseLOMEntry) {
  b.prop("Discount", asDerived<TLOMEntry>(&TBaseNode::Discount), asDerived<TLOMEntry>(&TBaseNode::SetDiscount));
  b.prop("SortIndex", asDerived<TLOMEntry>(&TBasePartEntry::SortIndex), asDerived<TLOMEntry>(&TBasePartEntry::SetSortIndex));
  b.custom(readOnlyText<TLOMEntry>("ListPrice", [](const TLOMEntry& e) { return e.GetListPrice(); }));
  b.custom(readOnlyText<TLOMEntry>("Description", [](const TLOMEntry& e) { return std::string(e.Desc()); }));
  b.prop("BegFreq", asDerived<TLOMEntry>(&TBaseLOMEntry::BegFreq), asDerived<TLOMEntry>(&TBaseLOMEntry::SetBegFreq)).stored(false);
  b.prop("EndingFreq", asDerived<TLOMEntry>(&TBaseLOMEntry::EndingFreq), asDerived<TLOMEntry>(&TBaseLOMEntry::SetEndingFreq)).stored(false);
  b.prop("DefaultPartNo", asDerived<TLOMEntry>(&TBasePartEntry::DefaultPartNo), asDerived<TLOMEntry>(&TBasePartEntry::SetDefaultPartNo));
  // Reads through GetPartNo (a cable formats its pattern with the length); stored as held, so
  // that a cable entry read back still follows its CableLength.
  b.prop("PartNo", asDerived<TLOMEntry>(&TBasePartEntry::GetPartNo), asDerived<TLOMEntry>(&TBasePartEntry::SetPartNo), &tiPartNumber())
      .storedAs(asDerived<TLOMEntry>(&TBasePartEntry::PartNo));
  b.prop("GraphicFile", asDerived<TLOMEntry>(&TBaseLOMEntry::GetGraphicFile), asDerived<TLOMEntry>(&TBaseLOMEntry::SetGraphicFile)).stored(false);
  b.prop("Price", asDerived<TLOMEntry>(&TBasePartEntry::GetPrice), asDerived<TLOMEntry>(&TBasePartEntry::SetPrice)).stored(false);
  b.prop("Desc", asDerived<TLOMEntry>(&TBasePartEntry::Desc), asDerived<TLOMEntry>(&TBasePartEntry::SetDesc));
  b.prop("DiscGrps", asDerived<TLOMEntry>(&TBaseLOMEntry::DiscGrps), asDerived<TLOMEntry>(&TBaseLOMEntry::SetDiscGrps));
  b.prop("DiscCats", asDerived<TLOMEntry>(&TBaseLOMEntry::DiscCats), asDerived<TLOMEntry>(&TBaseLOMEntry::SetDiscCats));
  b.prop("ProdCat", asDerived<TLOMEntry>(&TBaseLOMEntry::GetProdCat), asDerived<TLOMEntry>(&TBaseLOMEntry::SetProdCat));
  b.prop("XRef", asDerived<TLOMEntry>(&TBaseLOMEntry::XRef), asDerived<TLOMEntry>(&TBaseLOMEntry::SetXRef)).stored(false);
  b.prop("NorvexListPrice", asDerived<TLOMEntry>(&TBaseLOMEntry::NorvexListPrice),
         asDerived<TLOMEntry>(&TBaseLOMEntry::SetNorvexListPrice)).stored(false);
  b.prop("SecondXRef", asDerived<TLOMEntry>(&TBaseLOMEntry::SecondXRef),
         asDerived<TLOMEntry>(&TBaseLOMEntry::SetSecondXRef)).stored(false);
  b.prop("Specmaster", asDerived<TLOMEntry>(&TBaseLOMEntry::Specmaster),
         asDerived<TLOMEntry>(&TBaseLOMEntry::SetSpecmaster)).stored(false);
  b.prop("Avail_Code", asDerived<TLOMEntry>(&TBaseLOMEntry::Avail_Code), asDerived<TLOMEntry>(&TBaseLOMEntry::SetAvail_Code));
  b.custom(linkListProp("Install_Inst", &TBaseLOMEntry::Install_Inst));
  b.custom(linkListProp("App_Briefs", &TBaseLOMEntry::App_Briefs));
  b.custom(linkListProp("Instr_Bulletins", &TBaseLOMEntry::Instr_Bulletins));
  b.custom(linkListProp("Ref_Info", &TBaseLOMEntry::Ref_Info));
  b.custom(currencyPriceProp("USPrice", ctUSDollar, false));
  b.prop("SmartPartNo", asDerived<TLOMEntry>(&TBaseLOMEntry::SmartPartNo),
         asDerived<TLOMEntry>(&TBaseLOMEntry::SetSmartPartNo));
  b.prop("AddtlCost", asDerived<TLOMEntry>(&TBaseLOMEntry::AddtlCost), asDerived<TLOMEntry>(&TBaseLOMEntry::SetAddtlCost));
  static const char* const kNames[] = {"Can", "Dm", "Euro", "Yen", "GBP", "Brzl", "Chna"};
  for (int c = 1; c < kCurrencyCount; ++c)
    b.custom(currencyPriceProp(std::string(kNames[c - 1]) + "_price_meas",
                               static_cast<TCurrencyType>(c), true));
  for (int c = 1; c < kCurrencyCount; ++c)
    b.custom(currencyPriceProp(std::string(kNames[c - 1]) + "_price", static_cast<TCurrencyType>(c),
                               false));
}

}  // namespace zor

namespace zor {

std::string CatalogGraphicsFolder() { return GraphicsFolder(); }

}  // namespace zor
