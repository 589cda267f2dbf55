// The planner file: byte-stable round trips and loads that fail without touching the controller.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "persist/stream.h"
#include "planner/planner_world.h"
#include "quote/list_dataset.h"
#include "quote/quotation_file.h"

namespace zor {
namespace {

// Records the message code of each property broadcast, so a test can check which notifications a
// load sends and in what order.
struct Broadcasts : IPropertyListener {
  void Dispatch(TPropertyMessage& m) override { log.push_back(m.Msg); }
  std::vector<std::uint32_t> log;
};

// Saves a controller to memory and returns the raw bytes; the tests compare these images to see
// whether any saved state changed.
std::vector<std::uint8_t> bytesOf(const P& c) {
  TMemoryStream s;
  c.SaveToStream(s);
  return s.Bytes();
}

// A planner that sets something of every kind: enumerations, sizes, lengths, texts, floats,
// part numbers and standard parts with a user choice.
void configure(P& c, World& w) {
  w.connect(c);
  c.SetName("ZorPlannerController21");
  c.SetAntennaSize(8);
  c.SetTypeApproval(INTELSAT);
  c.SetBand(Ku);
  c.SetPolarization(Linear);
  c.SetIncludeMotorization(No);
  c.SetMotorUpgrade(muCanBeUpgradedToMotorized);
  c.SetMotorSpeed(msHigh);
  c.SetMotorCableLength(175);
  c.SetLBandCableLength(120);
  c.SetLBandCableRuns(2);
  c.SetDeIceControllerCable(40);
  c.SetPartNumber(ppAntennaSelection, "ANT-37");
  c.SetPartNumber(ppDeIceOptions, "HA-1");
  c.SetWizardFileName("site.zpf");
  c.SetAntennasDiscount(0.125);
  c.SetCableDiscount(1.0 / 3.0);
  c.SetPrintToQuote(true);
  // Parts(1) exists because size 8 filled the standard spares from the world's tables; the user
  // choice oaDoNotAdd set here is what the round trip must keep.
  c.StandardSpares()->Parts(1)->SetOptionAdd(oaDoNotAdd);
}

TEST(PlannerFile, RoundTripIsByteStableAndKeepsTheStoredParts) {
  World w;
  P source;
  configure(source, w);
  const std::vector<std::uint8_t> saved = bytesOf(source);
  // The image must be longer than eight bytes and must start with the planner signature, so a body
  // follows the header.
  ASSERT_GT(saved.size(), 8u);
  EXPECT_TRUE(std::equal(PlannerFileSignature.begin(), PlannerFileSignature.end(), saved.begin()));

  // The options of size 8 in the catalog change before the planner is read back: the stored
  // parts, with their choices, are what the planner gets.
  World w2;
  P loaded;
  w2.connect(loaded);
  Broadcasts control;
  loaded.RegisterListener(&control);
  std::vector<std::string> events;
  loaded.OnWizardLoaded = [&](TObject*) { events.push_back("loaded"); };
  loaded.OnAntennaChange = [&](TObject*) { events.push_back("antenna"); };
  // The options list is emptied before loading, so any standard options the loaded planner has can
  // only come from the stored parts, not from recomputing them.
  w2.options.List().Clear();
  TMemoryStream image(saved);
  loaded.LoadFromMemoryStream(image);

  // Saving the loaded planner must give the input back byte for byte, which also proves that
  // enumerations, floats and texts came through exactly.
  EXPECT_EQ(bytesOf(loaded), saved);
  EXPECT_EQ(loaded.Name(), "ZorPlannerController21");
  EXPECT_EQ(loaded.AntennaSize(), 8);
  EXPECT_EQ(loaded.DeIceControllerCable(), 40);  // no antenna-change reset while reading
  // configure never sets the motorization; the load is expected to end with SemiFixed.
  EXPECT_EQ(loaded.Motorization(), SemiFixed);
  EXPECT_DOUBLE_EQ(loaded.CableDiscount(), 1.0 / 3.0);
  EXPECT_EQ(loaded.StandardOptions()->Count(), source.StandardOptions()->Count());
  EXPECT_EQ(loaded.StandardSpares()->Parts(1)->OptionAdd(), oaDoNotAdd);
  EXPECT_NE(loaded.StandardSpares()->Parts(0)->Entry(), nullptr);  // relinked
  EXPECT_EQ(loaded.TypeApprovedSet(), (TTypeApproved{NotRequired, INTELSAT}));
  // A successful load leaves the controller marked modified and clears the loading flag.
  EXPECT_TRUE(loaded.Modified());
  EXPECT_FALSE(loaded.PlannerLoading());
  // The wizard-loaded event fires before the antenna change, and listeners get exactly one init
  // message and then one changed message.
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "antenna"}));
  EXPECT_EQ(control.log, (std::vector<std::uint32_t>{CM_PROPERTYINIT, CM_PROPERTYCHANGED}));
}

