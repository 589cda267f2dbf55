#include "shell/core/data_container.h"

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

#include "refdata/data_roots.h"
#include "shell/core/catalog_options.h"
#include "shell/core/dataset_fields.h"
#include "shell/core/new_planner.h"

namespace zor {

ZOR_DEFINE_CLASS(TLocaleSaver, TComponent) {
  b.prop("CurrencyString", &TLocaleSaver::FCurrencyString);
  b.prop("CurrencyFormat", &TLocaleSaver::FCurrencyFormat);
  b.prop("NegCurrFormat", &TLocaleSaver::FNegCurrFormat);
  b.prop("ThousandSeparator", &TLocaleSaver::FThousandSeparator);
  b.prop("DecimalSeparator", &TLocaleSaver::FDecimalSeparator);
  b.prop("CurrencyDecimals", &TLocaleSaver::FCurrencyDecimals);
  b.prop("AutoSet", &TLocaleSaver::FAutoSet);
}

void TLocaleSaver::Loaded() {
  TComponent::Loaded();
  if (FAutoSet) std::setlocale(LC_NUMERIC, "C");
}

std::string ListStartText(const std::string& fileName, int fileNo, int files) {
  return "Loading : \"" + fileName + "\"  File " + std::to_string(fileNo) + " of " +
         std::to_string(files);
}

std::string StartupErrorHeading(const std::string& appTitle) {
  return "The following error(s) occured during initialization.  \r\n" + appTitle +
         " will not able to operate correctly.";
}

std::string StartupWarningHeading(const std::string& appTitle) {
  return "Some data could not be found or was not read whole.\r\n" + appTitle +
         " can start, but its quotes may leave parts out.";
}

std::string DataIncompleteNote(int problems) {
  if (problems <= 0) return {};
  return "Data incomplete: " + std::to_string(problems) + (problems == 1 ? " problem" : " problems");
}

namespace {

/// The catalog, by far the largest table, read on a worker thread while the list controller
/// loads the other tables on this one. Nothing else reads the catalog or what it changes while
/// it is read: the tables loaded meanwhile know nothing of it, and the components that read it
/// (the catalog's optional ones) are loaded after the join. What the read reports is held and,
/// at the join, put into the controller's lists at the catalog's place in the loading order, so
/// the lists come out as a load one table after the other gives them.
class TCatalogReadAside {
public:
  explicit TCatalogReadAside(TLOMNodeData& catalog) : FCatalog(catalog) {
    // Only this thread touches the held reports until the join; no progress is relayed.
    FCatalog.OnLoadError = [this](TObject*, const std::string& m) { FErrors.push_back(m); };
    FCatalog.OnLoadWarning = [this](TObject*, const std::string& m) { FWarnings.push_back(m); };
    FRead = std::async(std::launch::async, [this] { FCatalog.LoadData(); });
  }
  ~TCatalogReadAside() {
    if (FRead.valid()) FRead.wait();  // a load left by an exception still ends before the catalog goes
  }
  TCatalogReadAside(const TCatalogReadAside&) = delete;
  TCatalogReadAside& operator=(const TCatalogReadAside&) = delete;

  /// Waits for the read; its reports join the controller's at the catalog's place (before the
  /// first of a table loaded after it), and later reports of the catalog go where the
  /// controller sends every table's.
  void Join(TMOXListController& controller, const std::vector<TMOXBaseListComponent*>& later) {
    FRead.get();  // what the read itself let through is thrown here, as a load in turn throws it
    insertAtPlace(controller.Errors(), FErrors, later);
    insertAtPlace(controller.Warnings(), FWarnings, later);
    controller.WireReports(FCatalog);
  }

private:
  void insertAtPlace(TStringList& list, const std::vector<std::string>& held,
                     const std::vector<TMOXBaseListComponent*>& later) {
    int at = 0;
    while (at < list.Count() &&
           std::find(later.begin(), later.end(), list.Objects(at)) == later.end())
      ++at;
    for (const std::string& m : held) list.Insert(at++, m, &FCatalog);
  }

