/*
 * Registers every reference-data record, list and data class in three batches, then the table
 * property editors; it keeps no state and does all its work in one call.
 */
#include "refdata/register.h"

#include "refdata/antenna_tables.h"
#include "refdata/option_tables.h"
#include "refdata/table_editors.h"

namespace zor {

void registerRefDataModule() {
  // The shared bases come first, ahead of the antenna, feed, motor, approval and description
  // tables in the next batch.
  registerClasses<TVelmarPart, TZorDataList, TVelmarPartList, TPersistStrings>();
  registerClasses<TDataAntennaSizes, TAntennaSizesList, TAntennaSizesData, TZorAntennaData,
                  TZorAntennaDataList, TAntennaData, TZorFeedData, TFeedDataList, TFeedData,
                  TAxisPolKit, TAxisPolKitList, TAxisPolKitData, TZorMotorData, TZorMotorDataList,
                  TMotorData, TZorTypeApproved, TTypeApprovedList, TTypeApprovedData,
                  TDescListData, TDescListDataList, TDescData, TDescPart, TDescPartsList,
                  TDescParts>();
  // This batch holds the accessory, option, cable and image tables.
  registerClasses<TMotorAccessData, TMotorAccessDataList, TMotorAccess, TFeedHeat, TFeedHeatList,
                  TFeedHeatData, TAntennaMountData, TAntennaMountsList, TAntennaMounts,
                  TSTDOptionsData, TSTDOptionsDataList, TSTDOptions, TSTDSparesData,
                  TSTDSparesDataList, TSTDSpares, TIFLCable, TIFLCableList, TIFLCableData,
                  TDehydrator, TDehydratorList, TDehydratorData, TSnowShields, TSnowShieldsList,
                  TSnowShieldsData, TAntiIce, TAntiIceList, TAntiIceData, THotAirDeIce,
                  THotAirDeIceList, THotAirDeIceData, TImageData, TImageDataList, TImageInfo,
                  TFeedImage, TFeedImageList, TFeedImages, TOptionData, TOptionsData>();
  // Runs after all three batches, so every record class the editors name is already registered.
  registerTableEditors();
}

}  // namespace zor
