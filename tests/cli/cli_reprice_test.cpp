// `zor reprice` over today's fixture catalog (fixtures/reprice/now as the program folder and
// the common data root, so its availability table is switched on) and a quote priced from the
// catalog of a month ago.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/command.h"
#include "quote/quotation_file.h"
#include "quote/quote_summary.h"
#include "refdata/data_roots.h"
#include "support/reprice_fixture.h"
#include "support/temp_folder.h"

namespace zor::cli {
namespace {

namespace fs = std::filesystem;
using test::kRepriceFixtures;
using test::TPriceBook;

// The outcome of one reprice run: exit code plus the captured standard output and error.
struct ZorRun {
  int code;
  std::string out, err;
};

// Read in binary mode so that CR LF bytes are kept for the exact comparison with the fixture text.
std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CliReprice : public testing::Test {
protected:
  // Runs before each test. The settings file must be in place and XDG_CONFIG_HOME must point at it
  // before runCli starts. The working folder becomes today's fixture folder, and old.vqf is priced
  // from the `then` book.
  void SetUp() override {
    // The per-user settings name today's folder as the common data root.
    fs::create_directories(tmp.path() / "config" / "ZorPlanner");
    // The section name comes from dataRootKey(rpCommonFiles) and the lines end in CR LF.
    std::ofstream(tmp.path() / "config" / "ZorPlanner" / "settings.ini")
        << "[" << dataRootKey(rpCommonFiles) << "]\r\nPath=" << kRepriceFixtures << "now\r\n";
    // An empty savedConfig tells TearDown to unset the variable rather than restore it.
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) savedConfig = old;
    setenv("XDG_CONFIG_HOME", (tmp.path() / "config").c_str(), 1);
    savedCwd = fs::current_path();
    fs::current_path(kRepriceFixtures + "now");
    TLOMQuoteList quote;
    test::fillRepriceQuote(quote, then);
    SaveQuotation(quote, file("old.vqf"));
  }
  void TearDown() override {
    fs::current_path(savedCwd);
    if (savedConfig.empty()) unsetenv("XDG_CONFIG_HOME");
    else setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    // Re-reads the settings with the restored environment.
    InitDataRoots(settingsFileName(), false);  // later tests see the usual roots again
  }
  std::string file(const char* name) const { return tmp.file(name); }
  // Puts the program name, --app-dir on today's folder and the reprice command in front, so each
  // test passes only reprice's own arguments.
  static ZorRun zor(std::vector<std::string> args) {
    args.insert(args.begin(), {"zor", "--app-dir", kRepriceFixtures + "now", "reprice"});
    std::ostringstream out, err;
    const int code = runCli(args, out, err, "");
    return {code, out.str(), err.str()};
  }

