// The planner controller: one earth-station configuration as published properties, the rules
// that keep its choices consistent with the reference tables, its change broadcast and the
// planner file (".zpf").
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persist/notification.h"
#include "planner/part_list.h"
#include "refdata/common_types.h"

namespace zor {

class TLOMNodeData;
class TDescData;
class TDescParts;
class TAntennaSizesData;
class TAntennaData;
class TFeedData;
class TSTDOptions;
class TSTDSpares;
class THotAirDeIceData;
class TAntiIceData;
class TSnowShieldsData;
class TAddChargesData;
class TQuoteDataset;
class TLOMQuoteEntry;
class TContactInformation;

/// What the catalog tree, list views, antenna picture and description view know of a planner.
class TBaseZorPlannerController : public TMOXComponentPropertyNotification {
  ZOR_CLASS(TBaseZorPlannerController)
  explicit TBaseZorPlannerController(TComponent* owner = nullptr);

  virtual TAntennaSize AntennaSize() const { return FAntennaSize; }
  virtual void SetAntennaSize(TAntennaSize value) { FAntennaSize = value; }
  virtual void SetDescData(TDescData*) {}
  virtual void SetDescParts(TDescParts*) {}
  virtual TDescData* GetDescData() const { return nullptr; }
  virtual TDescParts* GetDescParts() const { return nullptr; }
  virtual TLOMNodeData* GetLOMData() const { return nullptr; }
  virtual void SetLOMData(TLOMNodeData*) {}
  virtual void AntennaChanged() {}
  virtual std::string GetPartNumber(int) const { return {}; }
  virtual void SetPartNumber(int, const std::string&) {}

  /// Copies AntennaSize only.
  void Assign(const TPersistent& source) override;

protected:
  TAntennaSize FAntennaSize = 0;
};

/// Indexes of the fifteen part-number properties.
enum TPlannerPart : int {
  ppAntennaSelection, ppAnchorBolt, ppTemplateKit, ppFeedSystem, ppCrossAxisWaveKit,
  ppCrossPotWaveguide, ppLNASupportKitPart, ppMotorType, ppMotorController, ppMotorResolver,
  ppLocalMotorControl, ppPolarizationDrive, ppSnowShield, ppAntiIceController, ppDeIceOptions,
  ppPartCount
};

/// The stored configuration of a planner (everything a planner file holds but the part lists).
struct TPlannerConfig {
  TReceiveTransmit Application = Unknown;
  TTypeApproval TypeApproval = NotRequired;
  TBand Band = C;
  TPolarization Polarization = NoPolarization;
  TZor2IncludeMotorization IncludeMotorization = Yes;
  TZor2MotorTracking MotorTracking = mtNotAvailable;
  TZorAntennaMotorization Motorization = Motorized;
  TMotorVoltage MotorVoltage = mv208Volts;
  TMotorSpeed MotorSpeed = msFixed;
  int MotorCableLength = 100;
  TZor2MotorUpgrade MotorUpgrade = muCannotBeUpgradedToMotorized;
  TZor2IncludeMotorization AntennaHeating = Yes;
  TZor2FeedHeater FeedHeater = fhNotAvailableForSizeAndBand;
  TZor2ReflectorHeater ReflectorHeater = rhHalfElectic;
  TZor2OptionAdd LightningRod = oaAddAsOption;
  TZor2OptionAdd OceanPackaging = oaAddAsOption;
  TZor2OptionAdd EmergencyLight = oaAddAsOption;
  TZor2OptionAdd LNASupportKit = oaAddAsOption;
  TZor2OptionAdd FeedWindow = oaAddAsOption;
  TZor2OptionAdd QRVTSSpareKit = oaAddAsOption;
  TZor2OptionAdd PNWKSpareMotor = oaAddAsOption;
  TZor2IncludeMotorization InterfacilityLink = Yes;
  TCableRunType CableRunType = cr75Ohm;
  int LBandCableLength = 100;
  int LBandCableRuns = 0;
  std::array<int, 3> CableLengths{100, 100, 100};  // by TCableType
  std::array<int, 3> CableRuns{0, 0, 0};           // by TCableType
  TZor2IncludeMotorization IncludeDehydrator = Yes;
  TDehydratorVoltage DehydratorVoltage = dv115Volts;
  int DehydratorTubeLength = 100;
  TPipeMount PipeMount = pmVerticalPipeMountAndFoot;
  std::array<std::string, ppPartCount> PartNumbers;
  TDeIce DeIce = diHotAirDeicing;
  TZor2DeIceType DeIceType = ditWaltonElectric;
  int DeIceControllerCable = 100;
  bool PrintToQuote = false;
  std::string WizardFileName;
  std::string QuoteFileName;
  std::string ExcelFileName;
  std::string WordFileName;
  double AntennasDiscount = 0;
  double CableDiscount = 0;
};

/// The planner controller of the wizard and the data container.
class TZorPlannerController2 : public TBaseZorPlannerController {
  ZOR_CLASS(TZorPlannerController2)
  explicit TZorPlannerController2(TComponent* owner = nullptr);
  ~TZorPlannerController2() override;

