// Prices and discounts read the same when the process numeric locale writes decimals with a
// comma, as a desktop toolkit sets it from the user's settings.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "catalog/custom_discount_text.h"
#include "catalog/discount_schedule.h"
#include "catalog/lom_node_data.h"

namespace zor {
namespace {

/// LC_NUMERIC set to a locale with a decimal comma while it lives (the one before comes back).
class CommaLocale {
public:
  CommaLocale() : FSaved(std::setlocale(LC_NUMERIC, nullptr)) {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
      if (std::setlocale(LC_NUMERIC, name)) {
        FActive = *std::localeconv()->decimal_point == ',';
        break;
      }
  }
  ~CommaLocale() { std::setlocale(LC_NUMERIC, FSaved.c_str()); }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;
  bool Active() const { return FActive; }

private:
  std::string FSaved;
  bool FActive = false;
};

TEST(CommaLocale, SchedulePricesCatalogPricesAndDiscountTextReadWithThePoint) {
  CommaLocale comma;
  if (!comma.Active())
    GTEST_SKIP() << "no locale with a decimal comma is installed (scripts/setup generates de_DE.UTF-8)";

  TLOMNodeData catalog;
  catalog.Container().LoadCatalogText(
      "PartNo|Desc|USPrice\r\n-\r\n[Feeds]\r\nF-1|Feed|1250.75\r\nF-2|Other feed|99.5\r\n", "M_lom.dat");
  TDiscountSchedule schedule;
  schedule.LoadText("PartNo|Dealer\r\nF-1|1100.25\r\nF-2|8.5e1\r\n");
  TCatalogDiscounts discounts(catalog);
  discounts.SetDiscountSchedule(&schedule);
  const auto price = [&](const char* partNo) {
    return catalog.PartList().PartEntry(catalog.IndexOfPartNo(partNo))->GetPrice();
  };
  EXPECT_EQ(price("F-1"), 1250.75);
  catalog.SetSchedule("Dealer");
  EXPECT_EQ(price("F-1"), 1100.25);
  EXPECT_EQ(price("F-2"), 85);

  TCustomDiscount d;
  CustomDiscountFromText("Name=Plus\nDefaultSchedule=Dealer\nGroup Feeds=0.125\nPart F-1=.15\n", "plus.txt", d);
  ASSERT_EQ(d.Count(), 2);
  EXPECT_EQ(d.Item(0)->Discount, 0.125);
  EXPECT_EQ(d.Item(1)->Discount, 0.15);
  EXPECT_EQ(CustomDiscountToText(d),
            "Name=Plus\r\nDefaultSchedule=Dealer\r\nGroup Feeds=0.125\r\nPart F-1=0.15\r\n");
}

}  // namespace
}  // namespace zor
