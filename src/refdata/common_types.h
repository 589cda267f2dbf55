// The planner's shared vocabulary: antenna size, enumerations and sets, part-number type,
// fixed display texts, file signatures and the file-type test.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "persist/persistent.h"
#include "persist/reflection.h"

namespace zor {

/// Antenna size code (0..255). The reference data decide which sizes exist; 0..16 have names.
using TAntennaSize = std::uint8_t;
/// Integer type of antenna sizes with its identifier table (as12MeterKALDRune = 0 .. as93Meter = 16).
const TypeInfo& tiAntennaSize();

/// A catalog part number: a string type of its own so that part-number editors can be
/// registered for it without touching plain string properties.
using TPartNumber = std::string;
const TypeInfo& tiPartNumber();

ZOR_ENUM(TBand, C, X, Ku, K, Ka, CKu, XC, Uku)
ZOR_ENUM(TPolarization, NoPolarization, Circular, Linear, Colinear)
ZOR_ENUM(TReceiveTransmit, Unknown, TX, RX)
ZOR_ENUM(TMotorSpeed, msFixed, msMedium, msHigh, msStepTrack)
ZOR_ENUM(TZorAntennaMotorization, Motorized, Fixed, SemiFixed)
ZOR_ENUM(TMotorVoltage, mv208Volts, mv380Volts)
ZOR_ENUM(TTypeApproval, NotRequired, INTELSAT, EUTELSAT, APSTAR)
ZOR_ENUM(TCableType, ctTransmit, ctLBand75Ohm, ctLBand50Ohm)
ZOR_ENUM(TCableRunType, cr75Ohm, cr50Ohm)
ZOR_ENUM(TZor2IncludeMotorization, Yes, No, Optional)
ZOR_ENUM(TZor2MotorTracking, mtNotAvailable, mtTracking, mtNonTracking)
ZOR_ENUM(TZor2FeedHeater, fhNotAvailableForSizeAndBand, fhNo, fhYes)
ZOR_ENUM(TZor2ReflectorHeater, rhHalfElectic, rhFullElectric, rhWaltonGas, rhWaltonElectric)
ZOR_ENUM(TZor2DeIceType, ditWaltonElectric, ditWaltonGas, ditFullElectric)
ZOR_ENUM(TDeIce, diHotAirDeicing, diAntiIcingPads)
ZOR_ENUM(TPipeMount, pmVerticalPipeMountAndFoot, pmVerticalPipeMount, pmCustomerToSupplyPipeMount)
ZOR_ENUM(TDehydratorVoltage, dv115Volts, dv220Volts)
ZOR_ENUM(TZor2OptionAdd, oaAddAsOption, oaAddToQuote, oaDoNotAdd)
ZOR_ENUM(TZor2MotorUpgrade, muCannotBeUpgradedToMotorized, muCanBeUpgradedToMotorized)
ZOR_ENUM(TZor2DataLists, dlLOMNodeData, dlAntennaData, dlAxisPolKitData, dlFeedData, dlMotorData,
         dlDescData, dlDescParts, dlMotorAccess, dlAddCharges, dlAntennaSizes, dlFeedHeat,
         dlAntennaMounts, dlSTDOptions, dlSTDSpares, dlIFLCable, dlDehydrator, dlTypeApprovedData,
         dlHotAirDeice, dlIcingData, dlSnowShields, dlOptionsData)
ZOR_ENUM(TRegistryPaths, rpDefaultPath, rpCommonFiles, rpTessik, rpOrvane, rpDravik, rpVessor,
         rpQuillet)
ZOR_ENUM(TCurrencyType, ctUSDollar, ctCanada, ctDeutschemark, ctEuroDollar, ctYen,
         ctGreatBritainPound, ctBrazil, ctChina)

ZOR_SET(TBands, TBand)
ZOR_SET(TMotorSpeeds, TMotorSpeed)
ZOR_SET(TTypeApproved, TTypeApproval)

// Fixed display texts, indexed by ordinal.
inline constexpr std::array<std::string_view, 8> BandNames = {
    "C-Band", "X-Band", "Ku-Band", "K-Band", "Ka-Band", "C/Ku- Band", "Extended C Band",
    "Universal Ku Band"};
inline constexpr std::array<std::string_view, 3> CableTypeNames = {"Transmit", "L-Band 75 Ohm",
                                                                   "L-Band 50 Ohm"};
inline constexpr std::array<std::string_view, 2> CableRunTypeNames = {
    "75 Ohm with \"F\" Type Connectors", "50 Ohm with \"N\" Type Connectors"};
inline constexpr std::array<std::string_view, 3> MotorizationNames = {"Motorized", "Fixed",
                                                                      "Upgradeable"};
inline constexpr std::array<std::string_view, 4> TypeApprovalNames = {"Not Required", "INTELSAT",
                                                                      "EUTELSAT", "APSTAR"};
inline constexpr std::array<std::string_view, 2> DeIceNames = {"Hot Air De-Icing",
                                                               "Anti-Icing Pads"};
/// Check-box text of a part's option handling: both "add" choices show as checked.
inline constexpr std::array<std::string_view, 3> OptionAddCheckTexts = {"True", "True", "False"};
/// Whether a tracking choice means a satellite-tracking motor access row.
inline constexpr std::array<bool, 3> TrackingIsSatellite = {false, true, false};

// Signatures that open the system's own stored files.
inline constexpr TSignature ProjectFileSignature = {'P', 'R', 'J', 'U', 0xAA, 'J', 'R', 'P'};
inline constexpr TSignature QuoteFileSignature = {'L', 'O', 'M', 'U', 0xAA, 'M', 'O', 'L'};
inline constexpr TSignature PlannerFileSignature = {'W', 'I', 'Z', 'U', 0xAA, 'Z', 'I', 'W'};

/// What kind of stored file fileName is, by its first 8 bytes: 1 project, 2 quotation,
/// 3 planner; 0 for a missing or unreadable file, a shorter file or any other content.
int ZorFileType(const std::string& fileName);

}  // namespace zor
