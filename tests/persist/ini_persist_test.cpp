/*
 * Tests INI persistence for registered classes. An object graph is saved as numbered sections
 * under a prefix: section 0 holds the total section count, and each nested object, list,
 * collection or string list gets a section of its own that its parent's key points to. Each test
 * saves through SaveToINIFile and checks either the exact file text or single keys read back with
 * TMOXINIFile. It then loads into an object filled beforehand with stale values, to show what
 * loading replaces and what it keeps. The fixture registers the test classes and gives each test
 * its own temporary folder.
 */
#include "persist/ini_persist.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "persist/collection.h"
#include "persist/persistent.h"
#include "persist/property_list.h"
#include "persist/string_list.h"

namespace zor {

// Enum and set for TIniRecord; their values are written by name, as in "icGreen" and
// "icRed,icBlue".
ZOR_ENUM(TIniColour, icRed, icGreen, icBlue)
ZOR_SET(TIniColours, TIniColour)

namespace {

namespace fs = std::filesystem;

// Plain persistent object with two properties; as a list item or a property it is written to a
// section of its own.
class TIniAddress : public TMoxPersistent {
  ZOR_CLASS(TIniAddress)
  std::string FCity;
  int FZipCode = 0;
};
ZOR_DEFINE_CLASS(TIniAddress, TMoxPersistent) {
  b.prop("City", &TIniAddress::FCity);
  b.prop("ZipCode", &TIniAddress::FZipCode);
}

// Record with one property of each kind the INI writer handles: string, int, enum, set, bool,
// double, date-time, nested object and string list.
class TIniRecord : public TMoxPersistent {
  ZOR_CLASS(TIniRecord)
  std::string FName;
  int FCount = 0;
  TIniColour FColour = icRed;
  TIniColours FColours;
  bool FActive = false;
  double FPrice = 0;
  double FWhen = 0;
  TIniAddress FAddress;
  TStringList FNotes;
  // The returned name is appended to the record's section heading, giving "IniRecord1 - Main
  // Site".
  std::string GetSectionTitle() const override { return FName; }
};
ZOR_DEFINE_CLASS(TIniRecord, TMoxPersistent) {
  b.prop("Name", &TIniRecord::FName);
  b.prop("Count", &TIniRecord::FCount);
  b.prop("Colour", &TIniRecord::FColour).dflt(icRed);
  b.prop("Colours", &TIniRecord::FColours);
  b.prop("Active", &TIniRecord::FActive);
  b.prop("Price", &TIniRecord::FPrice);
  // Passing the date-time type info makes this double be written and read as date-time text
  // instead of as a plain number.
  b.prop("When", &TIniRecord::FWhen, &tiDateTime());
  b.prop("Address", &TIniRecord::FAddress);
  b.prop("Notes", &TIniRecord::FNotes);
}

class TIniPoint : public TCollectionItem {
  ZOR_CLASS(TIniPoint)
  int FX = 0;
  int FY = 0;
};
ZOR_DEFINE_CLASS(TIniPoint, TCollectionItem) {
  b.prop("X", &TIniPoint::FX);
  b.prop("Y", &TIniPoint::FY);
}

class TIniShape : public TMoxPersistent {
  ZOR_CLASS(TIniShape)
  TCollection FPoints{TIniPoint::staticClassInfo()};
  void addPoint(int x, int y) {
    // Add returns the base item type; the cast holds because the collection was built with
    // TIniPoint's class info.
    auto* p = static_cast<TIniPoint*>(FPoints.Add());
    p->FX = x;
    p->FY = y;
  }
};
ZOR_DEFINE_CLASS(TIniShape, TMoxPersistent) { b.prop("Points", &TIniShape::FPoints); }

// Component whose section is found through its Name rather than a section count.
class TIniComponent : public TMOXPersistComponent {
  ZOR_CLASS(TIniComponent)
  using TMOXPersistComponent::TMOXPersistComponent;
  std::string FCaption;
};
ZOR_DEFINE_CLASS(TIniComponent, TMOXPersistComponent) {
  b.prop("Caption", &TIniComponent::FCaption);
}

class IniPersist : public ::testing::Test {
protected:
  void SetUp() override {
    // Loading creates objects from the class names in Type= keys, so every class a test writes
    // must be registered before it loads.
    registerClasses<TIniAddress, TIniRecord, TIniComponent, TIniPoint, TIniShape>();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The folder is named after the test and emptied first, so leftovers from an earlier run
    // cannot change the expected file text.
    dir_ = fs::temp_directory_path() / (std::string("zor_inip_") + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = (dir_ / "test.ini").string();
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string text() const {
    // Binary mode keeps the \r\n pairs exactly as written, so text() returns the file's raw bytes.
    std::ifstream in(file_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Writes raw bytes, letting tests supply LF-only or damaged files that SaveToINIFile would never
  // produce.
  void setText(const std::string& t) const { std::ofstream(file_, std::ios::binary) << t; }
  static std::unique_ptr<TIniAddress> address(const char* city, int zip) {
    auto a = std::make_unique<TIniAddress>();
    a->FCity = city;
    a->FZipCode = zip;
    return a;
  }
  fs::path dir_;
  std::string file_;
};

// Item Count counts every section, including section 0: the list plus two items plus section 0
// gives 4. List Items=2-3 is the inclusive range of the items' sections.
TEST_F(IniPersist, ListOfTwoRecordsTakesSectionsZeroToThree) {
  TMoxPersistList list(true);
  list.Add(address("Oslo", 150));
  list.Add(address("Rome", 100));
  list.SaveToINIFile(file_, "Sites");
  EXPECT_EQ(text(),
            "[Sites0]\r\nItem Count=4\r\n\r\n"
            "[Sites1]\r\nType=TMoxPersistList\r\nList Items=2-3\r\nOwns Object=1\r\n\r\n"
            "[Sites2]\r\nType=TIniAddress\r\nCity=Oslo\r\nZipCode=150\r\n\r\n"
            "[Sites3]\r\nType=TIniAddress\r\nCity=Rome\r\nZipCode=100\r\n\r\n");

  TMoxPersistList back(true);
  // The stale item must be dropped by the load, and the lowercase "sites" must still find the
  // "Sites" sections.
  back.Add(address("stale", 1));
  back.LoadFromINIFile(file_, "sites");
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.ItemAs<TIniAddress>(0)->FCity, "Oslo");
  EXPECT_EQ(back.ItemAs<TIniAddress>(1)->FZipCode, 100);
}

TEST_F(IniPersist, NestedObjectRoundTrips) {
  TIniRecord r;
  r.FName = "Main Site";
  r.FCount = -7;
  r.FColour = icGreen;
  r.FColours = {icRed, icBlue};
  r.FActive = true;
  r.FPrice = 1234.5;
  r.FWhen = 45000.5;
  r.FAddress.FCity = "Z\xC3\xBCrich";
  r.FAddress.FZipCode = 8001;
  r.FNotes.Add("first line");
  r.FNotes.Add("a=b; second");
  r.SaveToINIFile(file_);

  // A nested object's key holds the name of its section (Address=IniRecord2). Headings add a title
  // only where one exists: the record's name, the string list's class name, and nothing for the
  // address.
  const TMOXINIFile ini(file_);
  struct Key { const char* section; const char* key; const char* value; };
  // String list lines are keyed by index from 0, so key "1" is the second line; the "=" and ";"
  // inside it survive as part of the value.
  const Key keys[] = {
      {"IniRecord0", "Item Count", "4"},
      {"IniRecord1 - Main Site", "Type", "TIniRecord"},
      {"IniRecord1 - Main Site", "Colour", "icGreen"},
      {"IniRecord1 - Main Site", "Colours", "icRed,icBlue"},
      {"IniRecord1 - Main Site", "Active", "True"},
      {"IniRecord1 - Main Site", "Price", "1234.5"},
      {"IniRecord1 - Main Site", "When", "2023-03-15 12:00:00"},
      {"IniRecord1 - Main Site", "Address", "IniRecord2"},
      {"IniRecord1 - Main Site", "Notes", "IniRecord3"},
      {"IniRecord2", "City", "Z\xC3\xBCrich"},
      {"IniRecord3 - TStringList", "Line Count", "2"},
      {"IniRecord3 - TStringList", "1", "a=b; second"},
  };
  for (const Key& k : keys)
    EXPECT_EQ(ini.ReadString(k.section, k.key, "<none>"), k.value) << k.section << "/" << k.key;
  EXPECT_NE(text().find("Z\xFCrich"), std::string::npos);  // Windows-1252 on disk

  TIniRecord back;
  // The stale line must be discarded, leaving exactly the two saved lines.
  back.FNotes.Add("stale");
  back.LoadFromINIFile(file_);
  EXPECT_EQ(back.FName, r.FName);
  EXPECT_EQ(back.FCount, -7);
  EXPECT_EQ(back.FColour, icGreen);
  EXPECT_EQ(back.FColours, r.FColours);
  EXPECT_TRUE(back.FActive);
  EXPECT_DOUBLE_EQ(back.FPrice, 1234.5);
  EXPECT_DOUBLE_EQ(back.FWhen, 45000.5);
  EXPECT_EQ(back.FAddress.FCity, r.FAddress.FCity);
  EXPECT_EQ(back.FAddress.FZipCode, 8001);
  EXPECT_EQ(back.FNotes.Lines(), r.FNotes.Lines());
}

// A collection section lists its items by index, each pointing to a section titled with the item
// class; the item sections carry no Type key.
TEST_F(IniPersist, CollectionItemsGetSectionsOfTheirOwn) {
  TIniShape shape;
  shape.addPoint(1, 2);
  shape.addPoint(3, 4);
  shape.SaveToINIFile(file_, "S");
  EXPECT_EQ(text(),
            "[S0]\r\nItem Count=5\r\n\r\n"
            "[S1]\r\nType=TIniShape\r\nPoints=S2\r\n\r\n"
            "[S2 - TCollection]\r\nItem Count=2\r\n0=S3\r\n1=S4\r\n\r\n"
            "[S3 - TIniPoint]\r\nX=1\r\nY=2\r\n\r\n"
            "[S4 - TIniPoint]\r\nX=3\r\nY=4\r\n\r\n");
  TIniShape back;
  // The existing point is replaced, so the loaded count is 2 and not 3.
  back.addPoint(9, 9);
  back.LoadFromINIFile(file_, "S");
  ASSERT_EQ(back.FPoints.Count(), 2);
  EXPECT_EQ(static_cast<TIniPoint*>(back.FPoints.Items(1))->FY, 4);
}

TEST_F(IniPersist, EmptySetIsWrittenAsBracketsAndReadBack) {
  TIniRecord r;
  r.FColours = {icGreen};
  r.SaveToINIFile(file_, "R");
  EXPECT_EQ(TMOXINIFile(file_).ReadString("R1", "Colours", ""), "icGreen");
  // An empty set is written as "[]" instead of an empty value, and loading "[]" clears a set that
  // held icBlue.
  r.FColours = {};
  r.SaveToINIFile(file_, "R");
  EXPECT_EQ(TMOXINIFile(file_).ReadString("R1", "Colours", ""), "[]");
  TIniRecord back;
  back.FColours = {icBlue};
  back.LoadFromINIFile(file_, "R");
  EXPECT_TRUE(back.FColours.empty());
}

// "SalesEntityNotes" starts with the prefix but has no number after it, so it is not one of the
// prefix's sections. It and the SalesContact sections stay in place, and the new sections are
// appended once even after two saves.
TEST_F(IniPersist, SavingBesideAnotherPrefixKeepsItInPlaceAndSavingTwiceKeepsOneSet) {
  setText("[SalesContact0]\r\nItem Count=2\r\n\r\n[SalesContact1]\r\nType=TIniAddress\r\n"
          "City=Bonn\r\n\r\n[SalesEntityNotes]\r\nkept=1\r\n\r\n");
  const std::string before = text();
  TIniAddress a;
  a.FCity = "Lima";
  a.SaveToINIFile(file_, "SalesEntity");
  a.SaveToINIFile(file_, "SalesEntity");
  EXPECT_EQ(text(), before + "[SalesEntity0]\r\nItem Count=2\r\n\r\n"
                             "[SalesEntity1]\r\nType=TIniAddress\r\nCity=Lima\r\nZipCode=0\r\n\r\n");
  TIniAddress contact;
  contact.LoadFromINIFile(file_, "SalesContact");
  EXPECT_EQ(contact.FCity, "Bonn");
}

TEST_F(IniPersist, MissingItemSectionIsACountMismatchAndChangesNothing) {
  TMoxPersistList list(true);
  list.Add(address("Oslo", 1));
  list.Add(address("Rome", 2));
  list.SaveToINIFile(file_, "L");
  TMOXINIFile ini(file_);
  // The file then records four sections but holds three.
  ini.EraseSection("L3");
  // The erase is written back to disk before the load reads the file.
  ini.UpdateFile();

  TMoxPersistList back(true);
  back.Add(address("kept", 9));
  try {
    back.LoadFromINIFile(file_, "L");
    FAIL() << "loaded";
  } catch (const EItemCountMismatch& e) {
    EXPECT_STREQ(e.what(), "Number of Items Does Not Match Those Recorded");
  }
  // The failed load leaves the list exactly as it was, with its one pre-existing item.
  ASSERT_EQ(back.Count(), 1);
  EXPECT_EQ(back.ItemAs<TIniAddress>(0)->FCity, "kept");
}

TEST_F(IniPersist, BadValuesKeepTheirPropertiesAndTheRestIsRead) {
  // LF-only lines without blank separators are accepted; a set value may carry brackets and
  // spaces, and the unknown key is ignored.
  setText("[R0]\nItem Count=2\n[R1]\nType=TIniRecord\nName=ok\nCount=12x\nColour=icPurple\n"
          "Colours=[icGreen, icBlue]\nActive=maybe\nPrice=1,5\nWhen=13/1/2020\nAddress=R77\n"
          "Unknown=1\n");
  TIniRecord r;
  r.FCount = 3;
  r.FColour = icBlue;
  r.FActive = true;
  r.FPrice = 2;
  r.FWhen = 5;
  r.FAddress.FCity = "kept";
  // Each bad value keeps the property's earlier value. That covers trailing text after a number,
  // an unknown enum name, a word other than a boolean, a comma decimal and an unsupported date
  // form. Address=R77 names a section that does not exist, so the address is left untouched.
  r.LoadFromINIFile(file_, "R");
  EXPECT_EQ(r.FName, "ok");
  EXPECT_EQ(r.FCount, 3);
  EXPECT_EQ(r.FColour, icBlue);
  EXPECT_EQ(r.FColours, (TIniColours{icGreen, icBlue}));
  EXPECT_TRUE(r.FActive);
  EXPECT_DOUBLE_EQ(r.FPrice, 2);
  EXPECT_DOUBLE_EQ(r.FWhen, 5);
  EXPECT_EQ(r.FAddress.FCity, "kept");
}

TEST_F(IniPersist, DamagedListStructureStaysBounded) {
  // Builds 200 nested lists, each holding the next section as its only item, with no list that
  // ends the chain.
  std::string deep = "[L0]\nItem Count=201\n";
  for (int i = 1; i <= 200; ++i)
    deep += "[L" + std::to_string(i) + "]\nType=TMoxPersistList\nList Items=" +
            std::to_string(i + 1) + "-" + std::to_string(i + 1) + "\n";
  struct Case { const char* name; std::string text; int items; bool fails; };
  // A range end far past the recorded sections still yields only the one existing item. An item of
  // an unregistered class is skipped while the next one loads. A list that contains itself, and
  // the endless nesting, must raise EIniFileError.
  const Case cases[] = {
      {"huge range", "[L0]\nItem Count=3\n[L1]\nType=TMoxPersistList\nList Items=2-2147483647\n"
                     "[L2]\nType=TIniAddress\nCity=a\n", 1, false},
      {"unregistered class", "[L0]\nItem Count=4\n[L1]\nType=TMoxPersistList\nList Items=2-3\n"
                             "[L2]\nType=TNoSuchClass\n[L3]\nType=TIniAddress\n", 1, false},
      {"item is its own list", "[L0]\nItem Count=2\n[L1]\nType=TMoxPersistList\nList Items=1-1\n",
       0, true},
      {"nested without end", deep, 0, true},
  };
  for (const Case& c : cases) {
    setText(c.text);
    // A fresh list for each case, so items from one case cannot leak into the next.
    TMoxPersistList list(true);
    if (c.fails) {
      EXPECT_THROW(list.LoadFromINIFile(file_, "L"), EIniFileError) << c.name;
    } else {
      list.LoadFromINIFile(file_, "L");
      EXPECT_EQ(list.Count(), c.items) << c.name;
    }
  }
}

TEST_F(IniPersist, MissingFileOrPrefixIsAnErrorNamingTheFile) {
  TIniAddress a;
  // The file does not exist yet at this point.
  EXPECT_THROW(a.LoadFromINIFile(file_, "A"), EFileDoesNotExist);
  setText("[Other0]\nItem Count=1\n");
  try {
    a.LoadFromINIFile(file_, "A");
    FAIL() << "loaded";
  } catch (const EMoxException& e) {
    // The file exists but has no "A" sections; the message must contain the full file path.
    EXPECT_NE(std::string(e.what()).find(file_), std::string::npos) << e.what();
  }
}

TEST_F(IniPersist, ValueThatTheFileCannotHoldFailsTheSaveAndKeepsTheFile) {
  setText("[A0]\r\nItem Count=2\r\n\r\n");
  const std::string before = text();
  TIniAddress a;
  // A newline cannot be held in a line-based INI value, so this save must fail.
  a.FCity = "two\nlines";
  EXPECT_THROW(a.SaveToINIFile(file_, "A"), EIniFileError);
  // The failed save must leave the file on disk byte for byte as before.
  EXPECT_EQ(text(), before);
}

TEST_F(IniPersist, ReadINIValuesTakesPathsOrSpacedPaths) {
  TMOXINIFile ini(file_);
  // SetText fills the INI in memory, so no file is needed. Keys are property paths, dotted for
  // nested objects, and "Zip Code" must still match ZipCode.
  ini.SetText("[Values]\nName=n\nAddress.City=Lima\nAddress.Zip Code=42\nColours=icBlue\n");
  TIniRecord r;
  r.ReadINIValues(ini, "Values");
  EXPECT_EQ(r.FName, "n");
  EXPECT_EQ(r.FAddress.FCity, "Lima");
  EXPECT_EQ(r.FAddress.FZipCode, 42);
  EXPECT_EQ(r.FColours, (TIniColours{icBlue}));
}

TEST_F(IniPersist, ComponentRoundTripsUnderItsName) {
  TIniComponent c;
  c.SetName("Settings1");
  c.FCaption = "Hello";
  c.SaveToINIFile(file_, "Form");
  const TMOXINIFile ini(file_);
  // Section 0 maps the component's name to its section instead of holding an Item Count.
  EXPECT_EQ(ini.ReadString("Form0", "Settings1", ""), "Form1");
  EXPECT_EQ(ini.ReadString("Form1 - TIniComponent", "Type", ""), "TIniComponent");
  TIniComponent back;
  // The load finds the section by name, so the component must carry the same name before loading.
  back.SetName("Settings1");
  back.LoadFromINIFile(file_, "Form");
  EXPECT_EQ(back.FCaption, "Hello");
}

TEST(INISpecialPropList, MostSpecificRegistrationWins) {
  TINISpecialPropList list;
  std::string used;
  const auto reader = [&](const char* tag) {
    // used is captured by reference so the test can see which reader ran; tag is a string literal,
    // so it outlives the lambda.
    return [&used, tag](TObject&, TMOXSectionINIFile&, int) { used = tag; };
  };
  // Registered descendant first: the list still puts the ancestor in front.
  list.Register(TIniRecord::staticClassInfo(), nullptr, reader("record"));
  list.Register(TMoxPersistent::staticClassInfo(), nullptr, reader("persistent"));
  list.Register(TPersistent::staticClassInfo(), nullptr, reader("any"));
  // The readers ignore their file arguments; ini and view exist only to fill the reader signature.
  TMOXINIFile ini("unused.ini");
  TMOXSectionINIFile view("P", ini);
  TIniRecord r;
  struct Case { const ClassInfo* cls; const char* want; };
  const Case cases[] = {{&TIniRecord::staticClassInfo(), "record"},
                        {&TIniAddress::staticClassInfo(), "persistent"},
                        {&TStringList::staticClassInfo(), "any"}};
  for (const Case& c : cases) {
    // Find returns the entry for the nearest registered ancestor: TIniAddress falls back to
    // TMoxPersistent, and TStringList to TPersistent.
    list.Find(*c.cls)->reader(r, view, 0);
    EXPECT_EQ(used, c.want) << c.cls->name();
  }
  // No registered class is an ancestor of TObject, so Find returns null.
  EXPECT_EQ(list.Find(TObject::staticClassInfo()), nullptr);
  // Registering a class that is already listed replaces its entry instead of adding one, so the
  // count stays 3.
  list.Register(TIniRecord::staticClassInfo(), nullptr, reader("replaced"));
  EXPECT_EQ(list.Count(), 3);
  list.Find(TIniRecord::staticClassInfo())->reader(r, view, 0);
  EXPECT_EQ(used, "replaced");
}

TEST(PropertyList, FlattensNestedObjectsAfterOwnValues) {
  TIniRecord r;
  const TPropertyList props(r);
  std::vector<std::string> paths;
  for (const TProperty& p : props.Entries()) paths.push_back(p.Path());
  // Nested object properties become dotted paths after the record's own values; the string list
  // Notes has no entry.
  EXPECT_EQ(paths, (std::vector<std::string>{"Name", "Count", "Colour", "Colours", "Active",
                                             "Price", "When", "Address.City", "Address.ZipCode"}));
  // Find matches paths ignoring case, and its instance is the nested object that owns the
  // property.
  EXPECT_EQ(props.Find("address.zipcode")->instance, &r.FAddress);
}

}  // namespace
}  // namespace zor
