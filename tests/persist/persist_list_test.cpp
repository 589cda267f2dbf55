/*
 * Exercises the persistent object list: adding and finding items, change notifications, which
 * removals free items depending on ownership and on how an item was handed over, stable sorting,
 * AddNew, and the signature helpers. TListProbe counts live instances in a static counter that the
 * fixture resets before each test, so every test can check exactly what a list destroyed.
 * TNotifyList overrides Notify to log each change as text, and names TListProbe as its item class,
 * which AddNew relies on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "persist/persistent.h"

namespace zor {
namespace {

/// Counts its live instances so tests can see what a list frees.
class TListProbe : public TMoxPersistent {
  ZOR_CLASS(TListProbe)
  explicit TListProbe(int v = 0) : FValue(v) { ++live; }
  ~TListProbe() override { --live; }
  int FValue;
  // Shared by the probe and its subclass; reset in SetUp and again per table case, so a count only
  // covers the current test.
  static inline int live = 0;
};
// Registers Value as the probe's only persisted property.
ZOR_DEFINE_CLASS(TListProbe, TMoxPersistent) { b.prop("Value", &TListProbe::FValue); }

// Adds no state; it exists so IndexOfClass can be shown to match the exact class and not
// descendants.
class TListProbeChild : public TListProbe {
  ZOR_CLASS(TListProbeChild)
};
ZOR_DEFINE_CLASS(TListProbeChild, TListProbe) {}

/// Records every Notify call as text.
class TNotifyList : public TMOXObjectList {
  ZOR_CLASS(TNotifyList)
  using TMOXObjectList::TMOXObjectList;
  std::vector<std::string> log;
  void Notify(TMoxPersistent* item, TListNotification action) override {
    // Indexed by the action's integer value, so the log text relies on TListNotification ordering
    // added, extracted, deleted.
    static const char* names[] = {"added", "extracted", "deleted"};
    const auto* p = dynamic_cast<TListProbe*>(item);
    log.push_back(std::string(names[static_cast<int>(action)]) + ":" +
                  (item ? std::to_string(p ? p->FValue : -1) : "nil"));
  }
  // AddNew creates instances of the class returned here; the base list names none, so its AddNew
  // yields null.
  const ClassInfo* ItemClass() const override { return &TListProbe::staticClassInfo(); }
};
ZOR_DEFINE_CLASS(TNotifyList, TMOXObjectList) {}

class PersistList : public ::testing::Test {
protected:
  void SetUp() override { TListProbe::live = 0; }
};

TEST_F(PersistList, AddRejectsNilAndSelfAndAllowsDuplicates) {
  TMoxPersistList list;
  TListProbe a;
  // The cast selects the raw-pointer overload of Add rather than the one taking a unique_ptr.
  EXPECT_THROW(list.Add(static_cast<TMoxPersistent*>(nullptr)), EItemIsNil);
  try {
    // A list is itself a persistent object, so it can be passed to its own Add, which refuses it
    // and names the class in the message.
    list.Add(&list);
    FAIL();
  } catch (const ECantAddSelf& e) {
    EXPECT_STREQ(e.what(), "Attempt to add instance of Self (TMoxPersistList) to List");
  }
  // Add returns the new index; the same pointer may be listed twice, and IndexOf reports its first
  // position.
  EXPECT_EQ(list.Add(&a), 0);
  EXPECT_EQ(list.Add(&a), 1);
  EXPECT_EQ(list.IndexOf(&a), 0);
  EXPECT_EQ(list.Count(), 2);
  // Items checks the index against 0..Count-1 and throws on either side.
  EXPECT_THROW(list.Items(2), EMoxException);
  EXPECT_THROW(list.Items(-1), EMoxException);
}

TEST_F(PersistList, IndexOfClassIsExactAndIndexOfClassNameIsCaseSensitive) {
  TMoxPersistList list(true);
  list.Add(std::make_unique<TListProbeChild>());
  list.Add(std::make_unique<TListProbe>());
  // Matching is on the exact class: the child at index 0 is skipped when searching for TListProbe,
  // and the base class finds nothing.
  EXPECT_EQ(list.IndexOfClass(TListProbe::staticClassInfo()), 1);
  EXPECT_EQ(list.IndexOfClass(TListProbeChild::staticClassInfo()), 0);
  EXPECT_EQ(list.IndexOfClass(TMoxPersistent::staticClassInfo()), -1);
  EXPECT_EQ(list.IndexOfClassName("TListProbe"), 1);
  EXPECT_EQ(list.IndexOfClassName("tlistprobe"), -1);
}

TEST_F(PersistList, NotifyReportsEveryChangeAndOneDeleteForAClear) {
  TNotifyList list(true);
  list.Add(std::make_unique<TListProbe>(1));
  list.Add(std::make_unique<TListProbe>(2));
  list.Add(std::make_unique<TListProbe>(3));
  // On an owning list Delete frees item 1 and reports it; Extract hands item 2 out unfreed, so the
  // unique_ptr takes it; Clear then reports a single deletion with a null item instead of one per
  // remaining item.
  list.Delete(0);
  std::unique_ptr<TMoxPersistent> taken(list.Extract(0));
  list.Clear();
  EXPECT_EQ(list.log, (std::vector<std::string>{"added:1", "added:2", "added:3", "deleted:1",
                                                "extracted:2", "deleted:nil"}));
  EXPECT_EQ(TListProbe::live, 1);  // only the extracted one
}

TEST_F(PersistList, OwnershipDecidesWhatLeavingItemsFree) {
  struct Case {
    const char* name;
    bool owns;
    void (*act)(TMoxPersistList&);
    int liveAfter;  // of the two items added below
  };
  const Case cases[] = {
      {"owning clear", true, [](TMoxPersistList& l) { l.Clear(); }, 0},
      {"owning delete", true, [](TMoxPersistList& l) { l.Delete(1); }, 1},
      {"non-owning clear", false, [](TMoxPersistList& l) { l.Clear(); }, 2},
      {"non-owning delete", false, [](TMoxPersistList& l) { l.Delete(0); }, 2},
      {"non-owning free all", false, [](TMoxPersistList& l) { l.FreeAll(); }, 0},
  };
  for (const Case& c : cases) {
    TListProbe::live = 0;
    {
      // A non-owning list borrows its items; the test keeps them (release() when the list
      // frees them through FreeAll).
      auto a = std::make_unique<TListProbe>(1);
      auto b = std::make_unique<TListProbe>(2);
      TMoxPersistList list(c.owns);
      list.Add(a.get());
      list.Add(b.get());
      // Items the list is expected to free are released from their unique_ptrs first so nothing is
      // deleted twice; the rest stay with the test and die at the end of the block.
      if (c.owns || c.liveAfter == 0) {
        (void)a.release();
        (void)b.release();
      }
      c.act(list);
      EXPECT_EQ(TListProbe::live, c.liveAfter) << c.name;
    }
    // By now every probe is gone, either through the list or through the test's unique_ptrs.
    EXPECT_EQ(TListProbe::live, 0) << c.name;
  }
}

TEST_F(PersistList, HandedItemsAreFreedEvenByANonOwningList) {
  {
    TMoxPersistList list(false);
    // Passing a unique_ptr hands the item over: even a non-owning list frees it on Delete and on
    // its own destruction.
    list.Add(std::make_unique<TListProbe>(1));
    list.Add(std::make_unique<TListProbe>(2));
    list.Delete(0);
    EXPECT_EQ(TListProbe::live, 1);
  }
  EXPECT_EQ(TListProbe::live, 0);
}

TEST_F(PersistList, AnItemListedTwiceIsFreedOnceAndOnlyWhenItLeavesForGood) {
  {
    TMoxPersistList list(true);
    auto* a = new TListProbe(1);
    list.Add(a);
    list.Add(a);
    // Deleting one of two entries for the same pointer keeps it alive while it is still listed;
    // destroying the list then frees it once.
    list.Delete(0);
    EXPECT_EQ(TListProbe::live, 1);
    EXPECT_EQ(list.Items(0), a);
  }
  EXPECT_EQ(TListProbe::live, 0);
  {
    // Handed over first, then listed again by pointer: a clear still frees it once.
    TMoxPersistList list(true);
    auto owned = std::make_unique<TListProbe>(2);
    TListProbe* b = owned.get();
    list.Add(std::move(owned));
    list.Add(b);
    list.Clear();
    EXPECT_EQ(TListProbe::live, 0);
  }
}

TEST_F(PersistList, SortIsStableAndAddNewMakesItemClassInstances) {
  TNotifyList list(true);
  // AddNew creates TListProbe instances, the class TNotifyList names, holding 3, 1, 2, 1 in that
  // order.
  for (int v : {3, 1, 2, 1}) static_cast<TListProbe*>(list.AddNew())->FValue = v;
  // Item 1 is the earlier of the two 1s, so a stable sort must put it first.
  TMoxPersistent* firstOne = list.Items(1);
  list.Sort([](const TMoxPersistent* a, const TMoxPersistent* b) {
    // The comparator returns negative, zero or positive by value difference.
    return static_cast<const TListProbe*>(a)->FValue - static_cast<const TListProbe*>(b)->FValue;
  });
  std::vector<int> values;
  for (int i = 0; i < list.Count(); ++i) values.push_back(list.ItemAs<TListProbe>(i)->FValue);
  EXPECT_EQ(values, (std::vector<int>{1, 1, 2, 3}));
  EXPECT_EQ(list.Items(0), firstOne);
  EXPECT_EQ(TMOXObjectList().AddNew(), nullptr);
}

TEST(PersistSignature, FollowsTheLettersUAaReversedPattern) {
  // The expected value shows the eight-byte layout built from a three-letter code; a default
  // persistent object has an empty signature.
  const TSignature s = makeSignature("LOM");
  EXPECT_EQ(s, (TSignature{'L', 'O', 'M', 'U', 0xAA, 'M', 'O', 'L'}));
  EXPECT_FALSE(isEmptySignature(s));
  EXPECT_TRUE(isEmptySignature(TMoxPersistent().GetSignature()));
  // The default section is the class name without its leading T.
  EXPECT_EQ(TMoxPersistList().GetDefaultSection(), "MoxPersistList");
}

}  // namespace
}  // namespace zor