TEST(PlannerFile, SaveAndLoadThroughAFile) {
  World w;
  P source;
  configure(source, w);
  // ZOR_BINARY_DIR must be defined at build time; the folder is made under it and removed at the
  // end of the test.
  const std::filesystem::path dir = std::filesystem::path(ZOR_BINARY_DIR) / "planner_file_test";
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "site.zpf").string();
  source.SaveToFile(file);
  P loaded;
  w.connect(loaded);
  loaded.LoadFromFile(file);
  // The loaded planner is compared with the source's image, so going through a file must add or
  // lose nothing.
  EXPECT_EQ(bytesOf(loaded), bytesOf(source));
  std::filesystem::remove_all(dir);
}

TEST(PlannerFile, DamagedOrForeignInputLeavesTheControllerAsItWas) {
  World w;
  P good;
  configure(good, w);
  const std::vector<std::uint8_t> planner = bytesOf(good);

  // Returns the first n bytes of the good image, giving truncated inputs of any length.
  auto cut = [&](std::size_t n) { return std::vector<std::uint8_t>(planner.begin(), planner.begin() + n); };
  std::vector<std::uint8_t> foreign = planner;
  // Only the header is replaced by the quote file signature; the body after it is still valid
  // planner data.
  std::copy(QuoteFileSignature.begin(), QuoteFileSignature.end(), foreign.begin());
  std::vector<std::uint8_t> badValue = planner;
  // The first property value after "Application" becomes an unknown tag.
  const std::string app = "Application";
  // The search finds the first occurrence of the bytes of the text; the byte right after that name
  // is the one overwritten.
  auto at = std::search(badValue.begin(), badValue.end(), app.begin(), app.end());
  ASSERT_NE(at, badValue.end());
  *(at + static_cast<std::ptrdiff_t>(app.size())) = 0x7F;

  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* message;  // start of the error text
  };
  // An empty expected message matches any error text, because rfind with an empty prefix at
  // position 0 returns 0.
  const Case cases[] = {
      {"empty", {}, "Stream read error"},
      {"foreign signature", foreign, "Invalid File Type in TZorPlannerController2"},
      {"signature only", cut(8), ""},
      {"cut in the middle", cut(planner.size() / 2), ""},
      {"cut before the end", cut(planner.size() - 1), ""},
      {"damaged value", badValue, ""},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.what);
    World w2;
    P target;
    w2.connect(target);
    // The target gets its own state, distinct from the defaults, so that a partial load would show
    // up in its saved image.
    target.SetName("Before");
    target.SetAntennaSize(5);
    target.SetBand(X);
    target.SetWizardFileName("old.zpf");
    const std::vector<std::uint8_t> before = bytesOf(target);
    const bool modified = target.Modified();
    Broadcasts control;
    target.RegisterListener(&control);
    TMemoryStream image(tc.bytes);
    try {
      target.LoadFromMemoryStream(image);
      ADD_FAILURE() << "loaded";
    } catch (const EMoxException& e) {
      // rfind(prefix, 0) only checks whether the message starts with the expected text.
      EXPECT_EQ(std::string(e.what()).rfind(tc.message, 0), 0u) << e.what();
    }
    // After each failed load, the image, the modified flag and the listener log must be unchanged,
    // and the loading flag must be off again.
    EXPECT_EQ(bytesOf(target), before);
    EXPECT_EQ(target.Modified(), modified);
    EXPECT_TRUE(control.log.empty());
    EXPECT_FALSE(target.PlannerLoading());
  }

  // This controller has no world connected; a missing file must fail before anything is read,
  // leaving the band as it was set.
  P target;
  target.SetBand(X);
  try {
    target.LoadFromFile("/nonexistent/plan.zpf");
    ADD_FAILURE() << "loaded";
  } catch (const EMoxException& e) {
    // The message is the path, then " : File Does Not Exist".
    EXPECT_STREQ(e.what(), "/nonexistent/plan.zpf : File Does Not Exist");
  }
  EXPECT_EQ(target.Band(), X);
}

