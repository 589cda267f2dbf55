// The data container: the one non-visual module that owns every reference table, the catalog,
// the quote datasets, the planner controller and the list controller for the whole run, and
// loads the tables at start-up with progress reports and collected errors.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalog/add_charges.h"
#include "catalog/contacts.h"
#include "catalog/lom_node_data.h"
#include "persist/list_component.h"
#include "planner/planner_controller.h"
#include "quote/list_dataset.h"
#include "refdata/antenna_tables.h"
#include "refdata/option_tables.h"

namespace zor {

class TCatalogOptions;

/// The process number and currency format, fixed when the container is set up: "$" before the
/// amount, negatives in parentheses, "," thousands, "." decimals, 2 currency decimals.
class TLocaleSaver : public TComponent {
  ZOR_CLASS(TLocaleSaver)
  explicit TLocaleSaver(TComponent* owner = nullptr) : TComponent(owner) {}
  /// With AutoSet, makes "." the decimal separator of the process (C numeric locale), so every
  /// float text of the data files reads the same whatever the user's locale says.
  void Loaded() override;

  std::string FCurrencyString = "$";
  int FCurrencyFormat = 0;
  int FNegCurrFormat = 0;
  char FThousandSeparator = ',';
  char FDecimalSeparator = '.';
  int FCurrencyDecimals = 2;
  bool FAutoSet = true;
};

/// The application title.
inline constexpr const char* ApplicationTitle = "Zor Planner";

/// The heading of the window that lists start-up load errors (the misspellings are the
/// system's own text).
std::string StartupErrorHeading(const std::string& appTitle = ApplicationTitle);

/// The heading of the window that lists the data problems start-up found (a table missing or
/// empty, a line skipped), which lets the user go on or quit.
std::string StartupWarningHeading(const std::string& appTitle = ApplicationTitle);

/// The note the main window's status bar and the wizard's running price carry while the data
/// has problems: "Data incomplete: 2 problems", empty for none.
std::string DataIncompleteNote(int problems);

/// The text the start-up screen shows while a table loads:
/// Loading : "motors.dat"  File 2 of 22
std::string ListStartText(const std::string& fileName, int fileNo, int files);
/// The start-up warning of a table that none of the folders searched holds.
std::string MissingTableText(const std::string& fileName, const std::vector<std::string>& folders);
/// The start-up warning of a table found at foundFile without records ("is empty" for a file
/// of no bytes, else "has no data rows").
std::string EmptyTableText(const std::string& fileName, const std::string& foundFile);
/// The start-up meter position (0..100) for a progress report.
inline int ListStatusPercent(int number, int count) { return count > 0 ? number * 100 / count : 0; }

/// What a load of the data container reports, and what it lets run beside its longest read; all
/// of it runs on the loading thread.
struct TDataLoadSteps {
  /// (file name, number, count) as each table starts.
  TListStartLoad onListStart;
  /// (number, count) as a table is read.
  TListStatus onStatus;
  /// Runs once, when every table but the catalog has loaded, while the catalog may still be read
  /// on its own thread: work that needs none of the data (building windows) overlaps that read
  /// instead of following it. It must touch neither the catalog nor the components that read it.
  std::function<void()> whileCatalogReads;
};

/// The data container. Construction creates every component in a fixed order with its settings,
/// lets each finish loading (locale, options file), then loads every table through the list
/// controller in that same order (or leaves that to Load); load errors are collected in Errors(),
/// never thrown.
class TDataContainer : public TComponent {
  ZOR_CLASS(TDataContainer)

private:
  // Declared first so that it exists before, and outlives, the component references below.
  std::vector<std::unique_ptr<TComponent>> FOwned;

public:
  /// onListStart gets (file name, number, count) per table; onStatus (number, count) per report.
  TDataContainer(TListStartLoad onListStart = {}, TListStatus onStatus = {});
  /// Creates every component and lets each finish loading, but reads no table: Load does.
  struct TLoadLater {};
  explicit TDataContainer(TLoadLater);
  ~TDataContainer() override;

  /// Reads every table, once, of a container made with TLoadLater. Until it returns, only what
  /// steps.whileCatalogReads may touch is ready.
  void Load(TDataLoadSteps steps);

  /// Every load error, one line per failed table, in loading order.
  const TStringList& Errors() const;
  /// The data problems that let the program start but may leave its quotes incomplete: lines
  /// and files the load skipped, in loading order, then every expected table (and the catalog)
  /// that is missing, naming the folders searched, or that holds no records. The catalog's
  /// optional components are expected only when switched on.
  const TStringList& Warnings() const { return FWarnings; }

  // Components, in creation (and loading) order. The container owns them all.
  TLocaleSaver& LocaleSaver1;
  TAntennaSizesData& AntennaSizesData1;
  TMotorData& MotorData1;
  TAntennaData& AntennaData1;
  TAxisPolKitData& AxisPolKitData1;
  TDescData& DescData1;
  TFeedData& FeedData1;
  TLOMNodeData& LOMNodeData1;
  TDescParts& DescParts1;
  TMotorAccess& MotorAccess1;
  TImageInfo& ImageInfo1;
  TAddChargesData& AddChargesData1;
  TFeedHeatData& FeedHeatData1;
  TAntennaMounts& AntennaMounts1;
  TSTDOptions& STDOptions1;
  TSTDSpares& STDSpares1;
  TIFLCableData& IFLCableData1;
  TDehydratorData& DehydratorData1;
  TTypeApprovedData& TypeApprovedData1;
  THotAirDeIceData& HotAirDeIceData1;
  TSnowShieldsData& SnowShieldsData1;
  TAntiIceData& AntiIceData1;
  TFeedImages& FeedImages1;
  TOptionsData& OptionsData1;
  TQuoteDataset& QuoteDataset1;
  TQuoteDataset& ReportDataset;
  /// Opens and saves planner files for the main window; fills QuoteDataset1.
  TZorPlannerController2& ZorPlannerController21;
  TSalesContactInformation& SalesContactInformation1;
  TAttachPropDataSet& SalesContactInfo;
  TAttachPropDataSet& ContactInfoDataset;
  TMOXListController& MOXListController1;

  /// The named groups "Add to LOM" offers, sorted and without duplicates: the four default
  /// groups, and those the user names during the run.
  const TStringList& GroupNames() const { return FGroupNames; }
  /// Adds a group the user named to GroupNames, unless it is there already.
  void AddGroupName(const std::string& name);

  /// The catalog's optional components (price schedule, supplemental discounts, obsolete parts,
  /// availability table, spec masters) that the start-up switch attached; none by default.
  TCatalogOptions& CatalogOptions() const { return *FCatalogOptions; }

private:
  std::unique_ptr<TCatalogOptions> FCatalogOptions;
  bool FLoaded = false;
  TStringList FWarnings;
  TStringList FGroupNames;
  void collectWarnings();
  template <class C>
  C& make(const char* name);
  template <class C>
  C& table(const char* name, const char* fileName, const char* path);
};

}  // namespace zor
