// A small planner world for the planner tests: sizes 5 ("1.8 m") and 8 ("3.7 m"), antennas,
// feeds, heating, options, spares, snow shields and a catalog, built in memory.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "catalog/lom_node_data.h"
#include "catalog/lom_tree.h"
#include "planner/planner_controller.h"
#include "refdata/antenna_tables.h"
#include "refdata/option_tables.h"

namespace zor {

using P = TZorPlannerController2;

// Appends a default-constructed record to a table component's list and returns a reference to it;
// the record type comes from the pointer type that the list's Items returns. The reference stays
// usable after the unique_ptr is moved, because the move hands over the same object.
template <class Comp>
auto& addRow(Comp& table) {
  using Rec = std::remove_pointer_t<decltype(table.List().Items(0))>;
  auto rec = std::make_unique<Rec>();
  Rec& ref = *rec;
  table.List().Add(std::move(rec));
  return ref;
}

// A small planner world: sizes 5 ("1.8 m") and 8 ("3.7 m"), antennas, feeds, heating and a
// catalog with options and spares.
struct World {
  // One table per data list the controller accepts; connect hands the controller the addresses of
  // these members.
  TAntennaSizesData sizes;
  TAntennaData antennas;
  TFeedData feeds;
  THotAirDeIceData hotAir;
  TAntiIceData antiIce;
  TSTDOptions options;
  TSTDSpares spares;
  TSnowShieldsData shields;
  TMotorData motors;
  TMotorAccess motorAccess;
  TFeedHeatData feedHeat;
  TLOMNodeData catalog;

