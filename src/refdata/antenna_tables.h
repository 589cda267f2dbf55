// The antenna, feed and motor tables: antenna sizes, antennas, feeds, axis/polarization kits,
// motors, type-approved antennas and the two description tables. One record, list and
// component per table; records are read-only once loaded.
#pragma once

#include <string>
#include <vector>

#include "refdata/reference_list.h"
#include "refdata/table_component.h"

namespace zor {

// ---- antenna sizes ---------------------------------------------------------------------------

/// One antenna size: its display name (the key other tables use), approvals, code, support flag.
class TDataAntennaSizes : public TZorRecord<TDataAntennaSizes, TMoxPersistent> {
  ZOR_CLASS(TDataAntennaSizes)
  std::string FAntenna;
  TTypeApproved FTypeApproved;
  TAntennaSize FSize = 0;
  int FSortOrder = 0;
  bool FSupported = false;
};

/// The antenna sizes table.
class TAntennaSizesList : public TZorTable<TDataAntennaSizes> {
  ZOR_CLASS(TAntennaSizesList)
  int IndexOfName(std::string_view name) const;
  int IndexOfSize(TAntennaSize size) const;
  /// Display name of a size; empty when the size is not listed.
  std::string SizeName(TAntennaSize size) const;
};

/// Owner of the antenna sizes table; the first one loaded is the process-wide sizes list
/// through which the other tables read sizes by name.
class TAntennaSizesData : public TZorTableComponent<TAntennaSizesList> {
  ZOR_CLASS(TAntennaSizesData)
  explicit TAntennaSizesData(TComponent* owner = nullptr) : TZorTableComponent(owner) {}
  ~TAntennaSizesData() override;
  /// Registers the list as the process-wide sizes list when none is registered yet.
  void Loaded() override;
};

/// The process-wide antenna sizes list (nullptr until an antenna sizes component has loaded).
const TAntennaSizesList* globalAntennaSizes();
/// The size whose display name is name (case-insensitive); 0 when it is not listed.
TAntennaSize antennaSizeByName(std::string_view name);

// ---- antennas --------------------------------------------------------------------------------

/// One antenna variant: bands, drive kind, part number (published as Antenna), speeds, size, kits.
class TZorAntennaData : public TZorRecord<TZorAntennaData, TVelmarPart> {
  ZOR_CLASS(TZorAntennaData)
  TBands FBands;
  TZorAntennaMotorization FMotorized = Motorized;
  TMotorSpeeds FSpeed;
  TAntennaSize FSize = 0;
  std::string FAnchorBoltKit;
  std::string FTemplate;
  TTypeApproved FTypeApproved;
};

class TZorAntennaDataList : public TZorTable<TZorAntennaData> {
  ZOR_CLASS(TZorAntennaDataList)
  int IndexOfAntenna(std::string_view partNo) const;
};

class TAntennaData : public TZorTableComponent<TZorAntennaDataList> {
  ZOR_CLASS(TAntennaData)
  explicit TAntennaData(TComponent* owner = nullptr) : TZorTableComponent(owner) {}
};

// ---- feeds -----------------------------------------------------------------------------------

/// One feed: size, band, ports, polarization, transmit/receive kind, part number and LNA kits.
class TZorFeedData : public TZorRecord<TZorFeedData, TMoxPersistent> {
  ZOR_CLASS(TZorFeedData)
  TAntennaSize FSize = 0;
  TBand FBand = C;
  int FPort = 0;
  TPolarization FPolarization = Circular;
  TReceiveTransmit FApplication = RX;
  std::string FFeed;
  std::string FLNASupportKit1;
  std::string FLNASupportKit2;
  std::string FLNA;
};

class TFeedDataList : public TZorTable<TZorFeedData> {
  ZOR_CLASS(TFeedDataList)
  int IndexOfFeed(std::string_view partNo) const;
};

class TFeedData : public TZorTableComponent<TFeedDataList> {
  ZOR_CLASS(TFeedData)
  explicit TFeedData(TComponent* owner = nullptr) : TZorTableComponent(owner) {}
};

// ---- axis/polarization kits ----------------------------------------------------------------

/// Cross-axis and cross-polarization kit part numbers for a size, bands and port count.
class TAxisPolKit : public TZorRecord<TAxisPolKit, TMoxPersistent> {
  ZOR_CLASS(TAxisPolKit)
  TAntennaSize FSize = 0;
  TBands FBands;
  int FPort = 2;
  std::string FXAXIS;
  std::string FXPOL;
};

class TAxisPolKitList : public TZorTable<TAxisPolKit> {
  ZOR_CLASS(TAxisPolKitList)
};

class TAxisPolKitData : public TZorTableComponent<TAxisPolKitList> {
  ZOR_CLASS(TAxisPolKitData)
  explicit TAxisPolKitData(TComponent* owner = nullptr) : TZorTableComponent(owner) {}
};

// ---- motors ------------------------------------------------------------------------------------

/// One motor drive: size, speed, supply voltage and part number (published as PartNo).
class TZorMotorData : public TZorRecord<TZorMotorData, TVelmarPart> {
  ZOR_CLASS(TZorMotorData)
  TAntennaSize FSize = 0;
  TMotorSpeed FMotorSpeed = msFixed;
  TMotorVoltage FVoltage = mv208Volts;
};

class TZorMotorDataList : public TZorTable<TZorMotorData> {
  ZOR_CLASS(TZorMotorDataList)
};

class TMotorData : public TZorTableComponent<TZorMotorDataList> {
  ZOR_CLASS(TMotorData)
  explicit TMotorData(TComponent* owner = nullptr) : TZorTableComponent(owner) {}
};

// ---- type-approved antennas --------------------------------------------------------------------

/// A type-approved antenna with the band, ports and transmit/receive kind of its built-in feed.
class TZorTypeApproved : public TZorRecord<TZorTypeApproved, TMoxPersistent> {
  ZOR_CLASS(TZorTypeApproved)
  TAntennaSize FSize = 0;
  TBand FBand = C;
  int FPort = 0;
  TReceiveTransmit FApplication = Unknown;
  std::string FPartNo;
};

class TTypeApprovedList : public TZorTable<TZorTypeApproved> {
  ZOR_CLASS(TTypeApprovedList)
  int IndexOfPartNo(std::string_view partNo) const;
};

class TTypeApprovedData : public TZorTableComponent<TTypeApprovedList> {
  ZOR_CLASS(TTypeApprovedData)
  explicit TTypeApprovedData(TComponent* owner = nullptr) : TZorTableComponent(owner) {}
};

// ---- description lists and bullets ---------------------------------------------------------

/// The bullet identifiers that describe one part, in display order.
class TDescListData : public TZorRecord<TDescListData, TMoxPersistent> {
  ZOR_CLASS(TDescListData)
  const std::string& GetDescIDPart() const { return FDescIDPart; }
  /// Stores the text and splits it (at commas and blanks; double quotes group) into integers;
  /// a non-integer item fails with "'%s' is not a valid integer value".
  void SetDescIDPart(const std::string& text);
  const std::vector<int>& DescIDs() const { return FDescIDs; }

