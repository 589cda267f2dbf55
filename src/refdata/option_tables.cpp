/*
 * Registers the persisted properties of each option-table record and gives the tables their
 * lookups by antenna size, band or part number. Each record class lists its properties in
 * ZOR_DEFINE_CLASS, each list class adds searches built on IndexWhere, and each component class
 * holds one list. Picture paths are built from the application folder, a normalized image folder
 * and the record's file name. The options file is read in Loaded, parsed into named sections of
 * non-blank lines, and searched by name with a case-insensitive ordered comparison.
 */
#include "refdata/option_tables.h"

#include <filesystem>
#include <system_error>

#include "persist/app_dir.h"
#include "persist/codepage.h"
#include "persist/stream.h"
#include "refdata/data_roots.h"

namespace zor {

// ---- motor access ------------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TMotorAccessData, TMoxPersistent) {
  // Size is registered with the antenna-size type so it carries the identifier table of
  // tiAntennaSize; the quoted text is the name the property is registered under, separate from the
  // field name.
  b.prop("Size", &TMotorAccessData::FSize, &tiAntennaSize());
  b.prop("SatelliteTracking", &TMotorAccessData::FSatelliteTracking);
  b.prop("LocalMotorControlKit", &TMotorAccessData::FLocalMotorControlKit);
  b.prop("PolarizationDrive", &TMotorAccessData::FPolarizationDrive);
  b.prop("Controller", &TMotorAccessData::FController);
  b.prop("ResolveKit", &TMotorAccessData::FResolveKit);
  b.prop("RemoteControlCable", &TMotorAccessData::FRemoteControlCable);
}

ZOR_DEFINE_CLASS(TMotorAccessDataList, TZorDataList) {}

bool TMotorAccessDataList::HasSize(TAntennaSize size) const {
  // True when any row has this size; several rows of one size still give true.
  return IndexWhere([&](const TMotorAccessData& r) { return r.FSize == size; }) >= 0;
}

ZOR_DEFINE_CLASS(TMotorAccess, TMOXBaseListComponent) {}

// ---- feed heaters ------------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TFeedHeat, TMoxPersistent) {
  b.prop("AntennaSize", &TFeedHeat::FAntennaSize, &tiAntennaSize());
  b.prop("Bands", &TFeedHeat::FBands);
  b.prop("PartNo", &TFeedHeat::FPartNo);
}

ZOR_DEFINE_CLASS(TFeedHeatList, TZorDataList) {}

bool TFeedHeatList::HasSizeAndBand(TAntennaSize size, TBand band) const {
  return IndexWhere([&](const TFeedHeat& r) {
           // A row matches only when it has this size and its band set includes band, so one row
           // can serve several bands.
           return r.FAntennaSize == size && r.FBands.has(band);
         }) >= 0;
}

ZOR_DEFINE_CLASS(TFeedHeatData, TMOXBaseListComponent) {}

// ---- antenna mounts ----------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TAntennaMountData, TMoxPersistent) {
  b.prop("Size", &TAntennaMountData::FSize, &tiAntennaSize());
  b.prop("MountOption", &TAntennaMountData::FMountOption);
  b.prop("PartNo", &TAntennaMountData::FPartNo);
}

ZOR_DEFINE_CLASS(TAntennaMountsList, TZorDataList) {}
ZOR_DEFINE_CLASS(TAntennaMounts, TMOXBaseListComponent) {}

// ---- standard options and spares ---------------------------------------------------------------

ZOR_DEFINE_CLASS(TSTDOptionsData, TMoxPersistent) {
  b.prop("Size", &TSTDOptionsData::FSize, &tiAntennaSize());
  b.prop("Bands", &TSTDOptionsData::FBands);
  b.prop("PartNo", &TSTDOptionsData::FPartNo);
}

ZOR_DEFINE_CLASS(TSTDOptionsDataList, TZorDataList) {}
ZOR_DEFINE_CLASS(TSTDOptions, TMOXBaseListComponent) {}

