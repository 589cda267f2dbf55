// Two catalogs a month apart (fixtures/reprice/then and now) and a quote in Euros priced from
// the first. Today's catalog asks more for the antenna and less for the pedestal kit, has
// dropped the LNB, asks more per foot of control cable and charges more for crating; the
// availability table names the dehydrator. The spares kit is unchanged.
#pragma once

#include <filesystem>
#include <string>

#include "catalog/add_charges.h"
#include "catalog/availability.h"
#include "catalog/lom_node_data.h"
#include "catalog/obsolete_parts.h"
#include "quote/quote_reprice.h"
#include "support/temp_folder.h"

namespace zor::test {

inline const std::string kRepriceFixtures = ZOR_FIXTURES_DIR "/reprice/";

/// One catalog folder of the fixtures with its charges table and, where it has one, its
/// availability table.
class TPriceBook {
public:
  explicit TPriceBook(const std::string& name) {
    const std::string dir = kRepriceFixtures + name + "/";
    catalog.Container().LoadCatalogFile(dir + "M_lom.dat");
    charges.SetFileName("Add_Charges.dat");
    charges.SetPath(dir + "data/");
    charges.LoadData();
    hasCodes = std::filesystem::exists(dir + "Avl_Code.dat");
    if (!hasCodes) return;
    // The two tables are read from the program folder; the fixture folder plays it meanwhile.
    const AppDirScope app(dir);
    obsolete.FDataPath = rpDefaultPath;
    obsolete.LoadData();
    codes.FDataPath = rpDefaultPath;
    codes.SetObsoleteParts(&obsolete);
    codes.SetLOMData(&catalog);
    codes.LoadData();
  }
  /// The sources with the availability table switched on (when there is one) or off.
  TPriceSources Sources(bool availability = true) const {
    return {&catalog, &charges.List(), availability && hasCodes ? &codes.List() : nullptr};
  }

  TLOMNodeData catalog;
  TAddChargesData charges;
  TObsoleteParts obsolete;
  TAvailabilityCodes codes;
  bool hasCodes = false;
};

/// The quote's lines, in order (all in Euros, priced from "then"): ZA24-KU (10 % off), ZPK-24,
/// ZLNB-KU x2, ZDH-110, KVB-%0d (150 ft, 3.50 per foot + 150 base, 5 % off), the crating
/// charge of the antenna, and ZSK-1 as an option.
inline void fillRepriceQuote(TLOMQuoteList& quote, const TPriceBook& then) {
  quote.CurrencyType = ctEuroDollar;
  quote.Description = "2.4 m Ku-band terminal, Bremen";
  const auto add = [&](const char* partNo, int quantity, double discount) -> TLOMQuoteEntry& {
    const TLOMNodeData& c = then.catalog;
    TLOMQuoteEntry* e = quote.AddFromCatalog(*c.PartList().Entry(c.IndexOfPartNo(partNo)));
    e->SetOwningList(&quote);
    e->SetGroup(std::string(e->GetProdCat()));
    e->SetQuantity(quantity);
    e->SetDiscount(discount);
    return *e;
  };
  add("ZA24-KU", 1, 0.1);
  add("ZPK-24", 1, 0);
  add("ZLNB-KU", 2, 0);
  add("ZDH-110", 1, 0);
  TLOMQuoteEntry& cable = add("KVB-(*)", 1, 0.05);
  cable.SetPartNo("KVB-%0d");
  cable.FIsCable = true;
  cable.FCableLength = 150;
  cable.FPricePerFoot = 3.5;
  cable.FBaseCablePrice = 150;
  const TAddCharges& charge = *then.charges.List().Item(0);
  TLOMQuoteEntry* crate = quote.NewEntry();
  crate->SetOwningList(&quote);
  crate->SetPartNo(charge.AddPart);
  crate->SetDesc(charge.Description);
  crate->SetCurrencyPrice(quote.CurrencyType, charge.Price);
  crate->SetGroup("Antenna");
  crate->SetQuantity(1);
  TLOMQuoteEntry& spares = add("ZSK-1", 1, 0);
  spares.FOption = true;
  spares.SetGroup("Options");
  quote.Recalculate();
  quote.ClearModified();  // as if just saved
}

}  // namespace zor::test
