/*
 * Tests saving, loading, recognising and naming quotation files against a byte layout spelled out
 * by small helpers. A file is a signature followed by one TLOMQuoteList record that holds its
 * properties and a PL block of entry records. The byte-exact tests pin that layout. The round-trip
 * test checks what loading restores: heading, entries, owning list, recalculated totals and an
 * unmodified state. The failure tests check that a bad file throws an error naming the file and
 * the reason, and leaves the quote already open unchanged. Each test works in its own temporary
 * folder.
 */
#include "quote/quotation_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zor {
namespace {

// ---- the expected bytes, spelled out ---------------------------------------------------------

std::string le32(std::uint32_t v) {
  // Four bytes, least significant first: 0x12345678 is written as 78 56 34 12.
  return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
          static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
}
// The length is one byte cast from size(), so only strings shorter than 256 bytes are spelled
// correctly.
std::string shortStr(std::string_view s) { return std::string(1, static_cast<char>(s.size())) + std::string(s); }
// ident and str are the same short string behind different tag bytes.
std::string ident(std::string_view s) { return "\x07" + shortStr(s); }
std::string str(std::string_view s) { return "\x06" + shortStr(s); }
// A property is its name as a short string followed directly by its tagged value, with no
// separator.
std::string prop(std::string_view name, const std::string& value) { return shortStr(name) + value; }
std::string falseTag() { return std::string(1, '\x08'); }
// One tag byte then one byte of value, so only values from -128 to 127 fit.
std::string int8(int v) { return std::string("\x02") + static_cast<char>(v); }
/// An object record: list begin, its length, empty record identifier, class, entries, end.
std::string record(std::string_view cls, const std::string& entries) {
  const std::string body = std::string("\x07\x00", 2) + ident(cls) + entries + std::string(1, '\0');
  // The length counts the 6 bytes of list tag and length field as well as the body: a 20-byte body
  // is stored as 26.
  return std::string("\x01\x04") + le32(static_cast<std::uint32_t>(6 + body.size())) + body;
}
std::string itemData(const std::string& records) {
  const std::string data = std::string("\x01\x09") + records + std::string(1, '\0');
  // The block's 4-byte length counts only the wrapped list, not its own tag or length field: an
  // empty list gives 3.
  return "\x0A" + le32(static_cast<std::uint32_t>(data.size())) + data;
}
// Every file written starts with these eight bytes; the planner case below replaces them to make a
// file of another type.
const std::string kSignature = "LOMU\xAAMOL";

std::string fileBytes(const std::string& name) {
  std::stringstream s;
  // Opened in binary mode so no byte is translated on the way in.
  s << std::ifstream(name, std::ios::binary).rdbuf();
  return s.str();
}

struct TempDir {
  std::filesystem::path path;
  // One folder per test and process: ctest runs tests in parallel, each in its own process.
  TempDir()
      : path(std::filesystem::temp_directory_path() /
             ("zor_quotation_test_" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
              std::to_string(::getpid()))) {
    // Any folder with the same name is removed first, so each test starts with an empty folder.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  // Removes the folder and everything the test wrote into it.
  ~TempDir() { std::filesystem::remove_all(path); }
  std::string file(const char* name) const { return (path / name).string(); }
};

/// A quote with one antenna line: list price 100, a quarter off, three of them.
void fillOneEntry(TLOMQuoteList& quote) {
  quote.ContactInfo().ValidDate = 0;  // no float in the heading: every byte below is fixed
  TLOMQuoteEntry source;
  source.SetPartNo("ZA12-KU");
  source.SetDesc("Antenna");
  // Set in US dollars, the currency that the expected bytes name for the quote.
  source.SetCurrencyPrice(ctUSDollar, 100);
  source.SetDiscount(0.25);
  source.SetQuantity(3);
  source.SetGroup("Antenna");
  quote.AddCopy(source);
}

TEST(QuotationFile, EmptyQuoteByteForByte) {
  TempDir dir;
  TLOMQuoteList quote;
  quote.ContactInfo().ValidDate = 0;
  SaveQuotation(quote, dir.file("empty.vqf"));
  // With ValidDate at zero, the heading writes only terms, currency and the entry block, in that
  // order.
  const std::string expected =
      kSignature + record("TLOMQuoteList", prop("TermsGroup", str("No Terms")) +
                                               prop("CurrencyType", ident("ctUSDollar")) +
                                               prop("PL", itemData("")));
  EXPECT_EQ(fileBytes(dir.file("empty.vqf")), expected);
}

TEST(QuotationFile, OneEntryByteForByte) {
  TempDir dir;
  TLOMQuoteList quote;
  fillOneEntry(quote);
  SaveQuotation(quote, dir.file("one.vqf"));
  // 0.25 and 100 as 80-bit extended: mantissa with explicit integer bit, then sign and exponent.
  const std::string quarter("\x00\x00\x00\x00\x00\x00\x00\x80\xFD\x3F", 10);
  const std::string hundred("\x00\x00\x00\x00\x00\x00\x00\xC8\x05\x40", 10);
  // Entry properties come in a fixed order with Discount first; false flags and zero integers are
  // still written.
  const std::string entry = record(
      "TLOMQuoteEntry",
      prop("Discount", "\x05" + quarter) + prop("SortIndex", int8(0)) +
          prop("PartNo", str("ZA12-KU")) + prop("Desc", str("Antenna")) +
          prop("USPrice", "\x05" + hundred) + prop("IsCable", falseTag()) +
          prop("CableLength", int8(0)) + prop("Option", falseTag()) + prop("Quantity", int8(3)) +
          prop("AvailabilityChecked", falseTag()) + prop("Group", str("Antenna")) +
          prop("Main", falseTag()));
  const std::string expected =
      kSignature + record("TLOMQuoteList", prop("TermsGroup", str("No Terms")) +
                                               prop("CurrencyType", ident("ctUSDollar")) +
                                               prop("PL", itemData(entry)));
  EXPECT_EQ(fileBytes(dir.file("one.vqf")), expected);
  // The file just written is recognised as a quotation file.
  EXPECT_TRUE(IsQuotationFile(dir.file("one.vqf")));
}

// A cable entry keeps its part number as the pattern that takes its length: stored so, it
// follows a changed CableLength after a reload.
TEST(QuotationFile, ACableIsStoredAsItsPatternAndFollowsItsLengthAfterAReload) {
  TempDir dir;
  TLOMQuoteList quote;
  TLOMQuoteEntry cable;
  cable.SetPartNo("KVB-%0d");
  // The cable fields are set directly, not through setters.
  cable.FIsCable = true;
  cable.FCableLength = 100;
  cable.SetQuantity(1);
  quote.AddCopy(cable);
  // GetPartNo formats the pattern with the length: "KVB-%0d" at 100 gives "KVB-100".
  ASSERT_EQ(quote.Item(0)->GetPartNo(), "KVB-100");
  SaveQuotation(quote, dir.file("cable.vqf"));
  const std::string bytes = fileBytes(dir.file("cable.vqf"));
  // The file holds the pattern, and the formatted number appears nowhere in it.
  EXPECT_NE(bytes.find(prop("PartNo", str("KVB-%0d"))), std::string::npos);
  EXPECT_EQ(bytes.find("KVB-100"), std::string::npos);

  TLOMQuoteList loaded;
  LoadQuotation(loaded, dir.file("cable.vqf"));
  ASSERT_EQ(loaded.Count(), 1);
  EXPECT_EQ(loaded.Item(0)->GetPartNo(), "KVB-100");
  // Changing the length alone changes the reported part number.
  loaded.Item(0)->FCableLength = 250;
  EXPECT_EQ(loaded.Item(0)->GetPartNo(), "KVB-250");
  // IndexOfPartNo finds the formatted number and ignores case.
  EXPECT_EQ(loaded.IndexOfPartNo("kvb-250"), 0);
  // A copy of the quote (the explorer's, the report's) keeps the pattern too.
  TLOMQuoteList copy;
  // Assign keeps the pattern, so the copy also follows its own length change to 75.
  copy.Assign(loaded);
  copy.Item(0)->FCableLength = 75;
  EXPECT_EQ(copy.Item(0)->GetPartNo(), "KVB-75");
}

// Files written before held the formatted number; they read, and the entry follows its
// length again when the number is its pattern formatted with the stored length.
TEST(QuotationFile, OlderFilesWithAFormattedCableNumberRead) {
  TempDir dir;
  // The stored part number and length; then the pattern PartNo() must recover, GetPartNo() at the
  // stored length, and GetPartNo() at length 300.
  struct Case { const char* stored; int length; const char* pattern; const char* reads; const char* at300; };
  // A digit run becomes %0d only when the whole run equals the length in decimal, and only the
  // last such run does. In "ZAC-1100-100", "1100" does not match and "100" does. "KVB-0100" has no
  // matching run, and "KVB-150" does not match 100.
  const Case cases[] = {
      {"KVB-100", 100, "KVB-%0d", "KVB-100", "KVB-300"},
      {"ZAC-1100-100", 100, "ZAC-1100-%0d", "ZAC-1100-100", "ZAC-1100-300"},  // the last run of the length's digits
      {"SSC-100-X", 100, "SSC-%0d-X", "SSC-100-X", "SSC-300-X"},             // the place inside the number
      {"KVB-150", 100, "KVB-150", "KVB-150", "KVB-150"},                     // not its length: as stored
      {"KVB-0100", 100, "KVB-0100", "KVB-0100", "KVB-0100"},                 // no run that is the length
      {"KVB-%0d", 100, "KVB-%0d", "KVB-100", "KVB-300"},                     // a pattern already
  };
  for (const Case& c : cases) {
    // IsCable uses a tag byte other than falseTag's, so the entry loads as a cable whose number
    // follows its length.
    const std::string entry = record(
        "TLOMQuoteEntry", prop("PartNo", str(c.stored)) + prop("IsCable", std::string(1, '\x09')) +
                              prop("CableLength", "\x02" + std::string(1, static_cast<char>(c.length))) +
                              prop("Quantity", int8(1)));
    // The stream is a temporary, so it is closed and flushed before loading; each case overwrites
    // the same file.
    std::ofstream(dir.file("old.vqf"), std::ios::binary)
        << kSignature + record("TLOMQuoteList", prop("TermsGroup", str("No Terms")) +
                                                     prop("PL", itemData(entry)));
    TLOMQuoteList quote;
    LoadQuotation(quote, dir.file("old.vqf"));
    ASSERT_EQ(quote.Count(), 1) << c.stored;
    // PartNo() gives the stored pattern, and GetPartNo() gives it formatted with the length.
    EXPECT_EQ(quote.Item(0)->PartNo(), c.pattern) << c.stored;
    EXPECT_EQ(quote.Item(0)->GetPartNo(), c.reads) << c.stored;
    quote.Item(0)->FCableLength = 300;
    EXPECT_EQ(quote.Item(0)->GetPartNo(), c.at300) << c.stored;
  }
}

TEST(QuotationFile, RoundTripKeepsHeadingEntriesAndPrices) {
  TempDir dir;
  TLOMQuoteList quote;
  fillOneEntry(quote);
  // A euro price of 92 is added beside the US price of 100; the quote is switched to euros below.
  quote.Item(0)->SetCurrencyPrice(ctEuroDollar, 92);
  quote.Description = "Teleport upgrade";
  quote.DiscountSchedule = "Dealer";
  quote.CurrencyType = ctEuroDollar;
  quote.ContactInfo().CompanyName = "Nordlicht Teleport GmbH";
  quote.ContactInfo().ValidDate = 46000.5;
  TLOMQuoteEntry* cable = quote.NewEntry();
  cable->SetPartNo("KVB-%0d");
  cable->SetDesc("Control cable");
  cable->FIsCable = true;
  cable->FCableLength = 150;
  cable->FPricePerFoot = 3.75;
  cable->FBaseCablePrice = 150;
  cable->SetQuantity(1);
  cable->FOption = true;
  SaveQuotation(quote, dir.file("trip.vqf"));
  // Saving gives the quote the saved path as its name and clears Modified.
  EXPECT_EQ(quote.QuoteName(), dir.file("trip.vqf"));
  EXPECT_FALSE(quote.Modified());

  TLOMQuoteList loaded;
  LoadQuotation(loaded, dir.file("trip.vqf"));
  ASSERT_EQ(loaded.Count(), 2);
  EXPECT_EQ(loaded.Description, "Teleport upgrade");
  EXPECT_EQ(loaded.DiscountSchedule, "Dealer");
  EXPECT_EQ(loaded.CurrencyType, ctEuroDollar);
  EXPECT_EQ(loaded.ContactInfo().CompanyName, "Nordlicht Teleport GmbH");
  EXPECT_DOUBLE_EQ(loaded.ContactInfo().ValidDate, 46000.5);
  EXPECT_EQ(loaded.Item(1)->GetPartNo(), "KVB-150");
  EXPECT_EQ(loaded.Item(1)->OwningList(), &loaded);
  // Cable price is length × per-foot price + base: 150 × 3.75 + 150 = 712.5.
  EXPECT_DOUBLE_EQ(loaded.Item(1)->GetPrice(), 150 * 3.75 + 150);
  EXPECT_TRUE(loaded.Item(1)->FOption);
  EXPECT_EQ(loaded.Item(0)->GetCurrencyType(), ctEuroDollar);
  // 92 less 25 % is 69, and three of them make 207; the cable adds nothing because it is an
  // option.
  EXPECT_DOUBLE_EQ(loaded.Item(1)->FTotalCost, 207);  // recalculated after loading, in euros
  loaded.CurrencyType = ctUSDollar;
  // Switched to dollars, the first entry is priced from its stored US price: 100 less 25 % = 75.
  EXPECT_DOUBLE_EQ(loaded.Item(0)->GetPrice(), 75);
  EXPECT_FALSE(loaded.Modified());
  EXPECT_EQ(loaded.QuoteName(), dir.file("trip.vqf"));
  // Only an entry with an owning list marks the list modified, so this shows the loaded entries
  // were attached.
  loaded.Item(0)->SetQuantity(4);  // entries read back belong to the list
  EXPECT_TRUE(loaded.Modified());
}

TEST(QuotationFile, BadFilesFailClearlyAndLeaveTheOpenQuote) {
  TempDir dir;
  TLOMQuoteList good;
  fillOneEntry(good);
  SaveQuotation(good, dir.file("good.vqf"));
  const std::string bytes = fileBytes(dir.file("good.vqf"));
  // The class name is swapped for another of the same 14 characters. Every length field stays
  // right, and only the class lookup can fail.
  const std::size_t entryClass = bytes.find("TLOMQuoteEntry");
  std::string unknownClass = bytes;
  unknownClass.replace(entryClass, 14, "TNoSuchEntryXX");
  struct Case {
    const char* name;
    std::string content;
    const char* message;
  } cases[] = {
      {"planner.vqf", "WIZU\xAAZIW" + bytes.substr(8), "Invalid File Type"},
      {"short.vqf", "LOM", "Stream read error"},
      {"truncated.vqf", bytes.substr(0, bytes.size() - 40), "Stream read error"},
      {"unknown.vqf", unknownClass, "TNoSuchEntryXX"},
  };
  // The cases cover a file with another signature, a 3-byte file, a file with its last 40 bytes
  // cut off, and an unknown entry class.
  for (const Case& c : cases) {
    std::ofstream(dir.file(c.name), std::ios::binary) << c.content;
    TLOMQuoteList open;
    fillOneEntry(open);
    open.Description = "Open quote";
    try {
      LoadQuotation(open, dir.file(c.name));
      // Reached only if loading did not throw.
      ADD_FAILURE() << c.name << " loaded";
    } catch (const EQuotationFileError& e) {
      // The message must name both the file and the reason.
      EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    // After a failed load, the open quote keeps its one entry, its description and its entry's
    // owning list.
    EXPECT_EQ(open.Count(), 1) << c.name;
    EXPECT_EQ(open.Description, "Open quote") << c.name;
    EXPECT_EQ(open.Item(0)->OwningList(), &open) << c.name;
  }
  TLOMQuoteList missing;
  // A missing file is expected to throw EFileDoesNotExist.
  EXPECT_THROW(LoadQuotation(missing, dir.file("none.vqf")), EFileDoesNotExist);
}

TEST(QuotationFile, NamesTakeTheQuotationExtension) {
  struct Case {
    const char* typed;
    const char* saved;
  } cases[] = {{"/q/site.txt", "/q/site.vqf"}, {"/q/site", "/q/site.vqf"},
               {"/q/site.VQF", "/q/site.vqf"}, {"/q/a.b.c", "/q/a.b.vqf"}};
  // Any last extension, including ".VQF" in capitals, is replaced by ".vqf", and a name with no
  // extension gains one; "a.b.c" keeps "a.b".
  for (const Case& c : cases) EXPECT_EQ(QuotationFileName(c.typed), c.saved) << c.typed;
}

}  // namespace
}  // namespace zor