ZOR_DEFINE_CLASS(TSTDSparesData, TMoxPersistent) {
  b.prop("Size", &TSTDSparesData::FSize, &tiAntennaSize());
  // Registered through the getter and setter, so the categories are exchanged as one text and
  // split again by SetLomSpareCats.
  b.prop("Lom_Spare_Cats", &TSTDSparesData::GetLomSpareCats, &TSTDSparesData::SetLomSpareCats);
}

std::string TSTDSparesData::GetLomSpareCats() const {
  std::string text;
  // Every name, the last included, is followed by CR LF; no names give an empty text, and the text
  // splits back into the same non-empty names because CR and LF are cut points.
  for (const std::string& name : FLomSpareCats) text += name + "\r\n";
  return text;
}

void TSTDSparesData::SetLomSpareCats(const std::string& text) {
  // Cut at commas and runs of control characters; blanks belong to the names.
  FLomSpareCats.clear();
  auto isCtl = [](char c) { return c >= 1 && c < ' '; };
  size_t i = 0;
  while (i < text.size() && isCtl(text[i])) ++i;
  // Example: "A, B\r\nC" gives "A", " B" and "C"; "A,,B" gives an empty name between the two,
  // while a trailing comma adds none and an empty text gives no names.
  while (i < text.size()) {
    size_t start = i;
    while (i < text.size() && text[i] != ',' && !isCtl(text[i])) ++i;
    FLomSpareCats.push_back(text.substr(start, i - start));
    while (i < text.size() && isCtl(text[i])) ++i;
    // A comma after a run of control characters is consumed too, so "A\r\n,B" gives just "A" and
    // "B".
    if (i < text.size() && text[i] == ',') {
      ++i;
      while (i < text.size() && isCtl(text[i])) ++i;
    }
  }
}

ZOR_DEFINE_CLASS(TSTDSparesDataList, TZorDataList) {}

int TSTDSparesDataList::IndexOfSize(TAntennaSize size) const {
  // Index of the first row of that size, or a negative index when none has it.
  return IndexWhere([&](const TSTDSparesData& r) { return r.FSize == size; });
}

ZOR_DEFINE_CLASS(TSTDSpares, TMOXBaseListComponent) {}

// ---- interfacility link cables -----------------------------------------------------------------

ZOR_DEFINE_CLASS(TIFLCable, TMoxPersistent) {
  b.prop("CableType", &TIFLCable::FCableType);
  b.prop("Band", &TIFLCable::FBand);
  b.prop("Cable", &TIFLCable::FCable);
  b.prop("Connector", &TIFLCable::FConnector);
  b.prop("Tool", &TIFLCable::FTool);
  b.prop("Grounding", &TIFLCable::FGrounding);
  b.prop("CableTie", &TIFLCable::FCableTie);
  b.prop("Angle_Adpapter_Kit", &TIFLCable::FAngle_Adpapter_Kit);
  b.prop("Hanger_Kit", &TIFLCable::FHanger_Kit);
  b.prop("WallRoof_FeedThru", &TIFLCable::FWallRoof_FeedThru);
}

ZOR_DEFINE_CLASS(TIFLCableList, TZorDataList) {}
ZOR_DEFINE_CLASS(TIFLCableData, TMOXBaseListComponent) {}

// ---- dehydrators ---------------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TDehydrator, TMoxPersistent) {
  b.prop("Dehydrator_115V", &TDehydrator::FDehydrator_115V);
  b.prop("Dehydrator_220V", &TDehydrator::FDehydrator_220V);
  b.prop("Tubing", &TDehydrator::FTubing);
  b.prop("Regulator", &TDehydrator::FRegulator);
  b.prop("Manifold_4P", &TDehydrator::FManifold_4P);
  b.prop("PressureInlet", &TDehydrator::FPressureInlet);
  b.prop("Dessicator", &TDehydrator::FDessicator);
}

