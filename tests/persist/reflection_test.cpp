/*
 * Exercises the reflection layer built by ZOR_ENUM, ZOR_SET, ZOR_CLASS and ZOR_DEFINE_CLASS. The
 * property tables are checked for order, kinds, types, field and method accessors, stored
 * conditions and defaults. Further tests cover enum type names, the case-insensitive class
 * registry and IdentMap, and how TComponent tracks owners and free notifications. Each test builds
 * its own objects, except that the registry test registers classes in the process-wide
 * ClassRegistry instance.
 */
#include "persist/reflection.h"

#include <gtest/gtest.h>

namespace zor {
namespace {

// The ordinals follow declaration order, 0 to 2, so the set mask 0b101 written below holds rsSlow
// and rsFast.
ZOR_ENUM(TReflSpeed, rsSlow, rsMedium, rsFast)
ZOR_SET(TReflSpeeds, TReflSpeed)

const TypeInfo& tiReflCode() {
  // The function-local static gives one TypeInfo at one address, which the property test compares
  // by pointer, and it is distinct from tiString.
  static const TypeInfo t = makeStringType("TReflCode");
  return t;
}

class TReflInner : public TPersistent {
  ZOR_CLASS(TReflInner)
  std::string FText;
  // Assign copies only FText; setting the Inner property through setObj depends on it, since the
  // test reads the copied text back from r.FInner.
  void Assign(const TPersistent& src) override { FText = static_cast<const TReflInner&>(src).FText; }
};
ZOR_DEFINE_CLASS(TReflInner, TPersistent) { b.prop("Text", &TReflInner::FText); }

class TReflRecord : public TPersistent {
  ZOR_CLASS(TReflRecord)
  int FCount = 0;
  bool FFlag = false;
  double FPrice = 0;
  std::string FName;
  std::string FCode;
  TReflSpeed FSpeed = rsMedium;
  TReflSpeeds FSpeeds;
  TReflInner FInner;
  int FSize = 0;
  int GetSize() const { return FSize; }
  // The setter doubles its argument, so writing 4 through the Size property reads back as 8, which
  // shows the property goes through these methods and not a field.
  void SetSize(int v) { FSize = v * 2; }
  const std::string& GetName() const { return FName; }
  // Count is stored only above 10: at the default 0 isStored is false, and at 11 it is true.
  bool storeCount() const { return FCount > 10; }
};
ZOR_DEFINE_CLASS(TReflRecord, TPersistent) {
  // dflt and stored chain on the same property entry, so one property can carry both a default and
  // a stored predicate.
  b.prop("Count", &TReflRecord::FCount).dflt(0).stored(&TReflRecord::storeCount);
  b.prop("Flag", &TReflRecord::FFlag).dflt(false);
  b.prop("Price", &TReflRecord::FPrice);
  // Only a getter is registered, so hasSetter is false for Name.
  b.propReadOnly("Name", &TReflRecord::GetName);
  // The third argument replaces the type that would otherwise be deduced from std::string.
  b.prop("Code", &TReflRecord::FCode, &tiReflCode());
  b.prop("Speed", &TReflRecord::FSpeed).dflt(rsMedium);
  b.prop("Speeds", &TReflRecord::FSpeeds);
  b.prop("Inner", &TReflRecord::FInner);
  // A getter and setter pair stands in for the field pointer, and the property reads and writes
  // through them.
  b.prop("Size", &TReflRecord::GetSize, &TReflRecord::SetSize);
}

class TReflDerived : public TReflRecord {
  ZOR_CLASS(TReflDerived)
  std::string FExtra;
};
// Extra follows the base's nine properties, so its index is 9.
ZOR_DEFINE_CLASS(TReflDerived, TReflRecord) { b.prop("Extra", &TReflDerived::FExtra); }

TEST(Reflection, PropertiesAreOrderedBaseFirstWithKindsAndTypes) {
  const ClassInfo& ci = TReflDerived::staticClassInfo();
  std::vector<std::string> names;
  // props() yields the base class's properties first, in registration order, then the derived
  // ones.
  for (const PropInfo* p : ci.props()) names.push_back(p->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Count", "Flag", "Price", "Name", "Code", "Speed",
                                             "Speeds", "Inner", "Size", "Extra"}));
  // findProp matches names case-insensitively: "speed" finds Speed.
  EXPECT_EQ(ci.findProp("speed")->type->kind, TypeKind::Enumeration);
  EXPECT_EQ(ci.findProp("Flag")->type, &tiBoolean());
  EXPECT_EQ(ci.findProp("Speeds")->type->kind, TypeKind::Set);
  EXPECT_EQ(ci.findProp("Speeds")->type->elementType, &TypeOf<TReflSpeed>::get());
  EXPECT_EQ(ci.findProp("Code")->type, &tiReflCode());
  EXPECT_NE(ci.findProp("Code")->type, &tiString());
  EXPECT_EQ(ci.findProp("Inner")->type->classType, &TReflInner::staticClassInfo());
  EXPECT_FALSE(ci.findProp("Name")->hasSetter());
  EXPECT_EQ(ci.findProp("Extra")->index, 9);
  // An unknown name gives nullptr, not an exception.
  EXPECT_EQ(ci.findProp("nope"), nullptr);
}

