/*
 * Checks the type registry's reference data: the identifier table behind the antenna-size ordinal,
 * the order of enumeration names, and that the part-number string type is registered on its own.
 * It also checks how ZorFileType classifies a file from the bytes at its start.
 */
#include "refdata/common_types.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace zor {
namespace {

TEST(CommonTypes, AntennaSizeIdentifiers) {
  const TypeInfo& t = tiAntennaSize();
  ASSERT_TRUE(t.idents);
  EXPECT_EQ(t.kind, TypeKind::Integer);
  EXPECT_EQ(t.maxValue, 255);
  // valueOf matches names regardless of case, as the all-capitals lookup shows. identOf returns
  // null for ordinals that have no name, both just past the last named value and deep inside the
  // 0..255 range.
  EXPECT_EQ(t.idents->valueOf("as24MPrimeFocusTypeApproved"), 3);
  EXPECT_EQ(t.idents->valueOf("AS93METER"), 16);
  EXPECT_EQ(*t.idents->identOf(0), "as12MeterKALDRune");
  EXPECT_EQ(t.idents->identOf(17), nullptr);
  EXPECT_EQ(t.idents->identOf(200), nullptr);
  EXPECT_FALSE(t.idents->valueOf("as100Meter").has_value());
}

TEST(CommonTypes, EnumerationsKeepTheirOrder) {
  struct Case {
    const TypeInfo& type;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {TypeOf<TBand>::get(), {"C", "X", "Ku", "K", "Ka", "CKu", "XC", "Uku"}},
      {TypeOf<TMotorSpeed>::get(), {"msFixed", "msMedium", "msHigh", "msStepTrack"}},
      {TypeOf<TRegistryPaths>::get(),
       {"rpDefaultPath", "rpCommonFiles", "rpTessik", "rpOrvane", "rpDravik", "rpVessor", "rpQuillet"}},
      {TypeOf<TZor2ReflectorHeater>::get(),
       {"rhHalfElectic", "rhFullElectric", "rhWaltonGas", "rhWaltonElectric"}},
  };
  // Whole vectors are compared, so a reordered, missing or extra name fails, not only a wrong
  // count.
  for (const Case& c : cases) EXPECT_EQ(c.type.enumNames, c.names) << c.type.name;
  EXPECT_EQ(TypeOf<TZor2DataLists>::get().enumNames.size(), 21u);
  EXPECT_EQ(TypeOf<TZor2DataLists>::get().enumNames.back(), "dlOptionsData");
  EXPECT_EQ(TypeOf<TCurrencyType>::get().enumNames.size(), 8u);
  // A set type points at its element enumeration's registration, and the address comparison
  // requires that very entry, not an equal copy.
  EXPECT_EQ(TypeOf<TBands>::get().elementType, &TypeOf<TBand>::get());
}

TEST(CommonTypes, PartNumberIsADistinctStringType) {
  EXPECT_EQ(tiPartNumber().kind, TypeKind::String);
  EXPECT_EQ(tiPartNumber().name, "TPartNumber");
  // Compared by address: the part-number type has the String kind but is not the plain string
  // registration.
  EXPECT_NE(&tiPartNumber(), &tiString());
}

TEST(CommonTypes, FileTypeBySignature) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(testing::TempDir()) / "zor_filetype";
  fs::create_directories(dir);
  struct Case {
    const char* name;
    std::string bytes;
    int expected;
  };
  const Case cases[] = {
      {"project", std::string("PRJU\xAAJRP", 8) + "rest", 1},
      {"quote", std::string("LOMU\xAAMOL", 8), 2},
      {"planner", std::string("WIZU\xAAZIW", 8) + "x", 3},
      {"short", std::string("WIZU\xAAZI", 7), 0},
      {"other", "plain text file", 0},
      {"empty", "", 0},
  };
  // Each case is written in binary mode so the bytes reach the file unchanged. The seven-byte case
  // shows that a signature cut short is no match, and other or empty content gives 0.
  for (const Case& c : cases) {
    const fs::path p = dir / c.name;
    std::ofstream(p, std::ios::binary) << c.bytes;
    EXPECT_EQ(ZorFileType(p.string()), c.expected) << c.name;
  }
  // A missing path and a directory both give 0 rather than an error.
  EXPECT_EQ(ZorFileType((dir / "missing").string()), 0);
  EXPECT_EQ(ZorFileType(dir.string()), 0);
}

}  // namespace
}  // namespace zor
