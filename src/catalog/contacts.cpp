/*
 * Contact and site records that the persistence layer reads and writes through their registered
 * properties, plus a component that keeps a sales contact and the sales entity's company details.
 * Each record class registers its properties, can empty its fields with Clear, and copies fields
 * from a source of its own type, passing any other source to its base class.
 * TSalesContactInformation owns one TCompanyContact and one TSalesContact. Loaded fills them from
 * an INI file, or else fills only the contact from a stream file. EditSalesContact hands copies to
 * a form and marks the component modified when the form accepts them, and SaveIfModified, also run
 * by the destructor, writes both sections back to the INI file.
 */
#include "catalog/contacts.h"

#include <ctime>
#include <filesystem>

#include "persist/app_dir.h"
#include "persist/ini_file.h"
#include "persist/number_format.h"
#include "persist/program_file.h"

namespace zor {

// Turns the current local time into the encoded date-time value; tm_year counts from 1900 and
// tm_mon from 0, so both are shifted before encoding.
double NowDateTime() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return encodeDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                        tm.tm_sec);
}

// ---- TContactInformation ----------------------------------------------------------------------

ZOR_DEFINE_CLASS(TContactInformation, TMoxPersistent) {
  using C = TContactInformation;
  b.prop("Contact", &C::Contact);
  b.prop("CompanyName", &C::CompanyName);
  b.prop("JobNumber", &C::JobNumber);
  b.prop("ProposalNumber", &C::ProposalNumber);
  b.prop("Address1", &C::Address1);
  b.prop("Address2", &C::Address2);
  b.prop("City", &C::City);
  b.prop("State", &C::State);
  b.prop("Country", &C::Country);
  b.prop("ValidDate", &C::ValidDate, &tiDateTime());
  b.prop("IncoTerms", &C::IncoTerms);
  b.prop("PaymentTerms", &C::PaymentTerms);
  b.prop("ZipCode", &C::ZipCode);
  // PageCount is registered but marked not stored, so the persistence layer does not write it with
  // the other properties.
  b.prop("PageCount", &C::PageCount).stored(false);
  b.prop("Phone", &C::Phone);
  b.prop("Fax", &C::Fax);
  b.prop("Title", &C::Title);
}

void TContactInformation::Clear() {
  for (std::string* s : {&Contact, &CompanyName, &JobNumber, &ProposalNumber, &Address1, &Address2,
                         &City, &State, &Country, &IncoTerms, &PaymentTerms, &ZipCode, &Phone, &Fax,
                         &Title})
    s->clear();
  // A cleared record is valid from the moment it is cleared, and its page count is -1 rather than
  // 0.
  ValidDate = NowDateTime();
  PageCount = -1;
}

void TContactInformation::Assign(const TPersistent& source) {
  // A source of another type goes to the base Assign; a TContactInformation copies every field,
  // including the unstored PageCount.
  if (!source.Is<TContactInformation>()) return TMoxPersistent::Assign(source);
  const auto& s = static_cast<const TContactInformation&>(source);
  Contact = s.Contact;
  CompanyName = s.CompanyName;
  JobNumber = s.JobNumber;
  ProposalNumber = s.ProposalNumber;
  Address1 = s.Address1;
  Address2 = s.Address2;
  City = s.City;
  State = s.State;
  Country = s.Country;
  ValidDate = s.ValidDate;
  IncoTerms = s.IncoTerms;
  PaymentTerms = s.PaymentTerms;
  ZipCode = s.ZipCode;
  PageCount = s.PageCount;
  Phone = s.Phone;
  Fax = s.Fax;
  Title = s.Title;
}

ZOR_DEFINE_CLASS(TContactInformationList, TMoxPersistList) {}

// ---- TCompanyContact / TSalesContact ----------------------------------------------------------

ZOR_DEFINE_CLASS(TCompanyContact, TMoxPersistent) {
  using C = TCompanyContact;
  b.prop("CompanyName", &C::CompanyName);
  b.prop("Address1", &C::Address1);
  b.prop("Address2", &C::Address2);
  b.prop("City", &C::City);
  b.prop("State", &C::State);
  b.prop("Country", &C::Country);
  b.prop("ZipCode", &C::ZipCode);
  b.prop("Phone", &C::Phone);
}