  // ---- data connections (nil allowed; a freed component is cleared) --------------------------
  TComponent* DataList(TZor2DataLists which) const { return FDataLists[which]; }
  TLOMNodeData* GetLOMData() const override;
  void SetLOMData(TLOMNodeData* value) override;
  TDescData* GetDescData() const override;
  void SetDescData(TDescData* value) override;
  TDescParts* GetDescParts() const override;
  void SetDescParts(TDescParts* value) override;
  /// The connection as its table class (the setter admits nothing else).
  template <class T>
  T* Table(TZor2DataLists which) const { return static_cast<T*>(FDataLists[which]); }
  TAntennaSizesData* AntennaSizes() const;
  TAntennaData* AntennaData() const;
  TFeedData* FeedData() const;
  TSTDOptions* STDOptions() const;
  TSTDSpares* STDSpares() const;
  THotAirDeIceData* HotAirDeIceData() const;
  TAntiIceData* AntiIcingData() const;
  TSnowShieldsData* SnowShieldData() const;
  TAddChargesData* AddCharges() const;
  /// Stores the reference; a component of another class than the connection's is refused
  /// with "Invalid class typecast".
  void SetDataList(TZor2DataLists which, TComponent* value);
  void Notification(TComponent* component, TOperation operation) override;
  /// The data set whose quote BuildQuote fills (nothing is built without it).
  TQuoteDataset* QuoteDataSet() const { return FQuoteDataSet; }
  void SetQuoteDataSet(TQuoteDataset* value);
  /// Where the wizard copies its quote to; stored only.
  TQuoteDataset* DestinationQDS() const { return FDestinationQDS; }
  void SetDestinationQDS(TQuoteDataset* value);

  // ---- configuration --------------------------------------------------------------------------
  const TPlannerConfig& Config() const { return FConfig; }

