/*
 * Decides at construction which optional catalog components to create, from a named schedule and
 * from the data files found under the common files root, and wires them to the container's catalog
 * and quote dataset. Finish must run after the tables load. The destructor detaches the
 * availability table from the quote dataset.
 */
#include "shell/core/catalog_options.h"

#include "refdata/data_roots.h"
#include "shell/core/data_container.h"

namespace zor {

namespace {

bool present(const std::string& root, const char* fileName) {
  // An empty root counts as absent without any file lookup.
  return !root.empty() && !resolveDataFile(root + fileName).empty();
}

}  // namespace

TCatalogOptions::TCatalogOptions(TDataContainer& dc, const std::string& schedule)
    : FContainer(dc), FScheduleName(schedule) {
  const std::string& root = CommonFilesRoot();
  TLOMNodeData& catalog = dc.LOMNodeData1;
  // Created in loading order: the availability table is prepared against the obsolete parts
  // and the catalog, so both load before it.
  if (!schedule.empty() || present(root, "Sample_Price_List.dat")) {
    FSchedule = std::make_unique<TDiscountSchedule>(&dc);
    FSchedule->SetName("DiscountSchedule1");
    FDiscounts = std::make_unique<TCatalogDiscounts>(catalog);
    FDiscounts->SetDiscountSchedule(FSchedule.get());
  }
  const bool text = present(root, "sup_1.dat") || present(root, "sup_2.dat");
  // Text files take priority: if either .dat file exists the data is read as text, and it is read
  // as binary only when just the .sds files are present.
  if (text || present(root, "sup_1.sds") || present(root, "sup_2.sds")) {
    FSupplemental = std::make_unique<TSupplementalDiscountData>(&dc);
    FSupplemental->SetName("SupplementalDiscountData1");
    FSupplemental->FDataPath = rpCommonFiles;
    FSupplemental->SetAutoLoad(false);
    FSupplemental->FileType = text ? dftText : dftBinary;
  }
  const bool availability = present(root, "Avl_Code.dat");
  // Obsolete parts are also created whenever the availability file exists, so SetObsoleteParts
  // below never receives null.
  if (availability || present(root, "Obsolete.dat")) {
    FObsolete = std::make_unique<TObsoleteParts>(&dc);
    FObsolete->SetName("ObsoleteParts1");
  }
  if (availability) {
    FAvailability = std::make_unique<TAvailabilityCodes>(&dc);
    FAvailability->SetName("AvailabilityCodes1");
    FAvailability->SetObsoleteParts(FObsolete.get());
    FAvailability->SetLOMData(&catalog);
    dc.QuoteDataset1.Availability = FAvailability.get();
    dc.QuoteDataset1.CheckAvailability = true;
  }
  for (const TSpecmasterType& t : SpecmasterTypes()) {
    if (!present(root, (t.Name + ".dat").c_str())) continue;
    FSpecMasters = std::make_unique<TSpecMasters>(&dc);
    FSpecMasters->SetName("SpecMasters1");
    // One spec-masters component serves all types, and the first type with a file present creates
    // it.
    break;
  }
}

TCatalogOptions::~TCatalogOptions() {
  // Clears the dataset's pointer before FAvailability is destroyed, so the dataset keeps no
  // pointer to a freed table.
  if (FAvailability) FContainer.QuoteDataset1.Availability = nullptr;
}

void TCatalogOptions::Finish() {
  TLOMNodeData& catalog = FContainer.LOMNodeData1;
  if (FDiscounts) {
    FDiscounts->Reload();
    if (!FScheduleName.empty()) {
      try {
        catalog.SetSchedule(FScheduleName);
      } catch (const std::exception& e) {
        catalog.DoLoadError(std::string("Schedule \"") + FScheduleName +
                            "\" named in the settings file: " + e.what());
      }
    }
  }
  if (FSpecMasters) {
    FSpecMasters->OnLoadError = [&catalog](TObject*, const std::string& msg) { catalog.DoLoadError(msg); };
    FSpecMasters->Loaded();
    FSpecMasters->OnLoadError = nullptr;
  }
}

}  // namespace zor
