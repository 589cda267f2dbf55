// The option tables: motor access, feed heaters, antenna mounts, standard options and spares,
// interfacility cables, dehydrators, snow shields, anti-icing, hot-air de-icing and the antenna
// and feed pictures; plus the options file that names the catalog groups of each antenna size.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "refdata/reference_list.h"
#include "refdata/table_component.h"

namespace zor {

// ---- motor access ------------------------------------------------------------------------------

/// Motor access parts of a size, for tracking or non-tracking systems.
class TMotorAccessData : public TZorRecord<TMotorAccessData, TMoxPersistent> {
  ZOR_CLASS(TMotorAccessData)
  TAntennaSize FSize = 0;
  bool FSatelliteTracking = false;
  std::string FLocalMotorControlKit;
  std::string FPolarizationDrive;
  std::string FController;
  std::string FResolveKit;
  /// Exactly "KVB-" means a separate control cable kit; otherwise the controller brings its cable.
  std::string FRemoteControlCable;
};

class TMotorAccessDataList : public TZorTable<TMotorAccessData> {
  ZOR_CLASS(TMotorAccessDataList)
  bool HasSize(TAntennaSize size) const;
};

class TMotorAccess : public TZorTableComponent<TMotorAccessDataList> {
  ZOR_CLASS(TMotorAccess)
  explicit TMotorAccess(TComponent* owner = nullptr) : TZorTableComponent(owner) {}
};

// ---- feed heaters ------------------------------------------------------------------------------

class TFeedHeat : public TZorRecord<TFeedHeat, TMoxPersistent> {
  ZOR_CLASS(TFeedHeat)
  TAntennaSize FAntennaSize = 0;
  TBands FBands;
  std::string FPartNo;
};

class TFeedHeatList : public TZorTable<TFeedHeat> {
  ZOR_CLASS(TFeedHeatList)
  bool HasSizeAndBand(TAntennaSize size, TBand band) const;
};

class TFeedHeatData : public TZorTableComponent<TFeedHeatList> {
  ZOR_CLASS(TFeedHeatData)
  explicit TFeedHeatData(TComponent* owner = nullptr) : TZorTableComponent(owner) {}
};

// ---- antenna mounts ----------------------------------------------------------------------------

class TAntennaMountData : public TZorRecord<TAntennaMountData, TMoxPersistent> {
  ZOR_CLASS(TAntennaMountData)
  TAntennaSize FSize = 0;
  TPipeMount FMountOption = pmVerticalPipeMountAndFoot;
  std::string FPartNo;
};

class TAntennaMountsList : public TZorTable<TAntennaMountData> {
  ZOR_CLASS(TAntennaMountsList)
};

class TAntennaMounts : public TZorTableComponent<TAntennaMountsList> {
  ZOR_CLASS(TAntennaMounts)
  explicit TAntennaMounts(TComponent* owner = nullptr) : TZorTableComponent(owner) {}
};

// ---- standard options and spares ---------------------------------------------------------------

class TSTDOptionsData : public TZorRecord<TSTDOptionsData, TMoxPersistent> {
  ZOR_CLASS(TSTDOptionsData)
  TAntennaSize FSize = 0;
  TBands FBands;
  std::string FPartNo;
};

class TSTDOptionsDataList : public TZorTable<TSTDOptionsData> {
  ZOR_CLASS(TSTDOptionsDataList)
};

class TSTDOptions : public TZorTableComponent<TSTDOptionsDataList> {
  ZOR_CLASS(TSTDOptions)
  explicit TSTDOptions(TComponent* owner = nullptr) : TZorTableComponent(owner) {}
};

/// The catalog spare categories of a size. The names are cut at commas and control characters
/// only, so a blank after a comma stays part of the next name.
class TSTDSparesData : public TZorRecord<TSTDSparesData, TMoxPersistent> {
  ZOR_CLASS(TSTDSparesData)
  /// The names as lines (CR LF after each).
  std::string GetLomSpareCats() const;
  void SetLomSpareCats(const std::string& text);
  const std::vector<std::string>& SpareCategories() const { return FLomSpareCats; }

