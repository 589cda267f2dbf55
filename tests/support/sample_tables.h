// The 22 tables a working program folder holds, the catalog among them, in loading order.
#pragma once

namespace zor::test {

inline constexpr const char* kSampleTables[] = {
    "Antenna_Sizes.dat", "motors.dat",      "Antennas.dat",      "Axis_pol_kits.dat",
    "DescList.dat",      "Feeds.dat",       "M_lom.dat",         "DescPart.dat",
    "MotorAccess.dat",   "images.dat",      "Add_Charges.dat",   "FeedHeat.dat",
    "Ant_Mount.dat",     "STD_Options.dat", "STD_Spares.dat",    "IFL_Cable.dat",
    "Dehydrators.dat",   "typeapproved.dat", "HotAir_DeIce.dat", "SnowShields.dat",
    "Anti_Ice.dat",      "feedimages.dat"};

}  // namespace zor::test
