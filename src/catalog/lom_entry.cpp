#include "catalog/lom_entry.h"

#include <cmath>
#include <filesystem>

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
  FSavedDiscount = 0;
  FCustomFlag = false;
}

void TBaseNode::RestoreDiscount() {
  FDiscount = FSavedDiscount;
  FCustomFlag = false;
}

void TBaseNode::Assign(const TPersistent& source) {
  if (!source.Is<TBaseNode>()) return;
  const auto& s = static_cast<const TBaseNode&>(source);
  FDiscount = s.FDiscount;
  FSavedDiscount = s.FSavedDiscount;
  FCustomFlag = s.FCustomFlag;
}

// ---- TBasePartEntry ---------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TBasePartEntry, TBaseNode) {}

namespace {

/// A deep copy of an optional price array.
template <class A>
std::unique_ptr<A> copyOf(const std::unique_ptr<A>& a) {
  return a ? std::make_unique<A>(*a) : nullptr;
}

}  // namespace

double TBasePartEntry::GetPrice() const {
  const double p = FListPrices[slotOf(GetCurrencyType())];
  return p - p * FDiscount;
}

void TBasePartEntry::SetPrice(double v) {
  if (!FBaseListPrices) FBaseListPrices = std::make_unique<TCurrencyPrices>(FListPrices);
  FListPrices[slotOf(GetCurrencyType())] = v;
}

double TBasePartEntry::GetCurrencyPrice(TCurrencyType c) const { return FListPrices[slotOf(c)]; }

void TBasePartEntry::SetCurrencyPrice(TCurrencyType c, double v) {
  FListPrices[slotOf(c)] = v;
  if (FBaseListPrices) (*FBaseListPrices)[slotOf(c)] = v;
}

double TBasePartEntry::GetCurrencyPriceMeas(TCurrencyType c) const {
  return FPricesMeas ? (*FPricesMeas)[slotOf(c)] : 0;
}

void TBasePartEntry::SetCurrencyPriceMeas(TCurrencyType c, double v) {
  if (!FPricesMeas) {
    if (v == 0 && !std::signbit(v)) return;  // what an entry without the array reads
    FPricesMeas = std::make_unique<TCurrencyPrices>();
  }
  (*FPricesMeas)[slotOf(c)] = v;
}

void TBasePartEntry::Clear() {
  FPartNo.clear();
  FDesc.clear();
  FListPrices = {};
  FBaseListPrices.reset();
  FPricesMeas.reset();
}

void TBasePartEntry::ResetDiscount() {
  TBaseNode::ResetDiscount();
  if (FBaseListPrices) FListPrices = *FBaseListPrices;
  FBaseListPrices.reset();
}

void TBasePartEntry::Assign(const TPersistent& source) {
  TBaseNode::Assign(source);
  if (!source.Is<TBasePartEntry>()) return;
  const auto& s = static_cast<const TBasePartEntry&>(source);
  FPartNo = s.FPartNo;
  FDesc = s.FDesc;
  FListPrices = s.FListPrices;
  FBaseListPrices = copyOf(s.FBaseListPrices);
  FPricesMeas = copyOf(s.FPricesMeas);
  FDefaultPartNo = s.FDefaultPartNo;
}

std::string TBasePartEntry::GetPriceText() const {
  return CurrencySymbol(GetCurrencyType()) + MoneyText(GetPrice());
}

// ---- TBaseLOMEntry ----------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TBaseLOMEntry, TBasePartEntry) {}

const std::string TBaseLOMEntry::kNoText;

void TBaseLOMEntry::Clear() {
  FParent = nullptr;
  FGraphicIndex = -1;
  FEndingFreq.clear();
  FBegFreq.clear();
  FDiscGrps.clear();
  FDiscCats.clear();
  FProdCat.clear();
  FXRef.clear();
  FPartNo.clear();
  FDesc.clear();
  FAvail_Code.clear();
  FNorvexListPrice = 0;
  if (FExtras) {
    FExtras->Specmaster.clear();
    FExtras->SecondXRef.clear();
    for (TStringList& l : FExtras->lists) l.Clear();
  }
}

void TBaseLOMEntry::Assign(const TPersistent& source) {
  TBasePartEntry::Assign(source);
  if (!source.Is<TBaseLOMEntry>()) return;
  const auto& s = static_cast<const TBaseLOMEntry&>(source);
  FGraphicIndex = s.FGraphicIndex;
  FEndingFreq = s.FEndingFreq;
  FBegFreq = s.FBegFreq;
  FDiscGrps = s.FDiscGrps;
  FProdCat = s.FProdCat;
  FNorvexListPrice = s.FNorvexListPrice;
  FXRef = s.FXRef;
  FAvail_Code = s.FAvail_Code;
  FDiscCats = s.FDiscCats;
  FAddtlCost = s.FAddtlCost;
  if (s.FExtras) {
    Extras& e = extras();
    e.Specmaster = s.FExtras->Specmaster;
    e.SecondXRef = s.FExtras->SecondXRef;
    e.SmartPartNo = s.FExtras->SmartPartNo;
    for (int i = 0; i < 4; ++i) e.lists[i].Assign(s.FExtras->lists[i]);
  } else {
    FExtras.reset();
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
        FGraphicIndex = static_cast<int>(i);
        return;
      }
    }
    std::error_code ec;
    if (std::filesystem::is_regular_file(folder + candidate, ec)) {
      names.push_back(candidate);
      FGraphicIndex = static_cast<int>(names.size()) - 1;
      return;
    }
  }
  FGraphicIndex = -1;
}

