/*
 * Sets up planner controllers over the data container. ConnectPlanner hands the planner addresses
 * of the container's tables and of one quote data set. ResetNewPlanner applies the starting values
 * and then triggers the recalculation and broadcasts. NewPlanner makes a controller, connects it
 * and resets it, in that order, so the reset runs with the tables already in place.
 */
#include "shell/core/new_planner.h"

#include "shell/core/data_container.h"

namespace zor {

void ConnectPlanner(TZorPlannerController2& planner, TDataContainer& c, TQuoteDataset& quote) {
  // Each setter receives the address of a container member, not a copy of it.
  planner.SetLOMData(&c.LOMNodeData1);
  planner.SetDataList(dlAntennaData, &c.AntennaData1);
  planner.SetDataList(dlAxisPolKitData, &c.AxisPolKitData1);
  planner.SetDataList(dlFeedData, &c.FeedData1);
  planner.SetDataList(dlMotorData, &c.MotorData1);
  planner.SetDescData(&c.DescData1);
  planner.SetDescParts(&c.DescParts1);
  planner.SetDataList(dlMotorAccess, &c.MotorAccess1);
  planner.SetDataList(dlAddCharges, &c.AddChargesData1);
  planner.SetDataList(dlAntennaSizes, &c.AntennaSizesData1);
  planner.SetDataList(dlFeedHeat, &c.FeedHeatData1);
  planner.SetDataList(dlAntennaMounts, &c.AntennaMounts1);
  planner.SetDataList(dlSTDOptions, &c.STDOptions1);
  planner.SetDataList(dlSTDSpares, &c.STDSpares1);
  planner.SetDataList(dlIFLCable, &c.IFLCableData1);
  planner.SetDataList(dlDehydrator, &c.DehydratorData1);
  planner.SetDataList(dlTypeApprovedData, &c.TypeApprovedData1);
  planner.SetDataList(dlHotAirDeice, &c.HotAirDeIceData1);
  planner.SetDataList(dlIcingData, &c.AntiIceData1);
  planner.SetDataList(dlSnowShields, &c.SnowShieldsData1);
  planner.SetDataList(dlOptionsData, &c.OptionsData1);
  planner.SetQuoteDataSet(&quote);
}

void ResetNewPlanner(TZorPlannerController2& planner) {
  // The starting values are set before AntennaChanged and the broadcasts, so those calls see them.
  planner.SetMotorTracking(mtTracking);
  planner.SetMotorSpeed(msMedium);
  planner.SetLBandCableRuns(2);
  planner.SetTransmitWaveGuideRuns(2);
  planner.SetLBand50OhmRuns(2);
  planner.SetLBand75OhmRuns(2);
  planner.SetDeIceControllerCable(0);
  planner.AntennaChanged();
  planner.PropertyChanged(-1);
  planner.PropertyInit();
}

std::unique_ptr<TZorPlannerController2> NewPlanner(TDataContainer& container, TQuoteDataset* quote) {
  auto planner = std::make_unique<TZorPlannerController2>();
  // With a null quote, the container's QuoteDataset1 is the one that gets filled.
  ConnectPlanner(*planner, container, quote ? *quote : container.QuoteDataset1);
  ResetNewPlanner(*planner);
  // The caller owns the returned controller.
  return planner;
}

}  // namespace zor
