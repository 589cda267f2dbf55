#include "catalog/part_search.h"

#include <gtest/gtest.h>

#include <memory>

#include "catalog/lom_tree.h"

namespace zor {
namespace {

// Part numbers in catalog order; "12" itself is absent, "ab-1" appears twice.
std::unique_ptr<TLOMContainer> sampleCatalog() {
  auto c = std::make_unique<TLOMContainer>();
  c->LoadCatalogText(
        "PartNo|Desc\r\n-|-\r\n[Feeds]\r\nX-9|x\r\n123-B|b\r\n120-A|a\r\nab-1|first\r\n{Kits}\r\n"
        "AB-1|second\r\nAB-10|ten\r\n12345|five\r\nab|short\r\n",
        "test");
  return c;
}

TEST(PartSearch, IndexGivesTheLinearScansAnswer) {
  const auto catalog = sampleCatalog();
  const TPartSearchIndex index(catalog->PartList());
  struct Case {
    const char* text;
    int expected;
  } cases[] = {
      {"12", 1},      // no exact part: the first in catalog order starting with "12"
      {"120", 2},     // prefix of one part only
      {"ab-1", 3},    // exact, first of two equal numbers
      {"AB", 6},      // exact wins over earlier parts that merely start with it
      {"ab-10", 4},   // exact, case ignored
      {"a", 3},       // prefix over several groups
      {"  x-9 ", 0},  // surrounding blanks are not part of the number
      {"Y", -1},      // nothing starts with it
      {"", -1},
      {"   ", -1},
      {"12345-", -1},  // longer than every match
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindPartLinear(catalog->PartList(), c.text), c.expected) << c.text;
    EXPECT_EQ(index.Find(c.text), c.expected) << c.text;
  }
}

TEST(PartSearch, IndexKnowsWhenTheListChanged) {
  TLOMPartList parts;
  parts.NewEntry()->SetPartNo("A1");
  const TPartSearchIndex index(parts);
  EXPECT_TRUE(index.Current());
  EXPECT_EQ(index.Find("a"), 0);
  parts.NewEntry()->SetPartNo("A0");
  EXPECT_FALSE(index.Current());
  EXPECT_EQ(TPartSearchIndex(parts).Find("a0"), 1);
}

}  // namespace
}  // namespace zor