TEST(PlannerFile, CarriesTheQuoteContactAndSaveFilesWritesBothFiles) {
  World w;
  P source;
  configure(source, w);
  TQuoteDataset quote;
  // With a quote data set attached, the planner image also carries the quote's contact record, and
  // loading fills the attached set's contact.
  source.SetQuoteDataSet(&quote);
  quote.QuoteList().ContactInfo().Contact = "Ann Lee";
  quote.QuoteList().ContactInfo().CompanyName = "Harbour Relay";
  const std::vector<std::uint8_t> planner = bytesOf(source);

  P loaded;
  w.connect(loaded);
  TQuoteDataset loadedQuote;
  loaded.SetQuoteDataSet(&loadedQuote);
  TMemoryStream image(planner);
  loaded.LoadFromMemoryStream(image);
  EXPECT_EQ(loadedQuote.QuoteList().ContactInfo().Contact, "Ann Lee");
  EXPECT_EQ(loadedQuote.QuoteList().ContactInfo().CompanyName, "Harbour Relay");
  EXPECT_EQ(bytesOf(loaded), planner);

  // Without a quote data set the contact is passed over.
  P plain;
  w.connect(plain);
  TMemoryStream image2(planner);
  plain.LoadFromMemoryStream(image2);
  // After the contact is passed over, the load still reaches the stored antenna size of 8.
  EXPECT_EQ(plain.AntennaSize(), 8);

  // A contact record cut short fails the whole load.
  P target;
  TQuoteDataset targetQuote;
  target.SetQuoteDataSet(&targetQuote);
  targetQuote.QuoteList().ContactInfo().Contact = "Before";
  TMemoryStream cut(std::vector<std::uint8_t>(planner.begin(), planner.end() - 1));
  // The image lacks its last byte, so the contact record is short and the load throws.
  EXPECT_THROW(target.LoadFromMemoryStream(cut), std::exception);
  // This target was never connected and its size was never set, so 0 is its untouched value; the
  // contact also keeps "Before".
  EXPECT_EQ(target.AntennaSize(), 0);
  EXPECT_EQ(targetQuote.QuoteList().ContactInfo().Contact, "Before");

  const std::filesystem::path dir = std::filesystem::path(ZOR_BINARY_DIR) / "planner_save_files_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // Both names end in .txt, yet the test expects site.zpf and site.vqf in that folder, so
  // SaveFiles chooses the extension for each kind of file.
  source.SetWizardFileName((dir / "site.txt").string());
  source.SetQuoteFileName((dir / "site.txt").string());
  source.SaveFiles();
  EXPECT_EQ(ZorFileType((dir / "site.zpf").string()), 3);
  // The quote name is written as a quotation file, and its contact reads back through
  // LoadQuotation.
  ASSERT_TRUE(IsQuotationFile((dir / "site.vqf").string()));
  TLOMQuoteList back;
  LoadQuotation(back, (dir / "site.vqf").string());
  EXPECT_EQ(back.ContactInfo().Contact, "Ann Lee");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zor
