/*
 * Tests looking up a typed part number, after an optional filter, in a catalog for its description
 * and its list text. It also tests how tall a drop-down list is made for a count of items and the
 * screen space left below it.
 */
#include "catalog/part_numbers.h"

#include <gtest/gtest.h>

#include "catalog/lom_node_data.h"

namespace zor {
namespace {

TEST(PartNumbers, DescriptionsComeFromTheCatalog) {
  TLOMNodeData catalog;
  TLOMEntry* e = catalog.PartList().NewEntry();
  e->SetPartNo("ZF37-C-2LT");
  e->SetDesc("C-Band 2-port linear feed");
  const TFilterPartEvent noFilter;
  // Cuts the text at its first blank; with no blank, find gives npos and substr keeps the whole
  // text.
  const TFilterPartEvent dropSuffix = [](std::string& p) { p = p.substr(0, p.find(' ')); };
  struct Case {
    const TLOMNodeData* catalog;
    const char* part;
    // Held by reference; both filters outlive the table, which lives only inside this test.
    const TFilterPartEvent& filter;
    const char* description;
    const char* itemText;
  };
  // Lookup ignores case. An unknown part gets the given fallback as its description but its own
  // filtered number as item text, and a null catalog gives empty texts for both.
  const Case cases[] = {
      {&catalog, "zf37-c-2lt", noFilter, "C-Band 2-port linear feed", "C-Band 2-port linear feed"},
      {&catalog, "ZF37-C-2LT  (note)", dropSuffix, "C-Band 2-port linear feed",
       "C-Band 2-port linear feed"},
      {&catalog, "ZF99", noFilter, "No Matching Part", "ZF99"},
      {&catalog, "ZF99 x", dropSuffix, "No Matching Part", "ZF99"},
      {nullptr, "ZF37-C-2LT", noFilter, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PartDescription(c.catalog, c.part, c.filter, "No Matching Part"), c.description)
        << c.part;
    EXPECT_EQ(PartItemText(c.catalog, c.part, c.filter), c.itemText) << c.part;
  }
}

TEST(PartNumbers, DropDownHeight) {
  struct Case {
    int items, itemHeight, top, screen, height;
  };
  // Each expected height is rows times item height plus 2. From top 0 on a 440 screen the room is
  // 10 rows of 40. Fewer than 5 items show just those rows, 5 or more fill the room, and any item
  // count keeps at least one row even without room.
  const Case cases[] = {
      {1, 40, 0, 440, 1 * 40 + 2},    // room for 10, few items: as tall as the items
      {3, 40, 0, 440, 3 * 40 + 2},
      {4, 40, 0, 440, 4 * 40 + 2},
      {5, 40, 0, 440, 10 * 40 + 2},   // room for 10, 5 or more items: the full room
      {7, 40, 0, 440, 10 * 40 + 2},
      {10, 40, 0, 440, 10 * 40 + 2},
      {12, 40, 0, 440, 10 * 40 + 2},  // more items than room
      {25, 40, 0, 440, 10 * 40 + 2},
      {0, 40, 0, 440, 2},             // nothing offered
      {3, 40, 420, 440, 1 * 40 + 2},  // no room below: still one row
      {3, 40, 430, 440, 1 * 40 + 2},
      {3, 0, 0, 440, 2},              // rows without height: only the frame
  };
  for (const Case& c : cases)
    EXPECT_EQ(PartDropHeight(c.items, c.itemHeight, c.top, c.screen), c.height) << c.items;
}

}  // namespace
}  // namespace zor