  TLOMNodeData& FCatalog;
  std::vector<std::string> FErrors;
  std::vector<std::string> FWarnings;
  std::future<void> FRead;
};

/// Loads every table through the list controller in creation order, the catalog aside (see
/// TCatalogReadAside): first the tables the container declares, then, once the catalog is read,
/// the components created after the controller (the catalog's optional ones, which read it).
/// The start-up screen hears of every table, numbered as in a load one after the other.
/// whileCatalogReads runs once the other declared tables are in, before the catalog is waited for.
void loadTables(TDataContainer& dc, const std::function<void()>& whileCatalogReads) {
  TMOXListController& controller = dc.MOXListController1;
  TLOMNodeData& catalog = dc.LOMNodeData1;
  const auto& owned = dc.Components();
  const auto controllerAt = std::find(owned.begin(), owned.end(), &controller);
  std::vector<TMOXBaseListComponent*> first, second, every;
  for (TMOXBaseListComponent* c : controller.Components()) {
    if (c->AutoLoad()) continue;
    (std::find(controllerAt, owned.end(), c) != owned.end() ? second : first).push_back(c);
    every.push_back(c);
  }
  const auto catalogAt = std::find(first.begin(), first.end(), &catalog);
  if (catalogAt == first.end()) {
    controller.LoadAll();
    if (whileCatalogReads) whileCatalogReads();
    return;
  }
  const int catalogNo = static_cast<int>(catalogAt - first.begin()) + 1;
  const int files = static_cast<int>(every.size());

  const TListStartLoad shown = controller.OnListStart;
  bool catalogShown = !shown || catalog.CatalogFileName().empty();
  const auto showCatalog = [&] {
    if (catalogShown) return;
    catalogShown = true;
    shown(catalog.FileName(), catalogNo, files);
  };
  // Loads the tables of round only (the others wait for their round), each announced with its
  // number among all.
  const auto loadRound = [&](const std::vector<TMOXBaseListComponent*>& round,
                             const std::function<int(int)>& numberOf) {
    for (TMOXBaseListComponent* c : every) c->SetAutoLoad(std::find(round.begin(), round.end(), c) == round.end());
    const auto restore = [&] {
      for (TMOXBaseListComponent* c : every) c->SetAutoLoad(false);
      controller.OnListStart = shown;
    };
    if (shown)
      controller.OnListStart = [&](const std::string& name, int no, int) {
        const int n = numberOf(no);
        if (n > catalogNo) showCatalog();
        shown(name, n, files);
      };
    try {
      controller.LoadAll();
    } catch (...) {
      restore();
      throw;
    }
    restore();
  };

  std::vector<TMOXBaseListComponent*> around(first.begin(), catalogAt);
  around.insert(around.end(), catalogAt + 1, first.end());
  {
    TCatalogReadAside aside(catalog);
    loadRound(around, [&](int no) { return no < catalogNo ? no : no + 1; });
    showCatalog();
    if (whileCatalogReads) whileCatalogReads();
    aside.Join(controller, {catalogAt + 1, first.end()});
  }
  loadRound(second, [&](int no) { return no + static_cast<int>(first.size()); });
}

}  // namespace

ZOR_DEFINE_CLASS(TDataContainer, TComponent) {}

template <class C>
C& TDataContainer::make(const char* name) {
  auto owned = std::make_unique<C>(this);
  C& c = *owned;
  c.SetName(name);
  FOwned.push_back(std::move(owned));
  return c;
}

template <class C>
C& TDataContainer::table(const char* name, const char* fileName, const char* path) {
  C& c = make<C>(name);
  c.SetFileName(fileName);
  c.SetPath(path);
  c.SetAutoLoad(false);
  c.SetRequired(false);
  return c;
}

TDataContainer::TDataContainer(TListStartLoad onListStart, TListStatus onStatus)
    : TDataContainer(TLoadLater{}) {
  Load({std::move(onListStart), std::move(onStatus), {}});
}

TDataContainer::TDataContainer(TLoadLater)
    : LocaleSaver1(make<TLocaleSaver>("LocaleSaver1")),
      AntennaSizesData1(table<TAntennaSizesData>("AntennaSizesData1", "Antenna_Sizes.dat", "data\\")),
      MotorData1(table<TMotorData>("MotorData1", "motors.dat", "data\\")),
      AntennaData1(table<TAntennaData>("AntennaData1", "Antennas.dat", "data\\")),
      AxisPolKitData1(table<TAxisPolKitData>("AxisPolKitData1", "Axis_pol_kits.dat", "data\\")),
      DescData1(table<TDescData>("DescData1", "DescList.dat", "data\\")),
      FeedData1(table<TFeedData>("FeedData1", "Feeds.dat", "data\\")),
      LOMNodeData1(table<TLOMNodeData>("LOMNodeData1", "M_lom.dat", "data\\")),
      DescParts1(table<TDescParts>("DescParts1", "DescPart.dat", "data\\")),
      MotorAccess1(table<TMotorAccess>("MotorAccess1", "MotorAccess.dat", "data\\")),
      ImageInfo1(table<TImageInfo>("ImageInfo1", "images.dat", "data\\")),
      AddChargesData1(table<TAddChargesData>("AddChargesData1", "Add_Charges.dat", "data\\")),
      FeedHeatData1(table<TFeedHeatData>("FeedHeatData1", "FeedHeat.dat", "data\\")),
      AntennaMounts1(table<TAntennaMounts>("AntennaMounts1", "Ant_Mount.dat", "data\\")),
      STDOptions1(table<TSTDOptions>("STDOptions1", "STD_Options.dat", "data\\")),
      STDSpares1(table<TSTDSpares>("STDSpares1", "STD_Spares.dat", "data\\")),
      IFLCableData1(table<TIFLCableData>("IFLCableData1", "IFL_Cable.dat", "data/")),
      DehydratorData1(table<TDehydratorData>("DehydratorData1", "Dehydrators.dat", "data\\")),
      TypeApprovedData1(table<TTypeApprovedData>("TypeApprovedData1", "typeapproved.dat", "data\\")),
      HotAirDeIceData1(table<THotAirDeIceData>("HotAirDeIceData1", "HotAir_DeIce.dat", "data/")),
      SnowShieldsData1(table<TSnowShieldsData>("SnowShieldsData1", "SnowShields.dat", "data/")),
      AntiIceData1(table<TAntiIceData>("AntiIceData1", "Anti_Ice.dat", "data/")),
      FeedImages1(table<TFeedImages>("FeedImages1", "feedimages.dat", "data\\")),
      OptionsData1(make<TOptionsData>("OptionsData1")),
      QuoteDataset1(make<TQuoteDataset>("QuoteDataset1")),
      ReportDataset(make<TQuoteDataset>("ReportDataset")),
      ZorPlannerController21(make<TZorPlannerController2>("ZorPlannerController21")),
      SalesContactInformation1(make<TSalesContactInformation>("SalesContactInformation1")),
      SalesContactInfo(make<TAttachPropDataSet>("SalesContactInfo")),
      ContactInfoDataset(make<TAttachPropDataSet>("ContactInfoDataset")),
      MOXListController1(make<TMOXListController>("MOXListController1")) {
  LOMNodeData1.SetSchedule("Default");
  LOMNodeData1.RootName = "Zor List of Materials";
  LOMNodeData1.CustomDiscountsPath = "Discounts\\";
  LOMNodeData1.DataPath = rpCommonFiles;
  LOMNodeData1.MaxDiscount = 25;
  ImageInfo1.FImagePath = "images\\";
  FeedImages1.FImagePath = "images\\";
  OptionsData1.FFileName = "ZorOptions.dat";
  OptionsData1.FPath = "data\\";
  MOXListController1.SetMultiThreaded(false);
  AddChargesData1.SetLOMNodeData(&LOMNodeData1);
  for (TQuoteDataset* q : {&QuoteDataset1, &ReportDataset}) {
    q->StringWidth = 300;
    q->MakeCopies = true;
    q->CheckAvailability = false;
    q->LOMNodeData = &LOMNodeData1;
  }
  QuoteDataset1.AddCharges = &AddChargesData1;
  ConnectPlanner(ZorPlannerController21, *this, QuoteDataset1);
  SalesContactInformation1.Path = "bin\\";
  SalesContactInformation1.FileName = "SalesContact.dat";
  SalesContactInformation1.IniFileName = "SalesContact.INI";
  PresetSalesEntity(SalesContactInformation1.SalesEntity());
  for (const char* name : {"Antenna Components", "Feed Components", "Motorization Components",
                           "Optional Components"})
    FGroupNames.Add(name);

  // Every component finishes loading in creation order: the number format is fixed and the
  // options file read before any table.
  for (const auto& c : FOwned) c->Loaded();
  SalesContactInfo.StringWidth = 128;
  SalesContactInfo.Attach(&SalesContactInformation1, "SalesContact");
  ContactInfoDataset.StringWidth = 300;
  ContactInfoDataset.Attach(&ReportDataset, "QuoteList.ContactInfo");
  QuoteDataset1.DeclareFields(QuoteDatasetFields());
  ReportDataset.DeclareFields(ReportDatasetFields());
  SalesContactInfo.DeclareFields(SalesContactFields());
  for (TBaseListDataset* d : std::initializer_list<TBaseListDataset*>{
           &QuoteDataset1, &ReportDataset, &SalesContactInfo, &ContactInfoDataset}) {
    d->Close();  // an open data set keeps the fields it was opened with
    d->Open();
  }
}

void TDataContainer::Load(TDataLoadSteps steps) {
  if (FLoaded) throw std::logic_error("the data container's tables are loaded once");
  FLoaded = true;
  MOXListController1.OnStatus = std::move(steps.onStatus);
  MOXListController1.OnListStart = std::move(steps.onListStart);
  FCatalogOptions = std::make_unique<TCatalogOptions>(*this, StartupSchedule());
  loadTables(*this, steps.whileCatalogReads);
  FCatalogOptions->Finish();
  collectWarnings();
}

std::string MissingTableText(const std::string& fileName, const std::vector<std::string>& folders) {
  std::string where;
  for (std::size_t i = 0; i < folders.size(); ++i)
    where += (i == 0 ? "" : i + 1 == folders.size() ? " and " : ", ") + folders[i];
  return fileName + " was not found (looked in " + where + ")";
}

std::string EmptyTableText(const std::string& fileName, const std::string& foundFile) {
  std::error_code ec;
  const bool noBytes = std::filesystem::file_size(foundFile, ec) == 0 && !ec;
  return fileName + (noBytes ? " is empty (" : " has no data rows (") + foundFile + ")";
}

void TDataContainer::AddGroupName(const std::string& name) {
  if (name.empty()) return;
  // Exact: a quote's groups differ by case, so the offered names do too.
  for (int i = 0; i < FGroupNames.Count(); ++i)
    if (FGroupNames.Strings(i) == name) return;
  FGroupNames.Add(name);
  FGroupNames.Sort();
}

void TDataContainer::collectWarnings() {
  const TStringList& loaded = MOXListController1.Warnings();
  for (int i = 0; i < loaded.Count(); ++i) FWarnings.AddObject(loaded.Strings(i), loaded.Objects(i));
  // Every table the planner, the wizard and the explorer read. A missing one used to be an
  // empty table without a word: quotes then silently left parts out.
  TMOXBaseListComponent* expected[] = {
      &AntennaSizesData1, &MotorData1,     &AntennaData1,     &AxisPolKitData1,  &DescData1,
      &FeedData1,         &LOMNodeData1,   &DescParts1,       &MotorAccess1,     &ImageInfo1,
      &AddChargesData1,   &FeedHeatData1,  &AntennaMounts1,   &STDOptions1,      &STDSpares1,
      &IFLCableData1,     &DehydratorData1, &TypeApprovedData1, &HotAirDeIceData1,
      &SnowShieldsData1,  &AntiIceData1,   &FeedImages1};
  const TStringList& errors = Errors();
  for (TMOXBaseListComponent* c : expected) {
    bool failed = false;  // a damaged table is listed among the errors already
    for (int i = 0; i < errors.Count() && !failed; ++i) failed = errors.Objects(i) == c;
    if (failed) continue;
    if (c->FoundFile().empty())
      FWarnings.AddObject(MissingTableText(c->FileName(), c->SearchedFolders()), c);
    else if (c->RecordCount() == 0)
      FWarnings.AddObject(EmptyTableText(c->FileName(), c->FoundFile()), c);
  }
}

TDataContainer::~TDataContainer() = default;

const TStringList& TDataContainer::Errors() const { return MOXListController1.Errors(); }

}  // namespace zor
