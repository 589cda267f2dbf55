/*
 * Exercises the binary object stream byte by byte: small persistent classes, registered once per
 * suite, are saved to memory streams, compared with hand-built records, and loaded back. The
 * helpers build the record layout so each test can state the exact bytes it expects. That layout
 * is a list tag with a 32-bit length, an empty record identifier, the class name as an identifier,
 * the property entries and a closing zero byte. Later tests feed damaged, truncated, deeply nested
 * and foreign records to the readers. Each must end in an exception of the stream family or a
 * partial load, with the stream position never past its end.
 */
#include "persist/object_stream.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "persist/collection.h"
#include "persist/string_list.h"

namespace zor {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the characters of s byte for byte, with no length prefix.
Bytes bytesOf(std::string_view s) { return Bytes(s.begin(), s.end()); }
// Joins the parts in order, so records can be assembled from headers, entries and terminators.
Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
/// A short string: length byte, then the text.
Bytes str(std::string_view s) { return cat({{static_cast<std::uint8_t>(s.size())}, bytesOf(s)}); }

// The identifiers of this enumeration, such as "ocBlue", are what the stream carries for
// enumeration and set properties.
ZOR_ENUM(TOsColour, ocRed, ocGreen, ocBlue)
ZOR_SET(TOsColours, TOsColour)

const TypeInfo& tiOsSize() {
  // Integer type from 0 to 1000 whose values 12 and 24 have names. A named value is written as an
  // identifier ("as24"), and any other value as a plain integer (30 as 0x02 30). The
  // function-local static gives every property that refers to it one shared instance.
  static const TypeInfo t = makeIntegerType(
      "TOsSize", 0, 1000,
      std::make_shared<IdentMap>(IdentMap{{{12, "as12"}, {24, "as24"}}}));
  return t;
}

// Single-string record used as the nested SalesEntity value, as a list item and as the alias
// target.
class TOsEntity : public TMoxPersistent {
  ZOR_CLASS(TOsEntity)
  std::string FCompanyName;
};
ZOR_DEFINE_CLASS(TOsEntity, TMoxPersistent) { b.prop("CompanyName", &TOsEntity::FCompanyName); }

// Carries one property of each kind the writer distinguishes. Properties with dflt are skipped
// while they hold that value, so a fresh object writes no entries.
class TOsRecord : public TMoxPersistent {
  ZOR_CLASS(TOsRecord)
  int FCount = 0;
  bool FFlag = false;
  double FPrice = 0;
  std::string FName;
  char FInitial = 0;
  TOsColour FColour = ocRed;
  TOsColours FColours;
  int FSize = 0;
  unsigned FBig = 0;
  TOsEntity FSalesEntity;
  TStringList FStrings;
  // Not a declared property. It only counts AfterLoad calls, which every load in these tests
  // expects to be exactly one.
  int afterLoads = 0;
  void AfterLoad() override { ++afterLoads; }
};
// Price, Name, SalesEntity and Strings have no dflt, yet the "defaults write nothing" case shows
// that a zero price, an empty name, an empty entity and an empty list write no entries either.
ZOR_DEFINE_CLASS(TOsRecord, TMoxPersistent) {
  b.prop("Count", &TOsRecord::FCount).dflt(0);
  b.prop("Flag", &TOsRecord::FFlag).dflt(false);
  b.prop("Price", &TOsRecord::FPrice);
  b.prop("Name", &TOsRecord::FName);
  b.prop("Initial", &TOsRecord::FInitial).dflt(0);
  b.prop("Colour", &TOsRecord::FColour).dflt(ocRed);
  b.prop("Colours", &TOsRecord::FColours).dflt(TOsColours{});
  b.prop("Size", &TOsRecord::FSize, &tiOsSize()).dflt(0);
  b.prop("Big", &TOsRecord::FBig).dflt(0u);
  b.prop("SalesEntity", &TOsRecord::FSalesEntity);
  b.prop("Strings", &TOsRecord::FStrings);
}

/// Shares two property names with TOsRecord (in another case) and has one of its own.
class TOsOther : public TMoxPersistent {
  ZOR_CLASS(TOsOther)
  std::string FName;
  int FCount = 0;
  // TOsRecord has no property of this name, so loading a TOsRecord record must leave this initial
  // value untouched.
  std::string FOwn = "kept";
};
ZOR_DEFINE_CLASS(TOsOther, TMoxPersistent) {
  b.prop("name", &TOsOther::FName);
  b.prop("COUNT", &TOsOther::FCount).dflt(0);
  b.prop("Own", &TOsOther::FOwn);
}

// Because it returns a signature, SaveToStream puts eight signature bytes ahead of the record, and
// LoadFromStream checks them before anything else.
class TOsSignedList : public TMoxPersistList {
  ZOR_CLASS(TOsSignedList)
  using TMoxPersistList::TMoxPersistList;
  TSignature GetSignature() const override { return makeSignature("ZPT"); }
};
ZOR_DEFINE_CLASS(TOsSignedList, TMoxPersistList) {}

class TOsItem : public TCollectionItem {
  ZOR_CLASS(TOsItem)
  int FValue = 0;
};
ZOR_DEFINE_CLASS(TOsItem, TCollectionItem) { b.prop("Value", &TOsItem::FValue).dflt(0); }

// Owns a TCollection of TOsItem, which is written in the collection form under tag 0x0E rather
// than as dotted property paths.
class TOsWithCollection : public TMoxPersistent {
  ZOR_CLASS(TOsWithCollection)
  TCollection FItems{TOsItem::staticClassInfo()};
};
ZOR_DEFINE_CLASS(TOsWithCollection, TMoxPersistent) { b.prop("Items", &TOsWithCollection::FItems); }

// Component with a getter/setter property, an integer with a default and a component reference.
// The counters record how loading drives the setter and the Loaded hook.
class TOsComponent : public TMOXPersistComponent {
  ZOR_CLASS(TOsComponent)
  using TMOXPersistComponent::TMOXPersistComponent;
  std::string FCaption;
  int FLevel = 0;
  TComponent* FLink = nullptr;
  int loadingWrites = 0;
  int loadedCalls = 0;
  const std::string& GetCaption() const { return FCaption; }
  // Counting writes made while Loading() is true shows that the stream sets properties inside the
  // loading phase.
  void SetCaption(const std::string& v) {
    FCaption = v;
    if (Loading()) ++loadingWrites;
  }
  void Loaded() override { ++loadedCalls; }
  TSignature GetSignature() const override { return makeSignature("WIZ"); }
};
ZOR_DEFINE_CLASS(TOsComponent, TMOXPersistComponent) {
  b.prop("Caption", &TOsComponent::GetCaption, &TOsComponent::SetCaption);
  b.prop("Level", &TOsComponent::FLevel).dflt(0);
  b.prop("Link", &TOsComponent::FLink);
}

// Registers every class once for the suite, so records naming them can be resolved by class name
// while reading.
class ObjectStream : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    registerClasses<TOsEntity, TOsRecord, TOsOther, TOsSignedList, TOsItem, TOsWithCollection,
                    TOsComponent>();
  }
};

