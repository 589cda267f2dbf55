// Text forms of the reference-table columns, written through the editors the registry picks.
#include "refdata/table_editors.h"

#include <gtest/gtest.h>

#include "refdata/antenna_tables.h"
#include "refdata/option_tables.h"
#include "support/editor_for.h"

namespace zor {
namespace {

using test::editorFor;

// Writes a text value through the property editor that test::editorFor picks for the named
// property. An editor throws EMoxException on text it rejects, which RejectedTexts relies on.
void setText(TObject& record, const char* prop, const std::string& text) {
  editorFor(record, prop)->SetValue(text);
}

// Reads the property back as text through the same editor.
std::string getText(TObject& record, const char* prop) { return editorFor(record, prop)->GetValue(); }

TEST(TableEditors, OrdinalTextForms) {
  struct Case {
    const ClassInfo& cls;
    const char* prop;
    const char* text;
    std::int64_t expected;
  };
  // Set properties accept several text forms. "all" sets every speed bit and a name in any case
  // sets its own bit. Bands accept bracketed comma lists or blank-separated names, and "[]" or
  // empty text gives the empty set. Expected values are ordinals, and bit masks for sets.
  const Case cases[] = {
      {TZorAntennaData::staticClassInfo(), "Speed", "all", 0xF},
      {TZorAntennaData::staticClassInfo(), "Speed", "Step Track", 1 << msStepTrack},
      {TZorAntennaData::staticClassInfo(), "Speed", "medium", 1 << msMedium},
      {TZorAntennaData::staticClassInfo(), "Speed", "", 0},
      {TZorAntennaData::staticClassInfo(), "Bands", "[C, Ku]", (1 << C) | (1 << Ku)},
      {TZorAntennaData::staticClassInfo(), "Bands", "C Ku", (1 << C) | (1 << Ku)},
      {TZorAntennaData::staticClassInfo(), "Bands", "[]", 0},
      {TZorAntennaData::staticClassInfo(), "TypeApproved", "[NotRequired,INTELSAT]", 0b11},
      {TZorMotorData::staticClassInfo(), "MotorSpeed", "", msFixed},
      {TZorMotorData::staticClassInfo(), "MotorSpeed", "STEPTRACK", msStepTrack},
      {TZorMotorData::staticClassInfo(), "MotorSpeed", "High", msHigh},
      {TZorMotorData::staticClassInfo(), "Voltage", "380", mv380Volts},
      {TZorMotorData::staticClassInfo(), "Voltage", "380 Volts", mv208Volts},
      {TZorMotorData::staticClassInfo(), "Voltage", "208", mv208Volts},
      {TMotorAccessData::staticClassInfo(), "SatelliteTracking", "yes", 1},
      {TMotorAccessData::staticClassInfo(), "SatelliteTracking", "No", 0},
      {TMotorAccessData::staticClassInfo(), "SatelliteTracking", "2", 1},
      {THotAirDeIce::staticClassInfo(), "Feedheater_Incl", "YES", 1},
      {THotAirDeIce::staticClassInfo(), "DeIce_Type", "walton gas", ditWaltonGas},
      {TAntennaMountData::staticClassInfo(), "MountOption", "Vertical Pipe Mount", pmVerticalPipeMount},
      {TIFLCable::staticClassInfo(), "CableType", "l-band 50 ohm", ctLBand50Ohm},
      {TIFLCable::staticClassInfo(), "CableType", "L-Band 50 Ohms", ctTransmit},  // misspelt
      {TDataAntennaSizes::staticClassInfo(), "Size", "17", 17},
      {TZorFeedData::staticClassInfo(), "Polarization", "colinear", Colinear},
  };
  // A fresh record comes from the class's own factory for each case, so no earlier case leaves a
  // value behind.
  for (const Case& c : cases) {
    auto record = c.cls.create();
    const PropInfo* p = c.cls.findProp(c.prop);
    p->setOrd(*record, 1);  // a value the text must overwrite
    setText(*record, c.prop, c.text);
    EXPECT_EQ(p->getOrd(*record), c.expected) << c.cls.name() << "." << c.prop << " = " << c.text;
  }
}

TEST(TableEditors, RejectedTexts) {
  struct Case {
    const ClassInfo& cls;
    const char* prop;
    const char* text;
    const char* message;
  };
  // Each text must throw EMoxException with exactly this message, and a text that is accepted
  // fails the test. The name "Fixed" is rejected although empty text gives msFixed. Size accepts
  // only 0 to 255, so 256 is refused.
  const Case cases[] = {
      {TZorMotorData::staticClassInfo(), "MotorSpeed", "Fixed",
       "Invalid Value in TMotorSpeedTextPE, Fixed"},
      {TZorAntennaData::staticClassInfo(), "Speed", "Slow", "Invalid Value in TSpeedSetPE, Slow"},
      {TZorAntennaData::staticClassInfo(), "Bands", "[C, Q]", "Invalid property element: Q"},
      {TMotorAccessData::staticClassInfo(), "SatelliteTracking", "maybe",
       "'maybe' is not a valid integer value"},
      {TAntennaMountData::staticClassInfo(), "MountOption", "Wall Mount",
       "Invalid Value in TWordSplitEnumPE, Wall Mount"},
      {TDataAntennaSizes::staticClassInfo(), "Size", "256", "Value must be between 0 and 255"},
  };
  for (const Case& c : cases) {
    auto record = c.cls.create();
    try {
      setText(*record, c.prop, c.text);
      ADD_FAILURE() << c.prop << " accepted " << c.text;
    } catch (const EMoxException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// Antenna-size properties are read by display name through the globally registered sizes list, so
// the results depend on which list Loaded has registered.
TEST(TableEditors, SizesAreReadByDisplayName) {
  TAntennaSizesData sizes;
  for (auto [name, code] : {std::pair{"3.7 Meter", 8}, {"9.3 Meter", 16}, {"3.7 meter", 9}}) {
    auto row = std::make_unique<TDataAntennaSizes>();
    row->FAntenna = name;
    row->FSize = static_cast<TAntennaSize>(code);
    sizes.List().Add(std::move(row));
  }
  // Before any sizes list is registered every name reads as size 0.
  TZorAntennaData antenna;
  // Checked only while no list is registered, since an earlier test in the same process may
  // already have registered one.
  if (!globalAntennaSizes()) {
    setText(antenna, "Size", "9.3 Meter");
    EXPECT_EQ(antenna.FSize, 0);
  }
  // Loaded registers this list globally. The address check makes sure that later lookups go
  // through these three rows.
  sizes.Loaded();
  ASSERT_EQ(globalAntennaSizes(), &sizes.List());
  struct Case {
    const ClassInfo& cls;
    const char* prop;
    const char* text;
    int size;
  };
  // Names match regardless of case, and the first of two rows that differ only in case wins. An
  // unknown name reads as 0 instead of throwing.
  const Case cases[] = {
      {TZorAntennaData::staticClassInfo(), "Size", "9.3 METER", 16},
      {TZorAntennaData::staticClassInfo(), "Size", "3.7 Meter", 8},  // first of two equal names
      {TFeedHeat::staticClassInfo(), "AntennaSize", "3.7 Meter", 8},
      {TImageData::staticClassInfo(), "AntennaSize", "9.3 Meter", 16},
      {TMotorAccessData::staticClassInfo(), "Size", "12 Meter", 0},  // unknown name
  };
  for (const Case& c : cases) {
    auto record = c.cls.create();
    setText(*record, c.prop, c.text);
    EXPECT_EQ(c.cls.findProp(c.prop)->getOrd(*record), c.size) << c.text;
  }
  TZorAntennaData named;
  named.FSize = 16;
  // In the other direction, reading the property turns the stored code back into its display name.
  EXPECT_EQ(getText(named, "Size"), "9.3 Meter");
}

}  // namespace
}  // namespace zor