void TCompanyContact::Clear() {
  for (std::string* s : {&CompanyName, &Address1, &Address2, &City, &State, &Country, &ZipCode, &Phone})
    s->clear();
}

void TCompanyContact::Assign(const TPersistent& source) {
  if (!source.Is<TCompanyContact>()) return TMoxPersistent::Assign(source);
  const auto& s = static_cast<const TCompanyContact&>(source);
  CompanyName = s.CompanyName;
  Address1 = s.Address1;
  Address2 = s.Address2;
  City = s.City;
  State = s.State;
  Country = s.Country;
  ZipCode = s.ZipCode;
  Phone = s.Phone;
}

// Joins the non-empty lines with CR LF. The city and zip lines always hold their separators, so
// they are never skipped: City " Cedar " with State "IA" and empty Country gives "Cedar, IA ".
std::string TCompanyContact::AddressText() const {
  std::string out;
  auto line = [&out](const std::string& s) {
    if (s.empty()) return;
    if (!out.empty()) out += "\r\n";
    out += s;
  };
  line(CompanyName);
  line(Address1);
  line(Address2);
  std::string city = City;
  // A City of only blanks becomes empty: find_first_not_of gives npos and erases all, then
  // find_last_not_of gives npos, and npos + 1 wraps to 0.
  city.erase(0, city.find_first_not_of(" \t"));
  city.erase(city.find_last_not_of(" \t") + 1);
  line(city + ", " + State + " " + Country);
  line(ZipCode + "  " + Phone);
  return out;
}

ZOR_DEFINE_CLASS(TSalesContact, TCompanyContact) {
  using C = TSalesContact;
  b.prop("Contact", &C::Contact);
  b.prop("Fax", &C::Fax);
  b.prop("Email", &C::Email);
  b.prop("Title", &C::Title);
}

void TSalesContact::Clear() {
  TCompanyContact::Clear();
  Contact.clear();
  Fax.clear();
  Email.clear();
  Title.clear();
}

void TSalesContact::Assign(const TPersistent& source) {
  // The base Assign copies the company fields first, or hands a source that is not a company
  // contact to TMoxPersistent; the four fields below are copied only from a TSalesContact, so a
  // plain TCompanyContact source leaves them as they were.
  TCompanyContact::Assign(source);
  if (!source.Is<TSalesContact>()) return;
  const auto& s = static_cast<const TSalesContact&>(source);
  Contact = s.Contact;
  Fax = s.Fax;
  Email = s.Email;
  Title = s.Title;
}

// ---- TPlimSiteInformation ---------------------------------------------------------------------

ZOR_DEFINE_CLASS(TPlimSiteInformation, TMoxPersistent) {
  using C = TPlimSiteInformation;
  b.prop("CompanyName", &C::CompanyName);
  b.prop("Author", &C::Author);
  b.prop("SiteName", &C::SiteName);
  b.prop("SiteNumber", &C::SiteNumber);
  b.prop("SpecialInstructions", &C::SpecialInstructions);
  b.prop("Address1", &C::Address1);
  b.prop("Address2", &C::Address2);
  b.prop("City", &C::City);
  b.prop("Zip", &C::Zip);
  b.prop("Phone", &C::Phone);
  b.prop("Fax", &C::Fax);
  b.prop("State", &C::State);
  b.prop("Country", &C::Country);
}

void TPlimSiteInformation::Clear() {
  // Only these five fields are emptied; the address, phone, fax, state and country keep their
  // values.
  for (std::string* s : {&CompanyName, &Author, &SiteName, &SiteNumber, &SpecialInstructions})
    s->clear();
}

void TPlimSiteInformation::Assign(const TPersistent& source) {
  if (!source.Is<TPlimSiteInformation>()) return TMoxPersistent::Assign(source);
  const auto& s = static_cast<const TPlimSiteInformation&>(source);
  CompanyName = s.CompanyName;
  Author = s.Author;
  SiteName = s.SiteName;
  SiteNumber = s.SiteNumber;
  SpecialInstructions = s.SpecialInstructions;
  Address1 = s.Address1;
  Address2 = s.Address2;
  City = s.City;
  Zip = s.Zip;
  Phone = s.Phone;
  Fax = s.Fax;
  State = s.State;
  Country = s.Country;
}