  void SetAntennaSize(TAntennaSize value) override;
  TReceiveTransmit Application() const { return FConfig.Application; }
  void SetApplication(TReceiveTransmit v) { FConfig.Application = v; }
  TTypeApproval TypeApproval() const { return FConfig.TypeApproval; }
  void SetTypeApproval(TTypeApproval v);
  TBand Band() const { return FConfig.Band; }
  void SetBand(TBand v) { notifySet(FConfig.Band, v); }
  TPolarization Polarization() const { return FConfig.Polarization; }
  void SetPolarization(TPolarization v) { notifySet(FConfig.Polarization, v); }
  TZor2IncludeMotorization IncludeMotorization() const { return FConfig.IncludeMotorization; }
  void SetIncludeMotorization(TZor2IncludeMotorization v);
  TZor2MotorTracking MotorTracking() const { return FConfig.MotorTracking; }
  void SetMotorTracking(TZor2MotorTracking v) { notifySet(FConfig.MotorTracking, v); }
  TZorAntennaMotorization Motorization() const { return FConfig.Motorization; }
  void SetMotorization(TZorAntennaMotorization v) { notifySet(FConfig.Motorization, v); }
  TMotorVoltage MotorVoltage() const { return FConfig.MotorVoltage; }
  void SetMotorVoltage(TMotorVoltage v) { markSet(FConfig.MotorVoltage, v); }
  TMotorSpeed MotorSpeed() const { return FConfig.MotorSpeed; }
  void SetMotorSpeed(TMotorSpeed v) { notifySet(FConfig.MotorSpeed, v); }
  int MotorCableLength() const { return FConfig.MotorCableLength; }
  void SetMotorCableLength(int v) { FConfig.MotorCableLength = v; }
  TZor2MotorUpgrade MotorUpgrade() const { return FConfig.MotorUpgrade; }
  void SetMotorUpgrade(TZor2MotorUpgrade v);
  TZor2IncludeMotorization AntennaHeating() const { return FConfig.AntennaHeating; }
  void SetAntennaHeating(TZor2IncludeMotorization v) { notifySet(FConfig.AntennaHeating, v); }
  TZor2FeedHeater FeedHeater() const { return FConfig.FeedHeater; }
  void SetFeedHeater(TZor2FeedHeater v) { markSet(FConfig.FeedHeater, v); }
  TZor2ReflectorHeater ReflectorHeater() const { return FConfig.ReflectorHeater; }
  void SetReflectorHeater(TZor2ReflectorHeater v) { markSet(FConfig.ReflectorHeater, v); }
  TZor2OptionAdd LightningRod() const { return FConfig.LightningRod; }
  void SetLightningRod(TZor2OptionAdd v) { markSet(FConfig.LightningRod, v); }
  TZor2OptionAdd OceanPackaging() const { return FConfig.OceanPackaging; }
  void SetOceanPackaging(TZor2OptionAdd v) { markSet(FConfig.OceanPackaging, v); }
  TZor2OptionAdd EmergencyLight() const { return FConfig.EmergencyLight; }
  void SetEmergencyLight(TZor2OptionAdd v) { markSet(FConfig.EmergencyLight, v); }
  TZor2OptionAdd LNASupportKit() const { return FConfig.LNASupportKit; }
  void SetLNASupportKit(TZor2OptionAdd v) { markSet(FConfig.LNASupportKit, v); }
  TZor2OptionAdd FeedWindow() const { return FConfig.FeedWindow; }
  void SetFeedWindow(TZor2OptionAdd v) { markSet(FConfig.FeedWindow, v); }
  TZor2OptionAdd QRVTSSpareKit() const { return FConfig.QRVTSSpareKit; }
  void SetQRVTSSpareKit(TZor2OptionAdd v) { markSet(FConfig.QRVTSSpareKit, v); }
  TZor2OptionAdd PNWKSpareMotor() const { return FConfig.PNWKSpareMotor; }
  void SetPNWKSpareMotor(TZor2OptionAdd v) { markSet(FConfig.PNWKSpareMotor, v); }
  TZor2IncludeMotorization InterfacilityLink() const { return FConfig.InterfacilityLink; }
  void SetInterfacilityLink(TZor2IncludeMotorization v) { notifySet(FConfig.InterfacilityLink, v); }
  int TransmitWaveGuide() const { return FConfig.CableLengths[ctTransmit]; }
  void SetTransmitWaveGuide(int v) { markSet(FConfig.CableLengths[ctTransmit], v); }
  TCableRunType CableRunType() const { return FConfig.CableRunType; }
  void SetCableRunType(TCableRunType v) { FConfig.CableRunType = v; }
  int LBandCableLength() const { return FConfig.LBandCableLength; }
  void SetLBandCableLength(int v);
  int LBandCableRuns() const { return FConfig.LBandCableRuns; }
  void SetLBandCableRuns(int v);
  int LBand50Ohm() const { return FConfig.CableLengths[ctLBand50Ohm]; }
  void SetLBand50Ohm(int v) { markSet(FConfig.CableLengths[ctLBand50Ohm], v); }
  int LBand75Ohm() const { return FConfig.CableLengths[ctLBand75Ohm]; }
  void SetLBand75Ohm(int v) { markSet(FConfig.CableLengths[ctLBand75Ohm], v); }
  int TransmitWaveGuideRuns() const { return FConfig.CableRuns[ctTransmit]; }
  void SetTransmitWaveGuideRuns(int v) { FConfig.CableRuns[ctTransmit] = v; }
  int LBand50OhmRuns() const { return FConfig.CableRuns[ctLBand50Ohm]; }
  void SetLBand50OhmRuns(int v) { FConfig.CableRuns[ctLBand50Ohm] = v; }
  int LBand75OhmRuns() const { return FConfig.CableRuns[ctLBand75Ohm]; }
  void SetLBand75OhmRuns(int v) { FConfig.CableRuns[ctLBand75Ohm] = v; }
  TZor2IncludeMotorization IncludeDehydrator() const { return FConfig.IncludeDehydrator; }
  void SetIncludeDehydrator(TZor2IncludeMotorization v) { notifySet(FConfig.IncludeDehydrator, v); }
  TDehydratorVoltage DehydratorVoltage() const { return FConfig.DehydratorVoltage; }
  void SetDehydratorVoltage(TDehydratorVoltage v) { markSet(FConfig.DehydratorVoltage, v); }
  int DehydratorTubeLength() const { return FConfig.DehydratorTubeLength; }
  void SetDehydratorTubeLength(int v) { markSet(FConfig.DehydratorTubeLength, v); }
  TPipeMount PipeMount() const { return FConfig.PipeMount; }
  void SetPipeMount(TPipeMount v) { notifySet(FConfig.PipeMount, v); }
  TPartList* StandardOptions() const { return FStandardOptions.get(); }
  /// Replaces the contents by copies of the given list's parts (links kept).
  void SetStandardOptions(TPartList* value);
  TPartList* StandardSpares() const { return FStandardSpares.get(); }
  void SetStandardSpares(TPartList* value);
  std::string GetPartNumber(int index) const override;
  void SetPartNumber(int index, const std::string& value) override;
  TDeIce DeIce() const { return FConfig.DeIce; }
  void SetDeIce(TDeIce v) { notifySet(FConfig.DeIce, v); }
  TZor2DeIceType DeIceType() const { return FConfig.DeIceType; }
  void SetDeIceType(TZor2DeIceType v) { notifySet(FConfig.DeIceType, v); }
  int DeIceControllerCable() const { return FConfig.DeIceControllerCable; }
  void SetDeIceControllerCable(int v) { FConfig.DeIceControllerCable = v; }
  /// Display name of AntennaSize from the antenna sizes table; empty without it.
  std::string AntennaSizeString() const;
  bool PrintToQuote() const { return FConfig.PrintToQuote; }
  void SetPrintToQuote(bool v) { FConfig.PrintToQuote = v; }
  const std::string& WizardFileName() const { return FConfig.WizardFileName; }
  void SetWizardFileName(const std::string& v);
  const std::string& QuoteFileName() const { return FConfig.QuoteFileName; }
  void SetQuoteFileName(const std::string& v);
  const std::string& ExcelFileName() const { return FConfig.ExcelFileName; }
  void SetExcelFileName(const std::string& v);
  const std::string& WordFileName() const { return FConfig.WordFileName; }
  void SetWordFileName(const std::string& v);
  double AntennasDiscount() const { return FConfig.AntennasDiscount; }
  void SetAntennasDiscount(double v) { markSet(FConfig.AntennasDiscount, v); }
  double CableDiscount() const { return FConfig.CableDiscount; }
  void SetCableDiscount(double v) { markSet(FConfig.CableDiscount, v); }