// Saves into a fresh memory stream and returns all its bytes. The empty default key gives the
// unkeyed form that most tests compare against.
Bytes save(const TMoxPersistent& obj, const std::string& key = {}) {
  TMemoryStream m;
  obj.SaveToStream(m, key);
  return m.Bytes();
}

void load(TMoxPersistent& obj, const Bytes& bytes, const std::string& key = {}) {
  TMemoryStream m(bytes);
  obj.LoadFromStream(m, key);
}

/// The property entries of a record saved without signature (between the header and the 0x00).
Bytes entriesOf(const Bytes& record) {
  // Six bytes of list tag and 0x04-tagged length come first, then 0x07 0x00 for the empty record
  // id and the 0x07 class-name tag at byte 8. That puts the name length at byte 9, so for
  // "TOsRecord" the entries start at 10 + 9 = 19.
  const std::size_t classLen = record[9];
  return Bytes(record.begin() + 10 + static_cast<std::ptrdiff_t>(classLen), record.end() - 1);
}

Bytes header(const std::string& className, std::size_t entriesSize) {
  // n counts the whole record: the list tag (1), the tagged length (5), the empty id (2), the
  // class tag and length byte (2), the name, the entries and the closing 0x00. For "TOsRecord"
  // with no entries, n = 1+5+2+2+9+0+1 = 20. Only the low two bytes of n are filled in.
  const auto n = static_cast<std::uint32_t>(1 + 5 + 2 + 2 + className.size() + entriesSize + 1);
  return cat({{0x01, 0x04, static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), 0, 0},
              {0x07, 0x00, 0x07},
              str(className)});
}

// The empty list is 26 (0x1A) bytes under its alias TRPL. Its only property, PL, is a 3-byte
// binary value holding a list tag, a boolean and 0x00.
TEST_F(ObjectStream, EmptyListIsTheTwentySixByteRecord) {
  const Bytes expected = cat({{0x01, 0x04, 0x1A, 0, 0, 0, 0x07, 0x00, 0x07, 0x04},
                              bytesOf("TRPL"),
                              str("PL"),
                              {0x0A, 0x03, 0, 0, 0, 0x01, 0x08, 0x00, 0x00}});
  EXPECT_EQ(save(TMoxPersistList(false)), expected);
  Bytes owning = expected;
  // Byte 23 is that boolean: 0x08 (false) for a list that does not own its items, 0x09 (true) for
  // one that does.
  owning[23] = 0x09;
  EXPECT_EQ(save(TMoxPersistList(true)), owning);
}

