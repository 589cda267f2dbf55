/*
 * Implements the planner controller, which holds the wizard's configuration in FConfig. It
 * publishes the data connections, configuration fields, one property per part-number slot and the
 * change events. Setters keep dependent fields consistent, mark FModified and broadcast through
 * PropertyChanged. The connections share free notifications, so a freed component is cleared from
 * every slot. To load, the file is read into a scratch controller and copied over only on success;
 * afterPlannerRead then relinks the parts and refreshes the derived state.
 */
#include "planner/planner_controller.h"

#include <exception>

#include "catalog/contacts.h"
#include "catalog/lom_node_data.h"
#include "persist/enum_list.h"
#include "persist/stream.h"
#include "quote/list_dataset.h"
#include "refdata/antenna_tables.h"
#include "refdata/option_tables.h"

namespace zor {

namespace {

// A published part-number property reading and writing one slot of the part-number array.
PropInfo partNumberProp(std::string name, int index) {
  // Each property captures its slot index and routes through GetPartNumber and SetPartNumber.
  // Those two ignore indexes outside 0..ppPartCount-1.
  PropInfo p;
  p.name = std::move(name);
  p.type = &tiPartNumber();
  p.getStr = [index](const TObject& o) {
    return static_cast<const TZorPlannerController2&>(o).GetPartNumber(index);
  };
  p.setStr = [index](TObject& o, const std::string& v) {
    static_cast<TZorPlannerController2&>(o).SetPartNumber(index, v);
  };
  return p;
}

// A published data connection: any component of the connection's class, or nil.
PropInfo connectionProp(std::string name, TZor2DataLists which) {
  // The declared type is the connection's expected class. The setter here checks only that the
  // object is a component; SetDataList rejects any other class with "Invalid class typecast".
  PropInfo p;
  p.name = std::move(name);
  p.type = &dataListClass(which).type();
  p.getObj = [which](const TObject& o) -> TObject* {
    return static_cast<const TZorPlannerController2&>(o).DataList(which);
  };
  p.setObj = [which](TObject& o, TObject* v) {
    if (v && !v->Is<TComponent>()) throw EMoxException("Invalid class typecast");
    static_cast<TZorPlannerController2&>(o).SetDataList(which, static_cast<TComponent*>(v));
  };
  return p;
}

}  // namespace

// Replaces the text after the last dot of the name part, or appends ext when the name part has no
// dot. Empty input stays empty. Example: "plan.txt" becomes "plan.zpf". In "C:\a.b\plan" the dot
// comes before the last separator, so the result is "C:\a.b\plan.zpf".
std::string ChangeFileExt(const std::string& fileName, const std::string& ext) {
  if (fileName.empty()) return fileName;
  const std::size_t start = fileName.find_last_of("\\/:");
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string::npos || (start != std::string::npos && dot < start))
    return fileName + ext;
  return fileName.substr(0, dot) + ext;
}

// ---- TBaseZorPlannerController ----------------------------------------------------------------

ZOR_DEFINE_CLASS(TBaseZorPlannerController, TMOXComponentPropertyNotification) {
  using B = TBaseZorPlannerController;
  b.prop("AntennaSize", &B::AntennaSize, &B::SetAntennaSize, &tiAntennaSize());
  b.prop("DescData", &B::GetDescData, &B::SetDescData);
  b.prop("DescParts", &B::GetDescParts, &B::SetDescParts);
  b.prop("LOMData", &B::GetLOMData, &B::SetLOMData);
}

TBaseZorPlannerController::TBaseZorPlannerController(TComponent* owner)
    : TMOXComponentPropertyNotification(owner) {}

// Only the antenna size is copied from another base controller. It goes through SetAntennaSize so
// that size-change handling runs.
void TBaseZorPlannerController::Assign(const TPersistent& source) {
  if (!source.Is<TBaseZorPlannerController>()) return TMOXComponentPropertyNotification::Assign(source);
  SetAntennaSize(static_cast<const TBaseZorPlannerController&>(source).AntennaSize());
}

