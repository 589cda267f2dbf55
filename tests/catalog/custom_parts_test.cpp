/*
 * Tests TCustomPartNumbers, which loads custom part entries from bin/CustomParts.ini under the
 * program folder when LoadData() is called. Failures are passed to OnLoadError rather than thrown.
 * A missing file is not reported. A damaged one is reported once and leaves the list empty.
 */
#include "catalog/custom_parts.h"

#include <fstream>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace zor {
namespace {

TEST(CustomPartNumbers, LoadsEntriesFromTheBinFolder) {
  test::TempFolder dir;
  test::AppDirScope app(dir.dir());
  std::filesystem::create_directories(dir.path() / "bin");
  {
    // Writes the file through TCustomPartList's own INI format, so the load below reads what the
    // saver produces.
    TCustomPartList parts;
    for (const char* no : {"CUST-001", "CUST-002"}) {
      TLOMEntry* e = parts.NewEntry();
      e->SetPartNo(no);
      e->SetDesc(std::string("Site kit ") + no);
      e->SetCurrencyPrice(ctUSDollar, 250);
    }
    parts.SaveToINIFile(dir.file("bin/CustomParts.ini"), "");
  }
  TCustomPartNumbers custom;
  std::vector<std::string> errors;
  custom.OnLoadError = [&](TObject*, const std::string& m) { errors.push_back(m); };
  custom.LoadData();
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(custom.Parts().Count(), 2);
  // The lowercase lookup finds "CUST-002" at index 1, so part-number lookup ignores case and the
  // saved order is kept.
  const int i = custom.Parts().IndexOfPartNo("cust-002");
  ASSERT_EQ(i, 1);
  EXPECT_EQ(custom.Parts().Entry(i)->Desc(), "Site kit CUST-002");
  EXPECT_DOUBLE_EQ(custom.Parts().Entry(i)->GetCurrencyPrice(ctUSDollar), 250);
}

TEST(CustomPartNumbers, MissingFileIsQuietDamagedFileIsReported) {
  test::TempFolder dir;
  test::AppDirScope app(dir.dir());
  TCustomPartNumbers custom;
  std::vector<std::string> errors;
  custom.OnLoadError = [&](TObject*, const std::string& m) { errors.push_back(m); };
  // Neither the bin folder nor the file exists here, and that gives no error.
  custom.LoadData();
  EXPECT_TRUE(errors.empty());

  std::filesystem::create_directories(dir.path() / "bin");
  // The file claims seven items but holds none of them.
  std::ofstream(dir.file("bin/CustomParts.ini")) << "[0]\r\nItem Count=7\r\n";
  custom.LoadData();
  EXPECT_EQ(errors.size(), 1u);
  // The failed load leaves no entries, not a partial list.
  EXPECT_EQ(custom.Parts().Count(), 0);
}

}  // namespace
}  // namespace zor