TEST_F(ObjectStream, EachPropertyKindIsWrittenByTheRulesAndReadBack) {
  struct Case {
    const char* name;
    void (*set)(TOsRecord&);
    Bytes entries;
  };
  const std::string s255(255, 'a'), s256(256, 'b');
  // Integers take the smallest of tags 0x02, 0x03 and 0x04 (1, 2 or 4 bytes, little-endian) that
  // holds them. For example, 128 needs 0x03 0x80 0x00 and -129 is 0xFF7F. Strings up to 255 bytes
  // use 0x06 with a length byte, and 256 bytes move to 0x0C with a four-byte length. The unsigned
  // 0xFFFFFFFE goes out as the signed -2 and so fits in one byte.
  const Case cases[] = {
      {"defaults write nothing", [](TOsRecord&) {}, {}},
      {"127", [](TOsRecord& r) { r.FCount = 127; }, cat({str("Count"), {0x02, 0x7F}})},
      {"128", [](TOsRecord& r) { r.FCount = 128; }, cat({str("Count"), {0x03, 0x80, 0x00}})},
      {"-129", [](TOsRecord& r) { r.FCount = -129; }, cat({str("Count"), {0x03, 0x7F, 0xFF}})},
      {"40000", [](TOsRecord& r) { r.FCount = 40000; },
       cat({str("Count"), {0x04, 0x40, 0x9C, 0x00, 0x00}})},
      {"true", [](TOsRecord& r) { r.FFlag = true; }, cat({str("Flag"), {0x09}})},
      {"float", [](TOsRecord& r) { r.FPrice = 1.0; },
       cat({str("Price"), {0x05, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}})},
      {"255 bytes", [](TOsRecord& r) { r.FName.assign(255, 'a'); },
       cat({str("Name"), {0x06, 0xFF}, bytesOf(s255)})},
      {"256 bytes", [](TOsRecord& r) { r.FName.assign(256, 'b'); },
       cat({str("Name"), {0x0C, 0x00, 0x01, 0x00, 0x00}, bytesOf(s256)})},
      {"windows-1252 text", [](TOsRecord& r) { r.FName = "caf\xC3\xA9"; },
       cat({str("Name"), {0x06, 0x04, 'c', 'a', 'f', 0xE9}})},
      // "Mü 日📡": beyond Windows-1252, so UTF-16LE under the wide tag, count in code units
      // (the dish is a surrogate pair).
      {"text windows-1252 lacks",
       [](TOsRecord& r) { r.FName = "M\xC3\xBC \xE6\x97\xA5\xF0\x9F\x93\xA1"; },
       cat({str("Name"), {0x12, 6, 0, 0, 0, 'M', 0, 0xFC, 0, ' ', 0, 0xE5, 0x65, 0x3D, 0xD8, 0xE1, 0xDC}})},
      {"char", [](TOsRecord& r) { r.FInitial = 'Z'; }, cat({str("Initial"), {0x06, 0x01, 'Z'}})},
      {"enumeration", [](TOsRecord& r) { r.FColour = ocBlue; },
       cat({str("Colour"), {0x07}, str("ocBlue")})},
      {"set", [](TOsRecord& r) { r.FColours = {ocBlue, ocRed}; },
       cat({str("Colours"), {0x0B}, str("ocRed"), str("ocBlue"), {0x00}})},
      {"named integer", [](TOsRecord& r) { r.FSize = 24; }, cat({str("Size"), {0x07}, str("as24")})},
      {"unnamed integer", [](TOsRecord& r) { r.FSize = 30; }, cat({str("Size"), {0x02, 30}})},
      {"cardinal above 2^31", [](TOsRecord& r) { r.FBig = 0xFFFFFFFEu; },
       cat({str("Big"), {0x02, 0xFE}})},
      {"nested object", [](TOsRecord& r) { r.FSalesEntity.FCompanyName = "Acme"; },
       cat({str("SalesEntity.CompanyName"), {0x06, 0x04}, bytesOf("Acme")})},
      {"string list", [](TOsRecord& r) {
         r.FStrings.Add("a");
         r.FStrings.Add("b");
       },
       cat({str("Strings.Strings"), {0x01, 0x06, 0x01, 'a', 0x06, 0x01, 'b', 0x00}})},
  };
  // Text is converted from UTF-8 to Windows-1252 when every character exists there (é becomes
  // 0xE9). Otherwise it is written as UTF-16LE under 0x12. A set comes out in enumeration order
  // whatever order it was built in, and nested objects appear as dotted property paths.
  for (const Case& c : cases) {
    TOsRecord r;
    c.set(r);
    const Bytes record = save(r);
    EXPECT_EQ(record, cat({header("TOsRecord", c.entries.size()), c.entries, {0x00}})) << c.name;
    TOsRecord back;
    load(back, record);
    // Saving the loaded copy must reproduce the record byte for byte, which checks the whole state
    // rather than the one field compared below.
    EXPECT_EQ(save(back), record) << c.name;
    EXPECT_EQ(back.FName, r.FName) << c.name;
    // AfterLoad runs once per load, even when the record holds no entries.
    EXPECT_EQ(back.afterLoads, 1) << c.name;
  }
}

// Each field starts at 1 and has no default, so only the stored condition or the lack of a setter
// decides what is written.
class TOsStored : public TMoxPersistent {
  ZOR_CLASS(TOsStored)
  int FNever = 1;
  int FWhenOdd = 1;
  int FReadOnly = 1;
  int GetReadOnly() const { return FReadOnly; }
  bool odd() const { return FWhenOdd % 2 != 0; }
};
ZOR_DEFINE_CLASS(TOsStored, TMoxPersistent) {
  b.prop("Never", &TOsStored::FNever).stored(false);
  // stored takes a member predicate here: WhenOdd is written only while its value is odd.
  b.prop("WhenOdd", &TOsStored::FWhenOdd).stored(&TOsStored::odd);
  b.propReadOnly("ReadOnly", &TOsStored::GetReadOnly);
}

TEST_F(ObjectStream, StoredConditionsAndReadOnlyPropertiesDecideWhatIsWritten) {
  registerClasses<TOsStored>();
  TOsStored s;
  // With 1 in each field only WhenOdd appears: Never is unstored, and ReadOnly has no setter.
  EXPECT_EQ(entriesOf(save(s)), cat({str("WhenOdd"), {0x02, 1}}));
  s.FWhenOdd = 2;
  // Setting 2 makes odd() false, which leaves no entries at all.
  EXPECT_EQ(entriesOf(save(s)), Bytes{});
  // A read-only property found in a stream keeps its value; the entries after it are read.
  const Bytes entries = cat({str("ReadOnly"), {0x02, 7}, str("Never"), {0x02, 9}});
  TOsStored back;
  load(back, cat({header("TOsStored", entries.size()), entries, {0x00}}));
  EXPECT_EQ(back.FReadOnly, 1);
  // stored(false) only stops writing: a Never entry found in the stream is still applied.
  EXPECT_EQ(back.FNever, 9);
}

// false, true, null and nil, in any letter case, become single bare tags, and the reader returns
// them in fixed spellings, so "TRUE" reads back as "True". Any other identifier, the empty one
// included, is 0x07, a length byte and its text.
TEST_F(ObjectStream, IdentifiersUseBareTagsForTheFourKeywords) {
  struct Case {
    const char* ident;
    Bytes bytes;
    const char* readBack;
  };
  const Case cases[] = {
      {"false", {0x08}, "False"}, {"TRUE", {0x09}, "True"},  {"null", {0x00}, "Null"},
      {"NIL", {0x0D}, "nil"},     {"", {0x07, 0x00}, ""},    {"abc", {0x07, 3, 'a', 'b', 'c'}, "abc"},
  };
  for (const Case& c : cases) {
    TMemoryStream m;
    {
      TMoxWriter w(m);
      w.WriteIdent(c.ident);
    }
    EXPECT_EQ(m.Bytes(), c.bytes) << c.ident;
    m.SetPosition(0);
    TMoxReader r(m);
    EXPECT_EQ(r.ReadIdent(), c.readBack) << c.ident;
  }
}