ZOR_DEFINE_CLASS(TDehydratorList, TZorDataList) {}
ZOR_DEFINE_CLASS(TDehydratorData, TMOXBaseListComponent) {}

// ---- snow shields, anti-icing, hot-air de-icing -------------------------------------------------

ZOR_DEFINE_CLASS(TSnowShields, TMoxPersistent) {
  b.prop("Size", &TSnowShields::FSize, &tiAntennaSize());
  b.prop("SnowShield", &TSnowShields::FSnowShield);
  b.prop("Controller", &TSnowShields::FController);
}

ZOR_DEFINE_CLASS(TSnowShieldsList, TZorDataList) {}

int TSnowShieldsList::IndexOfSnowShield(std::string_view partNo) const {
  // Part numbers are compared with sameText, ignoring case; the first matching row wins.
  return IndexWhere([&](const TSnowShields& r) { return sameText(r.FSnowShield, partNo); });
}

ZOR_DEFINE_CLASS(TSnowShieldsData, TMOXBaseListComponent) {}

ZOR_DEFINE_CLASS(TAntiIce, TMoxPersistent) {
  b.prop("Size", &TAntiIce::FSize, &tiAntennaSize());
  b.prop("Anti_Ice", &TAntiIce::FAnti_Ice);
  b.prop("AI_Controller1", &TAntiIce::FAI_Controller1);
  b.prop("AI_Controller2", &TAntiIce::FAI_Controller2);
}

ZOR_DEFINE_CLASS(TAntiIceList, TZorDataList) {}

bool TAntiIceList::HasSize(TAntennaSize size) const {
  return IndexWhere([&](const TAntiIce& r) { return r.FSize == size; }) >= 0;
}

int TAntiIceList::IndexOfAntiIce(std::string_view partNo) const {
  return IndexWhere([&](const TAntiIce& r) { return sameText(r.FAnti_Ice, partNo); });
}

ZOR_DEFINE_CLASS(TAntiIceData, TMOXBaseListComponent) {}

ZOR_DEFINE_CLASS(THotAirDeIce, TMoxPersistent) {
  b.prop("Size", &THotAirDeIce::FSize, &tiAntennaSize());
  b.prop("Hotair_deicing", &THotAirDeIce::FHotair_deicing);
  b.prop("Feedheater_Incl", &THotAirDeIce::FFeedheater_Incl);
  b.prop("DeIce_Type", &THotAirDeIce::FDeIce_Type);
}

ZOR_DEFINE_CLASS(THotAirDeIceList, TZorDataList) {}

bool THotAirDeIceList::HasSize(TAntennaSize size) const {
  return IndexWhere([&](const THotAirDeIce& r) { return r.FSize == size; }) >= 0;
}

int THotAirDeIceList::IndexOfHotAir(std::string_view partNo) const {
  return IndexWhere([&](const THotAirDeIce& r) { return sameText(r.FHotair_deicing, partNo); });
}

ZOR_DEFINE_CLASS(THotAirDeIceData, TMOXBaseListComponent) {}

// ---- pictures ----------------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TImageData, TMoxPersistent) {
  b.prop("AntennaSize", &TImageData::FAntennaSize, &tiAntennaSize());
  b.prop("TypesImage", &TImageData::FTypesImage);
}

ZOR_DEFINE_CLASS(TImageDataList, TZorDataList) {}

ZOR_DEFINE_CLASS(TImageInfo, TMOXBaseListComponent) { b.prop("ImagePath", &TImageInfo::FImagePath); }

std::string TImageInfo::ImageFileOfSize(TAntennaSize size) const {
  const int i = List().IndexWhere([&](const TImageData& r) { return r.FAntennaSize == size; });
  if (i < 0) return {};
  // An empty ImagePath normalizes to nothing, giving application folder + picture name; otherwise
  // backslashes become "/" and a trailing "/" is added.
  return DataRoot(rpDefaultPath) + normalizeFolder(FImagePath) + List().Items(i)->FTypesImage;
}

