/*
 * Tests the contact records. A company contact formats its address. TSalesContactInformation hands
 * an edit callback copies of its two records and takes them back only when the callback returns
 * true. TContactInformation and TPlimSiteInformation can be cleared. The persistence tests point
 * the program folder at a temporary folder, configure each component the same way, call Loaded()
 * to read and rely on destruction to save. An INI file there takes precedence over the stream
 * file, a byte-order mark at its start is accepted, and a damaged stream file raises an error
 * naming it while the preset entity stays.
 */
#include "catalog/contacts.h"

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace zor {
namespace {

// Empty fields still leave their separators. With only the name set, the city line is ", " plus
// two spaces and the zip line is two spaces. In the full contact, "  Springfield " comes out
// trimmed and the zip and phone are joined by two spaces.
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
  // Address1 is empty here, and no blank street line appears between the name and the city line.
  EXPECT_EQ(onlyName.AddressText(), "Acme\r\n,  \r\n  ");
  EXPECT_EQ(full.AddressText(), "Acme\r\n1 Main St\r\nSpringfield, IL USA\r\n62701  555-0100");
}

TEST(SalesContactInformation, EditingMarksModifiedOnlyOnOk) {
  TSalesContactInformation info;
  // The preset fills the entity's company name, which the last check expects to survive an
  // accepted edit.
  PresetSalesEntity(info.SalesEntity());
  info.EditSalesContact([](TSalesContact& c, TCompanyContact&) {
    c.Contact = "Changed";
    return false;  // cancelled
  });
  // A callback returning false leaves the record as it was and does not set Modified.
  EXPECT_FALSE(info.Modified());
  EXPECT_EQ(info.SalesContact().Contact, "");
  info.EditSalesContact([](TSalesContact& c, TCompanyContact& e) {
    c.Contact = "Dana Reyes";
    e.City = "Ames";
    return true;
  });
  // Only an accepted edit sets Modified, and it writes back both the contact and the entity edits.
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
  // Clear sets PageCount to -1 rather than 0 and stamps ValidDate with the current time, checked
  // to within an hour.
  EXPECT_EQ(c.PageCount, -1);
  EXPECT_NEAR(c.ValidDate, NowDateTime(), 1.0 / 24);
  TPlimSiteInformation site;
  site.SiteName = "North";
  site.City = "Ames";
  // Site Clear resets SiteName but leaves City, so not every field is cleared.
  site.Clear();
  EXPECT_EQ(site.SiteName, "");
  EXPECT_EQ(site.City, "Ames");
}


/// A sales-contact component configured as the program configures it, over a test folder.
struct SalesContactFixture {
  test::TempFolder dir;
  // Members initialize in declaration order, so the scope must follow the folder it points the
  // program directory at.
  test::AppDirScope app{dir.dir()};
  // The component reads and writes under "bin\\" relative to the program folder, so that folder
  // must exist before Loaded() or a save.
  SalesContactFixture() { std::filesystem::create_directories(dir.path() / "bin"); }
  static void configure(TSalesContactInformation& info) {
    info.Path = "bin\\";
    info.FileName = "SalesContact.dat";
    info.IniFileName = "SalesContact.INI";
    PresetSalesEntity(info.SalesEntity());
  }
};

TEST(SalesContactInformation, EditedRecordsComeBackAfterARestart) {
  SalesContactFixture f;
  {
    TSalesContactInformation info;
    SalesContactFixture::configure(info);
    // No file exists yet, so Loaded() leaves the preset and the empty contact in place.
    info.Loaded();
    info.EditSalesContact([](TSalesContact& c, TCompanyContact& e) {
      c.Contact = "Dana Reyes";
      c.Email = "dana.reyes@example.com";
      c.City = "Zürich";  // beyond ASCII: the file is Windows-1252
      c.Title = "Müller 日本支社 São Paulo";  // beyond Windows-1252: the file becomes UTF-8
      e.Phone = "+1 515 555 0142";
      return true;
    });
  }  // saved on shutdown
  // A fresh component reads back what the first one wrote, with no edits of its own.
  TSalesContactInformation restarted;
  SalesContactFixture::configure(restarted);
  restarted.Loaded();
  EXPECT_EQ(restarted.SalesContact().Contact, "Dana Reyes");
  EXPECT_EQ(restarted.SalesContact().Email, "dana.reyes@example.com");
  EXPECT_EQ(restarted.SalesContact().City, "Zürich");
  EXPECT_EQ(restarted.SalesContact().Title, "Müller 日本支社 São Paulo");
  EXPECT_EQ(restarted.SalesEntity().Phone, "+1 515 555 0142");
  EXPECT_EQ(restarted.SalesEntity().CompanyName, "Velmar Earth Station Systems");
  // Loading alone does not mark the component modified.
  EXPECT_FALSE(restarted.Modified());
}

TEST(SalesContactInformation, IniFileWinsOverTheStreamFile) {
  SalesContactFixture f;
  TSalesContact fromStream;
  fromStream.Contact = "From stream";
  // Only the stream file exists at first, so Loaded() reads the contact from it.
  fromStream.SaveToFile(f.dir.file("bin/SalesContact.dat"));
  TSalesContactInformation info;
  SalesContactFixture::configure(info);
  info.Loaded();
  EXPECT_EQ(info.SalesContact().Contact, "From stream");

  TSalesContact fromIni;
  fromIni.Contact = "From INI";
  // Sections "SalesContact" and "SalesEntity" in the INI file hold the two records, and the stream
  // file is still present beside it.
  fromIni.SaveToINIFile(f.dir.file("bin/SalesContact.INI"), "SalesContact");
  TCompanyContact entity;
  entity.CompanyName = "Branch office";
  entity.SaveToINIFile(f.dir.file("bin/SalesContact.INI"), "SalesEntity");
  TSalesContactInformation again;
  SalesContactFixture::configure(again);
  again.Loaded();
  EXPECT_EQ(again.SalesContact().Contact, "From INI");
  EXPECT_EQ(again.SalesEntity().CompanyName, "Branch office");
}

TEST(SalesContactInformation, AnIniFileSavedWithAByteOrderMarkReads) {
  SalesContactFixture f;
  // ZOR_SOURCE_DIR is the source tree, so this reads the INI file that ships in its bin folder.
  std::ifstream shipped(ZOR_SOURCE_DIR "/bin/SalesContact.INI", std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>()};
  // The shipped text must start with a section header, so the byte-order mark written next lands
  // directly in front of it.
  ASSERT_EQ(text.rfind("[SalesContact0]", 0), 0u);
  // Writes the byte-order mark and then the shipped text unchanged, in binary mode so no line
  // endings are translated.
  std::ofstream(f.dir.file("bin/SalesContact.INI"), std::ios::binary) << "\xEF\xBB\xBF" << text;
  TSalesContactInformation info;
  SalesContactFixture::configure(info);
  info.Loaded();
  EXPECT_EQ(info.SalesContact().Contact, "Marguerite Okafor");
  EXPECT_EQ(info.SalesEntity().CompanyName, "Velmar Earth Station Systems");
}

TEST(SalesContactInformation, DamagedFileKeepsThePresetAndNamesTheFile) {
  SalesContactFixture f;
  // Content that is not a saved record makes Loaded() throw rather than silently keep defaults.
  std::ofstream(f.dir.file("bin/SalesContact.dat"), std::ios::binary) << "TPF0 not a record";
  TSalesContactInformation info;
  SalesContactFixture::configure(info);
  try {
    info.Loaded();
    ADD_FAILURE() << "a damaged sales contact file must fail";
  } catch (const EMoxException& e) {
    // The message must contain the file name so the user can tell which file is damaged.
    EXPECT_NE(std::string(e.what()).find("SalesContact.dat"), std::string::npos) << e.what();
  }
  // The failed load leaves the preset entity and the empty contact untouched.
  EXPECT_EQ(info.SalesEntity().CompanyName, "Velmar Earth Station Systems");
  EXPECT_EQ(info.SalesContact().Contact, "");
}

}  // namespace
}  // namespace zor

namespace zor {
namespace {

// The form is given copies of the records as they are, and only OK takes its edits back.
TEST(SalesContactInformation, TheFormEditsCopiesTakenBackOnOk) {
  TSalesContactInformation info;
  info.SalesContact().Contact = "Dana Reyes";
  std::string seen;
  // The callback runs twice: first cancelled, then accepted.
  for (const bool ok : {false, true})
    info.EditSalesContact([&seen, ok](TSalesContact& c, TCompanyContact& e) {
      seen = c.Contact;
      c.Contact = "Edited";
      e.City = "Edited City";
      return ok;
    });
  // seen is overwritten on the second call, so "Dana Reyes" there shows that the cancelled edit
  // never reached the record and the second call again received the original contact.
  EXPECT_EQ(seen, "Dana Reyes");
  EXPECT_TRUE(info.Modified());
  EXPECT_EQ(info.SalesContact().Contact, "Edited");
  EXPECT_EQ(info.SalesEntity().City, "Edited City");
}

}  // namespace
}  // namespace zor
