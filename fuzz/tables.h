// The table classes the field-list harness reads through, with a sample file of each (relative
// to the repository; the seed maker pairs them).
#pragma once

#include <array>

namespace zor::fuzz {

// One pairing of a table class, given by its name as a string rather than a type, with a sample
// file of that table.
struct TableFile {
  const char* className;
  // The path is relative to the repository root. Most entries point into data/, but the last two
  // point into tests/fixtures/catalog/.
  const char* seedFile;
};

// The element type and the count are both deduced from the entries, which give 23 tables. Being
// inline constexpr, every file that includes this header shares one definition.
inline constexpr std::array kTables = {
    TableFile{"TAntennaSizesList", "data/Antenna_Sizes.dat"},
    TableFile{"TZorAntennaDataList", "data/Antennas.dat"},
    TableFile{"TFeedDataList", "data/Feeds.dat"},
    TableFile{"TAxisPolKitList", "data/Axis_pol_kits.dat"},
    TableFile{"TZorMotorDataList", "data/motors.dat"},
    TableFile{"TMotorAccessDataList", "data/MotorAccess.dat"},
    TableFile{"TFeedHeatList", "data/FeedHeat.dat"},
    TableFile{"TAntennaMountsList", "data/Ant_Mount.dat"},
    TableFile{"TSTDOptionsDataList", "data/STD_Options.dat"},
    TableFile{"TSTDSparesDataList", "data/STD_Spares.dat"},
    TableFile{"TIFLCableList", "data/IFL_Cable.dat"},
    TableFile{"TDehydratorList", "data/Dehydrators.dat"},
    TableFile{"TSnowShieldsList", "data/SnowShields.dat"},
    TableFile{"TAntiIceList", "data/Anti_Ice.dat"},
    TableFile{"THotAirDeIceList", "data/HotAir_DeIce.dat"},
    TableFile{"TImageDataList", "data/images.dat"},
    TableFile{"TFeedImageList", "data/feedimages.dat"},
    TableFile{"TTypeApprovedList", "data/typeapproved.dat"},
    TableFile{"TDescListDataList", "data/DescList.dat"},
    TableFile{"TDescPartsList", "data/DescPart.dat"},
    TableFile{"TAddChargesList", "data/Add_Charges.dat"},
    TableFile{"TAvailabilityCodeList", "tests/fixtures/catalog/Avl_Code.dat"},
    TableFile{"TObsoletePartList", "tests/fixtures/catalog/Obsolete.dat"},
};

}  // namespace zor::fuzz