// Values at each width's extremes must read back sign-extended; for example, 0x00 0x80 under 0x03
// is -32768.
TEST_F(ObjectStream, ReaderAcceptsTheTagsOfEachValueKind) {
  struct Case {
    Bytes bytes;
    double expected;
  };
  const Case ints[] = {
      {{0x02, 0xFF}, -1},
      {{0x03, 0x00, 0x80}, -32768},
      {{0x04, 0xFF, 0xFF, 0xFF, 0x7F}, 2147483647},
      {{0x04, 0x00, 0x00, 0x00, 0x80}, -2147483648.0},
  };
  for (const Case& c : ints) {
    TMemoryStream m(c.bytes);
    TMoxReader r(m);
    EXPECT_EQ(static_cast<double>(r.ReadInteger()), c.expected);
    TMemoryStream m2(c.bytes);
    TMoxReader r2(m2);
    EXPECT_EQ(r2.ReadFloat(), c.expected);  // a float accepts integer tags
  }
  // A long string (0x0C, 32-bit count) is followed by a short one holding the Windows-1252 byte
  // 0xE9, which comes back as UTF-8 é.
  TMemoryStream longStr(cat({{0x0C, 3, 0, 0, 0}, bytesOf("xyz"), {0x06, 1, 0xE9}}));
  TMoxReader r(longStr);
  EXPECT_EQ(r.ReadString(), "xyz");
  EXPECT_EQ(r.ReadString(), "\xC3\xA9");

  // 0x13 carries a little-endian 64-bit integer: a low word of 1 and a high word of 1 give 2^32 +
  // 1.
  TMemoryStream i64(Bytes{0x13, 1, 0, 0, 0, 1, 0, 0, 0});
  TMoxReader r64(i64);
  EXPECT_EQ(r64.ReadInt64(), (std::int64_t{1} << 32) + 1);
}