// ---- TZorPlannerController2: published properties ---------------------------------------------

ZOR_DEFINE_CLASS(TZorPlannerController2, TBaseZorPlannerController) {
  using P = TZorPlannerController2;
  // The other data connections, in the order of TZor2DataLists.
  b.custom(connectionProp("AntennaData", dlAntennaData));
  b.custom(connectionProp("AxisPolKitData", dlAxisPolKitData));
  b.custom(connectionProp("FeedData", dlFeedData));
  b.custom(connectionProp("MotorData", dlMotorData));
  b.custom(connectionProp("MotorAccess", dlMotorAccess));
  b.custom(connectionProp("AddCharges", dlAddCharges));
  b.custom(connectionProp("AntennaSizes", dlAntennaSizes));
  b.custom(connectionProp("FeedHeat", dlFeedHeat));
  b.custom(connectionProp("AntennaMount", dlAntennaMounts));
  b.custom(connectionProp("STDOptions", dlSTDOptions));
  b.custom(connectionProp("STDSpares", dlSTDSpares));
  b.custom(connectionProp("IFLCable", dlIFLCable));
  b.custom(connectionProp("DehydratorData", dlDehydrator));
  b.custom(connectionProp("TypeApprovedData", dlTypeApprovedData));
  b.custom(connectionProp("HotAirDeIceData", dlHotAirDeice));
  b.custom(connectionProp("AntiIcingData", dlIcingData));
  b.custom(connectionProp("SnowShieldData", dlSnowShields));
  b.custom(connectionProp("OptionsData", dlOptionsData));
  b.prop("QuoteDataSet", &P::QuoteDataSet, &P::SetQuoteDataSet);
  b.prop("DestinationQDS", &P::DestinationQDS, &P::SetDestinationQDS);
  b.prop("Application", &P::Application, &P::SetApplication);
  b.prop("TypeApproval", &P::TypeApproval, &P::SetTypeApproval);
  b.prop("Band", &P::Band, &P::SetBand);
  b.prop("Polarization", &P::Polarization, &P::SetPolarization);
  b.prop("IncludeMotorization", &P::IncludeMotorization, &P::SetIncludeMotorization);
  b.prop("MotorTracking", &P::MotorTracking, &P::SetMotorTracking);
  b.prop("Motorization", &P::Motorization, &P::SetMotorization);
  b.prop("MotorVoltage", &P::MotorVoltage, &P::SetMotorVoltage);
  b.prop("MotorSpeed", &P::MotorSpeed, &P::SetMotorSpeed);
  b.prop("MotorCableLength", &P::MotorCableLength, &P::SetMotorCableLength);
  b.prop("MotorUpgrade", &P::MotorUpgrade, &P::SetMotorUpgrade);
  b.prop("AntennaHeating", &P::AntennaHeating, &P::SetAntennaHeating);
  b.prop("FeedHeater", &P::FeedHeater, &P::SetFeedHeater);
  b.prop("ReflectorHeater", &P::ReflectorHeater, &P::SetReflectorHeater);
  b.prop("LightningRod", &P::LightningRod, &P::SetLightningRod);
  b.prop("OceanPackaging", &P::OceanPackaging, &P::SetOceanPackaging);
  b.prop("EmergencyLight", &P::EmergencyLight, &P::SetEmergencyLight);
  b.prop("LNASupportKit", &P::LNASupportKit, &P::SetLNASupportKit);
  b.prop("FeedWindow", &P::FeedWindow, &P::SetFeedWindow);
  b.prop("QRVTSSpareKit", &P::QRVTSSpareKit, &P::SetQRVTSSpareKit);
  b.prop("PNWKSpareMotor", &P::PNWKSpareMotor, &P::SetPNWKSpareMotor);
  b.prop("InterfacilityLink", &P::InterfacilityLink, &P::SetInterfacilityLink);
  b.prop("TransmitWaveGuide", &P::TransmitWaveGuide, &P::SetTransmitWaveGuide);
  b.prop("CableRunType", &P::CableRunType, &P::SetCableRunType);
  b.prop("LBandCableLength", &P::LBandCableLength, &P::SetLBandCableLength);
  b.prop("LBandCableRuns", &P::LBandCableRuns, &P::SetLBandCableRuns);
  b.prop("LBand50Ohm", &P::LBand50Ohm, &P::SetLBand50Ohm);
  b.prop("LBand75Ohm", &P::LBand75Ohm, &P::SetLBand75Ohm);
  b.prop("TransmitWaveGuideRuns", &P::TransmitWaveGuideRuns, &P::SetTransmitWaveGuideRuns);
  b.prop("LBand50OhmRuns", &P::LBand50OhmRuns, &P::SetLBand50OhmRuns);
  b.prop("LBand75OhmRuns", &P::LBand75OhmRuns, &P::SetLBand75OhmRuns);
  b.prop("IncludeDehydrator", &P::IncludeDehydrator, &P::SetIncludeDehydrator);
  b.prop("DehydratorVoltage", &P::DehydratorVoltage, &P::SetDehydratorVoltage);
  b.prop("DehydratorTubeLength", &P::DehydratorTubeLength, &P::SetDehydratorTubeLength);
  b.prop("PipeMount", &P::PipeMount, &P::SetPipeMount);
  b.prop("StandardOptions", &P::StandardOptions, &P::SetStandardOptions);
  b.prop("StandardSpares", &P::StandardSpares, &P::SetStandardSpares);
  // Property i reads and writes slot i, so these names must stay in the order of the slot indexes.
  static const char* const partNames[ppPartCount] = {
      "AntennaSelection", "AnchorBolt",        "TemplateKit",       "FeedSystem",
      "CrossAxisWaveKit", "CrossPotWaveguide", "LNASupportKitPart", "MotorType",
      "MotorController",  "MotorResolver",     "LocalMotorControl", "PolarizationDrive",
      "SnowShield",       "AntiIceController", "DeIceOptions"};
  for (int i = 0; i < ppPartCount; ++i) b.custom(partNumberProp(partNames[i], i));
  b.prop("DeIce", &P::DeIce, &P::SetDeIce);
  b.prop("DeIceType", &P::DeIceType, &P::SetDeIceType);
  b.prop("DeIceControllerCable", &P::DeIceControllerCable, &P::SetDeIceControllerCable);
  b.propReadOnly("AntennaSizeString", &P::AntennaSizeString);
  b.prop("PrintToQuote", &P::PrintToQuote, &P::SetPrintToQuote);
  b.prop("WizardFileName", &P::WizardFileName, &P::SetWizardFileName, &tiFileName());
  b.prop("QuoteFileName", &P::QuoteFileName, &P::SetQuoteFileName, &tiFileName());
  b.prop("ExcelFileName", &P::ExcelFileName, &P::SetExcelFileName, &tiFileName());
  b.prop("WordFileName", &P::WordFileName, &P::SetWordFileName, &tiFileName());
  b.prop("AntennasDiscount", &P::AntennasDiscount, &P::SetAntennasDiscount);
  b.prop("CableDiscount", &P::CableDiscount, &P::SetCableDiscount);
  b.custom(eventPropInfo("OnAntennaChange"));
  b.custom(eventPropInfo("OnMotorizationChange"));
  b.custom(eventPropInfo("OnWizardLoaded"));
}