// ---- TSalesContactInformation -----------------------------------------------------------------

ZOR_DEFINE_CLASS(TSalesContactInformation, TMOXPersistComponent) {
  using C = TSalesContactInformation;
  b.prop("SalesEntity", &C::GetSalesEntity, &C::SetSalesEntity);
  b.prop("SalesContact", &C::GetSalesContact, &C::SetSalesContact);
  b.prop("Path", &C::Path);
  b.prop("FileName", &C::FileName, &tiFileName());
  b.prop("IniFileName", &C::IniFileName, &tiFileName());
}

TSalesContactInformation::TSalesContactInformation(TComponent* owner)
    : TMOXPersistComponent(owner),
      FSalesEntity(std::make_unique<TCompanyContact>()),
      FSalesContact(std::make_unique<TSalesContact>()) {}

TSalesContactInformation::~TSalesContactInformation() {
  try {
    SaveIfModified();
  } catch (...) {
    // Nothing can report a failed save while the program shuts down; the edit is lost.
  }
}

// Both paths come from programFilePath with the same Path and a different file name.
std::string TSalesContactInformation::IniFilePath() const { return programFilePath(Path, IniFileName); }
std::string TSalesContactInformation::StreamFilePath() const { return programFilePath(Path, FileName); }

void TSalesContactInformation::Loaded() {
  TMOXPersistComponent::Loaded();
  // Read into scratch records so that a damaged file leaves the preset records in place.
  TSalesContact contact;
  contact.Assign(*FSalesContact);
  TCompanyContact entity;
  entity.Assign(*FSalesEntity);
  std::string file;
  try {
    // The INI file is tried first and gives both records; the stream file is used only when no INI
    // file is present, and it gives only the contact, so the entity stays as preset.
    if (!IniFileName.empty() && isRegularFile(IniFilePath())) {
      file = IniFilePath();
      TMOXINIFile ini(file);
      contact.LoadFromINI(ini, "SalesContact");
      entity.LoadFromINI(ini, "SalesEntity");
    } else if (!FileName.empty() && isRegularFile(StreamFilePath())) {
      file = StreamFilePath();
      contact.LoadFromFile(file);
    } else {
      // With neither file present the preset records stay untouched.
      return;
    }
  } catch (const std::exception& e) {
    // Any read failure is rethrown with the file's path; the live records stay unchanged because
    // they are assigned only after both reads succeed.
    throw EMoxException("Cannot read the sales contact from \"" + file + "\": " + e.what());
  }
  FSalesContact->Assign(contact);
  FSalesEntity->Assign(entity);
}

void TSalesContactInformation::SaveIfModified() {
  // All three of Path, FileName and IniFileName must be set, even though only the INI file is
  // written.
  if (!FModified || FileName.empty() || Path.empty() || IniFileName.empty()) return;
  // Both sections in one save: a failure part-way must not leave the file half updated.
  TMOXINIFile ini(IniFilePath());
  FSalesContact->SaveToINI(ini, "SalesContact");
  FSalesEntity->SaveToINI(ini, "SalesEntity");
  ini.UpdateFile();
  // The flag is cleared only after UpdateFile returns, so a failed write leaves the component
  // modified for the next attempt.
  FModified = false;
}

void TSalesContactInformation::EditSalesContact(
    const std::function<bool(TSalesContact&, TCompanyContact&)>& form) {
  TSalesContact contact;
  contact.Assign(*FSalesContact);
  TCompanyContact entity;
  entity.Assign(*FSalesEntity);
  // The form edits copies and returns true to accept them; a missing form or a false result drops
  // the copies and leaves the component unmodified.
  if (!form || !form(contact, entity)) return;
  FSalesContact->Assign(contact);
  FSalesEntity->Assign(entity);
  FModified = true;
}

// Overwrites all eight text fields of the given entity with fixed company details.
void PresetSalesEntity(TCompanyContact& entity) {
  entity.CompanyName = "Velmar Earth Station Systems";
  entity.Address1 = "4400 Parabola Drive";
  entity.Address2 = "Building C";
  entity.City = "Cedar Falls";
  entity.State = "IA";
  entity.Country = "USA";
  entity.ZipCode = "50613";
  entity.Phone = "+1 319 555 0170";
}

}  // namespace zor