TEST(Reflection, AccessorsReadAndWriteThroughFieldsAndMethods) {
  TReflDerived r;
  const ClassInfo& ci = r.classInfo();
  ci.findProp("Count")->setOrd(r, 42);
  ci.findProp("Speed")->setOrd(r, rsFast);
  ci.findProp("Speeds")->setOrd(r, 0b101);
  ci.findProp("Price")->setFloat(r, 12.5);
  ci.findProp("Size")->setOrd(r, 4);
  ci.findProp("Extra")->setStr(r, "x");
  EXPECT_EQ(r.FCount, 42);
  EXPECT_EQ(r.FSpeed, rsFast);
  EXPECT_TRUE(r.FSpeeds.has(rsSlow));
  EXPECT_FALSE(r.FSpeeds.has(rsMedium));
  EXPECT_TRUE(r.FSpeeds.has(rsFast));
  EXPECT_DOUBLE_EQ(ci.findProp("Price")->getFloat(r), 12.5);
  EXPECT_EQ(ci.findProp("Size")->getOrd(r), 8);
  EXPECT_EQ(ci.findProp("Extra")->getStr(r), "x");

  TReflInner other;
  other.FText = "copied";
  // setObj assigns into the embedded member rather than storing the pointer, and getObj returns
  // the member's own address.
  ci.findProp("Inner")->setObj(r, &other);
  EXPECT_EQ(r.FInner.FText, "copied");
  EXPECT_EQ(ci.findProp("Inner")->getObj(r), &r.FInner);
}

TEST(Reflection, StoredConditionsAndDefaults) {
  TReflRecord r;
  const PropInfo* count = r.classInfo().findProp("Count");
  EXPECT_FALSE(count->isStored(r));
  r.FCount = 11;
  EXPECT_TRUE(count->isStored(r));
  EXPECT_EQ(r.classInfo().findProp("Speed")->defaultValue, rsMedium);
  // Price was registered without dflt, so its defaultValue is an empty optional.
  EXPECT_FALSE(r.classInfo().findProp("Price")->defaultValue.has_value());
}

TEST(Reflection, EnumTypesKeepDeclarationNames) {
  const TypeInfo& t = TypeOf<TReflSpeed>::get();
  EXPECT_EQ(t.name, "TReflSpeed");
  EXPECT_EQ(t.enumNames, (std::vector<std::string>{"rsSlow", "rsMedium", "rsFast"}));
  EXPECT_EQ(t.enumIndexOf("RSFAST"), 2);
  EXPECT_EQ(t.enumIndexOf("rsNone"), -1);
  // An ordinal past the end, 99, is expected to give the last declared name rather than fail.
  EXPECT_EQ(t.enumName(99), "rsFast");
}

TEST(Reflection, RegistryIsCaseInsensitiveAndCreatesInstances) {
  // Both classes are registered in the singleton before the lookup; find matches the name
  // regardless of case.
  registerClasses<TReflRecord, TReflDerived>();
  const ClassInfo* ci = ClassRegistry::instance().find("treflderived");
  ASSERT_NE(ci, nullptr);
  auto obj = ci->create();
  EXPECT_EQ(obj->ClassName(), "TReflDerived");
  // Is<T> follows the class chain upward only: a derived object is a TReflRecord, a TReflRecord is
  // not a TReflDerived.
  EXPECT_TRUE(obj->Is<TReflRecord>());
  EXPECT_FALSE(TReflRecord().Is<TReflDerived>());
  try {
    ClassRegistry::instance().get("TMissing");
    // Reached only if get returns instead of throwing for an unregistered name.
    FAIL();
  } catch (const EMoxException& e) {
    EXPECT_STREQ(e.what(), "Class TMissing not found");
  }
}

TEST(Reflection, IdentMapIsCaseInsensitive) {
  // The map pairs values with identifiers; valueOf looks names up case-insensitively, and identOf
  // returns a pointer that is null for an unmapped value.
  IdentMap m{{{3, "asThree"}, {16, "asSixteen"}}};
  EXPECT_EQ(m.valueOf("ASSIXTEEN"), 16);
  EXPECT_EQ(*m.identOf(3), "asThree");
  EXPECT_EQ(m.identOf(17), nullptr);
}

TEST(Reflection, ComponentsTrackTheirOwner) {
  TComponent owner;
  // Constructing with an owner adds the child to the owner's list; FindComponent matches the name
  // case-insensitively, and destroying the child removes it, leaving a count of 0.
  auto child = std::make_unique<TComponent>(&owner);
  child->SetName("Child1");
  EXPECT_EQ(owner.FindComponent("child1"), child.get());
  child.reset();
  EXPECT_EQ(owner.ComponentCount(), 0);
}

}  // namespace
}  // namespace zor

namespace zor {
namespace {

// Records each component reported through Notification with opRemove, in order, ignoring other
// operations.
struct RemovalLog : TComponent {
  std::vector<TComponent*> removed;
  void Notification(TComponent* c, TOperation op) override {
    if (op == TOperation::opRemove) removed.push_back(c);
  }
};

TEST(Reflection, FreeNotificationTellsTheOtherSideOnceWhicheverGoesFirst) {
  RemovalLog watcher;
  auto watched = std::make_unique<TComponent>();
  TComponent* raw = watched.get();
  watched->FreeNotification(&watcher);
  // A second FreeNotification for the same pair still yields a single removal notice.
  watched->FreeNotification(&watcher);  // no duplicate
  watched.reset();
  EXPECT_EQ(watcher.removed, (std::vector<TComponent*>{raw}));

  auto early = std::make_unique<RemovalLog>();
  RemovalLog late;
  // late asks to hear when early goes; early's destruction tells late once and also drops late's
  // link back to it.
  late.FreeNotification(early.get());
  early.reset();  // unlinks itself: destroying `late` later must not touch it
  EXPECT_TRUE(late.removed.size() == 1);

  RemovalLog a;
  auto b = std::make_unique<TComponent>();
  b->FreeNotification(&a);
  // RemoveFreeNotification undoes the link, so destroying b notifies nobody.
  b->RemoveFreeNotification(&a);
  b.reset();
  EXPECT_TRUE(a.removed.empty());
}

}  // namespace
}  // namespace zor
