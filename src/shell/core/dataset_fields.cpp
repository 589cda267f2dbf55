/*
 * Builds the field lists that four data sets declare, each as a fresh vector of TFieldDef in the
 * order the fields are shown. Three local helpers make string, float and integer definitions with
 * fixed sizes and flags, so each list reads as a row of short calls. The report list starts from
 * one literal block and then adds runs of fields that share one definition through loops. No state
 * is shared between the functions, so every call builds its list anew.
 */
#include "shell/core/dataset_fields.h"

namespace zor {

namespace {
// A string field of the given size. It is read-only and required only when asked.
TFieldDef S(const char* name, int size, bool readOnly = false, bool required = false) {
  return {name, TFieldType::ftString, size, readOnly, required};
}
// A float field, always of size 8. The parameters come in the order required, currency, readOnly,
// which is not the order of the aggregate. So F("SubTotal", false, true) is a currency field, and
// F("GroupTotal", false, false, true) is a read-only one.
TFieldDef F(const char* name, bool required = false, bool currency = false, bool readOnly = false) {
  return {name, TFieldType::ftFloat, 8, readOnly, required, currency};
}
// An integer field of size 4 that is never read-only.
TFieldDef I(const char* name, bool required = false) { return {name, TFieldType::ftInteger, 4, false, required}; }
}  // namespace

std::vector<TFieldDef> QuoteDatasetFields() {
  // Of the 25 fields, only Total is required. PartNo, Group, DiscCats and DiscGrps are read-only.
  return {S("AvailabilityChecked", 255), S("Avail_Code", 128), S("BegFreq", 128), S("Desc", 128),
          S("EndingFreq", 128), S("GraphicFile", 128), F("NorvexListPrice"), S("PartNo", 128, true),
          F("Price"), S("ProdCat", 128), I("Quantity"), S("SecondXRef", 128), S("Specmaster", 128),
          F("SubTotal", false, true), F("TotalCost"), S("XRef", 128), S("Group", 128, true),
          S("DiscCats", 200, true), S("DiscGrps", 200, true), F("Discount"), F("Extended"),
          S("Option", 255), I("CableLength"), S("IsCable", 255), F("Total", true)};
}

std::vector<TFieldDef> ReportDatasetFields() {
  // Price and Total are left out of this block. They are added by the loops below as required
  // floats. TotalCost is a currency field here, unlike in the quote list.
  std::vector<TFieldDef> f = {
      S("AvailabilityChecked", 255), S("Avail_Code", 128), S("BegFreq", 128), S("Desc", 128),
      S("EndingFreq", 128), S("GraphicFile", 128), F("NorvexListPrice"), S("PartNo", 128, true),
      S("ProdCat", 128), I("Quantity"), S("SecondXRef", 128), S("Specmaster", 128),
      F("SubTotal", false, true), F("TotalCost", false, true), S("XRef", 128), S("Group", 128, true),
      S("DiscCats", 200, true), S("DiscGrps", 200, true), F("Discount"), S("Option", 255),
      I("CableLength"), S("IsCable", 255), F("GroupTotal", false, false, true)};
  // Each of these eight becomes a required float.
  for (const char* name : {"Price", "AddtlCost", "Brzl_price", "Brzl_price_meas", "Can_price", "Can_price_meas",
                           "Chna_price", "Chna_price_meas"})
    f.push_back(F(name, true));
  // The string fields added from here on are required, with a size of 255 or 300.
  f.push_back(S("CurrencyType", 255, false, true));
  f.push_back(S("DefaultPartNo", 300, false, true));
  f.push_back(S("Description", 300, false, true));
  for (const char* name : {"Dm_price", "Dm_price_meas", "Euro_price", "Euro_price_meas", "Extended"})
    f.push_back(F(name, true));
  f.push_back(S("ExtendedPrice", 300, false, true));
  f.push_back(F("GBP_price", true));
  f.push_back(F("GBP_price_meas", true));
  f.push_back(S("ListPrice", 300, false, true));
  f.push_back(S("Main", 255, false, true));
  f.push_back(S("SmartPartNo", 300, false, true));
  f.push_back(I("SortIndex", true));
  for (const char* name : {"USPrice", "Yen_price", "Yen_price_meas", "Total"}) f.push_back(F(name, true));
  return f;
}

std::vector<TFieldDef> SalesContactFields() {
  std::vector<TFieldDef> f;
  // All twelve get the same definition: a 128-character string that is required and editable.
  for (const char* name : {"Address1", "Address2", "City", "CompanyName", "Contact", "Country", "Fax", "Phone",
                           "State", "ZipCode", "Email", "Title"})
    f.push_back(S(name, 128, false, true));
  return f;
}

std::vector<TFieldDef> WizardContactFields() {
  std::vector<TFieldDef> f;
  for (const char* name : {"Address1", "Address2", "City", "CompanyName", "Contact", "Country", "IncoTerms",
                           "JobNumber"})
    f.push_back(S(name, 0));
  f.push_back({"PageCount", TFieldType::ftInteger, 0, false, false});
  for (const char* name : {"PaymentTerms", "ProposalNumber", "State"}) f.push_back(S(name, 0));
  f.push_back({"ValidDate", TFieldType::ftDateTime, 0, false, false});
  for (const char* name : {"ZipCode", "Fax", "Phone"}) f.push_back(S(name, 0));
  return f;
}

}  // namespace zor