  World() {
    auto& s5 = addRow(sizes);
    s5.FAntenna = "1.8 m";
    s5.FSize = 5;
    // Size 5 offers only NotRequired, while size 8 adds INTELSAT; the rules test reads this back
    // as TypeApprovedSet.
    s5.FTypeApproved = {NotRequired};
    auto& s8 = addRow(sizes);
    s8.FAntenna = "3.7 m";
    s8.FSize = 8;
    s8.FTypeApproved = {NotRequired, INTELSAT};
    struct AntennaRow {
      const char* part;
      TAntennaSize size;
      TZorAntennaMotorization kind;
      TBands bands;
      TTypeApproved approved;
      TMotorSpeeds speeds;
    };
    // Size 8 has a Motorized and a SemiFixed antenna, and size 5 has a fixed one; only ANT-8S
    // lists INTELSAT.
    for (const AntennaRow& r :
         {AntennaRow{"ANT-8M", 8, Motorized, {C, Ku}, {NotRequired}, {msMedium}},
          AntennaRow{"ANT-8S", 8, SemiFixed, {C}, {NotRequired, INTELSAT}, {}},
          AntennaRow{"ANT-5F", 5, Fixed, {C}, {NotRequired}, {}}}) {
      auto& a = addRow(antennas);
      a.SetPartNo(r.part);
      a.FSize = r.size;
      a.FMotorized = r.kind;
      a.FBands = r.bands;
      a.FTypeApproved = r.approved;
      a.FSpeed = r.speeds;
    }
    struct FeedRow {
      const char* part;
      TReceiveTransmit app;
      int port;
      const char* lna;
      // Rows that give no size or polarization get 0 and Circular; only F-TX2 and F-RX2 are tied
      // to size 8.
      TAntennaSize size = 0;
      TPolarization polarization = Circular;
    };
    // F-RX4 names an LNA kit that the catalog lacks, and F-TX3 has port 3, which the rules test
    // uses for a port count that leaves the runs alone.
    for (const FeedRow& f : {FeedRow{"F-TX2", TX, 2, "LNA-1", 8, Linear}, FeedRow{"F-TX4", TX, 4, ""},
                             FeedRow{"F-RX2", RX, 2, "", 8}, FeedRow{"F-RX4", RX, 4, "NOT-IN-CAT"},
                             FeedRow{"F-TX3", TX, 3, ""}}) {
      auto& r = addRow(feeds);
      r.FFeed = f.part;
      r.FApplication = f.app;
      r.FPort = f.port;
      r.FLNASupportKit1 = f.lna;
      r.FSize = f.size;
      r.FPolarization = f.polarization;
    }
    // There are two hot-air rows for size 8, electric and gas; only the electric one sets the
    // feed-heater-included flag.
    auto& h = addRow(hotAir);
    h.FSize = 8;
    h.FDeIce_Type = ditWaltonElectric;
    h.FFeedheater_Incl = true;
    h.FHotair_deicing = "HA-1";
    auto& h2 = addRow(hotAir);
    h2.FSize = 8;
    h2.FDeIce_Type = ditWaltonGas;
    h2.FHotair_deicing = "HA-2";
    // The anti-icing row is for size 3, which has no sizes row; the rules test relies on this for
    // heating without a size.
    auto& ai = addRow(antiIce);
    ai.FSize = 3;
    ai.FAnti_Ice = "AI-1";
    ai.FAI_Controller1 = "AIC-1";
    ai.FAI_Controller2 = "AIC-2";
    // Three motor rows for size 8, pairing each motor speed with a voltage.
    for (auto [speed, volts] : {std::pair{msMedium, mv208Volts}, {msStepTrack, mv380Volts},
                                {msMedium, mv380Volts}}) {
      auto& m = addRow(motors);
      m.FSize = 8;
      m.FMotorSpeed = speed;
      m.FVoltage = volts;
    }
    auto& ma = addRow(motorAccess);
    ma.FSize = 8;
    ma.FSatelliteTracking = true;
    auto& fh = addRow(feedHeat);
    fh.FAntennaSize = 8;
    fh.FBands = {Ku};
    auto& o1 = addRow(options);
    o1.FSize = 8;
    o1.FBands = {C, Ku};
    o1.FPartNo = "opt-1";  // catalog spells it OPT-1
    auto& o2 = addRow(options);
    o2.FSize = 8;
    o2.FBands = {Ku};
    o2.FPartNo = "OPT-2";
    // The three options differ by band, and one part number is absent from the catalog, so what a
    // size offers depends on both the band and the catalog.
    auto& o3 = addRow(options);
    o3.FSize = 8;
    o3.FBands = {C};
    o3.FPartNo = "MISSING";
    auto& sp = addRow(spares);
    sp.FSize = 8;
    // The spare categories are given comma-separated; the third keeps its leading blank.
    sp.SetLomSpareCats("Spares,Tools, Other");
    auto& sh = addRow(shields);
    sh.FSize = 3;
    sh.FSnowShield = "SS-1";
    // The catalog text has a header row and a separator, then sections in brackets and subsections
    // in braces, with CRLF line ends.
    catalog.Container().LoadCatalogText(
        "PartNo|Desc\r\n-\r\n[Options]\r\nOPT-1|Option one\r\nOPT-2|Option two\r\n"
        "LNA-1|LNA kit\r\n[3.7 m]\r\n{Spares}\r\nSP-1|Spare one\r\nSP-2|Spare two\r\n"
        "{Other}\r\nOT-1|Other part\r\n{Tools}\r\nTL-1|Tool\r\n",
        "test catalog");
  }

  // Registers each table with the controller under its data-list kind; until this runs,
  // RelinkParts links nothing, as the rules test shows.
  void connect(P& c) {
    c.SetDataList(dlAntennaSizes, &sizes);
    c.SetDataList(dlAntennaData, &antennas);
    c.SetDataList(dlFeedData, &feeds);
    c.SetDataList(dlHotAirDeice, &hotAir);
    c.SetDataList(dlIcingData, &antiIce);
    c.SetDataList(dlSTDOptions, &options);
    c.SetDataList(dlSTDSpares, &spares);
    c.SetDataList(dlSnowShields, &shields);
    c.SetDataList(dlLOMNodeData, &catalog);
    c.SetDataList(dlMotorData, &motors);
    c.SetDataList(dlMotorAccess, &motorAccess);
    c.SetDataList(dlFeedHeat, &feedHeat);
  }
};

}  // namespace zor
