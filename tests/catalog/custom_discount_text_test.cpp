/*
 * Tests the text form of a custom discount. CustomDiscountFromText parses Key=Value lines into a
 * TCustomDiscount, with Name, DefaultSchedule and ordered Group or Part items.
 * CustomDiscountToText writes it back in a normalized form. Parse errors throw EMoxException with
 * the file name and the 1-based line number.
 */
#include "catalog/custom_discount_text.h"

#include <gtest/gtest.h>

namespace zor {
namespace {

// The ";" comment line and the blank line are dropped. Spaces around "=" in "Name = Dealer Plus"
// are trimmed, and lowercase "part" is accepted. On output the keyword becomes "Part", ".1"
// becomes "0.1", lines end in CRLF and the comment is not written back.
TEST(CustomDiscountText, ReadsItemsInOrderAndWritesThemBack) {
  const std::string text =
      "; Dealer Plus agreement\r\n"
      "Name = Dealer Plus\r\n"
      "DefaultSchedule=Dealer\r\n"
      "\r\n"
      "Group IFL Cable and Waveguide=0.2\r\n"
      "part ZA12-KU=0.15\r\n"
      "Group Antennas=.1\r\n";
  TCustomDiscount d;
  CustomDiscountFromText(text, "plus.txt", d);
  EXPECT_EQ(d.Name, "Dealer Plus");
  EXPECT_EQ(d.DefaultSchedule, "Dealer");
  ASSERT_EQ(d.Count(), 3);
  // Items(i) gives the item as its base type for the Is<> check, and Item(i) gives its Path and
  // Discount fields.
  EXPECT_TRUE(d.Items(0)->Is<TNodeDiscountItem>());
  EXPECT_EQ(d.Item(0)->Path, "IFL Cable and Waveguide");
  EXPECT_TRUE(d.Items(1)->Is<TPartDiscountItem>());
  EXPECT_DOUBLE_EQ(d.Item(1)->Discount, 0.15);
  EXPECT_EQ(CustomDiscountToText(d),
            "Name=Dealer Plus\r\nDefaultSchedule=Dealer\r\nGroup IFL Cable and Waveguide=0.2\r\n"
            "Part ZA12-KU=0.15\r\nGroup Antennas=0.1\r\n");
}

TEST(CustomDiscountText, BadLinesNameTheFileAndLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"Name=A\nGroup Antennas 0.1", "t.txt line 2: expected Key=Value"},
      {"Name=A\nSchedule=Dealer", "t.txt line 2: \"Schedule\" is none of Name, DefaultSchedule, Group <path>, Part <part number>"},
      {"Name=A\n\nPart =0.1", "t.txt line 3: Part without a part number"},
      {"Name=A\nPart ZA12-KU=15%", "t.txt line 2: discount \"15%\" for \"ZA12-KU\" is not a fraction in 0..1"},
      {"Name=A\nGroup Antennas=1.5", "t.txt line 2: discount \"1.5\" for \"Antennas\" is not a fraction in 0..1"},
      {"Name=A\nGroup Antennas=-0.1", "t.txt line 2: discount \"-0.1\" for \"Antennas\" is not a fraction in 0..1"},
      {"Group Antennas=0.1", "t.txt: no Name line"},
  };
  for (const auto& c : cases) {
    TCustomDiscount d;
    try {
      CustomDiscountFromText(c.text, "t.txt", d);
      ADD_FAILURE() << c.text << ": no error";
    } catch (const EMoxException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace zor