// Each value is followed by a stray 0x7E, and SkipValue must stop exactly on it. That shows it
// consumed the whole value without reading on, including nested lists, sets ended by 0x00, and
// counted binary and wide-string payloads.
TEST_F(ObjectStream, SkipValueKnowsTheSizeOfEveryTag) {
  struct Case {
    Bytes value;
  };
  const Case cases[] = {
      {{0x00}}, {{0x01, 0x02, 0x05, 0x01, 0x00, 0x00}}, {{0x02, 1}}, {{0x03, 1, 2}},
      {{0x04, 1, 2, 3, 4}}, {{0x05, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
      {{0x06, 2, 'a', 'b'}}, {{0x07, 1, 'a'}}, {{0x08}}, {{0x09}}, {{0x0A, 2, 0, 0, 0, 9, 9}},
      {{0x0B, 1, 'a', 1, 'b', 0}}, {{0x0C, 1, 0, 0, 0, 'a'}}, {{0x0D}},
      {{0x0E, 0x01, 0x00, 0x02, 0x07, 0x01, 0x00, 0x00}}, {{0x0F, 1, 2, 3, 4}},
      {{0x10, 1, 2, 3, 4, 5, 6, 7, 8}}, {{0x11, 1, 2, 3, 4, 5, 6, 7, 8}},
      {{0x12, 2, 0, 0, 0, 'a', 0, 'b', 0}}, {{0x13, 1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    TMemoryStream m(cat({c.value, {0x7E}}));
    TMoxReader r(m);
    r.SkipValue();
    EXPECT_EQ(r.Position(), c.value.size()) << int(c.value[0]);
  }
}

// The 10-byte layout is a 64-bit mantissa with an explicit leading 1, then a 15-bit exponent and a
// sign bit, all little-endian. 1.0 is mantissa 0x8000000000000000 with exponent 0x3FFF; -2.0 has
// exponent 0x4000 with the sign set, giving 0xC000.
TEST_F(ObjectStream, ExtendedFloatsMatchTheX87LayoutAndDoublesRoundTripExactly) {
  EXPECT_EQ(doubleToExtended(1.0),
            (std::array<std::uint8_t, 10>{0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}));
  EXPECT_EQ(doubleToExtended(-2.0),
            (std::array<std::uint8_t, 10>{0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0}));
  const double values[] = {0.1,     -123456.789, 1e308,   -1e-308, DBL_MIN,
                           DBL_MAX, 5e-324,      -0.0,    1.0 / 3, std::numeric_limits<double>::infinity()};
  for (double v : values) {
    const auto ext = doubleToExtended(v);
    const double back = extendedToDouble(ext.data());
    // Compares bit patterns, so -0.0, the subnormal 5e-324 and infinity must come back exactly,
    // not merely equal.
    EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << v;
  }
  EXPECT_TRUE(std::isnan(extendedToDouble(doubleToExtended(std::nan("")).data())));
  // Extended values without an exact double: rounding to nearest, ties to even, and range.
  struct Case {
    std::uint64_t mantissa;
    std::uint16_t signExp;
    double expected;
  };
  // An extended mantissa has 11 more fraction bits than a double, so 0x400 in the low 11 bits is
  // exactly half a double ulp. With bit 0x800 clear, 0x...400 rounds down to 1.0; 0x...C00 has it
  // set and rounds up to 1 + 2ε. Exponent 0x7FFE overflows to infinity and 0x0001 underflows to
  // zero. All ones just below 1.0 round up across the exponent to exactly 1.0.
  const Case cases[] = {
      {0x8000000000000400ull, 0x3FFF, 1.0},                         // tie, rounds to even
      {0x8000000000000401ull, 0x3FFF, 1.0 + DBL_EPSILON},           // above the tie
      {0x8000000000000C00ull, 0x3FFF, 1.0 + 2 * DBL_EPSILON},       // tie, rounds up to even
      {0x8000000000000000ull, 0x7FFE, std::numeric_limits<double>::infinity()},
      {0x8000000000000000ull, 0x0001, 0.0},                         // far below the range
      {0xFFFFFFFFFFFFFFFFull, 0x3FFE, 1.0},                         // carries into the exponent
  };
  for (const Case& c : cases) {
    std::uint8_t b[10];
    // Mantissa bytes go in positions 0 to 7, and the sign and exponent in 8 and 9, low byte first.
    for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(c.mantissa >> (8 * i));
    b[8] = static_cast<std::uint8_t>(c.signExp);
    b[9] = static_cast<std::uint8_t>(c.signExp >> 8);
    EXPECT_EQ(extendedToDouble(b), c.expected) << std::hex << c.mantissa;
  }
}

TEST_F(ObjectStream, FullRecordRoundTripsEveryField) {
  // Every field is moved off its default at once, so all entries share one record and must not
  // disturb each other on reading.
  TOsRecord r;
  r.FCount = -5;
  r.FFlag = true;
  r.FPrice = 1234.5678;
  r.FName = "Dish \xE2\x82\xAC";  // the euro sign exists in Windows-1252
  r.FInitial = 'q';
  r.FColour = ocGreen;
  r.FColours = {ocGreen};
  r.FSize = 12;
  r.FBig = 4000000000u;
  r.FSalesEntity.FCompanyName = "Zor";
  r.FStrings.Add("line one");
  TOsRecord back;
  load(back, save(r));
  EXPECT_EQ(back.FCount, -5);
  EXPECT_TRUE(back.FFlag);
  EXPECT_EQ(back.FPrice, 1234.5678);
  EXPECT_EQ(back.FName, r.FName);
  EXPECT_EQ(back.FInitial, 'q');
  EXPECT_EQ(back.FColour, ocGreen);
  EXPECT_EQ(back.FColours, TOsColours{ocGreen});
  EXPECT_EQ(back.FSize, 12);
  EXPECT_EQ(back.FBig, 4000000000u);
  EXPECT_EQ(back.FSalesEntity.FCompanyName, "Zor");
  EXPECT_EQ(back.FStrings.Lines(), std::vector<std::string>{"line one"});
}

TEST_F(ObjectStream, ListsOfListsKeepClassesValuesAndOwnership) {
  TMoxPersistList outer(true);
  auto rec = std::make_unique<TOsRecord>();
  rec->FCount = 7;
  outer.Add(std::move(rec));
  auto inner = std::make_unique<TMoxPersistList>(false);
  auto innerRec = std::make_unique<TOsEntity>();
  innerRec->FCompanyName = "Inner";
  inner->Add(std::move(innerRec));
  outer.Add(std::move(inner));

  // back starts non-owning yet ends owning, because ownership comes from each list's own PL value
  // in the stream; the nested list keeps its false. OnItemsLoaded is set only on back, so it fires
  // once.
  TMoxPersistList back(false);
  int loaded = 0;
  back.OnItemsLoaded = [&](TMoxPersistList&) { ++loaded; };
  load(back, save(outer));
  EXPECT_TRUE(back.OwnsObjects());
  EXPECT_EQ(loaded, 1);
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.ItemAs<TOsRecord>(0)->FCount, 7);
  auto* innerBack = back.ItemAs<TMoxPersistList>(1);
  ASSERT_EQ(innerBack->ClassName(), "TMoxPersistList");
  EXPECT_FALSE(innerBack->OwnsObjects());
  ASSERT_EQ(innerBack->Count(), 1);
  EXPECT_EQ(innerBack->ItemAs<TOsEntity>(0)->FCompanyName, "Inner");
}

TEST_F(ObjectStream, AssignCopiesItemsAsNewObjects) {
  // Assign gives the copy distinct new objects and takes ownership from the source. It rejects a
  // source that is not a list with EMoxException.
  TMoxPersistList src(true);
  auto rec = std::make_unique<TOsRecord>();
  rec->FName = "original";
  src.Add(std::move(rec));
  TMoxPersistList copy(false);
  copy.Assign(src);
  ASSERT_EQ(copy.Count(), 1);
  EXPECT_TRUE(copy.OwnsObjects());
  // Different addresses and an edit that leaves the source alone show that the copy made new
  // objects.
  EXPECT_NE(copy.Items(0), src.Items(0));
  copy.ItemAs<TOsRecord>(0)->FName = "changed";
  EXPECT_EQ(src.ItemAs<TOsRecord>(0)->FName, "original");
  EXPECT_THROW(copy.Assign(TOsRecord()), EMoxException);
}

TEST_F(ObjectStream, AliasesNameClassesOnBothSides) {
  const ClassInfo& ci = TOsEntity::staticClassInfo();
  // An alias replaces the class name in written records and is looked up without regard to case
  // ("tose"). One alias cannot name two classes.
  RegisterStreamAlias(ci, "TOSE");
  EXPECT_EQ(TClassAlias::instance().AliasOf(ci), "TOSE");
  EXPECT_EQ(&TClassAlias::instance().ClassOf("tose"), &ci);
  EXPECT_THROW(RegisterStreamAlias(TOsRecord::staticClassInfo(), "TOSE"), EMoxException);
  TOsEntity e;
  e.FCompanyName = "A";
  const Bytes record = save(e);
  // Bytes 8 to 13 are the class identifier: tag 0x07, length 4 and the alias.
  EXPECT_EQ(Bytes(record.begin() + 8, record.begin() + 14), cat({{0x07}, str("TOSE")}));
  UnregisterStreamAlias("TOSE");
  // Removal is idempotent, and afterwards the class's own name is used in both directions, while
  // the old alias no longer resolves.
  UnregisterStreamAlias("TOSE");  // absent: nothing
  EXPECT_EQ(TClassAlias::instance().AliasOf(ci), "TOsEntity");
  EXPECT_EQ(&TClassAlias::instance().ClassOf("TOsEntity"), &ci);
  try {
    TClassAlias::instance().ClassOf("TOSE");
    FAIL();
  } catch (const EMoxException& ex) {
    EXPECT_STREQ(ex.what(), "Class TOSE not found");
  }
  // The base class's alias is unaffected by adding and removing TOSE.
  EXPECT_EQ(TClassAlias::instance().AliasOf(TMoxPersistent::staticClassInfo()), "TRP");
}

TEST_F(ObjectStream, ARecordLoadsIntoAnotherClassByPropertyName) {
  // Properties match by name without regard to case (Name to name, Count to COUNT), so a TOsRecord
  // record fills a TOsOther. The entry with no match goes to OnError, and setting handled lets
  // reading go on. The reader must still end on the record's last byte, and fields the record
  // lacks keep their values.
  TOsRecord r;
  r.FName = "shared";
  r.FCount = 3;
  r.FFlag = true;
  TOsOther other;
  std::vector<std::string> errors;
  const Bytes record = save(r);
  TMemoryStream m(record);
  TMoxReader reader(m);
  reader.OnError = [&](const std::string& msg, bool& handled) {
    errors.push_back(msg);
    handled = true;
  };
  reader.ReadObject("", other);
  EXPECT_EQ(other.FName, "shared");
  EXPECT_EQ(other.FCount, 3);
  EXPECT_EQ(other.FOwn, "kept");
  EXPECT_EQ(errors, std::vector<std::string>{"Error reading TOsOther.Flag: Property does not exist"});
  EXPECT_EQ(reader.Position(), record.size());
}

// Subclass with no properties of its own. It shows an item created as a different class from the
// one the stream names.
class TOsEntityPlus : public TOsEntity {
  ZOR_CLASS(TOsEntityPlus)
};
ZOR_DEFINE_CLASS(TOsEntityPlus, TOsEntity) {}

/// Chooses the class of the items it reads, as a quote list does.
class TOsChoosingList : public TMoxPersistList {
  ZOR_CLASS(TOsChoosingList)
  std::vector<std::string> asked;
  // Called once per item with the class read from the stream, in stream order. A subclass returned
  // here still receives the item's properties, and other classes fall back to the base factory.
  std::unique_ptr<TMoxPersistent> CreateItem(const std::string& id, const ClassInfo& ci) override {
    asked.push_back(ci.name());
    if (&ci == &TOsEntity::staticClassInfo()) return std::make_unique<TOsEntityPlus>();
    return TMoxPersistList::CreateItem(id, ci);
  }
};
ZOR_DEFINE_CLASS(TOsChoosingList, TMoxPersistList) {}

TEST_F(ObjectStream, AListChoosesTheObjectsForItsItems) {
  TMoxPersistList src(true);
  auto e = std::make_unique<TOsEntity>();
  e->FCompanyName = "Acme";
  src.Add(std::move(e));
  src.Add(std::make_unique<TOsOther>());
  TOsChoosingList back;
  load(back, save(src));
  EXPECT_EQ(back.asked, (std::vector<std::string>{"TOsEntity", "TOsOther"}));
  ASSERT_EQ(back.Count(), 2);
  ASSERT_EQ(back.Items(0)->ClassName(), "TOsEntityPlus");
  EXPECT_EQ(back.ItemAs<TOsEntityPlus>(0)->FCompanyName, "Acme");
  EXPECT_TRUE(back.Items(1)->Is<TOsOther>());
}

TEST_F(ObjectStream, RecordIdentifiersAreCheckedWhenExpected) {
  // A non-empty id passed to ReadObject must equal the id written with the record, or EIDMismatch
  // is thrown.
  TMemoryStream m;
  {
    TMoxWriter w(m);
    w.WriteObject(TOsEntity(), "R1");
    w.WriteIdent("next");
  }
  m.SetPosition(0);
  TMoxReader r(m);
  TOsEntity e;
  EXPECT_THROW(r.ReadObject("R2", e), EIDMismatch);
  // r2 reading the whole record next depends on the failed check leaving the stream at the
  // record's start.
  TMoxReader r2(m);
  r2.ReadObject("R1", e);
  // A mismatch leaves the identifier unread, while a match consumes it and reaches the end of the
  // stream.
  EXPECT_FALSE(r2.NextIdentIs("other"));
  EXPECT_TRUE(r2.NextIdentIs("next"));
  EXPECT_EQ(r2.Position(), m.Size());
}

TEST_F(ObjectStream, RecordsBackToBackAreReadInTurn) {
  // Consecutive loads from one stream each stop at their own record's end. ReadNewObject creates
  // the object from the class name it reads.
  TOsRecord a, b;
  a.FCount = 1;
  b.FCount = 2;
  TMemoryStream m;
  a.SaveToStream(m);
  b.SaveToStream(m);
  m.SetPosition(0);
  TOsRecord ra, rb;
  ra.LoadFromStream(m);
  rb.LoadFromStream(m);
  EXPECT_EQ(ra.FCount, 1);
  EXPECT_EQ(rb.FCount, 2);
  EXPECT_EQ(m.Position(), m.Size());
  m.SetPosition(0);
  auto fresh = TMoxPersistent::ReadNewObject(m);
  ASSERT_TRUE(fresh->Is<TOsRecord>());
  EXPECT_EQ(static_cast<TOsRecord&>(*fresh).FCount, 1);
}

TEST_F(ObjectStream, SignatureIsWrittenFirstAndCheckedOnLoad) {
  // The signature's eight bytes precede the record. Changing the first one fails the load with a
  // message naming the class. The item loaded into back earlier is gone afterward, so the list is
  // emptied even though the load fails.
  TOsSignedList list(true);
  list.Add(std::make_unique<TOsEntity>());
  const Bytes bytes = save(list);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8), bytesOf("ZPTU\xAATPZ"));
  TOsSignedList back;
  load(back, bytes);
  EXPECT_EQ(back.Count(), 1);

  Bytes wrong = bytes;
  wrong[0] = 'Y';
  try {
    load(back, wrong);
    FAIL();
  } catch (const EInvalidFileSignature& e) {
    EXPECT_STREQ(e.what(), "Invalid File Type in TOsSignedList");
  }
  EXPECT_EQ(back.Count(), 0);
}

TEST_F(ObjectStream, BadPropertyEntriesAreSkippedWholeAndTheRestIsRead) {
  // Count holds a string, Colour names a value the type lacks, Bogus is no property.
  const Bytes entries = cat({str("Count"), {0x06, 2, 'x', 'y'}, str("Colour"), {0x07},
                             str("ocPink"), str("Bogus"), {0x01, 0x02, 1, 0x00},
                             str("Name"), {0x06, 2, 'o', 'k'}});
  // Each bad entry is skipped as a whole value, including the 0x01 list under Bogus, and its field
  // keeps what it held: Count stays 9 rather than returning to its default. Name, which comes
  // after all of them, still loads.
  const Bytes record = cat({header("TOsRecord", entries.size()), entries, {0x00}});
  TOsRecord r;
  r.FCount = 9;
  load(r, record);
  EXPECT_EQ(r.FCount, 9);
  EXPECT_EQ(r.FColour, ocRed);
  EXPECT_EQ(r.FName, "ok");
}

TEST_F(ObjectStream, ItemDataStopsAtAnUnknownClassKeepingEarlierItems) {
  // Reading items stops at the first item whose class is unknown, without throwing. The two items
  // before it stay, and OnItemsLoaded does not fire for the incomplete list.
  TMoxPersistList list(true);
  for (int i = 0; i < 3; ++i) {
    auto e = std::make_unique<TOsEntity>();
    e->FCompanyName = "c" + std::to_string(i);
    list.Add(std::move(e));
  }
  Bytes bytes = save(list);
  // Rename the third item's class to one that nobody registered (same length).
  const Bytes name = bytesOf("TOsEntity");
  // Searching from one past each hit finds the third occurrence of the class name. It is
  // overwritten in place with a same-length name, so no count or length field changes.
  auto it = bytes.begin();
  for (int i = 0; i < 3; ++i) it = std::search(it + 1, bytes.end(), name.begin(), name.end());
  std::copy_n("TOsEntitz", 9, it);
  TMoxPersistList back;
  bool fired = false;
  back.OnItemsLoaded = [&](TMoxPersistList&) { fired = true; };
  load(back, bytes);
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.ItemAs<TOsEntity>(1)->FCompanyName, "c1");
  EXPECT_FALSE(fired);
}