  TAntennaSize FSize = 0;

private:
  std::vector<std::string> FLomSpareCats;
};

class TSTDSparesDataList : public TZorTable<TSTDSparesData> {
  ZOR_CLASS(TSTDSparesDataList)
  int IndexOfSize(TAntennaSize size) const;
};

class TSTDSpares : public TZorTableComponent<TSTDSparesDataList> {
  ZOR_CLASS(TSTDSpares)
  explicit TSTDSpares(TComponent* owner = nullptr) : TZorTableComponent(owner) {}
};

// ---- interfacility link cables -----------------------------------------------------------------

/// One cable kit: the cable (by the foot) and the parts that go with every run.
class TIFLCable : public TZorRecord<TIFLCable, TMoxPersistent> {
  ZOR_CLASS(TIFLCable)
  TCableType FCableType = ctTransmit;
  TBands FBand;
  std::string FCable;
  std::string FConnector;
  std::string FTool;
  std::string FGrounding;
  std::string FCableTie;
  std::string FAngle_Adpapter_Kit;
  std::string FHanger_Kit;
  std::string FWallRoof_FeedThru;
};

class TIFLCableList : public TZorTable<TIFLCable> {
  ZOR_CLASS(TIFLCableList)
};

class TIFLCableData : public TZorTableComponent<TIFLCableList> {
  ZOR_CLASS(TIFLCableData)
  explicit TIFLCableData(TComponent* owner = nullptr) : TZorTableComponent(owner) {}
};

// ---- dehydrators ---------------------------------------------------------------------------------

/// Dehydrator parts; only the first row of the table is used.
class TDehydrator : public TZorRecord<TDehydrator, TMoxPersistent> {
  ZOR_CLASS(TDehydrator)
  std::string FDehydrator_115V;
  std::string FDehydrator_220V;
  std::string FTubing;
  std::string FRegulator;
  std::string FManifold_4P;
  std::string FPressureInlet;
  std::string FDessicator;
};

class TDehydratorList : public TZorTable<TDehydrator> {
  ZOR_CLASS(TDehydratorList)
};

class TDehydratorData : public TZorTableComponent<TDehydratorList> {
  ZOR_CLASS(TDehydratorData)
  explicit TDehydratorData(TComponent* owner = nullptr) : TZorTableComponent(owner) {}
};

// ---- snow shields, anti-icing, hot-air de-icing -------------------------------------------------

class TSnowShields : public TZorRecord<TSnowShields, TMoxPersistent> {
  ZOR_CLASS(TSnowShields)
  TAntennaSize FSize = 0;
  std::string FSnowShield;
  /// Controller part number; "(*)" marks where the cable length goes.
  std::string FController;
};

class TSnowShieldsList : public TZorTable<TSnowShields> {
  ZOR_CLASS(TSnowShieldsList)
  int IndexOfSnowShield(std::string_view partNo) const;
};

class TSnowShieldsData : public TZorTableComponent<TSnowShieldsList> {
  ZOR_CLASS(TSnowShieldsData)
  explicit TSnowShieldsData(TComponent* owner = nullptr) : TZorTableComponent(owner) {}
};

class TAntiIce : public TZorRecord<TAntiIce, TMoxPersistent> {
  ZOR_CLASS(TAntiIce)
  TAntennaSize FSize = 0;
  std::string FAnti_Ice;
  std::string FAI_Controller1;
  std::string FAI_Controller2;
};

class TAntiIceList : public TZorTable<TAntiIce> {
  ZOR_CLASS(TAntiIceList)
  bool HasSize(TAntennaSize size) const;
  int IndexOfAntiIce(std::string_view partNo) const;
};

class TAntiIceData : public TZorTableComponent<TAntiIceList> {
  ZOR_CLASS(TAntiIceData)
  explicit TAntiIceData(TComponent* owner = nullptr) : TZorTableComponent(owner) {}
};

class THotAirDeIce : public TZorRecord<THotAirDeIce, TMoxPersistent> {
  ZOR_CLASS(THotAirDeIce)
  TAntennaSize FSize = 0;
  std::string FHotair_deicing;
  bool FFeedheater_Incl = false;
  TZor2DeIceType FDeIce_Type = ditWaltonElectric;
};

class THotAirDeIceList : public TZorTable<THotAirDeIce> {
  ZOR_CLASS(THotAirDeIceList)
  bool HasSize(TAntennaSize size) const;
  int IndexOfHotAir(std::string_view partNo) const;
};

class THotAirDeIceData : public TZorTableComponent<THotAirDeIceList> {
  ZOR_CLASS(THotAirDeIceData)
  explicit THotAirDeIceData(TComponent* owner = nullptr) : TZorTableComponent(owner) {}
};

// ---- pictures ----------------------------------------------------------------------------------

class TImageData : public TZorRecord<TImageData, TMoxPersistent> {
  ZOR_CLASS(TImageData)
  TAntennaSize FAntennaSize = 0;
  std::string FTypesImage;
};

class TImageDataList : public TZorTable<TImageData> {
  ZOR_CLASS(TImageDataList)
};

/// The antenna pictures table with the folder its pictures live in.
class TImageInfo : public TZorTableComponent<TImageDataList> {
  ZOR_CLASS(TImageInfo)
  explicit TImageInfo(TComponent* owner = nullptr) : TZorTableComponent(owner) {}
  /// Application folder + ImagePath + picture of the first row of that size; empty when none.
  std::string ImageFileOfSize(TAntennaSize size) const;

