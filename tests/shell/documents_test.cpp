// The open planner and quote: one rule for "modified" (the work differs from its file), atomic
// open and save that change nothing when they fail, and the notices the windows follow.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "planner/planner_controller.h"
#include "catalog/add_charges.h"
#include "quote/list_dataset.h"
#include "quote/quotation_file.h"
#include "shell/core/planner_document.h"
#include "shell/core/quote_document.h"
#include "support/quote_fixture.h"
#include "support/temp_folder.h"

namespace zor {
namespace {

namespace fs = std::filesystem;

/// A quote document with the notices it gave counted.
struct QuoteDoc {
  TQuoteDataset dataset;
  TQuoteDocument doc{dataset};
  std::vector<bool> modified;
  int renamed = 0;
  int replaced = 0;
  TConnection a = doc.SubscribeModified([this](bool m) { modified.push_back(m); });
  TConnection b = doc.SubscribeFileName([this] { ++renamed; });
  TConnection c = doc.SubscribeReplaced([this] { ++replaced; });
  TLOMQuoteList& quote() { return dataset.QuoteList(); }
  void add(const char* partNo, int quantity = 1) { test::addLine(quote(), {partNo, "", "Antenna", 100, quantity}); }
};

TEST(QuoteDocument, ModifiedExactlyWhileTheQuoteDiffersFromItsFile) {
  test::TempFolder tmp;
  QuoteDoc q;
  EXPECT_FALSE(q.doc.Modified());  // an empty quote without a file differs from nothing
  q.add("ZDH-220");
  EXPECT_TRUE(q.doc.Modified());
  const std::vector<std::uint8_t> one = q.doc.Image();

  // Save As takes the quotation extension and the file then holds the quote.
  q.doc.SaveAs(tmp.file("site.txt"));
  EXPECT_EQ(q.doc.FileName(), tmp.file("site.vqf"));
  EXPECT_TRUE(IsQuotationFile(tmp.file("site.vqf")));
  EXPECT_FALSE(fs::exists(tmp.file("site.txt")));
  EXPECT_FALSE(q.doc.Modified());
  EXPECT_EQ(q.renamed, 1);

  // A change and its undoing: back to what the file holds is not modified.
  const std::vector<std::uint8_t> saved = q.doc.Image();
  q.quote().Item(0)->SetQuantity(3);
  EXPECT_TRUE(q.doc.Modified());
  q.doc.PutImage(saved);
  EXPECT_EQ(q.quote().Item(0)->Quantity(), 1);
  EXPECT_FALSE(q.doc.Modified());
  EXPECT_EQ(q.modified, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(q.replaced, 0);
  (void)one;
}

// An edit of many lines is compared with the file and told to the windows once, at its end; one
// that throws leaves the lines as they were.
TEST(QuoteDocument, AnEditIsToldOnceAndAFailedOnePutsTheLinesBack) {
  QuoteDoc q;
  int changed = 0;
  TConnection c = q.doc.SubscribeChanged([&] { ++changed; });
  const TQuoteDocument::TEdit edit = q.doc.Edit([&] {
    q.add("ZDH-220");
    q.add("ZA12-KU", 2);
    q.doc.NoteChanged();
    EXPECT_EQ(changed, 0);
  });
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(q.modified, std::vector<bool>{true});
  EXPECT_EQ(edit.after, q.doc.Image());
  EXPECT_NE(edit.before, edit.after);

  const std::vector<std::uint8_t> two = q.doc.Image();
  EXPECT_THROW(q.doc.Edit([&] {
    q.quote().Item(0)->SetQuantity(5);
    throw std::runtime_error("stopped");
  }),
               std::runtime_error);
  EXPECT_EQ(q.doc.Image(), two);
  EXPECT_EQ(q.quote().Item(0)->Quantity(), 1);

  // An edit that changes nothing and gives no notice tells nothing.
  changed = 0;
  const TQuoteDocument::TEdit none = q.doc.Edit([] {});
  EXPECT_EQ(none.before, none.after);
  EXPECT_EQ(changed, 0);
}

TEST(QuoteDocument, AFailedOpenOrSaveChangesNothing) {
  test::TempFolder tmp;
  QuoteDoc q;
  q.add("ZDH-220");
  q.doc.SaveAs(tmp.file("good.vqf"));
  q.add("KVB-100");
  std::ofstream(tmp.file("bad.vqf")) << "not a quotation";
  for (const std::string& bad : {tmp.file("bad.vqf"), tmp.file("gone.vqf")}) {
    EXPECT_ANY_THROW(q.doc.Open(bad));
    EXPECT_EQ(q.quote().Count(), 2);
    EXPECT_EQ(q.doc.FileName(), tmp.file("good.vqf"));
    EXPECT_TRUE(q.doc.Modified());
  }
  EXPECT_ANY_THROW(q.doc.SaveAs(tmp.file("no folder/x.vqf")));
  EXPECT_EQ(q.doc.FileName(), tmp.file("good.vqf"));
  EXPECT_TRUE(q.doc.Modified());

  q.doc.Open(tmp.file("good.vqf"));
  EXPECT_EQ(q.quote().Count(), 1);
  EXPECT_FALSE(q.doc.Modified());
  EXPECT_EQ(q.replaced, 1);
}

/// Each line's running totals, group total and sort position, as the quote holds them.
std::vector<std::vector<double>> totalsOf(const TQuoteList& quote) {
  std::vector<std::vector<double>> out;
  for (int i = 0; i < quote.Count(); ++i) {
    const TLOMQuoteEntry& e = *quote.Item(i);
    out.push_back({e.FSubTotal, e.FTotalCost, e.Extended(), e.GroupTotal(), static_cast<double>(e.SortIndex())});
  }
  return out;
}

// A quote read, copied, opened or put back by an undo in one piece has the running totals that
// adding its lines one by one gives, to the last bit, and whenever a view hears of a line read,
// the totals it sees are already right.
TEST(QuoteDocument, AWholeQuoteReadCopiedOrUndoneHasTheTotalsOfItsLines) {
  test::TempFolder tmp;
  TAddChargesList charges;
  auto haz = std::make_unique<TAddCharges>();
  haz->SourcePart = "ZDH-220";
  haz->AddPart = "ZCHG-HAZ";
  haz->Price = 85.05;
  charges.Add(std::move(haz));
  const std::function<void(TLOMQuoteList&)> quotes[] = {
      [](TLOMQuoteList&) {},
      test::fillFixtureQuote,
      [&](TLOMQuoteList& q) {  // discounts that leave fractions of a cent, a charge, in yen
        q.CurrencyType = ctYen;
        test::addLine(q, {"ZDH-220", "", "Dehydrators", 33.33, 3, 0.25});
        AddChargeLine(q, charges, "ZDH-220", "Dehydrators");
        test::addLine(q, {"ZA12-KU", "", "Antenna", 1234.567, 7, 0.125, true});
        test::addLine(q, {"ZOP-1", "", "Options", 0.1, 3, 0.3, false, true});
        test::addLine(q, {"ZCR-1", "", "Site Work", -19.99, 1, 0.07});
      },
  };
  const std::function<void(TLOMQuoteList& source, TLOMQuoteList& into, QuoteDoc& doc)> ways[] = {
      [](TLOMQuoteList& source, TLOMQuoteList& into, QuoteDoc&) {
        TMemoryStream image;
        source.SaveToStream(image);
        image.SetPosition(0);
        into.LoadFromStream(image);
      },
      [](TLOMQuoteList& source, TLOMQuoteList& into, QuoteDoc&) { into.Assign(source); },
      [&](TLOMQuoteList& source, TLOMQuoteList& into, QuoteDoc&) {
        source.SaveToFile(tmp.file("q.vqf"));
        into.LoadFromFile(tmp.file("q.vqf"));
      },
      [](TLOMQuoteList& source, TLOMQuoteList&, QuoteDoc& doc) {
        TQuoteDataset other;
        other.QuoteList().Assign(source);
        TQuoteDocument sourceDoc(other);
        doc.doc.PutImage(sourceDoc.Image());
      },
  };
  for (std::size_t qi = 0; qi < std::size(quotes); ++qi) {
    TLOMQuoteList lineByLine;
    quotes[qi](lineByLine);
    lineByLine.Recalculate();
    for (std::size_t wi = 0; wi < std::size(ways); ++wi) {
      QuoteDoc doc;
      doc.add("ZOLD-1", 4);  // lines the read replaces
      doc.add("ZOLD-2", 9);
      TLOMQuoteList own;
      own.Assign(doc.quote());
      TLOMQuoteList& into = wi == 3 ? doc.quote() : own;
      int heard = 0;
      TConnection watch = into.SubscribeChanged([&](TQuoteList& q) {
        ++heard;
        const auto seen = totalsOf(q);
        q.Recalculate();
        EXPECT_EQ(seen, totalsOf(q)) << "quote " << qi << ", way " << wi << ", notice " << heard;
      });
      ways[wi](lineByLine, into, doc);
      EXPECT_GT(heard, 0);
      EXPECT_EQ(totalsOf(into), totalsOf(lineByLine)) << "quote " << qi << ", way " << wi;
    }
  }
}

// Text the single-byte code page lacks reaches the files and comes back as typed.
TEST(Documents, TextBeyondWindows1252SurvivesSaveAndOpen) {
  test::TempFolder tmp;
  const std::string customer = "Müller 日本支社 São Paulo";
  QuoteDoc q;
  test::addLine(q.quote(), {"ZDH-220", "Dehydrator, 東京 office", "Antenna", 100, 1});
  q.quote().ContactInfo().CompanyName = customer;
  q.doc.SaveAs(tmp.file("Kunde Müller 日本.vqf"));
  QuoteDoc back;
  back.doc.Open(tmp.file("Kunde Müller 日本.vqf"));
  EXPECT_EQ(back.quote().ContactInfo().CompanyName, customer);
  ASSERT_EQ(back.quote().Count(), 1);
  EXPECT_EQ(back.quote().Item(0)->Desc(), "Dehydrator, 東京 office");

  TZorPlannerController2 controller;
  TPlannerDocument doc(controller);
  TZorPlannerController2 wizard;
  wizard.SaveToFile(tmp.file("w.zpf"));
  doc.Take(wizard, tmp.file("w.zpf"));
  doc.SaveAs(tmp.file("Müller 日本.zpf"));
  TZorPlannerController2 reopened;
  TPlannerDocument again(reopened);
  again.Open(tmp.file("Müller 日本.zpf"));
  EXPECT_EQ(reopened.WizardFileName(), tmp.file("Müller 日本.zpf"));
}

// A value outside its range is corrected on open, named, and the planner then differs from its
// file, so that saving writes the corrected value.
TEST(PlannerDocument, AValueOutOfRangeOpensCorrectedAndNamed) {
  test::TempFolder tmp;
  TZorPlannerController2 written;
  written.SetMotorCableLength(-25);
  written.SaveToFile(tmp.file("odd.zpf"));
  TZorPlannerController2 controller;
  TPlannerDocument doc(controller);
  doc.Open(tmp.file("odd.zpf"));
  EXPECT_EQ(controller.MotorCableLength(), 0);
  EXPECT_EQ(doc.LoadWarnings(), std::vector<std::string>{
                                    "MotorCableLength: the file holds -25, set to 0 (Value must be between 0 and 10000)"});
  EXPECT_TRUE(doc.Modified());
  doc.Save();
  TPlannerDocument again(controller);
  again.Open(tmp.file("odd.zpf"));
  EXPECT_TRUE(again.LoadWarnings().empty());
  EXPECT_FALSE(again.Modified());
}

TEST(QuoteDocument, ARebuildKeepsTheUsersLinesAndARestoreDiffersFromTheFile) {
  test::TempFolder tmp;
  QuoteDoc q;
  q.add("ZA12-KU");
  q.doc.TakeBuilt();  // the planner made this line
  EXPECT_FALSE(q.doc.Modified());
  q.add("ZDH-220", 3);  // the user's own
  TLOMQuoteList built;
  test::addLine(built, {"ZA18-KU", "", "Antenna", 100, 1});
  const TQuoteRebuild r = q.doc.PlanRebuild(built);
  EXPECT_TRUE(r.Lost.empty());
  q.doc.TakeRebuild(r, built, tmp.file("saved.vqf"));
  ASSERT_EQ(q.quote().Count(), 2);
  EXPECT_EQ(q.quote().Item(1)->GetPartNo(), "ZDH-220");
  EXPECT_EQ(q.doc.FileName(), tmp.file("saved.vqf"));
  EXPECT_FALSE(q.doc.Modified());

  // The next rebuild knows the planner's lines from this one: ZDH-220 is still the user's.
  EXPECT_EQ(q.doc.PlanRebuild(built).Kept, std::vector<std::string>{"ZDH-220"});

  // A recovery copy of a changed quote comes back changed, belonging to its file.
  q.quote().Item(1)->SetQuantity(7);
  q.doc.SaveAs(tmp.file("saved.vqf"));
  q.quote().Item(1)->SetQuantity(9);
  const std::vector<std::uint8_t> copy = q.doc.Image();
  QuoteDoc other;
  other.doc.Restore(copy, tmp.file("saved.vqf"));
  EXPECT_EQ(other.quote().Item(1)->Quantity(), 9);
  EXPECT_EQ(other.doc.FileName(), tmp.file("saved.vqf"));
  EXPECT_TRUE(other.doc.Modified());
  EXPECT_EQ(other.replaced, 1);
  other.quote().Item(1)->SetQuantity(7);
  EXPECT_FALSE(other.doc.Modified());
}

TEST(PlannerDocument, TakesWhatTheWizardSavedAndSavesAsZpf) {
  test::TempFolder tmp;
  TZorPlannerController2 controller;
  TPlannerDocument doc(controller);
  std::vector<bool> modified;
  int renamed = 0;
  TConnection a = doc.SubscribeModified([&](bool m) { modified.push_back(m); });
  TConnection b = doc.SubscribeFileName([&] { ++renamed; });
  EXPECT_FALSE(doc.HasPlanner());
  EXPECT_FALSE(doc.Modified());

  // The wizard hands over its planner and the file its Finish wrote: nothing is unsaved.
  TZorPlannerController2 wizard;
  wizard.SetAntennasDiscount(0.25);
  wizard.SaveToFile(tmp.file("wizard.zpf"));
  doc.Take(wizard, tmp.file("wizard.zpf"));
  EXPECT_TRUE(doc.HasPlanner());
  EXPECT_FALSE(doc.Modified());
  EXPECT_EQ(doc.FileName(), tmp.file("wizard.zpf"));
  EXPECT_DOUBLE_EQ(controller.AntennasDiscount(), 0.25);

  // Without a file written, the same hand-over is unsaved work.
  wizard.SetAntennasDiscount(0.3);
  doc.Take(wizard);
  EXPECT_TRUE(doc.Modified());

  doc.SaveAs(tmp.file("site.txt"));
  EXPECT_EQ(doc.FileName(), tmp.file("site.zpf"));
  EXPECT_EQ(controller.WizardFileName(), tmp.file("site.zpf"));
  EXPECT_FALSE(doc.Modified());
  EXPECT_EQ(modified, (std::vector<bool>{true, false}));
  EXPECT_EQ(renamed, 2);

  // A damaged file leaves planner, name and state alone.
  std::ofstream(tmp.file("bad.zpf")) << "not a planner";
  EXPECT_ANY_THROW(doc.Open(tmp.file("bad.zpf")));
  EXPECT_EQ(doc.FileName(), tmp.file("site.zpf"));
  EXPECT_FALSE(doc.Modified());
  EXPECT_DOUBLE_EQ(controller.AntennasDiscount(), 0.3);
}

}  // namespace
}  // namespace zor
