// The planner controller's table-driven rules: what the antenna size offers, the standard parts
// it comes with, and what the selected feed implies.
#include "planner/planner_controller.h"
#include "catalog/add_charges.h"
#include "catalog/lom_node_data.h"
#include "catalog/lom_tree.h"
#include "refdata/antenna_tables.h"
#include "refdata/option_tables.h"

namespace zor {

namespace {

// Casts without a runtime check, so a slot read through it must hold a T or a class derived from
// it; an empty slot stays nullptr.
template <class T>
T* typedConnection(TComponent* c) {
  return c ? static_cast<T*>(c) : nullptr;
}

// The catalog entry of a part number, or nullptr.
const TLOMEntry* findEntry(const TLOMNodeData& catalog, const std::string& partNo) {
  const int i = catalog.IndexOfPartNo(partNo);
  // The index from IndexOfPartNo is a position in the catalog's part list; a negative one means
  // the part number is absent.
  return i < 0 ? nullptr : catalog.PartList().Entry(i);
}

// The new part holds the address of the catalog entry, so the entry must outlive it; it also keeps
// the part number as text and the group caption.
void appendPart(TPartList& list, const TLOMEntry& entry, const char* group) {
  list.Add(std::make_unique<TPart>(&entry, std::string(entry.PartNo()), group));
}

constexpr const char* kStandardOptions = "Standard Options";
constexpr const char* kStandardSpares = "Standard Spares";

}  // namespace

// Maps each data-list slot to the class it should hold; a value outside the listed cases falls
// through to TComponent.
const ClassInfo& dataListClass(TZor2DataLists which) {
  switch (which) {
    case dlLOMNodeData: return TLOMNodeData::staticClassInfo();
    case dlAntennaData: return TAntennaData::staticClassInfo();
    case dlAxisPolKitData: return TAxisPolKitData::staticClassInfo();
    case dlFeedData: return TFeedData::staticClassInfo();
    case dlMotorData: return TMotorData::staticClassInfo();
    case dlDescData: return TDescData::staticClassInfo();
    case dlDescParts: return TDescParts::staticClassInfo();
    case dlMotorAccess: return TMotorAccess::staticClassInfo();
    case dlAddCharges: return TAddChargesData::staticClassInfo();
    case dlAntennaSizes: return TAntennaSizesData::staticClassInfo();
    case dlFeedHeat: return TFeedHeatData::staticClassInfo();
    case dlAntennaMounts: return TAntennaMounts::staticClassInfo();
    case dlSTDOptions: return TSTDOptions::staticClassInfo();
    case dlSTDSpares: return TSTDSpares::staticClassInfo();
    case dlIFLCable: return TIFLCableData::staticClassInfo();
    case dlDehydrator: return TDehydratorData::staticClassInfo();
    case dlTypeApprovedData: return TTypeApprovedData::staticClassInfo();
    case dlHotAirDeice: return THotAirDeIceData::staticClassInfo();
    case dlIcingData: return TAntiIceData::staticClassInfo();
    case dlSnowShields: return TSnowShieldsData::staticClassInfo();
    case dlOptionsData: return TOptionsData::staticClassInfo();
  }
  return TComponent::staticClassInfo();
}

// Each accessor returns the data list connected in its slot, or nullptr, which the callers below
// check before use.
TAntennaSizesData* TZorPlannerController2::AntennaSizes() const { return typedConnection<TAntennaSizesData>(FDataLists[dlAntennaSizes]); }
TAntennaData* TZorPlannerController2::AntennaData() const { return typedConnection<TAntennaData>(FDataLists[dlAntennaData]); }
TFeedData* TZorPlannerController2::FeedData() const { return typedConnection<TFeedData>(FDataLists[dlFeedData]); }
TSTDOptions* TZorPlannerController2::STDOptions() const { return typedConnection<TSTDOptions>(FDataLists[dlSTDOptions]); }
TSTDSpares* TZorPlannerController2::STDSpares() const { return typedConnection<TSTDSpares>(FDataLists[dlSTDSpares]); }
THotAirDeIceData* TZorPlannerController2::HotAirDeIceData() const { return typedConnection<THotAirDeIceData>(FDataLists[dlHotAirDeice]); }
TAntiIceData* TZorPlannerController2::AntiIcingData() const { return typedConnection<TAntiIceData>(FDataLists[dlIcingData]); }
TSnowShieldsData* TZorPlannerController2::SnowShieldData() const { return typedConnection<TSnowShieldsData>(FDataLists[dlSnowShields]); }
TAddChargesData* TZorPlannerController2::AddCharges() const { return typedConnection<TAddChargesData>(FDataLists[dlAddCharges]); }
TLOMNodeData* TZorPlannerController2::GetLOMData() const { return typedConnection<TLOMNodeData>(FDataLists[dlLOMNodeData]); }

std::string TZorPlannerController2::AntennaSizeString() const {
  const TAntennaSizesData* sizes = AntennaSizes();
  return sizes ? sizes->List().SizeName(FAntennaSize) : std::string();
}

bool TZorPlannerController2::SnowShieldSelected() const {
  const TSnowShieldsData* shields = SnowShieldData();
  // The chosen snow shield is kept in the de-ice options part slot, so this asks whether that part
  // number is a listed snow shield.
  return shields && shields->List().IndexOfSnowShield(FConfig.PartNumbers[ppDeIceOptions]) >= 0;
}

// Without tracking, a row matches only the exact configured speed. With tracking, medium matches
// medium rows and high matches step-track rows: tracking at high speed accepts an msStepTrack row
// and rejects an msHigh one. Any other tracking speed matches no row.
bool TZorPlannerController2::MotorSpeedMatches(TMotorSpeed rowSpeed) const {
  if (FConfig.MotorTracking != mtTracking) return rowSpeed == FConfig.MotorSpeed;
  if (FConfig.MotorSpeed == msMedium) return rowSpeed == msMedium;
  if (FConfig.MotorSpeed == msHigh) return rowSpeed == msStepTrack;
  return false;
}

void TZorPlannerController2::UpdateTypeApprovedSet() {
  const TAntennaSizesData* sizes = AntennaSizes();
  if (!sizes) return;
  const int i = sizes->List().IndexOfSize(FAntennaSize);
  // With no list or no row for the size, FTypeApprovedSet keeps its previous value rather than
  // being cleared.
  if (i >= 0) FTypeApprovedSet = sizes->List().Items(i)->FTypeApproved;
}

void TZorPlannerController2::UpdateMotorizationKinds() {
  // Cleared first, so with no antenna list or no row of this size the set ends empty; otherwise it
  // is the union over every row of the size.
  FMotorizationKinds = {};
  const TAntennaData* antennas = AntennaData();
  if (!antennas) return;
  const TZorAntennaDataList& list = antennas->List();
  for (int i = 0; i < list.Count(); ++i)
    if (list.Items(i)->FSize == FAntennaSize) FMotorizationKinds.include(list.Items(i)->FMotorized);
}

void TZorPlannerController2::UpdateDeIceState() {
  const THotAirDeIceData* hotAir = HotAirDeIceData();
  // Only under hot-air de-icing: when the row for this size and de-ice type includes a feed
  // heater, a separately chosen feed heater is switched off.
  if (FConfig.DeIce == diHotAirDeicing && hotAir) {
    const THotAirDeIceList& list = hotAir->List();
    const int i = list.IndexWhere([&](const THotAirDeIce& r) {
      return r.FSize == FAntennaSize && r.FDeIce_Type == FConfig.DeIceType;
    });
    if (i >= 0 && list.Items(i)->FFeedheater_Incl && FConfig.FeedHeater == fhYes)
      FConfig.FeedHeater = fhNo;
  }
  const TAntiIceData* antiIce = AntiIcingData();
  // Heating counts as available when either the hot-air or the anti-icing list has the size,
  // whatever de-ice choice is configured.
  FHeatingAvailable = (hotAir && hotAir->List().HasSize(FAntennaSize)) ||
                      (antiIce && antiIce->List().HasSize(FAntennaSize));
}

// Derives the application and the cable runs from the chosen feed; without a feed list nothing
// changes.
void TZorPlannerController2::ApplyFeed() {
  const TFeedData* feeds = FeedData();
  if (!feeds) return;
  const int i = feeds->List().IndexOfFeed(FConfig.PartNumbers[ppFeedSystem]);
  auto setRuns = [&](int r) {
    FConfig.CableRuns.fill(r);
    FConfig.LBandCableRuns = r;
  };
  // An unknown or unset feed zeroes every run; the application becomes TX only when type approval
  // is required and otherwise keeps its value.
  if (i < 0) {
    if (TypeApprovalRequired()) FConfig.Application = TX;
    setRuns(0);
    return;
  }
  const TZorFeedData& feed = *feeds->List().Items(i);
  FConfig.Application = feed.FApplication;
  // Runs follow application and port count: TX 2-port gives 1, TX 4-port 2, RX 2-port 2 and RX
  // 4-port 4. An RX 4-port feed, for example, sets every run to 4. Other combinations set the
  // application but keep the previous runs.
  if (feed.FApplication == TX && feed.FPort == 2) setRuns(1);
  else if (feed.FApplication == TX && feed.FPort == 4) setRuns(2);
  else if (feed.FApplication == RX && feed.FPort == 2) setRuns(2);
  else if (feed.FApplication == RX && feed.FPort == 4) setRuns(4);
}

}  // namespace zor

