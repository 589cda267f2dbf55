/*
 * Tests the entry copy controller, which turns catalog and quote entries into delimited lines with
 * a caption header and keeps its settings in a file. A fixture selects four fields, one of which
 * does not exist, and gives captions to two of them. The tests check which controller is current
 * for the process, the line and header text, the quote clipboard text, and reloading the settings
 * from a temporary app folder, including a damaged settings file.
 */
#include "quote/copy_controller.h"

#include <fstream>

#include <gtest/gtest.h>

#include "quote/list_dataset.h"
#include "support/temp_folder.h"

namespace zor {
namespace {

// Replaces the list's contents with the given lines, in order.
void setLines(TStringList& list, std::initializer_list<const char*> lines) {
  list.Clear();
  for (const char* l : lines) list.Add(l);
}

// Builds a catalog entry whose price is set in US dollars.
std::unique_ptr<TLOMEntry> catalogEntry(const char* partNo, const char* desc, double price) {
  auto e = std::make_unique<TLOMEntry>();
  e->SetPartNo(partNo);
  e->SetDesc(desc);
  e->SetCurrencyPrice(ctUSDollar, price);
  return e;
}

/// A controller that copies part number, description and list price, separated by ";".
struct CopyFixture {
  TEntryCopyController copy;
  CopyFixture() {
    // NoSuchField is selected, yet the expected lines show it adds nothing.
    setLines(copy.Selected, {"PartNo", "Desc", "NoSuchField", "ListPrice"});
    // Captions are Name=Value pairs; %0s in the price caption becomes the currency symbol, giving
    // "Price ($)".
    setLines(copy.Captions, {"PartNo=Part", "ListPrice=Price (%0s)"});
    copy.Delimeter = ';';
  }
};

TEST(EntryCopyController, FirstControllerServesTheProcess) {
  ASSERT_EQ(TEntryCopyController::Current(), nullptr);
  {
    TEntryCopyController first;
    TEntryCopyController second;
    // The first controller built is current and a second one does not replace it; once both are
    // destroyed, none is current.
    EXPECT_EQ(TEntryCopyController::Current(), &first);
  }
  EXPECT_EQ(TEntryCopyController::Current(), nullptr);
}

TEST(EntryCopyController, LinesAndHeaderOfCopyableEntries) {
  CopyFixture f;
  const auto owned = catalogEntry("ZA-240-KU", "2.4 m antenna", 12345.5);
  const TLOMEntry& entry = *owned;
  // Fields without a caption are left out of the header, and it ends with the delimiter.
  EXPECT_EQ(f.copy.HeaderText(entry), "Part;Price ($);");
  // 12345.5 is written with a thousands separator and two decimals.
  EXPECT_EQ(f.copy.LineText(entry), "ZA-240-KU;2.4 m antenna;12,345.50");

  TLOMQuoteEntry line;
  line.Assign(entry);
  line.SetDiscount(0.5);
  // A quote line with a discount of 0.5 copies the discounted price: 12345.5 × 0.5 = 6,172.75.
  EXPECT_EQ(f.copy.LineText(line), "ZA-240-KU;2.4 m antenna;6,172.75");

  // Only the listed classes are copied, not their descendants.
  TLOMClipBoardEntry other;
  other.Assign(entry);
  EXPECT_EQ(f.copy.LineText(other), "");
  EXPECT_EQ(f.copy.HeaderText(other), "");
}

TEST(EntryCopyController, QuoteTextIsHeaderThenOneLinePerEntry) {
  TLOMQuoteList quote;
  EXPECT_EQ(QuoteClipboardText(quote), "");  // no controller yet
  CopyFixture f;
  EXPECT_EQ(QuoteClipboardText(quote), "");  // nothing to copy
  quote.AddFromCatalog(*catalogEntry("A-1", "First", 10));
  quote.AddFromCatalog(*catalogEntry("B-2", "Second", 2.5));
  // The header and each entry are joined by CRLF, with no break after the last line.
  EXPECT_EQ(QuoteClipboardText(quote), "Part;Price ($);\r\nA-1;First;10.00\r\nB-2;Second;2.50");
}

TEST(EntryCopyController, SettingsSurviveARestart) {
  test::TempFolder dir;
  test::AppDirScope app(dir.dir());
  {
    CopyFixture f;
    f.copy.Path = "bin\\";
    f.copy.FileName = "copy.cfg";
    std::filesystem::create_directories(dir.path() / "bin");
    setLines(f.copy.Available, {"PartNo", "Desc", "ListPrice", "Discount"});
  }  // saved here
  // The settings are read only when Loaded is called, after Path and FileName have been set.
  TEntryCopyController restarted;
  restarted.Path = "bin\\";
  restarted.FileName = "copy.cfg";
  restarted.Loaded();
  EXPECT_EQ(restarted.Selected.Text(), "PartNo\r\nDesc\r\nNoSuchField\r\nListPrice\r\n");
  EXPECT_EQ(restarted.Available.Count(), 4);
  EXPECT_EQ(restarted.Captions.Values("ListPrice"), "Price (%0s)");
  EXPECT_EQ(restarted.Delimeter, ';');
}

TEST(EntryCopyController, DamagedSettingsFileKeepsTheSettingsAndNamesTheFile) {
  test::TempFolder dir;
  test::AppDirScope app(dir.dir());
  std::ofstream(dir.file("copy.cfg"), std::ios::binary) << "not a settings file";
  CopyFixture f;
  f.copy.FileName = "copy.cfg";
  try {
    f.copy.Loaded();
    ADD_FAILURE() << "a damaged settings file must fail";
  } catch (const EMoxException& e) {
    // The error text must contain the full path of the file that failed.
    EXPECT_NE(std::string(e.what()).find(dir.file("copy.cfg")), std::string::npos) << e.what();
  }
  // The failed load leaves the fixture's selection and delimiter as they were.
  EXPECT_EQ(f.copy.Selected.Count(), 4);
  EXPECT_EQ(f.copy.Delimeter, ';');
  f.copy.FileName.clear();  // do not save over the test's file
}

TEST(ClipStrings, DataSetRemembersItsFieldNames) {
  test::TempFolder dir;
  test::AppDirScope app(dir.dir());
  {
    TBaseListDataset data;
    data.ClipFields.FFileName = "fields.txt";
    data.Loaded();  // no file yet: nothing read
    EXPECT_EQ(data.ClipFields.Fields.Count(), 0);
    setLines(data.ClipFields.Fields, {"PartNo", "Quantity"});
  }
  TBaseListDataset again;
  again.ClipFields.FFileName = "fields.txt";
  again.Loaded();
  // Fields saved by the first data set come back in order.
  EXPECT_EQ(again.ClipFields.Fields.CommaText(), "PartNo,Quantity");
}

}  // namespace
}  // namespace zor
