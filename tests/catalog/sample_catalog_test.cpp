// The bundled sample catalog holds every part number the sample tables can produce, so a sample
// quote never prints "Part Not Found".
#include <gtest/gtest.h>

#include <fstream>

#include "catalog/lom_tree.h"

namespace zor {
namespace {

TEST(SampleCatalog, HoldsEveryTablePart) {
  TLOMContainer catalog;
  std::vector<std::string> errors;
  catalog.OnLoadError = [&](const std::string& m) { errors.push_back(m); };
  catalog.LoadCatalogFile(ZOR_SOURCE_DIR "/data/M_lom.dat", "M_lom.dat");
  EXPECT_TRUE(errors.empty()) << errors.front();

  std::ifstream parts(ZOR_SOURCE_DIR "/data/part_numbers.txt");
  ASSERT_TRUE(parts);
  std::string line;
  int checked = 0;
  while (std::getline(parts, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::string partNo = line.substr(0, line.find('|'));
    EXPECT_GE(catalog.PartList().IndexOfPartNo(partNo), 0) << partNo;
    ++checked;
  }
  EXPECT_GT(checked, 300);

  // Spares are found by the size's display name, then by category.
  const int size = catalog.IndexOfName("2.4 Meter KALDRune");
  ASSERT_GE(size, 0);
  EXPECT_GE(catalog.IndexOfPath("Spares.2.4 Meter KALDRune.Drive Spares"), 0);
}

}  // namespace
}  // namespace zor