namespace zor {

void TZorPlannerController2::RebuildStandardOptions() {
  // Emptied first, so with no catalog connected the list stays empty.
  FStandardOptions->Clear();
  const TLOMNodeData* catalog = GetLOMData();
  if (!catalog) return;
  if (const TSTDOptions* options = STDOptions()) {
    const TSTDOptionsDataList& list = options->List();
    for (int i = 0; i < list.Count(); ++i) {
      const TSTDOptionsData& row = *list.Items(i);
      // Only rows for the current size whose band set holds the configured band are used; a part
      // number absent from the catalog is skipped silently.
      if (row.FSize != FAntennaSize || !row.FBands.has(FConfig.Band)) continue;
      if (const TLOMEntry* entry = findEntry(*catalog, row.FPartNo))
        appendPart(*FStandardOptions, *entry, kStandardOptions);
    }
  }
  if (const TFeedData* feeds = FeedData()) {
    const int f = feeds->List().IndexOfFeed(FConfig.PartNumbers[ppFeedSystem]);
    // An unknown feed adds no kits. Otherwise kit 1 and then kit 2 are appended, with no check for
    // a part already in the list.
    if (f < 0) return;
    const TZorFeedData& feed = *feeds->List().Items(f);
    for (const std::string* kit : {&feed.FLNASupportKit1, &feed.FLNASupportKit2})
      if (const TLOMEntry* entry = findEntry(*catalog, *kit))
        appendPart(*FStandardOptions, *entry, kStandardOptions);
  }
}

// Takes the spares row of the current size and finds the catalog node named by that size's display
// name. For each spare category in order, it appends every part of the first child whose name
// matches. Any missing list, row or node leaves the list empty.
void TZorPlannerController2::RebuildStandardSpares() {
  FStandardSpares->Clear();
  const TLOMNodeData* catalog = GetLOMData();
  const TSTDSpares* spares = STDSpares();
  const TAntennaSizesData* sizes = AntennaSizes();
  if (!catalog || !spares || !sizes) return;
  const int row = spares->List().IndexOfSize(FAntennaSize);
  if (row < 0) return;
  const TSTDSparesData& spare = *spares->List().Items(row);
  // Node names must match the SizeName text as IndexOfName compares them.
  const int g = catalog->Container().IndexOfName(sizes->List().SizeName(spare.FSize));
  if (g < 0) return;
  const TLOMNodeList& children = catalog->Container().Node(g)->Children();
  for (const std::string& category : spare.SpareCategories()) {
    for (int c = 0; c < children.Count(); ++c) {
      const TLOMBaseNode& child = *children.Node(c);
      if (!sameText(child.Name(), category)) continue;
      const TLOMParts& parts = child.Parts();
      for (int p = 0; p < parts.Count(); ++p) appendPart(*FStandardSpares, *parts.Entry(p), kStandardSpares);
      // Only the first matching child is read, so a second child of the same name adds nothing.
      break;
    }
  }
}

// Points each part of both lists at the entry its stored part number now names; a part whose
// number is not found keeps its link. Both lists must exist.
void TZorPlannerController2::RelinkParts() {
  const TLOMNodeData* catalog = GetLOMData();
  if (!catalog) return;
  for (TPartList* list : {FStandardOptions.get(), FStandardSpares.get()}) {
    for (int i = 0; i < list->Count(); ++i) {
      TPart& part = *list->Parts(i);
      if (const TLOMEntry* entry = findEntry(*catalog, part.StoredPartNumber()))
        part.Link(entry, std::string(entry->PartNo()));
    }
  }
}

// Options come before spares, in list order, with repeats kept.
std::vector<std::string> TZorPlannerController2::UnlinkedParts() const {
  std::vector<std::string> missing;
  for (const TPartList* list : {FStandardOptions.get(), FStandardSpares.get()})
    for (int i = 0; i < list->Count(); ++i)
      if (!list->Parts(i)->Entry()) missing.push_back(list->Parts(i)->StoredPartNumber());
  return missing;
}

}  // namespace zor