TZorPlannerController2::TZorPlannerController2(TComponent* owner)
    : TBaseZorPlannerController(owner) {}

// The component base unlinks every free notification both ways.
TZorPlannerController2::~TZorPlannerController2() = default;

// ---- setters with rules -----------------------------------------------------------------------

void TZorPlannerController2::SetAntennaSize(TAntennaSize value) {
  // An equal size returns early, so nothing is reset or broadcast. Otherwise AntennaChanged runs
  // first and the broadcast follows.
  if (value == FAntennaSize) return;
  FAntennaSize = value;
  AntennaChanged();
  PropertyChanged(-1);
}

// The standard options follow the size and the feed only: a type-approved antenna still offers
// the LNA kits of the feed its (hidden) feed list holds, as options the user may leave.
void TZorPlannerController2::SetTypeApproval(TTypeApproval v) {
  // An approval that requires type approval (INTELSAT, EUTELSAT, APSTAR) forces the application to
  // TX. This is written straight into the config, without a setter or a broadcast of its own.
  notifySet(FConfig.TypeApproval, v);
  if (TypeApprovalRequired()) FConfig.Application = TX;
}

void TZorPlannerController2::SetIncludeMotorization(TZor2IncludeMotorization v) {
  if (v == FConfig.IncludeMotorization) return;
  FConfig.IncludeMotorization = v;
  // Yes forces Motorized. No resets the upgrade to "cannot be upgraded" and makes the antenna
  // Fixed. Any other value leaves motorization and upgrade as they were.
  if (v == Yes) {
    FConfig.Motorization = Motorized;
  } else if (v == No) {
    FConfig.MotorUpgrade = muCannotBeUpgradedToMotorized;
    FConfig.Motorization = Fixed;
  }
  if (OnMotorizationChange) OnMotorizationChange(this);
  PropertyChanged(-1);
}