  std::string FPartID;

private:
  std::string FDescIDPart;
  std::vector<int> FDescIDs;
};

class TDescListDataList : public TZorTable<TDescListData> {
  ZOR_CLASS(TDescListDataList)
  int IndexOfPartID(std::string_view partNo) const;
};

class TDescData : public TZorTableComponent<TDescListDataList> {
  ZOR_CLASS(TDescData)
  explicit TDescData(TComponent* owner = nullptr) : TZorTableComponent(owner) {}
};

/// One description bullet.
class TDescPart : public TZorRecord<TDescPart, TMoxPersistent> {
  ZOR_CLASS(TDescPart)
  int FDescIDPart = 0;
  std::string FDescDesc;
};

class TDescPartsList : public TZorTable<TDescPart> {
  ZOR_CLASS(TDescPartsList)
  int IndexOfDescID(int id) const;
};

class TDescParts : public TZorTableComponent<TDescPartsList> {
  ZOR_CLASS(TDescParts)
  explicit TDescParts(TComponent* owner = nullptr) : TZorTableComponent(owner) {}
};

/// The bullet texts of a part: its identifiers in order, each bullet found; missing ones skipped.
std::vector<std::string> DescriptionBullets(const TDescListDataList& lists,
                                            const TDescPartsList& bullets, std::string_view partNo);

}  // namespace zor
