#include "catalog/contacts.h"

#include <gtest/gtest.h>

namespace zor {
namespace {

TEST(CompanyContact, AddressTextSkipsEmptyStreetLines) {
  TCompanyContact onlyName;
  onlyName.CompanyName = "Acme";
  TCompanyContact full;
  full.CompanyName = "Acme";
  full.Address1 = "1 Main St";
  full.City = "  Springfield ";
  full.State = "IL";
  full.Country = "USA";
  full.ZipCode = "62701";
  full.Phone = "555-0100";
  EXPECT_EQ(onlyName.AddressText(), "Acme\r\n,  \r\n  ");
  EXPECT_EQ(full.AddressText(), "Acme\r\n1 Main St\r\nSpringfield, IL USA\r\n62701  555-0100");
}

TEST(SalesContactInformation, EditingMarksModifiedOnlyOnOk) {
  TSalesContactInformation info;
  PresetSalesEntity(info.SalesEntity());
  info.EditSalesContact([](TSalesContact& c, TCompanyContact&) {
    c.Contact = "Changed";
    return false;  // cancelled
  });
  EXPECT_FALSE(info.Modified());
  EXPECT_EQ(info.SalesContact().Contact, "");
  info.EditSalesContact([](TSalesContact& c, TCompanyContact& e) {
    c.Contact = "Dana Reyes";
    e.City = "Ames";
    return true;
  });
  EXPECT_TRUE(info.Modified());
  EXPECT_EQ(info.SalesContact().Contact, "Dana Reyes");
  EXPECT_EQ(info.SalesEntity().City, "Ames");
  EXPECT_EQ(info.SalesEntity().CompanyName, "Velmar Earth Station Systems");
}

TEST(ContactInformation, ClearResetsToANewContact) {
  TContactInformation c;
  c.CompanyName = "Acme";
  c.PageCount = 3;
  c.ValidDate = 1;
  c.Clear();
  EXPECT_EQ(c.CompanyName, "");
  EXPECT_EQ(c.PageCount, -1);
  EXPECT_NEAR(c.ValidDate, NowDateTime(), 1.0 / 24);
  TPlimSiteInformation site;
  site.SiteName = "North";
  site.City = "Ames";
  site.Clear();
  EXPECT_EQ(site.SiteName, "");
  EXPECT_EQ(site.City, "Ames");
}

}  // namespace
}  // namespace zor