void TZorPlannerController2::SetMotorUpgrade(TZor2MotorUpgrade v) {
  if (v == FConfig.MotorUpgrade) return;
  FConfig.MotorUpgrade = v;
  // Any upgrade other than "cannot be upgraded" makes the antenna SemiFixed.
  FConfig.Motorization = v == muCannotBeUpgradedToMotorized ? Fixed : SemiFixed;
  PropertyChanged(-1);
}

void TZorPlannerController2::SetLBandCableLength(int v) {
  // One L-band length is mirrored into both the 75-ohm and 50-ohm slots. This only marks the
  // planner modified and sends no broadcast.
  if (v == FConfig.LBandCableLength) return;
  FConfig.CableLengths[ctLBand75Ohm] = v;
  FConfig.CableLengths[ctLBand50Ohm] = v;
  FConfig.LBandCableLength = v;
  FModified = true;
}

// The same mirroring as the cable length, applied to the run counts of both L-band cable types.
void TZorPlannerController2::SetLBandCableRuns(int v) {
  if (v == FConfig.LBandCableRuns) return;
  FConfig.CableRuns[ctLBand75Ohm] = v;
  FConfig.CableRuns[ctLBand50Ohm] = v;
  FConfig.LBandCableRuns = v;
  FModified = true;
}

void TZorPlannerController2::setFileName(std::string& field, const std::string& value,
                                         const char* ext, bool mark) {
  // The extension is forced before the comparison. Example: setting "plan" when "plan.zpf" is
  // stored changes nothing and marks nothing.
  std::string changed = ChangeFileExt(value, ext);
  if (changed == field) return;
  field = std::move(changed);
  if (mark) FModified = true;
}

void TZorPlannerController2::SetWizardFileName(const std::string& v) {
  setFileName(FConfig.WizardFileName, v, ".zpf", true);
}
void TZorPlannerController2::SetQuoteFileName(const std::string& v) {
  // The quote file name is the one file name whose change leaves FModified untouched.
  setFileName(FConfig.QuoteFileName, v, ".vqf", false);
}
void TZorPlannerController2::SetExcelFileName(const std::string& v) {
  setFileName(FConfig.ExcelFileName, v, ".doc", true);
}
void TZorPlannerController2::SetWordFileName(const std::string& v) {
  setFileName(FConfig.WordFileName, v, ".doc", true);
}

namespace {
// Copies of the parts (TPart::Assign keeps their catalog links; a stream copy would lose them).
void copyParts(TPartList& dest, const TPartList* source) {
  // Self-assignment returns before Clear, which would otherwise empty the source as well. A null
  // source leaves the list empty.
  if (source == &dest) return;
  dest.Clear();
  if (!source) return;
  for (int i = 0; i < source->Count(); ++i) {
    auto part = std::make_unique<TPart>();
    part->Assign(*source->Items(i));
    dest.Add(std::move(part));
  }
}
}  // namespace