  // ---- queries ------------------------------------------------------------------------------
  bool TypeApprovalRequired() const;
  bool IncludeFeed() const { return FConfig.TypeApproval == NotRequired; }
  bool UpgradableSize() const;
  bool CanUpgradeMotorization() const;
  bool MotorizationAvailable() const;
  bool AntennaMountAvailable() const;
  bool HeatingAvailable() const { return FHeatingAvailable; }
  bool DeIceSelectable() const { return true; }
  bool SnowShieldSelected() const;
  /// Whether a motor of rowSpeed serves the chosen speed and tracking: with tracking, Medium
  /// takes a Medium motor and High a Step Track motor (nothing else); without, the same speed.
  bool MotorSpeedMatches(TMotorSpeed rowSpeed) const;
  int Ports() const { return FPorts; }
  TTypeApproved TypeApprovedSet() const { return FTypeApprovedSet; }
  TSet<TZorAntennaMotorization> MotorizationKinds() const { return FMotorizationKinds; }
  bool Modified() const { return FModified; }
  bool PlannerLoading() const { return FPlannerLoading; }

  // ---- operations ---------------------------------------------------------------------------
  /// Appends "No Data Connection for <words>" per missing table; true when none is missing.
  bool CheckDataConnections(std::vector<std::string>& lines) const;
  void SetModified() { FModified = true; }
  void PropertyChanged(int index) override;
  void AntennaChanged() override;
  /// Links every standard option and spare to the catalog entry of its stored part number.
  void RelinkParts();
  /// Stored part numbers of the standard options and spares that are linked to no catalog
  /// entry (options first, in list order).
  std::vector<std::string> UnlinkedParts() const;

  // ---- bill of materials ----------------------------------------------------------------------
  /// Rebuilds the quote of QuoteDataSet from the configuration: the catalog parts of every
  /// group with their discounts and additional charges, cables priced by length, a "Part Not
  /// Found" entry per part the catalog lacks; sorted, totalled and described. Does nothing
  /// unless the configuration changed since the last build (Modified, or one of the lengths
  /// and runs that are stored without marking it) and a quote data set is connected.
  void BuildQuote();
  /// Adds the catalog part (or its not-found entry) and its additional charge; returns the
  /// part's entry, or nullptr when nothing was added for the part itself.
  TLOMQuoteEntry* AddBOMPart(const std::string& partNo, const std::string& group, double discount,
                             int quantity);
  /// Adds a cable sold by length: the catalog pattern ("...(*)") becomes an entry whose part
  /// number is storedPattern formatted with the length.
  void AddBOMCable(const std::string& catalogPattern, const std::string& storedPattern,
                   double discount, int length, const std::string& group);
  /// "<size> Zor, <band>," then "Transmit/Receive" or "Receive", then ",<motorization>" when
  /// the motorization can be upgraded later.
  std::string QuoteDescription() const;