  std::string FImagePath;
};

class TFeedImage : public TZorRecord<TFeedImage, TMoxPersistent> {
  ZOR_CLASS(TFeedImage)
  /// Application folder + the folder the record was loaded with + Image.
  std::string ImageFile() const;

  TBands FBands;
  int FPorts = 0;
  std::string FImage;
  std::string FImagePath;
};

class TFeedImageList : public TZorTable<TFeedImage> {
  ZOR_CLASS(TFeedImageList)
  int IndexOfBand(TBand band) const;
};

/// The feed pictures table; after a load every record remembers ImagePath.
class TFeedImages : public TZorTableComponent<TFeedImageList> {
  ZOR_CLASS(TFeedImages)
  explicit TFeedImages(TComponent* owner = nullptr) : TZorTableComponent(owner) {}
  void LoadData() override;

  std::string FImagePath;
};

// ---- options file ------------------------------------------------------------------------------

/// One section of the options file: its name and lines.
class TOptionData : public TPersistent {
  ZOR_CLASS(TOptionData)
  std::string FName;
  TStringList FStrings;
};

/// The options file: for each antenna-size identifier, the catalog groups shown for it.
/// Plain text in [sections]; it loads itself when the container has set it up.
class TOptionsData : public TComponent {
  ZOR_CLASS(TOptionsData)
  explicit TOptionsData(TComponent* owner = nullptr) : TComponent(owner) {}

  /// Reads Path + FileName, else application folder + Path + FileName; a missing file leaves
  /// the list empty.
  void Loaded() override;
  /// Replaces the sections with those of text.
  void LoadFromText(std::string_view text);
  /// First section, in file order, whose name is equal to or after name (case-insensitive), or -1.
  int IndexOfOption(std::string_view name) const;
  int Count() const { return static_cast<int>(FOptions.size()); }
  const TOptionData& Items(int index) const;

  std::string FFileName;
  std::string FPath;

private:
  std::vector<std::unique_ptr<TOptionData>> FOptions;
};

}  // namespace zor
