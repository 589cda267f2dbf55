// A quote with every kind of printed section: "Antenna" (its main entry not first), "Feeds",
// "Standard Options" with a part the catalog lacks, a standard spare chosen as an option, a
// cable, a custom group and "Options".
#pragma once

#include <string>

#include "persist/number_format.h"
#include "quote/quote_list.h"

namespace zor::test {

struct QuoteLine {
  const char* partNo;
  const char* desc;
  const char* group;
  double listPrice;
  int quantity;
  double discount = 0;
  bool main = false;
  bool option = false;
  bool cable = false;
  int cableLength = 0;
  double perFoot = 0;
  double base = 0;
};

inline TLOMQuoteEntry& addLine(TLOMQuoteList& quote, const QuoteLine& l) {
  TLOMQuoteEntry* e = quote.NewEntry();
  e->SetOwningList(&quote);
  e->SetPartNo(l.partNo);
  e->SetDesc(l.desc);
  e->SetGroup(l.group);
  e->SetCurrencyPrice(quote.CurrencyType, l.listPrice);
  e->SetDiscount(l.discount);
  e->SetQuantity(l.quantity);
  e->FMain = l.main;
  e->FOption = l.option;
  e->FIsCable = l.cable;
  e->FCableLength = l.cableLength;
  e->FPricePerFoot = l.perFoot;
  e->FBaseCablePrice = l.base;
  return *e;
}

/// The customer block every fixture quote carries.
inline void setCustomer(TLOMQuoteList& quote) {
  TContactInformation& c = quote.ContactInfo();
  c.CompanyName = "Northwind Teleport GmbH";
  c.Address1 = "Hafenstrasse 12";
  c.City = "Bremen";
  c.ZipCode = "28217";
  c.Country = "Germany";
  c.Contact = "Ilse Brandt";
  c.Phone = "+49 421 555 0100";
  c.Fax = "+49 421 555 0199";
  c.ProposalNumber = "P-2026-0417";
  c.JobNumber = "J-88213";
  c.ValidDate = encodeDateTime(2026, 3, 9, 14, 30);
  quote.Description = "2.4 m Ku-band uplink terminal for the Bremen teleport";
}

/// Sections in print order: 1.0 Antenna (rolled up: 9,000 + 1,500 + 2,500 = 13,000),
/// 2.0 Standard Options and Spares (900 and a part not found), 3.0 IFL Cable and RF Waveguide
/// (rolled up: 830), 4.0 Spares Kit (2,100), 5.0 Options (the de-icing kit and the spare
/// gaskets, 3,200 + 80, not counted). Total cost 16,830.
inline void fillFixtureQuote(TLOMQuoteList& quote) {
  setCustomer(quote);
  const QuoteLine lines[] = {
      {"ZOPT-DEICE", "Hot-air de-icing kit with feed heater, 230 V", "Options", 3200, 1, 0, false, true},
      {"ZA24-KU", "2.4 m Ku-band transmit/receive antenna, offset fed", "Antenna", 10000, 1, 0.1},
      {"ZSK-1", "Spares kit: feed window, LNB and cable connectors", "Spares Kit", 1200, 1},
      {"ZPK-24", "Pedestal kit, galvanised steel", "Antenna", 1500, 1, 0, true},
      {"ZF24-KU-2LR", "Ku-band feed, 2-port linear", "Feeds", 2500, 1},
      {"ZSO-LNB", "Spare low-noise block down converter", "Standard Options", 450, 2},
      {"ZEL-1", "Part Not Found : Call for Price and Availability", "Standard Options", 0, 1},
      {"ZCX-%0dFT", "Low-loss coaxial IFL cable, N-type connectors", "IFL Cable and RF Waveguide", 0, 2,
       0, false, false, true, 150, 2.5, 40},
      {"ZSK-2", "Tool kit", "Spares Kit", 300, 3},
      {"ZSS-GSK", "Spare feed window gaskets", "Standard Spares", 40, 2, 0, false, true},
  };
  for (const QuoteLine& l : lines) addLine(quote, l);
}

}  // namespace zor::test