  // ---- planner file -------------------------------------------------------------------------
  TSignature GetSignature() const override;
  void SaveToStream(TStream& stream) const override;
  /// Reads a planner record. All or nothing: on any failure the error propagates and the controller is unchanged.
  void LoadFromStream(TStream& stream) override;
  /// Reads a planner file, then relinks the parts, recomputes the size-dependent state and
  /// announces the loaded planner. A missing, damaged or foreign file fails with its message
  /// and leaves the controller unchanged.
  void LoadFromFile(const std::string& fileName) override;
  /// As LoadFromFile, from a planner image in memory (read from its current position).
  void LoadFromMemoryStream(TStream& stream);
  /// Saves the planner file when WizardFileName is set, then the quote of QuoteDataSet when
  /// QuoteFileName is set. Both saves are atomic.
  void SaveFiles();

  TNotifyEvent OnAntennaChange;
  TNotifyEvent OnMotorizationChange;
  TNotifyEvent OnWizardLoaded;
  /// Told the stored part numbers of standard options and spares that the catalog lacks, after
  /// a planner is read; they stay in the planner and are quoted as not found.
  std::function<void(const std::vector<std::string>& partNumbers)> OnPartsNotFound;
  /// Told the part number of a standard option that could not be added to the quote; the build
  /// goes on with the next part.
  std::function<void(const std::string& message)> OnBuildMessage;

private:
  template <class T>
  void notifySet(T& field, T value) {
    if (field == value) return;
    field = value;
    PropertyChanged(-1);
  }
  template <class T>
  void markSet(T& field, T value) {
    if (field == value) return;
    field = value;
    FModified = true;
  }
  void setFileName(std::string& field, const std::string& value, const char* ext, bool mark);
  void connect(TComponent*& slot, TComponent* value);
  void relink(TComponent* old, TComponent* value);
  void copyLoadedFrom(TZorPlannerController2& loaded);
  void afterPlannerRead();

  void UpdateTypeApprovedSet();
  void UpdateMotorizationKinds();
  void UpdateDeIceState();
  void RebuildStandardOptions();
  void RebuildStandardSpares();
  void ApplyFeed();

  void addCharge(const std::string& sourcePart, const std::string& group);
  TLOMQuoteEntry* addNotFound(const std::string& partNo, const std::string& group, int quantity);
  void addStandardParts(const TPartList& parts, const char* group, bool reportFailures);
  // The bill of materials, one group at a time, in the order the groups are added.
  void buildQuoteEntries();
  void findApplicationAndPorts();
  void quoteAntenna();
  void quoteFeed();
  void quoteMotorization();
  void quoteMount();
  void quoteHeating();
  void quoteSnowShield(const std::string& group, int quantity);
  void quoteCables();
  void quoteDehydrator();

  /// The values that change the quote but are stored without marking Modified, as the last
  /// build used them.
  struct TUnmarkedInputs {
    int MotorCableLength = 0;
    int DeIceControllerCable = 0;
    TCableRunType CableRunType = cr75Ohm;
    std::array<int, 3> CableRuns{};
    bool operator==(const TUnmarkedInputs&) const = default;
  };
  TUnmarkedInputs unmarkedInputs() const;

  std::array<TComponent*, 21> FDataLists{};
  std::optional<TUnmarkedInputs> FBuiltWith;
  TQuoteDataset* FQuoteDataSet = nullptr;
  TQuoteDataset* FDestinationQDS = nullptr;
  TPlannerConfig FConfig;
  std::unique_ptr<TPartList> FStandardOptions = std::make_unique<TPartList>();
  std::unique_ptr<TPartList> FStandardSpares = std::make_unique<TPartList>();
  int FPorts = 0;
  TTypeApproved FTypeApprovedSet;
  TSet<TZorAntennaMotorization> FMotorizationKinds;
  bool FHeatingAvailable = false;
  bool FModified = false;
  bool FPlannerLoading = false;
};

/// The component class that a data connection of the planner takes.
const ClassInfo& dataListClass(TZor2DataLists which);

/// Replaces the extension of a file name (the text after the last "." of its last path part)
/// by ext, or appends ext; an empty name stays empty.
std::string ChangeFileExt(const std::string& fileName, const std::string& ext);

}  // namespace zor
