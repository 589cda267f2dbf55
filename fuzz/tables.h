// The reference-table classes the field-list harness reads through, with the sample file each
// one loads in the program (the seed maker pairs them).
#pragma once

#include <array>

namespace zor::fuzz {

struct TableFile {
  const char* className;
  const char* fileName;
};

inline constexpr std::array kTables = {
    TableFile{"TAntennaSizesList", "Antenna_Sizes.dat"},
    TableFile{"TZorAntennaDataList", "Antennas.dat"},
    TableFile{"TFeedDataList", "Feeds.dat"},
    TableFile{"TAxisPolKitList", "Axis_pol_kits.dat"},
    TableFile{"TZorMotorDataList", "motors.dat"},
    TableFile{"TMotorAccessDataList", "MotorAccess.dat"},
    TableFile{"TFeedHeatList", "FeedHeat.dat"},
    TableFile{"TAntennaMountsList", "Ant_Mount.dat"},
    TableFile{"TSTDOptionsDataList", "STD_Options.dat"},
    TableFile{"TSTDSparesDataList", "STD_Spares.dat"},
    TableFile{"TIFLCableList", "IFL_Cable.dat"},
    TableFile{"TDehydratorList", "Dehydrators.dat"},
    TableFile{"TSnowShieldsList", "SnowShields.dat"},
    TableFile{"TAntiIceList", "Anti_Ice.dat"},
    TableFile{"THotAirDeIceList", "HotAir_DeIce.dat"},
    TableFile{"TImageDataList", "images.dat"},
    TableFile{"TFeedImageList", "feedimages.dat"},
    TableFile{"TTypeApprovedList", "typeapproved.dat"},
    TableFile{"TDescListDataList", "DescList.dat"},
    TableFile{"TDescPartsList", "DescPart.dat"},
    TableFile{"TAddChargesList", "Add_Charges.dat"},
};

}  // namespace zor::fuzz
