// The bill of materials: the planner configuration turned into a priced quote, group by group,
// with the part numbers taken from the reference tables and the prices from the catalog.
#include "catalog/add_charges.h"
#include "catalog/lom_node_data.h"
#include "planner/planner_controller.h"
#include "quote/list_dataset.h"
#include "refdata/antenna_tables.h"
#include "refdata/option_tables.h"

namespace zor {

namespace {

constexpr const char* kAntenna = "Antenna";
constexpr const char* kFeeds = "Feeds";
constexpr const char* kMotorization = "Motorization";
constexpr const char* kAntennaMount = "Antenna Mount";
constexpr const char* kAntennaHeating = "Antenna Heating";
constexpr const char* kStandardOptions = "Standard Options";
constexpr const char* kStandardSpares = "Standard Spares";
constexpr const char* kIFL = "IFL Cable and RF Waveguide";
constexpr const char* kDehydrators = "Dehydrators";
constexpr const char* kOptions = "Options";
constexpr const char* kNotFound = "Part Not Found : Call for Price and Availability";

// Cables sold by length are priced base + length x per foot (both discounted with the entry).
// The motor control cable (also the one a controller comes with):
constexpr double kMotorCableBasePrice = 150.0;
constexpr double kMotorCablePricePerFoot = 3.75;
// The snow-shield controller cable:
constexpr double kSnowShieldCableBasePrice = 285.0;
constexpr double kSnowShieldCablePricePerFoot = 0.4;

// The antenna size whose de-icing option may be a snow shield with a controller cable.
constexpr TAntennaSize kSnowShieldSize = 3;

// Entries of the "Options" group are listed but not counted in the totals.
bool isOptionGroup(const std::string& group) { return group == kOptions; }

// A catalog cable pattern with every "(*)" made the place of the length.
std::string cablePattern(const std::string& catalogPart) {
  std::string out;
  for (std::size_t i = 0; i < catalogPart.size(); ++i) {
    if (catalogPart.compare(i, 3, "(*)") == 0) {
      out += "%0d";
      i += 2;
    } else {
      out.push_back(catalogPart[i]);
    }
  }
  return out;
}

// Ends the quote's update and reopens its data set however the build ends.
class TBuildScope {
public:
  explicit TBuildScope(TQuoteDataset& quote) : FQuote(quote) {
    FQuote.Close();
    FQuote.QuoteList().BeginUpdate();
  }
  ~TBuildScope() {
    FQuote.QuoteList().EndUpdate();
    FQuote.Open();
  }
  TBuildScope(const TBuildScope&) = delete;
  TBuildScope& operator=(const TBuildScope&) = delete;

private:
  TQuoteDataset& FQuote;
};

}  // namespace

TLOMQuoteEntry* TZorPlannerController2::addNotFound(const std::string& partNo,
                                                    const std::string& group, int quantity) {
  TLOMQuoteEntry* e = FQuoteDataSet->QuoteList().NewEntry();
  e->SetQuantity(quantity);
  e->SetPartNo(partNo);
  e->SetGroup(group);
  e->SetDesc(kNotFound);
  e->SetCurrencyPrice(e->GetCurrencyType(), 0);
  e->FOption = isOptionGroup(group);
  return e;
}

void TZorPlannerController2::addCharge(const std::string& sourcePart, const std::string& group) {
  const TAddChargesData* charges = AddCharges();
  if (!charges) return;
  if (TLOMQuoteEntry* e = AddChargeLine(FQuoteDataSet->QuoteList(), charges->List(), sourcePart, group))
    e->FOption = isOptionGroup(group);
}

TLOMQuoteEntry* TZorPlannerController2::AddBOMPart(const std::string& partNo,
                                                   const std::string& group, double discount,
                                                   int quantity) {
  if (partNo.empty() || !FQuoteDataSet) return nullptr;
  TLOMQuoteEntry* result = nullptr;
  if (const TLOMNodeData* catalog = GetLOMData()) {
    const int i = catalog->IndexOfPartNo(partNo);
    if (i < 0) {
      result = addNotFound(partNo, group, quantity);
    } else {
      const TLOMEntry& entry = *catalog->PartList().Entry(i);
      TLOMQuoteList& quote = FQuoteDataSet->QuoteList();
      // A part already quoted is not added twice.
      if (!quote.ContainsPartNo(entry.PartNo())) {
        result = quote.AddFromCatalog(entry);
        result->SetGroup(group);
        result->SetQuantity(quantity);
        result->SetDiscount(discount);
        result->FOption = isOptionGroup(group);
      }
    }
  }
  addCharge(partNo, group);
  return result;
}

void TZorPlannerController2::AddBOMCable(const std::string& catalogPattern,
                                         const std::string& storedPattern, double discount,
                                         int length, const std::string& group) {
  if (!FQuoteDataSet) return;
  if (const TLOMNodeData* catalog = GetLOMData()) {
    const int i = catalog->IndexOfPartNo(catalogPattern);
    if (i < 0) {
      addNotFound(catalogPattern, group, length);
    } else {
      const TLOMEntry& entry = *catalog->PartList().Entry(i);
      TLOMQuoteList& quote = FQuoteDataSet->QuoteList();
      if (!quote.ContainsPartNo(entry.PartNo())) {
        TLOMQuoteEntry* e = quote.AddFromCatalog(entry);
        e->SetPartNo(storedPattern);
        e->SetGroup(group);
        e->SetQuantity(1);
        e->FCableLength = length;
        e->SetDiscount(discount);
        e->FIsCable = true;
        e->FBaseCablePrice = kMotorCableBasePrice;
        e->FPricePerFoot = kMotorCablePricePerFoot;
        e->FOption = isOptionGroup(group);
      }
    }
  }
  addCharge(catalogPattern, group);
}

std::string TZorPlannerController2::QuoteDescription() const {
  std::string text = AntennaSizeString() + " Zor, " +
                     std::string(BandNames[static_cast<std::size_t>(FConfig.Band)]) + ",";
  text += FConfig.Application == TX ? "Transmit/Receive" : "Receive";
  if (CanUpgradeMotorization())
    text += "," + std::string(MotorizationNames[static_cast<std::size_t>(FConfig.Motorization)]);
  return text;
}

void TZorPlannerController2::addStandardParts(const TPartList& parts, const char* group,
                                              bool reportFailures) {
  for (int i = 0; i < parts.Count(); ++i) {
    const TPart& part = *parts.Parts(i);
    if (part.OptionAdd() == oaDoNotAdd) continue;
    // A part the catalog no longer has keeps its stored number and is quoted as not found.
    const std::string partNo = part.Entry() ? part.GetPartNumber() : part.StoredPartNumber();
    const char* target = part.OptionAdd() == oaAddAsOption ? kOptions : group;
    if (!reportFailures) {
      AddBOMPart(partNo, target, 0, 1);
      continue;
    }
    try {
      AddBOMPart(partNo, target, 0, 1);
    } catch (const std::exception&) {
      if (OnBuildMessage) OnBuildMessage(partNo);
    }
  }
}

TZorPlannerController2::TUnmarkedInputs TZorPlannerController2::unmarkedInputs() const {
  return {FConfig.MotorCableLength, FConfig.DeIceControllerCable, FConfig.CableRunType,
          FConfig.CableRuns};
}

void TZorPlannerController2::BuildQuote() {
  // Cable lengths, runs and the run type are stored without marking the planner modified; a
  // quote built before one of them changed would otherwise keep the old cables.
  const bool stale = FBuiltWith && *FBuiltWith != unmarkedInputs();
  if ((!FModified && !stale) || !FQuoteDataSet) return;
  TLOMQuoteList& quote = FQuoteDataSet->QuoteList();
  {
    TBuildScope scope(*FQuoteDataSet);
    TContactInformation contact;
    contact.Assign(quote.ContactInfo());
    quote.Clear();
    quote.ContactInfo().Assign(contact);
    // The quotation's date is the day its prices were made: a rebuilt quote is dated anew.
    quote.ContactInfo().ValidDate = NowDateTime();
    buildQuoteEntries();
    SortQuote(quote);
    // Entries were totalled as they were added, before their quantities and prices were set,
    // and sorting moves them: the running totals are made again in the final order.
    quote.Recalculate();
  }
  FModified = false;
  FBuiltWith = unmarkedInputs();
  quote.Description = QuoteDescription();
  quote.FireChange();
}

void TZorPlannerController2::buildQuoteEntries() {
  findApplicationAndPorts();
  quoteAntenna();
  quoteFeed();
  quoteMotorization();
  quoteMount();
  quoteHeating();
  addStandardParts(*FStandardOptions, kStandardOptions, true);
  addStandardParts(*FStandardSpares, kStandardSpares, false);
  quoteCables();
  quoteDehydrator();
}

// The feed or the type-approved antenna says whether the system transmits and how many ports
// it has; the cable kits and the dehydrator depend on both.
void TZorPlannerController2::findApplicationAndPorts() {
  FConfig.Application = Unknown;
  FPorts = 0;
  if (TypeApprovalRequired()) {
    if (const auto* approved = Table<TTypeApprovedData>(dlTypeApprovedData)) {
      const int i = approved->List().IndexOfPartNo(FConfig.PartNumbers[ppAntennaSelection]);
      if (i >= 0) {
        FConfig.Application = approved->List().Items(i)->FApplication;
        FPorts = approved->List().Items(i)->FPort;
      }
    }
  } else if (const TFeedData* feeds = FeedData()) {
    const int i = feeds->List().IndexOfFeed(FConfig.PartNumbers[ppFeedSystem]);
    if (i >= 0) {
      FConfig.Application = feeds->List().Items(i)->FApplication;
      FPorts = feeds->List().Items(i)->FPort;
    }
  }
}

// The antenna and its anchor bolt kit and template. An antenna the catalog lacks is listed as
// not found rather than left out, so that a quote never looks complete without its antenna.
void TZorPlannerController2::quoteAntenna() {
  const std::string& antenna = FConfig.PartNumbers[ppAntennaSelection];
  const double discount = FConfig.AntennasDiscount;
  if (const TLOMNodeData* catalog = GetLOMData()) {
    const int i = catalog->IndexOfPartNo(antenna);
    const std::string partNo = i >= 0 ? std::string(catalog->PartList().Entry(i)->PartNo()) : antenna;
    if (TLOMQuoteEntry* e = AddBOMPart(partNo, kAntenna, discount, 1)) e->FMain = true;
  }
  if (const TAntennaData* antennas = AntennaData()) {
    const int i = antennas->List().IndexOfAntenna(antenna);
    if (i >= 0) {
      const TZorAntennaData& row = *antennas->List().Items(i);
      AddBOMPart(row.FAnchorBoltKit, kAntenna, discount, 1);
      AddBOMPart(row.FTemplate, kAntenna, discount, 1);
    }
  }
}

// The feed and the cross-polarization and cross-axis kits for its ports, size and band.
void TZorPlannerController2::quoteFeed() {
  const double discount = FConfig.AntennasDiscount;
  if (IncludeFeed()) AddBOMPart(FConfig.PartNumbers[ppFeedSystem], kFeeds, discount, 1);
  const auto* kits = Table<TAxisPolKitData>(dlAxisPolKitData);
  if (!kits || !FeedData()) return;
  for (int i = 0; i < kits->List().Count(); ++i) {
    const TAxisPolKit& kit = *kits->List().Items(i);
    if (kit.FPort != FPorts || kit.FSize != FAntennaSize || !kit.FBands.has(FConfig.Band)) continue;
    AddBOMPart(kit.FXPOL, kFeeds, discount, 1);
    AddBOMPart(kit.FXAXIS, kFeeds, discount, 1);
  }
}

// The motor drive and, for tracking or non-tracking systems, the control kit, polarization
// drive, controller with its cable and resolver kit; as options when motorization is optional.
void TZorPlannerController2::quoteMotorization() {
  const bool noMotor = FConfig.IncludeMotorization == No;
  const bool skipped = (noMotor && !UpgradableSize()) ||
                       (noMotor && FConfig.MotorUpgrade == muCannotBeUpgradedToMotorized) ||
                       (!MotorizationAvailable() && FConfig.Motorization != SemiFixed);
  if (skipped) return;
  const double discount = FConfig.AntennasDiscount;
  const std::string group = FConfig.IncludeMotorization == Yes ? kMotorization : kOptions;
  if (const auto* motors = Table<TMotorData>(dlMotorData)) {
    const int i = motors->List().IndexWhere([&](const TZorMotorData& m) {
      return m.FSize == FAntennaSize && m.FVoltage == FConfig.MotorVoltage &&
             MotorSpeedMatches(m.FMotorSpeed);
    });
    if (i >= 0) {
      TLOMQuoteEntry* e = AddBOMPart(motors->List().Items(i)->GetPartNo(), group, discount, 1);
      if (e && group == kMotorization) e->FMain = true;
    }
  }
  const auto* access = Table<TMotorAccess>(dlMotorAccess);
  const TZor2MotorTracking tracking = FConfig.MotorTracking;
  if (!access || (tracking != mtTracking && tracking != mtNonTracking)) return;
  for (int i = 0; i < access->List().Count(); ++i) {
    const TMotorAccessData& row = *access->List().Items(i);
    if (row.FSize != FAntennaSize || row.FSatelliteTracking != (tracking == mtTracking)) continue;
    AddBOMPart(row.FLocalMotorControlKit, group, discount, 1);
    if (FConfig.Polarization != Circular) AddBOMPart(row.FPolarizationDrive, group, discount, 1);
    if (row.FRemoteControlCable == "KVB-") {
      AddBOMPart(row.FController, group, discount, 1);
      AddBOMCable("KVB-(*)", "KVB-%0d", discount, FConfig.MotorCableLength, group);
    } else {
      // The controller comes with its cable as one cable entry.
      AddBOMCable(row.FController + "-(*)", row.FController + "-%0d", discount,
                  FConfig.MotorCableLength, group);
    }
    AddBOMPart(row.FResolveKit, group, discount, 1);
  }
}

// The pipe mount the user chose, unless the customer supplies one.
void TZorPlannerController2::quoteMount() {
  const auto* mounts = Table<TAntennaMounts>(dlAntennaMounts);
  if (!AntennaMountAvailable() || !mounts || FConfig.PipeMount == pmCustomerToSupplyPipeMount)
    return;
  for (int i = 0; i < mounts->List().Count(); ++i) {
    const TAntennaMountData& row = *mounts->List().Items(i);
    if (row.FSize == FAntennaSize && row.FMountOption == FConfig.PipeMount)
      AddBOMPart(row.FPartNo, kAntennaMount, FConfig.AntennasDiscount, 1);
  }
}

// Feed heater, snow shield with its controller cable, or de-icing (hot air, or anti-icing pads
// with their controller). Optional heating is listed with quantity 0.
void TZorPlannerController2::quoteHeating() {
  if (!HeatingAvailable() || FConfig.AntennaHeating == No) return;
  const std::string& deIceOption = FConfig.PartNumbers[ppDeIceOptions];
  const double discount = FConfig.AntennasDiscount;
  // A hot-air unit that includes a feed heater makes a separate one needless.
  bool feedHeaterIncluded = false;
  const THotAirDeIceData* hotAir = HotAirDeIceData();
  if (FConfig.DeIce == diHotAirDeicing && hotAir) {
    const int i = hotAir->List().IndexOfHotAir(deIceOption);
    if (i >= 0) feedHeaterIncluded = hotAir->List().Items(i)->FFeedheater_Incl;
  }
  const bool yes = FConfig.AntennaHeating == Yes;
  const std::string group = yes ? kAntennaHeating : kOptions;
  const int q = yes ? 1 : 0;
  const auto* feedHeat = Table<TFeedHeatData>(dlFeedHeat);
  if (!feedHeaterIncluded && FConfig.FeedHeater == fhYes && feedHeat) {
    for (int i = 0; i < feedHeat->List().Count(); ++i) {
      const TFeedHeat& row = *feedHeat->List().Items(i);
      if (row.FAntennaSize != FAntennaSize || !row.FBands.has(FConfig.Band)) continue;
      TLOMQuoteEntry* e = AddBOMPart(row.FPartNo, group, discount, q);
      if (e && group == kAntennaHeating) e->FMain = true;
    }
  }
  const bool snowShield = SnowShieldSelected();
  if (FAntennaSize == kSnowShieldSize && snowShield) quoteSnowShield(group, q);
  if (DeIceSelectable() && !snowShield) {
    if (FConfig.DeIce == diHotAirDeicing) {
      AddBOMPart(deIceOption, group, discount, q);
    } else if (FConfig.DeIce == diAntiIcingPads) {
      AddBOMPart(deIceOption, group, discount, q);
      AddBOMPart(FConfig.PartNumbers[ppAntiIceController], group, discount, q);
    }
  }
}

// The snow shield and its controller, whose cable is sold by length.
void TZorPlannerController2::quoteSnowShield(const std::string& group, int quantity) {
  const std::string& shield = FConfig.PartNumbers[ppDeIceOptions];
  const double discount = FConfig.AntennasDiscount;
  AddBOMPart(shield, group, discount, quantity);
  const TSnowShieldsData* shields = SnowShieldData();
  const int i = shields ? shields->List().IndexOfSnowShield(shield) : -1;
  if (i < 0) return;
  const std::string& controller = shields->List().Items(i)->FController;
  TLOMQuoteEntry* e = AddBOMPart(controller, group, discount, 1);
  // Only a controller cable the catalog has is priced by length; one it lacks stays a "call for
  // price" entry.
  const TLOMNodeData* catalog = GetLOMData();
  if (!e || !catalog || catalog->IndexOfPartNo(controller) < 0) return;
  e->SetPartNo(cablePattern(controller));
  e->SetQuantity(1);
  e->FCableLength = FConfig.DeIceControllerCable;
  e->FIsCable = true;
  e->FBaseCablePrice = kSnowShieldCableBasePrice;
  e->FPricePerFoot = kSnowShieldCablePricePerFoot;
}

// The interfacility cable and waveguide kits: one per wanted cable type and band, sized by the
// runs (or the type-approved antenna's ports) and the run lengths, with the cable discount.
// Optional kits are listed with quantity 0, except the one tool.
void TZorPlannerController2::quoteCables() {
  const auto* ifl = Table<TIFLCableData>(dlIFLCable);
  const bool wanted = (TypeApprovalRequired() || !FConfig.PartNumbers[ppFeedSystem].empty()) &&
                      FConfig.InterfacilityLink != No;
  if (!wanted || !ifl) return;
  const bool yes = FConfig.InterfacilityLink == Yes;
  const std::string group = yes ? kIFL : kOptions;
  const double discount = FConfig.CableDiscount;
  const TCableType lBand = FConfig.CableRunType == cr75Ohm ? ctLBand75Ohm : ctLBand50Ohm;
  for (int i = 0; i < ifl->List().Count(); ++i) {
    const TIFLCable& row = *ifl->List().Items(i);
    const TCableType type = row.FCableType;
    const bool typeWanted = type == lBand || (type == ctTransmit && FConfig.Application == TX);
    const int runs = FConfig.CableRuns[static_cast<std::size_t>(type)];
    if (!row.FBand.has(FConfig.Band) || !typeWanted || runs <= 0) continue;
    int n = TypeApprovalRequired() ? FPorts : runs;
    if (!yes) n = 0;
    const int cable = yes ? FConfig.CableLengths[static_cast<std::size_t>(type)] * n : n;
    AddBOMPart(row.FCable, group, discount, cable);
    AddBOMPart(row.FConnector, group, discount, 2 * n);
    AddBOMPart(row.FTool, group, discount, 1);
    AddBOMPart(row.FGrounding, group, discount, 2 * n);
    AddBOMPart(row.FCableTie, group, discount, n);
    AddBOMPart(row.FAngle_Adpapter_Kit, group, discount, n);
    AddBOMPart(row.FHanger_Kit, group, discount, n);
    AddBOMPart(row.FWallRoof_FeedThru, group, discount, n);
  }
}

// The dehydrator for the chosen voltage, its tubing and fittings, for transmit systems only.
void TZorPlannerController2::quoteDehydrator() {
  const auto* dehydrators = Table<TDehydratorData>(dlDehydrator);
  if (FConfig.Application != TX || FConfig.IncludeDehydrator == No || !dehydrators ||
      dehydrators->List().Count() == 0)
    return;
  const TDehydrator& row = *dehydrators->List().Items(0);
  const double discount = FConfig.AntennasDiscount;
  const bool yes = FConfig.IncludeDehydrator == Yes;
  const std::string group = yes ? kDehydrators : kOptions;
  const int d = yes ? 1 : 0;
  const std::string& unit =
      FConfig.DehydratorVoltage == dv115Volts ? row.FDehydrator_115V : row.FDehydrator_220V;
  TLOMQuoteEntry* e = AddBOMPart(unit, group, discount, d);
  if (e && group == kDehydrators) e->FMain = true;
  if (!yes) AddBOMPart(row.FTubing, group, discount, 1);
  else if (FConfig.DehydratorTubeLength > 0)
    AddBOMPart(row.FTubing, group, discount, FConfig.DehydratorTubeLength);
  for (const std::string* part :
       {&row.FRegulator, &row.FManifold_4P, &row.FPressureInlet, &row.FDessicator})
    AddBOMPart(*part, group, discount, d);
}

}  // namespace zor