void TZorPlannerController2::SetStandardOptions(TPartList* value) { copyParts(*FStandardOptions, value); }
void TZorPlannerController2::SetStandardSpares(TPartList* value) { copyParts(*FStandardSpares, value); }

std::string TZorPlannerController2::GetPartNumber(int index) const {
  // An index outside the slot array reads as empty text.
  if (index < 0 || index >= ppPartCount) return {};
  return FConfig.PartNumbers[static_cast<std::size_t>(index)];
}

void TZorPlannerController2::SetPartNumber(int index, const std::string& value) {
  if (index < 0 || index >= ppPartCount) return;
  std::string& slot = FConfig.PartNumbers[static_cast<std::size_t>(index)];
  // An unchanged value returns early, so no rebuild, modification mark or broadcast happens.
  if (slot == value) return;
  slot = value;
  // Only the reading of a planner record holds the feed's own step back: a feed that a list
  // settles to while a loaded planner is announced is applied like any other feed change.
  if (index == ppFeedSystem && !Loading()) {
    // The standard options are rebuilt from the new feed before ApplyFeed runs.
    RebuildStandardOptions();
    ApplyFeed();
  }
  FModified = true;
  // Only the antenna, feed and de-icing slots broadcast. Every other slot change only marks the
  // planner modified.
  if (index == ppAntennaSelection || index == ppFeedSystem || index == ppDeIceOptions)
    PropertyChanged(-1);
}

// ---- queries ----------------------------------------------------------------------------------

bool TZorPlannerController2::TypeApprovalRequired() const {
  return FConfig.TypeApproval == INTELSAT || FConfig.TypeApproval == EUTELSAT ||
         FConfig.TypeApproval == APSTAR;
}

bool TZorPlannerController2::UpgradableSize() const {
  return FAntennaSize == 8 || FAntennaSize == 10 || FAntennaSize == 11 || FAntennaSize == 17;
}

bool TZorPlannerController2::CanUpgradeMotorization() const {
  // An upgrade is offered only when motorization is not included and the size is one of 8, 10, 11
  // or 17.
  return FConfig.IncludeMotorization == No && UpgradableSize();
}

bool TZorPlannerController2::MotorizationAvailable() const {
  // FMotorizationKinds is filled by UpdateMotorizationKinds, so this reflects the last size change
  // or planner read.
  return FMotorizationKinds.has(Motorized) || FMotorizationKinds.has(SemiFixed);
}

bool TZorPlannerController2::AntennaMountAvailable() const {
  return FAntennaSize == 0 || FAntennaSize == 1 || FAntennaSize == 2 || FAntennaSize == 4 ||
         FAntennaSize == 5;
}

// ---- change broadcast -------------------------------------------------------------------------

void TZorPlannerController2::PropertyChanged(int index) {
  // Every broadcast marks the planner modified, whatever its index.
  TBaseZorPlannerController::PropertyChanged(index);
  FModified = true;
}

void TZorPlannerController2::AntennaChanged() {
  // While Loading() holds, the values being read are kept; nothing is reset or rebuilt.
  if (Loading()) return;
  // A new size resets the de-icing controller cable to 100 and clears the snow shield. It then
  // refreshes the approvals, motorization kinds and de-icing state before rebuilding the option
  // and spare lists, and fires OnAntennaChange last.
  FConfig.DeIceControllerCable = 100;
  FConfig.PartNumbers[ppSnowShield].clear();
  UpdateTypeApprovedSet();
  UpdateMotorizationKinds();
  UpdateDeIceState();
  RebuildStandardOptions();
  RebuildStandardSpares();
  if (OnAntennaChange) OnAntennaChange(this);
}

}  // namespace zor