std::string TBaseLOMEntry::GetGraphicFile() const {
  const auto& names = shared().graphicNames;
  if (FGraphicIndex < 0 || FGraphicIndex >= static_cast<int>(names.size())) return {};
  return CatalogGraphicsFolder() + names[static_cast<std::size_t>(FGraphicIndex)];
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

std::string TLOMEntry::GetListPrice() const { return MoneyText(GetPrice()); }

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

PropInfo stringField(std::string name, std::string TBaseLOMEntry::*field, bool stored) {
  PropInfo p;
  p.name = std::move(name);
  p.type = &tiString();
  p.getStr = [field](const TObject& o) { return static_cast<const TBaseLOMEntry&>(o).*field; };
  p.setStr = [field](TObject& o, const std::string& v) { static_cast<TBaseLOMEntry&>(o).*field = v; };
  p.storedConst = stored;
  return p;
}

}  // namespace

ZOR_DEFINE_CLASS(TLOMEntry, TBaseLOMEntry) {
  b.prop("Discount", asDerived<TLOMEntry>(&TBaseNode::Discount), asDerived<TLOMEntry>(&TBaseNode::SetDiscount));
  b.prop("SortIndex", asDerived<TLOMEntry>(&TBasePartEntry::SortIndex), asDerived<TLOMEntry>(&TBasePartEntry::SetSortIndex));
  b.custom(readOnlyText<TLOMEntry>("ListPrice", [](const TLOMEntry& e) { return e.GetListPrice(); }));
  b.custom(readOnlyText<TLOMEntry>("Description", [](const TLOMEntry& e) { return e.Desc(); }));
  b.custom(stringField("BegFreq", &TBaseLOMEntry::FBegFreq, false));
  b.custom(stringField("EndingFreq", &TBaseLOMEntry::FEndingFreq, false));
  b.prop("DefaultPartNo", asDerived<TLOMEntry>(&TBasePartEntry::DefaultPartNo), asDerived<TLOMEntry>(&TBasePartEntry::SetDefaultPartNo));
  // Reads through GetPartNo (a cable formats its pattern with the length); stored as held, so
  // that a cable entry read back still follows its CableLength.
  b.prop("PartNo", asDerived<TLOMEntry>(&TBasePartEntry::GetPartNo), asDerived<TLOMEntry>(&TBasePartEntry::SetPartNo), &tiPartNumber())
      .storedAs(asDerived<TLOMEntry>(&TBasePartEntry::PartNo));
  b.prop("GraphicFile", asDerived<TLOMEntry>(&TBaseLOMEntry::GetGraphicFile), asDerived<TLOMEntry>(&TBaseLOMEntry::SetGraphicFile)).stored(false);
  b.prop("Price", asDerived<TLOMEntry>(&TBasePartEntry::GetPrice), asDerived<TLOMEntry>(&TBasePartEntry::SetPrice)).stored(false);
  b.prop("Desc", asDerived<TLOMEntry>(&TBasePartEntry::Desc), asDerived<TLOMEntry>(&TBasePartEntry::SetDesc));
  b.custom(stringField("DiscGrps", &TBaseLOMEntry::FDiscGrps, true));
  b.custom(stringField("DiscCats", &TBaseLOMEntry::FDiscCats, true));
  {
    PropInfo p = stringField("ProdCat", &TBaseLOMEntry::FProdCat, true);
    p.getStr = [](const TObject& o) { return static_cast<const TLOMEntry&>(o).GetProdCat(); };
    b.custom(std::move(p));
  }
  b.custom(stringField("XRef", &TBaseLOMEntry::FXRef, false));
  b.prop("NorvexListPrice", asDerived<TLOMEntry>(&TBaseLOMEntry::FNorvexListPrice)).stored(false);
  b.prop("SecondXRef", asDerived<TLOMEntry>(&TBaseLOMEntry::SecondXRef),
         asDerived<TLOMEntry>(&TBaseLOMEntry::SetSecondXRef)).stored(false);
  b.prop("Specmaster", asDerived<TLOMEntry>(&TBaseLOMEntry::Specmaster),
         asDerived<TLOMEntry>(&TBaseLOMEntry::SetSpecmaster)).stored(false);
  b.custom(stringField("Avail_Code", &TBaseLOMEntry::FAvail_Code, true));
  b.custom(linkListProp("Install_Inst", &TBaseLOMEntry::Install_Inst));
  b.custom(linkListProp("App_Briefs", &TBaseLOMEntry::App_Briefs));
  b.custom(linkListProp("Instr_Bulletins", &TBaseLOMEntry::Instr_Bulletins));
  b.custom(linkListProp("Ref_Info", &TBaseLOMEntry::Ref_Info));
  b.custom(currencyPriceProp("USPrice", ctUSDollar, false));
  b.prop("SmartPartNo", asDerived<TLOMEntry>(&TBaseLOMEntry::SmartPartNo),
         asDerived<TLOMEntry>(&TBaseLOMEntry::SetSmartPartNo));
  b.prop("AddtlCost", asDerived<TLOMEntry>(&TBaseLOMEntry::FAddtlCost));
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