ZOR_DEFINE_CLASS(TFeedImage, TMoxPersistent) {
  b.prop("Bands", &TFeedImage::FBands);
  b.prop("Ports", &TFeedImage::FPorts);
  b.prop("Image", &TFeedImage::FImage);
}

std::string TFeedImage::ImageFile() const {
  // Uses the record's own FImagePath, which TFeedImages::LoadData copies in after loading; with it
  // empty the result is application folder + Image.
  return DataRoot(rpDefaultPath) + normalizeFolder(FImagePath) + FImage;
}

ZOR_DEFINE_CLASS(TFeedImageList, TZorDataList) {}

int TFeedImageList::IndexOfBand(TBand band) const {
  return IndexWhere([&](const TFeedImage& r) { return r.FBands.has(band); });
}

ZOR_DEFINE_CLASS(TFeedImages, TMOXBaseListComponent) { b.prop("ImagePath", &TFeedImages::FImagePath); }

void TFeedImages::LoadData() {
  // The base load runs first so the copy below reaches every freshly loaded record; a later change
  // to FImagePath reaches the records only at the next load.
  TZorTableComponent::LoadData();
  for (int i = 0; i < List().Count(); ++i) List().Items(i)->FImagePath = FImagePath;
}

// ---- options file ------------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TOptionData, TPersistent) { b.prop("Name", &TOptionData::FName); }

ZOR_DEFINE_CLASS(TOptionsData, TComponent) {
  b.prop("FileName", &TOptionsData::FFileName, &tiFileName());
  b.prop("Path", &TOptionsData::FPath);
}

const TOptionData& TOptionsData::Items(int index) const {
  // Out-of-range indexes go to throwListIndexError instead of reading past FOptions.
  if (index < 0 || index >= Count()) throwListIndexError(index);
  return *FOptions[static_cast<size_t>(index)];
}

void TOptionsData::LoadFromText(std::string_view text) {
  // Earlier sections are dropped even when text has none, so an empty text empties the list.
  FOptions.clear();
  TStringList lines;
  lines.SetText(text);
  // Lines before the first section header have no section and are dropped.
  TOptionData* current = nullptr;
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string& line = lines.Strings(i);
    if (!line.empty() && line.front() == '[') {
      // The name is the line without its first and last character; the ']' is not checked.
      auto section = std::make_unique<TOptionData>();
      // Example: "[Ku]" gives "Ku", "[Ku" gives "K", and a lone "[" gives an empty name.
      section->FName = line.size() >= 2 ? line.substr(1, line.size() - 2) : std::string();
      current = section.get();
      FOptions.push_back(std::move(section));
    } else if (current && line.find_first_not_of(" \t") != std::string::npos) {
      current->FStrings.Add(line);
    }
  }
}

void TOptionsData::Loaded() {
  TComponent::Loaded();
  // Under the program's folder only, as every other table.
  const std::string file = resolveDataFile(applicationPath(FPath + FFileName));
  // A missing file returns before LoadFromText, so sections loaded earlier stay in place.
  if (file.empty()) return;
  // A list of group names per size: anything beyond a few megabytes is not an options file.
  constexpr std::uintmax_t kMaxOptionsFile = 4u << 20;
  std::error_code ec;
  // When the size cannot be read the limit is not applied and reading proceeds.
  if (const auto size = std::filesystem::file_size(file, ec); !ec && size > kMaxOptionsFile)
    throw EMoxException("File \"" + file + "\" is too large for an options file");
  const std::vector<std::uint8_t> bytes = readFileBytes(file);
  // An editor that saves UTF-8 may put a byte-order mark first; it is no part of the first
  // section's line.
  LoadFromText(textFileToUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

int TOptionsData::IndexOfOption(std::string_view name) const {
  for (int i = 0; i < Count(); ++i)
    if (compareText(FOptions[static_cast<size_t>(i)]->FName, name) >= 0) return i;
  return -1;
}

}  // namespace zor