namespace zor {

// ---- data connections -------------------------------------------------------------------------

void TZorPlannerController2::connect(TComponent*& slot, TComponent* value) {
  // The slot is written before relink, so relink's still-used scan sees the new contents.
  TComponent* old = slot;
  slot = value;
  relink(old, value);
}

void TZorPlannerController2::relink(TComponent* old, TComponent* value) {
  // Registers for free notification on the new component. The old one is unregistered only when no
  // connection still points at it, since one registration serves every slot holding it. Example: a
  // list connected in two slots stays registered when one slot is cleared.
  if (old == value) return;
  if (value) value->FreeNotification(this);
  if (!old) return;
  bool stillUsed = old == FQuoteDataSet || old == FDestinationQDS;
  for (TComponent* c : FDataLists) stillUsed = stillUsed || c == old;
  if (!stillUsed) old->RemoveFreeNotification(this);
}

void TZorPlannerController2::SetLOMData(TLOMNodeData* v) { connect(FDataLists[dlLOMNodeData], v); }
TDescData* TZorPlannerController2::GetDescData() const { return static_cast<TDescData*>(FDataLists[dlDescData]); }
void TZorPlannerController2::SetDescData(TDescData* v) { connect(FDataLists[dlDescData], v); }
TDescParts* TZorPlannerController2::GetDescParts() const { return static_cast<TDescParts*>(FDataLists[dlDescParts]); }
void TZorPlannerController2::SetDescParts(TDescParts* v) { connect(FDataLists[dlDescParts], v); }


void TZorPlannerController2::SetDataList(TZor2DataLists which, TComponent* value) {
  // A null value passes the check and simply disconnects the slot.
  if (value && !value->InheritsFrom(dataListClass(which)))
    throw EMoxException("Invalid class typecast");
  connect(FDataLists[which], value);
}

void TZorPlannerController2::SetQuoteDataSet(TQuoteDataset* value) {
  TQuoteDataset* old = FQuoteDataSet;
  FQuoteDataSet = value;
  relink(old, value);
}

void TZorPlannerController2::SetDestinationQDS(TQuoteDataset* value) {
  TQuoteDataset* old = FDestinationQDS;
  FDestinationQDS = value;
  relink(old, value);
}

void TZorPlannerController2::Notification(TComponent* component, TOperation operation) {
  TBaseZorPlannerController::Notification(component, operation);
  // On removal, every data-list slot and quote dataset holding the freed component is set to null,
  // so no connection keeps a dangling pointer.
  if (operation != TOperation::opRemove || !component) return;
  for (TComponent*& c : FDataLists)
    if (c == component) c = nullptr;
  if (FQuoteDataSet == component) FQuoteDataSet = nullptr;
  if (FDestinationQDS == component) FDestinationQDS = nullptr;
}

bool TZorPlannerController2::CheckDataConnections(std::vector<std::string>& lines) const {
  const TypeInfo& t = TypeOf<TZor2DataLists>::get();
  bool complete = true;
  // Appends one line per empty slot, named by the word-split enumeration name, to the caller's
  // lines. Returns false if any slot is empty.
  for (std::size_t i = 0; i < FDataLists.size(); ++i) {
    if (FDataLists[i]) continue;
    lines.push_back("No Data Connection for " + ExpandEnumName(t.enumName(static_cast<int>(i))));
    complete = false;
  }
  return complete;
}

// ---- planner file -----------------------------------------------------------------------------

TSignature TZorPlannerController2::GetSignature() const { return PlannerFileSignature; }

void TZorPlannerController2::SaveToStream(TStream& stream) const {
  // Built whole in memory first, so that a failing save writes nothing to the target.
  TMemoryStream buffer;
  // The contact follows the planner record in the same buffer, so a reader must take the planner
  // first.
  TMOXPersistComponent::SaveToStream(buffer);
  // The customer contact of the quote travels with the planner.
  if (FQuoteDataSet) FQuoteDataSet->QuoteList().ContactInfo().SaveToStream(buffer);
  // An empty buffer writes nothing to the target stream.
  if (buffer.Size() > 0) stream.WriteBuffer(buffer.Memory(), static_cast<std::size_t>(buffer.Size()));
}

void TZorPlannerController2::LoadFromStream(TStream& stream) {
  // Read into a scratch controller (and contact) with the same connections; copy over only on
  // success.
  TZorPlannerController2 loaded;
  // The scratch controller gets the same connections by plain assignment, without registering for
  // notifications. Its reads can use the same data lists.
  for (std::size_t i = 0; i < FDataLists.size(); ++i) loaded.FDataLists[i] = FDataLists[i];
  loaded.TMOXPersistComponent::LoadFromStream(stream);
  std::unique_ptr<TContactInformation> contact;
  // A contact is read only when a quote dataset is connected and bytes remain after the planner
  // record. A stream that ends after the planner is read without a contact.
  if (FQuoteDataSet && stream.Position() < stream.Size()) {
    contact = std::make_unique<TContactInformation>();
    contact->LoadFromStream(stream);
  }
  // Nothing is copied until both reads succeed. A throw above leaves this controller and its
  // contact unchanged.
  copyLoadedFrom(loaded);
  if (contact) FQuoteDataSet->QuoteList().ContactInfo().Assign(*contact);
}

void TZorPlannerController2::copyLoadedFrom(TZorPlannerController2& loaded) {
  // Takes over the name, the size and the whole config, and swaps the part lists so that the
  // scratch controller frees the old ones. Connections and events stay as they were. The size is
  // assigned directly, so AntennaChanged does not run.
  SetName(loaded.Name());
  FAntennaSize = loaded.FAntennaSize;
  FConfig = loaded.FConfig;
  FStandardOptions.swap(loaded.FStandardOptions);
  FStandardSpares.swap(loaded.FStandardSpares);
}

void TZorPlannerController2::afterPlannerRead() {
  // The loading flag is cleared on both paths. An exception from any step or handler still reaches
  // the caller after it is cleared.
  FPlannerLoading = true;
  try {
    try {
      RelinkParts();
    } catch (const std::exception&) {
      // A part that cannot be linked stays unlinked; the planner itself is read.
    }
    // The derived sets are refreshed in the same order AntennaChanged uses. The option and spare
    // lists read from the file are kept, not rebuilt.
    UpdateTypeApprovedSet();
    UpdateMotorizationKinds();
    UpdateDeIceState();
    // Missing parts are reported only when a handler is set, a catalog is connected and at least
    // one part is still unlinked.
    if (OnPartsNotFound && GetLOMData()) {
      const std::vector<std::string> missing = UnlinkedParts();
      if (!missing.empty()) OnPartsNotFound(missing);
    }
    // OnWizardLoaded runs before PropertyInit, OnAntennaChange and the final broadcast.
    if (OnWizardLoaded) OnWizardLoaded(this);
    PropertyInit();
    if (OnAntennaChange) OnAntennaChange(this);
    PropertyChanged(-1);
  } catch (...) {
    FPlannerLoading = false;
    throw;
  }
  FPlannerLoading = false;
}

void TZorPlannerController2::LoadFromFile(const std::string& fileName) {
  TMOXPersistComponent::LoadFromFile(fileName);  // reads through LoadFromStream below
  // Runs only after the whole file has been read and copied in, so a failed read skips the
  // refresh.
  afterPlannerRead();
}

void TZorPlannerController2::LoadFromMemoryStream(TStream& stream) {
  LoadFromStream(stream);
  afterPlannerRead();
}

void TZorPlannerController2::SaveFiles() {
  // Each file is saved only when it has a name. The quote also needs a connected dataset.
  if (!FConfig.WizardFileName.empty()) SaveToFile(FConfig.WizardFileName);
  if (FQuoteDataSet && !FConfig.QuoteFileName.empty()) FQuoteDataSet->SaveQuote(FConfig.QuoteFileName);
}

}  // namespace zor