  test::TempFolder tmp;
  // The month-ago price book from which old.vqf is priced.
  TPriceBook then{"then"};
  std::string savedConfig;
  fs::path savedCwd;
};

TEST_F(CliReprice, TableListsWhatChangedWithTheTotalsAndExitsFour) {
  const ZorRun r = zor({file("old.vqf")});
  EXPECT_EQ(r.code, kChanged) << r.err;
  EXPECT_EQ(r.out, readText(kRepriceFixtures + "reprice.txt"));
}

TEST_F(CliReprice, JsonGivesEveryReportedLineAndTheTotals) {
  const ZorRun r = zor({file("old.vqf"), "--json"});
  EXPECT_EQ(r.code, kChanged) << r.err;
  for (
      const char* has :
      {"\"currency\": \"ctEuroDollar\"", "\"totalBefore\": 13948.25", "\"totalAfter\": 14393.5",
       "\"changed\": 4", "\"notInCatalog\": 1", "\"availabilityCodes\": 1",
       "{\"Index\": 0, \"PartNo\": \"ZA24-KU\"",
       "\"Discount\": 0.1, \"OldList\": 9200, \"NewList\": 9660",
       "\"PartNo\": \"ZLNB-KU\", \"Desc\": \"Ku-band low-noise block\", \"Status\": \"not in catalog\"",
       "\"Status\": \"unchanged\", \"AvailCode\": \"R\"", "\"OldPerFoot\": 3.5, \"NewPerFoot\": 4,",
       "\"PartNo\": \"ZCHG-CRATE-24\""})
    EXPECT_NE(r.out.find(has), std::string::npos) << has << "\n" << r.out;
  // The JSON lists an unchanged line only when it has something else to report, as the coded "R"
  // line shows.
  EXPECT_EQ(r.out.find("ZSK-1"), std::string::npos) << "an unchanged line is not listed";
}

TEST_F(CliReprice, OutWritesTheRepricedQuoteAndLeavesTheInputAlone) {
  const std::string input = readText(file("old.vqf"));
  ASSERT_EQ(zor({file("old.vqf"), "--out", file("new.vqf")}).code, kChanged);
  EXPECT_EQ(readText(file("old.vqf")), input);

  TLOMQuoteList repriced;
  LoadQuotation(repriced, file("new.vqf"));
  // All 7 lines survive, including the part that left the catalog.
  EXPECT_EQ(repriced.Count(), 7);
  EXPECT_EQ(repriced.CurrencyType, ctEuroDollar);
  EXPECT_DOUBLE_EQ(QuoteTotal(repriced), 14393.5);
  EXPECT_EQ(repriced.Item(0)->Discount(), 0.1);
  EXPECT_EQ(repriced.Item(2)->GetPartNo(), "ZLNB-KU");  // kept, at its stored price
  // The part that left the catalog keeps its stored price of 420.
  EXPECT_EQ(repriced.Item(2)->GetPrice(), 420);
  EXPECT_EQ(repriced.Item(4)->GetPartNo(), "KVB-150");
  // The cable kit takes today's per-foot price, 4 where it was 3.5.
  EXPECT_EQ(repriced.Item(4)->FPricePerFoot, 4.0);

  // Nothing but the part that left and the coded part is left to tell; --out may name the input.
  const ZorRun again = zor({file("new.vqf"), "--json", "--out", file("new.vqf")});
  // The exit is still kChanged with no price changed, because the part not in the catalog and the
  // coded part are still reported.
  EXPECT_EQ(again.code, kChanged);
  for (const char* has : {"\"changed\": 0,", "\"notInCatalog\": 1,", "\"availabilityCodes\": 1,"})
    EXPECT_NE(again.out.find(has), std::string::npos) << has << "\n" << again.out;
  TLOMQuoteList same;
  LoadQuotation(same, file("new.vqf"));
  // Writing over the input gives the same total, so a second reprice is stable.
  EXPECT_DOUBLE_EQ(QuoteTotal(same), 14393.5);
}

TEST_F(CliReprice, ExitCodes) {
  // A quote priced from today's catalog, of parts without a code.
  {
    // Priced from today's catalog, of two parts with no availability code, so reprice finds
    // nothing to report and exits kOk.
    TPriceBook now("now");
    TLOMQuoteList quote;
    for (const char* p : {"ZSK-1", "ZDH-115"})
      quote.AddFromCatalog(*now.catalog.PartList().Entry(now.catalog.IndexOfPartNo(p)));
    SaveQuotation(quote, file("current.vqf"));
  }
  // A file that exists but is not a quotation must fail and be named in the error.
  std::ofstream(file("notes.vqf")) << "not a quotation";
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string outHas, errHas;
  };
  const Case cases[] = {
      {{file("current.vqf")}, kOk, "No price changed\n", ""},
      {{file("old.vqf")}, kChanged, "4 prices changed, 1 part not in the catalog", ""},
      {{}, kUsage, "", "needs a quotation file"},
      {{file("old.vqf"), "--xml"}, kUsage, "", "unexpected argument '--xml'"},
      {{file("old.vqf"), "--out"}, kUsage, "", "--out needs a file name"},
      {{file("missing.vqf")}, kFailure, "", file("missing.vqf")},
      {{file("notes.vqf")}, kFailure, "", file("notes.vqf")},
      {{file("old.vqf"), "--out", file("no/such/folder/new.vqf")},
       kFailure,
       "",
       "no/such/folder/new.vqf"},
  };
  // An empty outHas or errHas always matches, so a case checks only the stream it names.
  for (const Case& c : cases) {
    const ZorRun r = zor(c.args);
    EXPECT_EQ(r.code, c.code) << r.out << r.err;
    EXPECT_NE(r.out.find(c.outHas), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(c.errHas), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace zor::cli