TEST_F(ObjectStream, HostileStreamsEndInAClearErrorWithoutOverReading) {
  TOsRecord full;
  full.FName = "n";
  full.FStrings.Add("s");
  TMoxPersistList list(true);
  list.Add(std::make_unique<TOsRecord>());
  // ReadNewObject must throw EMoxException for every proper prefix of both records, from zero
  // bytes up.
  for (const Bytes& good : {save(full), save(list)}) {
    for (std::size_t n = 0; n < good.size(); ++n) {
      // Every cut (a copy of exactly n bytes, so sanitizers see any over-read) fails cleanly
      // or, where the cut only loses entries the handler skips, leaves a usable object.
      TMemoryStream m(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)));
      EXPECT_THROW(TMoxPersistent::ReadNewObject(m), EMoxException) << n;
    }
  }
  struct Case {
    const char* name;
    Bytes bytes;
    const char* message;
  };
  // Hand-built records are checked by message fragment. A count of 0xFFFFFFFF is rejected as a bad
  // value. 0x7FFFFFFF passes as a count and then fails when the stream runs out; the long-string
  // length 0x7FFFFFFF fails the same way.
  const Bytes pl = str("PL");
  const Case cases[] = {
      {"wrong first tag", {0x02, 0x04}, "Invalid property value"},
      {"length not an integer", {0x01, 0x06, 0x00}, "Invalid property value"},
      {"unknown class", cat({{0x01, 0x02, 0, 0x07, 0x00, 0x07}, str("TNoSuchClass"), {0x00}}),
       "Class TNoSuchClass not found"},
      {"class that is no record",
       cat({{0x01, 0x02, 0, 0x07, 0x00, 0x07}, str("TComponent"), {0x00}}), "Invalid class typecast"},
      {"string past the end",
       cat({header("TOsRecord", 0), str("Name"), {0x0C, 0xFF, 0xFF, 0xFF, 0x7F}}),
       "Stream read error"},
      {"4 GB binary count", cat({header("TRPL", 0), pl, {0x0A, 0xFF, 0xFF, 0xFF, 0xFF}}),
       "Invalid property value"},
      {"2 GB binary count", cat({header("TRPL", 0), pl, {0x0A, 0xFF, 0xFF, 0xFF, 0x7F}}),
       "Stream read error"},
  };
  for (const Case& c : cases) {
    TMemoryStream m(c.bytes);
    try {
      TMoxPersistent::ReadNewObject(m);
      ADD_FAILURE() << c.name;
    } catch (const EMoxException& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

TEST_F(ObjectStream, RandomlyDamagedStreamsLoadOrFailInTheFamily) {
  // Runs 3000 rounds of one to three random byte replacements, deletions or insertions on a list
  // holding records, a collection and a nested list. The fixed seed makes failures repeat. Only
  // EMoxException is caught, so any other exception fails the test, and the position must never
  // pass the size.
  TMoxPersistList list(true);
  auto r = std::make_unique<TOsRecord>();
  r->FName = "name";
  r->FColours = {ocGreen, ocBlue};
  r->FPrice = 2.5;
  r->FSize = 24;
  r->FSalesEntity.FCompanyName = "Acme";
  r->FStrings.Add("x");
  list.Add(std::move(r));
  auto w = std::make_unique<TOsWithCollection>();
  w->FItems.Add();
  list.Add(std::move(w));
  auto inner = std::make_unique<TMoxPersistList>(true);
  inner->Add(std::make_unique<TOsEntity>());
  list.Add(std::move(inner));
  const Bytes good = save(list);

  std::mt19937 rng(20261212);
  for (int round = 0; round < 3000; ++round) {
    Bytes bad = good;
    const int edits = 1 + static_cast<int>(rng() % 3);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = rng() % bad.size();
      switch (rng() % 3) {
        case 0: bad[at] = static_cast<std::uint8_t>(rng()); break;
        case 1: bad.erase(bad.begin() + static_cast<std::ptrdiff_t>(at)); break;
        default: bad.insert(bad.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(rng()));
      }
    }
    TMoxPersistList back;
    TMemoryStream m(bad);
    try {
      back.LoadFromStream(m);
    } catch (const EMoxException&) {
      // a clear failure is as good as a partial load
    }
    EXPECT_LE(m.Position(), m.Size());
  }
}

TEST_F(ObjectStream, NestingBeyondTheLimitFailsClearly) {
  // A million nested lists as the value of one property entry.
  Bytes deepValue(1000000, 0x01);
  Bytes record = cat({header("TOsRecord", 0), str("Bogus"), deepValue});
  TMemoryStream m1(record);
  EXPECT_THROW(TMoxPersistent::ReadNewObject(m1), ENestingTooDeep);

  // Lists of lists, 200 deep, built from the inside out.
  Bytes rec = save(TMoxPersistList(false));
  // Each round wraps the previous record as the only item of a non-owning list's PL binary value:
  // 0x01, false, the record, 0x00. The count is written in three bytes, which these sizes stay
  // within.
  for (int i = 0; i < 200; ++i) {
    const Bytes items = cat({{0x01, 0x08}, rec, {0x00}});
    const auto n = static_cast<std::uint32_t>(items.size());
    const Bytes entries = cat({str("PL"), {0x0A, static_cast<std::uint8_t>(n),
                                           static_cast<std::uint8_t>(n >> 8),
                                           static_cast<std::uint8_t>(n >> 16), 0},
                               items});
    rec = cat({header("TRPL", entries.size()), entries, {0x00}});
  }
  TMoxPersistList top;
  TMemoryStream m2(rec);
  EXPECT_THROW(top.LoadFromStream(m2), ENestingTooDeep);

  // Writing a structure that contains itself stops the same way.
  TMoxPersistList a(false), b(false);
  // Each list holds the other without owning it, so the structure is a cycle.
  a.Add(&b);
  b.Add(&a);
  TMemoryStream out;
  EXPECT_THROW(a.SaveToStream(out), ENestingTooDeep);
  // The failed save left no bytes in the stream.
  EXPECT_EQ(out.Size(), 0);
  // What a stream held before the failed record stays, and nothing follows it.
  TOsRecord first;
  first.FCount = 3;
  first.SaveToStream(out);
  const Bytes held = out.Bytes();
  // A second failure keeps the earlier record's bytes and leaves the position at their end.
  EXPECT_THROW(a.SaveToStream(out), ENestingTooDeep);
  EXPECT_EQ(out.Bytes(), held);
  EXPECT_EQ(out.Position(), out.Size());
}

TEST_F(ObjectStream, CollectionsUseTheCollectionForm) {
  // A collection is 0x0E, then for each item 0x01, its entries and 0x00, then a closing 0x00. The
  // item at its default writes just 0x01 0x00. Loading replaces the three items already present
  // with the two in the stream.
  TOsWithCollection w;
  static_cast<TOsItem*>(w.FItems.Add())->FValue = 5;
  w.FItems.Add();
  const Bytes record = save(w);
  EXPECT_EQ(entriesOf(record),
            cat({str("Items"), {0x0E, 0x01}, str("Value"), {0x02, 5, 0x00, 0x01, 0x00, 0x00}}));
  TOsWithCollection back;
  back.FItems.Add();
  back.FItems.Add();
  back.FItems.Add();
  load(back, record);
  ASSERT_EQ(back.FItems.Count(), 2);
  EXPECT_EQ(static_cast<TOsItem*>(back.FItems.Items(0))->FValue, 5);
}

TEST_F(ObjectStream, ComponentRecordCarriesNamePropertiesPositionAndDropsReferences) {
  // A component record has no list header. It holds the signature, class name and component name,
  // then the properties, then Left and Top from the design position (Top even at 0), closed by two
  // zero bytes. Level at its default is omitted. Link is written as the referenced component's
  // name, but loading leaves FLink as it was.
  TComponent form;
  form.SetName("Form1");
  TComponent sibling(&form);
  sibling.SetName("Sibling");
  TOsComponent c(&form);
  c.SetName("Ctl1");
  c.FCaption = "Hello";
  c.FLink = &sibling;
  c.SetDesignPosition(100, 0);
  TMemoryStream m;
  c.SaveToStream(m);
  const Bytes expected =
      cat({bytesOf("WIZU\xAAZIW"), str("TOsComponent"), str("Ctl1"), str("Caption"),
           {0x06, 5}, bytesOf("Hello"), str("Link"), {0x07}, str("Sibling"), str("Left"),
           {0x02, 100}, str("Top"), {0x02, 0}, {0x00, 0x00}});
  EXPECT_EQ(m.Bytes(), expected);

  TComponent otherForm;
  TComponent keep(&otherForm);
  TOsComponent back(&otherForm);
  back.FLink = &keep;
  m.SetPosition(0);
  back.LoadFromStream(m);
  EXPECT_EQ(back.Name(), "Ctl1");
  EXPECT_EQ(back.FCaption, "Hello");
  EXPECT_EQ(back.FLink, &keep);
  EXPECT_EQ(back.DesignLeft(), 100);
  // The setter ran once during loading and Loaded once afterward, and the loading state is
  // cleared.
  EXPECT_EQ(back.loadingWrites, 1);
  EXPECT_EQ(back.loadedCalls, 1);
  EXPECT_FALSE(back.Loading());
}

TEST_F(ObjectStream, ComponentLoadAbortsAtTheFirstBadProperty) {
  // A string under the integer property Level ends the load with EReadError naming the component
  // and the property. The Caption before it is applied and the one after it is not. Loading is
  // cleared and Loaded never runs.
  const Bytes bytes = cat({bytesOf("WIZU\xAAZIW"), str("TOsComponent"), str("C"),
                           str("Caption"), {0x06, 1, 'x'}, str("Level"), {0x06, 1, 'y'},
                           str("Caption"), {0x06, 1, 'z'}, {0x00, 0x00}});
  TOsComponent c;
  TMemoryStream m(bytes);
  try {
    c.LoadFromStream(m);
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "Error reading C.Level: Invalid property value");
  }
  EXPECT_EQ(c.FCaption, "x");
  EXPECT_FALSE(c.Loading());
  EXPECT_EQ(c.loadedCalls, 0);
}

}  // namespace
}  // namespace zor
