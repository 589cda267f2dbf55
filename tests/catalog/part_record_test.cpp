/*
 * Tests the compact part record and the catalog entries built on it. Texts and numbers must read
 * back bit for bit, whether the record's block is its own or cut from an arena. Single changes
 * must leave the other fields untouched and move the record off the arena. Entries loaded from
 * catalog text must survive editing, copying, clearing and reloading, and deletion or extraction
 * from the list.
 */
#include "catalog/part_record.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "catalog/lom_tree.h"

namespace zor {
namespace {

// Comparing bit patterns makes -0.0 differ from 0.0 and lets a NaN equal itself, which == on
// doubles would not.
std::uint64_t bitsOf(double v) { return std::bit_cast<std::uint64_t>(v); }

/// Every text and number of a record reads back bit for bit, whether the block is owned or cut
/// from an arena.
void expectSame(const TPartRecord& r, const TPartFields& f, const char* name) {
  for (int t = 0; t < kPartTextCount; ++t)
    EXPECT_EQ(r.Text(static_cast<TPartText>(t)), f.texts[static_cast<std::size_t>(t)]) << name << " text " << t;
  // Fields() rebuilds the whole set, so it is checked against the input alongside the per-slot
  // readers.
  const TPartFields back = r.Fields();
  for (int s = 0; s < kPartNumberCount; ++s) {
    EXPECT_EQ(bitsOf(r.Number(s)), bitsOf(f.numbers[static_cast<std::size_t>(s)])) << name << " slot " << s;
    EXPECT_EQ(bitsOf(back.numbers[static_cast<std::size_t>(s)]), bitsOf(f.numbers[static_cast<std::size_t>(s)])) << name;
  }
  for (int t = 0; t < kPartTextCount; ++t) EXPECT_EQ(back.texts[static_cast<std::size_t>(t)], f.texts[static_cast<std::size_t>(t)]) << name;
}

TEST(PartRecord, TextsAndNumbersReadBackAsWritten) {
  const std::string longText(200, 'x');       // a length of two bytes
  const std::string hugeText(70000, 'y');     // three bytes, and a block of its own in the arena
  struct Case {
    const char* name;
    TPartFields fields;
  };
  // Every field not set below keeps the default of a fresh TPartFields.
  std::vector<Case> cases(6);
  cases[0].name = "empty";
  cases[1].name = "default part number is the part number";
  // Texts listed in enumeration order; the third repeats the first, so the default part number
  // equals the part number.
  cases[1].fields.texts = {"ZP-1", "Feed", "ZP-1", "6.4 GHz", "3.6 GHz", "FEED", "Feeds", "X1", "B", "EACH"};
  cases[1].fields.numbers[kListPriceSlot] = 236.51;
  cases[2].name = "default part number of its own";
  cases[2].fields.texts[ptPartNo] = "KVB-%0d";
  cases[2].fields.texts[ptDefaultPartNo] = "KVB-100";
  cases[3].name = "signed zero, tiny, NaN and the costs";
  // Slots are addressed as offsets from a named base slot, so each price group spans consecutive
  // numbers.
  cases[3].fields.numbers[kListPriceSlot + 3] = -0.0;
  cases[3].fields.numbers[kMeasPriceSlot + 7] = std::numeric_limits<double>::denorm_min();
  cases[3].fields.numbers[kNorvexSlot] = std::numeric_limits<double>::quiet_NaN();
  cases[3].fields.numbers[kAddtlCostSlot] = 0.1;
  cases[4].name = "long texts";
  cases[4].fields.texts[ptDesc] = longText;
  cases[4].fields.texts[ptXRef] = hugeText;
  cases[5].name = "only the default part number";
  cases[5].fields.texts[ptDefaultPartNo] = "D";
  // One arena serves every case; records placed in it are read back while it still lives.
  TPartArena arena;
  for (const Case& c : cases) {
    TPartRecord owned, placed;
    // Assign gives the record a block of its own, while Place below cuts the block from the arena.
    owned.Assign(c.fields);
    placed.Place(arena, c.fields);
    expectSame(owned, c.fields, c.name);
    expectSame(placed, c.fields, c.name);
    TPartRecord copy;
    // A copy of the placed record must carry every field over as well.
    copy.CopyFrom(placed);
    expectSame(copy, c.fields, c.name);
  }
}

TEST(PartRecord, ChangesLeaveTheOtherFieldsAlone) {
  TPartFields f;
  f.texts[ptPartNo] = "ZP-1";
  f.texts[ptDefaultPartNo] = "ZP-1";
  f.texts[ptDesc] = "Feed";
  f.numbers[kListPriceSlot] = 10;
  TPartArena arena;
  TPartRecord r;
  r.Place(arena, f);
  r.SetText(ptPartNo, "ZP-2");  // the default part number stays what it was
  r.SetText(ptDesc, r.Text(ptDesc).substr(1));  // a text of the record itself
  // Writing the slot after the list price, then zeroing the list price, checks that neither number
  // write spills into the other.
  r.SetNumber(kListPriceSlot + 1, 5);
  r.SetNumber(kListPriceSlot, 0);
  EXPECT_EQ(r.Text(ptPartNo), "ZP-2");
  EXPECT_EQ(r.Text(ptDefaultPartNo), "ZP-1");
  EXPECT_EQ(r.Text(ptDesc), "eed");
  EXPECT_EQ(r.Number(kListPriceSlot), 0);
  EXPECT_EQ(r.Number(kListPriceSlot + 1), 5);
  arena.Clear();  // the record owns its block since the first change
  // Reading after Clear works only because the earlier changes moved the record's data out of the
  // arena.
  EXPECT_EQ(r.Text(ptDesc), "eed");
}

TEST(CatalogEntry, EditedTextsAndCopiesOutliveTheCatalog) {
  // Held by unique_ptr so reset can destroy the catalog while the copied entries are still read.
  auto catalog = std::make_unique<TLOMContainer>();
  // The first line names the columns and the second gives their captions. The lines after the
  // bracketed one are parts, with bar-separated fields.
  catalog->LoadCatalogText("PartNo|Desc|USPrice|XRef|AddtlCost\r\nPart|Description|US|XRef|Cost\r\n"
                           "[G]\r\nZP-1|Feed|12.5|VX-1|3\r\nZP-2|Horn|7|VX-2|0\r\n",
                           "M_lom.dat");
  ASSERT_EQ(catalog->PartList().Count(), 2);
  TLOMEntry* e = catalog->PartList().Entry(0);
  e->SetDesc("Feed, edited");
  e->SetXRef("VX-9");
  EXPECT_EQ(e->Desc(), "Feed, edited");
  EXPECT_EQ(e->PartNo(), "ZP-1");
  EXPECT_EQ(e->DefaultPartNo(), "ZP-1");
  // The USPrice column becomes the US dollar price and AddtlCost the additional cost.
  EXPECT_EQ(e->GetCurrencyPrice(ctUSDollar), 12.5);
  EXPECT_EQ(e->AddtlCost(), 3);
  TLOMEntry edited, untouched;
  // Assign copies the entry, edited texts included, and the checks after the reset read only these
  // copies.
  edited.Assign(*e);
  untouched.Assign(*catalog->PartList().Entry(1));
  catalog.reset();
  EXPECT_EQ(edited.Desc(), "Feed, edited");
  EXPECT_EQ(edited.XRef(), "VX-9");
  EXPECT_EQ(edited.GetCurrencyPrice(ctUSDollar), 12.5);
  EXPECT_EQ(untouched.PartNo(), "ZP-2");
  EXPECT_EQ(untouched.Desc(), "Horn");
  EXPECT_EQ(untouched.XRef(), "VX-2");
  EXPECT_EQ(untouched.GetCurrencyPrice(ctUSDollar), 7);
}

TEST(CatalogFile, AReloadAfterClearingReadsAfresh) {
  TLOMContainer c;
  const char* text = "PartNo|Desc\r\nPart|Description\r\n[G]\r\nZP-1|Feed\r\n";
  c.LoadCatalogText(text, "M_lom.dat");
  // Parts, root children and container are all cleared, so the reload must find exactly one part
  // rather than adding to leftovers.
  c.PartList().Clear();
  c.Root().Children().Clear();
  c.Clear();
  c.LoadCatalogText(text, "M_lom.dat");
  ASSERT_EQ(c.PartList().Count(), 1);
  EXPECT_EQ(c.PartList().Entry(0)->Desc(), "Feed");
}

// Entries read from the file sit in the catalog's arena, entries made later on the heap; either
// kind leaves the catalog through the list's Delete or an owner's delete after Extract (the
// sanitizer build checks that each is freed the right way, once).
TEST(CatalogFile, EntriesLeaveTheCatalogWhereverTheyCameFrom) {
  TLOMContainer c;
  c.LoadCatalogText("PartNo|Desc\r\nPart|Description\r\n[G]\r\nZP-1|Feed\r\nZP-2|Horn\r\nZP-3|Cable\r\n",
                    "M_lom.dat");
  c.PartList().NewEntry()->SetPartNo("ZP-9");
  // Indexes shift after each removal: Delete(1) takes ZP-2, then Delete(2) takes ZP-9, leaving
  // ZP-1 and ZP-3.
  c.PartList().Delete(1);  // from the file
  c.PartList().Delete(2);  // made later
  // Extract takes the entry out of the list without freeing it, and the unique_ptr then owns and
  // deletes it.
  std::unique_ptr<TMoxPersistent> extracted(c.PartList().Extract(0));
  EXPECT_EQ(static_cast<TLOMEntry&>(*extracted).PartNo(), "ZP-1");
  extracted.reset();
  ASSERT_EQ(c.PartList().Count(), 1);
  EXPECT_EQ(c.PartList().Entry(0)->PartNo(), "ZP-3");
  EXPECT_EQ(c.PartList().Entry(0)->Desc(), "Cable");
}

}  // namespace
}  // namespace zor

namespace zor {
namespace {

TEST(CatalogFile, APriceColumnSetsTheCurrentPriceAndKeepsTheLoadedOne) {
  TLOMContainer c;
  // With both USPrice and Price columns, Price sets the current US price (8) and USPrice (10) is
  // kept for ResetDiscount to restore. The Euro price stays 5 throughout.
  c.LoadCatalogText("PartNo|Desc|USPrice|Price|Euro_price\r\nPart|Description|US|Now|EUR\r\n"
                    "[G]\r\nZP-1|Feed|10|8|5\r\n",
                    "M_lom.dat");
  ASSERT_EQ(c.PartList().Count(), 1);
  TLOMEntry& e = *c.PartList().Entry(0);
  EXPECT_EQ(e.GetCurrencyPrice(ctUSDollar), 8);
  EXPECT_EQ(e.GetCurrencyPrice(ctEuroDollar), 5);
  e.ResetDiscount();
  EXPECT_EQ(e.GetCurrencyPrice(ctUSDollar), 10);
  EXPECT_EQ(e.GetCurrencyPrice(ctEuroDollar), 5);
}

}  // namespace
}  // namespace zor
