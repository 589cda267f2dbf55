// Contact records: the quote's customer block, the seller's sales contact and sales entity with
// the component that keeps them in "bin", and site records.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "persist/persistent.h"

namespace zor {

/// The current local date and time as a TDateTime (days since 1899-12-30).
double NowDateTime();

/// The customer block of a quote.
class TContactInformation : public TMoxPersistent {
  ZOR_CLASS(TContactInformation)
  TContactInformation() { Clear(); }
  /// Empty texts, ValidDate = now, PageCount = -1.
  void Clear() override;
  void Assign(const TPersistent& source) override;

  std::string Contact, CompanyName, JobNumber, ProposalNumber, Address1, Address2, City, State,
      Country;
  double ValidDate = 0;
  std::string IncoTerms, PaymentTerms, ZipCode;
  int PageCount = -1;
  std::string Phone, Fax, Title;
};

/// A list of customer blocks (streamable; nothing fills one).
class TContactInformationList : public TMoxPersistList {
  ZOR_CLASS(TContactInformationList)
  TContactInformationList() : TMoxPersistList(true) {}
};

/// A company's name, address and phone.
class TCompanyContact : public TMoxPersistent {
  ZOR_CLASS(TCompanyContact)
  void Clear() override;
  void Assign(const TPersistent& source) override;
  /// Name, street lines (when not empty), "City, State Country" and "Zip  Phone", CR LF apart.
  std::string AddressText() const;

  std::string CompanyName, Address1, Address2, City, State, Country, ZipCode, Phone;
};

/// The seller's sales contact: a company contact with a person.
class TSalesContact : public TCompanyContact {
  ZOR_CLASS(TSalesContact)
  void Clear() override;
  void Assign(const TPersistent& source) override;

  std::string Contact, Fax, Email, Title;
};

/// A site record of a quote.
class TPlimSiteInformation : public TMoxPersistent {
  ZOR_CLASS(TPlimSiteInformation)
  /// Empties the names and instructions; the address stays.
  void Clear() override;
  void Assign(const TPersistent& source) override;

  std::string CompanyName, Author, SiteName, SiteNumber, SpecialInstructions, Address1, Address2,
      City, Zip, Phone, Fax, State, Country;
};

/// Keeps the seller's sales contact and sales entity in the program's "bin" folder: read from
/// the INI file (or, without one, the stream file), written to the INI file when edited.
class TSalesContactInformation : public TMOXPersistComponent {
  ZOR_CLASS(TSalesContactInformation)
  explicit TSalesContactInformation(TComponent* owner = nullptr);
  /// Saves edited records (errors ignored).
  ~TSalesContactInformation() override;

  TCompanyContact& SalesEntity() const { return *FSalesEntity; }
  TCompanyContact* GetSalesEntity() const { return FSalesEntity.get(); }
  void SetSalesEntity(TCompanyContact* v) {
    if (v && v != FSalesEntity.get()) FSalesEntity->Assign(*v);
  }
  TSalesContact& SalesContact() const { return *FSalesContact; }
  TSalesContact* GetSalesContact() const { return FSalesContact.get(); }
  void SetSalesContact(TSalesContact* v) {
    if (v && v != FSalesContact.get()) FSalesContact->Assign(*v);
  }
  bool Modified() const { return FModified; }

  std::string Path;
  std::string FileName;
  std::string IniFileName;

  /// Program folder + Path + IniFileName / FileName.
  std::string IniFilePath() const;
  std::string StreamFilePath() const;
  /// Reads the records: the INI file's sections "SalesContact" and "SalesEntity" when it
  /// exists, else SalesContact from the stream file; nothing when neither exists.
  void Loaded() override;
  /// Writes both records to the INI file when they were edited and FileName and Path are set.
  void SaveIfModified();
  /// Runs an edit form over copies of the records; on OK (the form returns true) the records
  /// take the copies and are marked modified.
  void EditSalesContact(const std::function<bool(TSalesContact&, TCompanyContact&)>& form);

private:
  std::unique_ptr<TCompanyContact> FSalesEntity;
  std::unique_ptr<TSalesContact> FSalesContact;
  bool FModified = false;
};

/// The deployment's seller shown on printed quotes until the user edits the sales entity.
void PresetSalesEntity(TCompanyContact& entity);

}  // namespace zor
