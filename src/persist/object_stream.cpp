/*
 * Writes and reads a tagged binary property stream in which each value is a one-byte TValueType
 * tag followed by a little-endian payload. TMoxWriter walks an object's properties through their
 * accessors. It leaves out default or empty values, gives nested plain objects dotted names, and
 * writes collections inline. It then lets DefineProperties add extra entries. TMoxReader looks at
 * the remaining stream bytes as one buffer and parses them back, resolving dotted paths and
 * offering unknown names to DefineProperties, with OnError able to skip a bad entry. Object
 * records carry an id and a class alias resolved through TClassAlias, and DepthGuard and
 * kMaxStreamDepth bound the nesting, also across binary-property sub-streams.
 */
#include "persist/object_stream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>

#include "persist/codepage.h"
#include "persist/collection.h"
#include "persist/string_list.h"

namespace zor {

namespace {

// Shared message for every malformed-value error raised through invalidValue.
const char* const kInvalidValue = "Invalid property value";

[[noreturn]] void invalidValue() { throw EReadError(kInvalidValue); }

// Only the tags ReadInteger accepts; vaInt64 is not among them. Used to spot the optional leading
// integers: record lengths and collection item order numbers.
bool isIntTag(TValueType t) {
  return t == TValueType::vaInt8 || t == TValueType::vaInt16 || t == TValueType::vaInt32;
}

/// Name used in "Error reading" messages: a component's name, else the class name.
std::string objectName(const TPersistent& obj) {
  // A non-empty component name wins; unnamed components and non-components fall back to the class
  // name.
  if (obj.Is<TComponent>()) {
    const std::string& n = static_cast<const TComponent&>(obj).Name();
    if (!n.empty()) return n;
  }
  return obj.ClassName();
}

/// The integer stored for an ordinal of a type whose values above 2^31 travel as negative
/// 32-bit numbers (Cardinal) is mapped back; the result must lie in the type's range.
std::int64_t checkedOrdinal(const TypeInfo& type, std::int64_t v) {
  // Example: a type with range 0..4294967295 stores 4294967295 as the int32 -1; here -1 becomes -1
  // + 2^32 = 4294967295 again. Only non-negative types reaching past int32 are remapped.
  if (type.minValue >= 0 && type.maxValue > std::numeric_limits<std::int32_t>::max() && v < 0 &&
      v >= std::numeric_limits<std::int32_t>::min())
    v += std::int64_t{1} << 32;
  // Types whose minValue is not below maxValue get no range check at all.
  if (type.minValue < type.maxValue && (v < type.minValue || v > type.maxValue)) invalidValue();
  return v;
}

/// Whether p has the getter and the setter that its kind is stored through.
bool hasStreamAccessors(const PropInfo& p) {
  // Class-kind properties need both getObj and setObj to be written; kinds not listed are never
  // streamed.
  switch (p.kind()) {
    case TypeKind::Integer:
    case TypeKind::Int64:
    case TypeKind::Char:
    case TypeKind::WChar:
    case TypeKind::Enumeration:
    case TypeKind::Set: return p.getOrd && p.setOrd;
    case TypeKind::Float: return p.getFloat && p.setFloat;
    case TypeKind::String:
    case TypeKind::Method: return p.getStr && p.setStr;
    case TypeKind::Class: return p.getObj && p.setObj;
    default: return false;
  }
}

}  // namespace

// ---- 80-bit extended floats -------------------------------------------------------------

std::array<std::uint8_t, 10> doubleToExtended(double d) {
  // The 80-bit layout is a 64-bit mantissa with an explicit integer bit at bit 63, then a 15-bit
  // exponent biased by 16383, then the sign. It is stored little-endian: mantissa bytes 0..7, sign
  // and exponent in bytes 8..9.
  const auto bits = std::bit_cast<std::uint64_t>(d);
  const unsigned sign = static_cast<unsigned>(bits >> 63);
  const auto exp = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t frac = bits & ((std::uint64_t{1} << 52) - 1);
  std::uint64_t mant = 0;
  int e = 0;
  if (exp == 0 && frac == 0) {
    // zero keeps only its sign
  } else if (exp == 0x7FF) {
    // Infinity keeps a zero fraction below the integer bit; a NaN keeps its payload shifted up.
    e = 0x7FFF;
    mant = (std::uint64_t{1} << 63) | (frac << 11);
  } else if (exp == 0) {
    // A subnormal double is a normal extended: move its top bit to the integer bit.
    const int lz = std::countl_zero(frac);
    // A subnormal is frac * 2^-1074, so normalising by lz gives exponent -1011 - lz, biased 15372
    // - lz. Example: frac 1 has lz 63 and e 15309, which is 2^-1074.
    mant = frac << lz;
    e = 15372 - lz;
  } else {
    // Example: 1.0 has exp 1023, giving e 16383 and mant 0x8000000000000000; the 52 fraction bits
    // move to bits 62..11.
    e = exp - 1023 + 16383;
    mant = (std::uint64_t{1} << 63) | (frac << 11);
  }
  std::array<std::uint8_t, 10> out{};
  for (int i = 0; i < 8; ++i) out[static_cast<size_t>(i)] = static_cast<std::uint8_t>(mant >> (8 * i));
  // The sign is bit 15 of the final two bytes.
  const unsigned se = (sign << 15) | static_cast<unsigned>(e);
  out[8] = static_cast<std::uint8_t>(se);
  out[9] = static_cast<std::uint8_t>(se >> 8);
  return out;
}

// Reads exactly 10 bytes at b; ReadFloat supplies them through take(10), which has already checked
// the length.
double extendedToDouble(const std::uint8_t* b) {
  std::uint64_t mant = 0;
  for (int i = 7; i >= 0; --i) mant = (mant << 8) | b[i];
  const unsigned se = static_cast<unsigned>(b[8]) | (static_cast<unsigned>(b[9]) << 8);
  const std::uint64_t sign = static_cast<std::uint64_t>(se >> 15) << 63;
  const int e = static_cast<int>(se & 0x7FFF);
  if (e == 0x7FFF) {
    // With the integer bit shifted out, a zero remainder means infinity. Anything else becomes a
    // quiet NaN; the payload is not carried over.
    if ((mant << 1) == 0) return std::bit_cast<double>(sign | (std::uint64_t{0x7FF} << 52));
    return std::bit_cast<double>(sign | (std::uint64_t{0x7FF} << 52) | (std::uint64_t{1} << 51));
  }
  // Zero of either sign, including a zero extended denormal.
  if (mant == 0) return std::bit_cast<double>(sign);
  // value = mant * 2^(E - 16446); normalise so that bit 63 is set.
  int E = e == 0 ? 1 : e;
  const int lz = std::countl_zero(mant);
  mant <<= lz;
  E -= lz;
  int x = E - 16383;  // unbiased exponent of the leading bit
  // The exponent is beyond the double range, so the result is a signed infinity.
  if (x > 1023) return std::bit_cast<double>(sign | (std::uint64_t{0x7FF} << 52));
  const auto roundShift = [](std::uint64_t m, int s) {
    // m >> s rounded to nearest, ties to even (s in 1..64).
    const std::uint64_t kept = s >= 64 ? 0 : m >> s;
    const std::uint64_t rem = s >= 64 ? m : m & ((std::uint64_t{1} << s) - 1);
    // With s = 64 the half point is bit 63 and the whole of m is the remainder, so the lambda
    // still rounds correctly.
    const std::uint64_t half = std::uint64_t{1} << (s - 1);
    return (rem > half || (rem == half && (kept & 1))) ? kept + 1 : kept;
  };
  if (x >= -1022) {
    // Drop 11 bits to a 53-bit significand. If an all-ones mantissa rounds up to 2^53, it is
    // halved and the exponent is raised, which may overflow into infinity.
    std::uint64_t m53 = roundShift(mant, 11);
    if (m53 == (std::uint64_t{1} << 53)) {
      m53 >>= 1;
      if (++x > 1023) return std::bit_cast<double>(sign | (std::uint64_t{0x7FF} << 52));
    }
    // Bit 52 is the implicit leading one and is masked off; the exponent is rebiased by 1023.
    return std::bit_cast<double>(sign | (static_cast<std::uint64_t>(x + 1023) << 52) |
                                 (m53 & ((std::uint64_t{1} << 52) - 1)));
  }
  // Subnormal result: units of 2^-1074; a carry into bit 52 gives the smallest normal.
  const int s = -1011 - x;
  if (s > 64) return std::bit_cast<double>(sign);
  // The shift is -1011 - x. Example: x = -1023 gives s = 12, and x = -1075 gives s = 64, which
  // rounds a value above half an ulp up to 2^-1074. If the rounding carries into bit 52, the
  // exponent field becomes 1, the smallest normal. A shift above 64 is below half the smallest
  // subnormal and gives a signed zero.
  return std::bit_cast<double>(sign | roundShift(mant, s));
}

// ---- TFiler -------------------------------------------------------------------------------

namespace {
/// Keeps TFiler's nesting count balanced across exceptions.
class DepthGuard {
public:
  // The count is incremented first and undone before throwing, because a constructor that throws
  // gets no destructor call.
  DepthGuard(int& depth) : depth_(depth) {
    if (++depth_ > kMaxStreamDepth) {
      --depth_;
      throw ENestingTooDeep();
    }
  }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

private:
  int& depth_;
};
}  // namespace

// ---- TMoxWriter ---------------------------------------------------------------------------

TMoxWriter::TMoxWriter(TStream& stream) : FStream(stream) {
  // A writer working on a binary property's sub-stream continues its parent's depth, so nesting
  // through DefineBinaryProperty still counts toward kMaxStreamDepth.
  if (auto* data = dynamic_cast<TFilerDataStream*>(&stream)) FDepth = data->Depth;
}

void TMoxWriter::WriteValue(TValueType value) {
  const auto b = static_cast<std::uint8_t>(value);
  writeBytes(&b, 1);
}

// Picks the narrowest of four widths, in two's complement, little-endian. Example: 200 does not
// fit int8, so it becomes vaInt16 C8 00; -129 becomes vaInt16 7F FF.
void TMoxWriter::WriteInteger(std::int64_t value) {
  std::uint8_t buf[9];
  std::size_t n;
  if (value >= -128 && value <= 127) {
    buf[0] = static_cast<std::uint8_t>(TValueType::vaInt8);
    n = 1;
  } else if (value >= -32768 && value <= 32767) {
    buf[0] = static_cast<std::uint8_t>(TValueType::vaInt16);
    n = 2;
  } else if (value >= std::numeric_limits<std::int32_t>::min() &&
             value <= std::numeric_limits<std::int32_t>::max()) {
    buf[0] = static_cast<std::uint8_t>(TValueType::vaInt32);
    n = 4;
  } else {
    buf[0] = static_cast<std::uint8_t>(TValueType::vaInt64);
    n = 8;
  }
  const auto u = static_cast<std::uint64_t>(value);
  for (std::size_t i = 0; i < n; ++i) buf[1 + i] = static_cast<std::uint8_t>(u >> (8 * i));
  writeBytes(buf, n + 1);
}

void TMoxWriter::WriteBoolean(bool value) {
  WriteValue(value ? TValueType::vaTrue : TValueType::vaFalse);
}

// Always 11 bytes: the tag plus the 10-byte extended value. There is no shorter float form.
void TMoxWriter::WriteFloat(double value) {
  std::uint8_t buf[11];
  buf[0] = static_cast<std::uint8_t>(TValueType::vaExtended);
  const auto ext = doubleToExtended(value);
  std::memcpy(buf + 1, ext.data(), ext.size());
  writeBytes(buf, sizeof buf);
}

void TMoxWriter::WriteString(std::string_view text) {
  if (!fitsCp1252(text)) {
    // Text the single-byte code page cannot hold (Japanese, say) goes out as the wide-string
    // value; everything else stays byte for byte as older files and peers expect.
    const std::string wide = utf8ToUtf16le(text);
    if (wide.size() / 2 > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
      throw EMoxException("String too long to store");
    // The length counts UTF-16 code units, not bytes; the reader doubles it.
    const auto n = static_cast<std::uint32_t>(wide.size() / 2);
    const std::uint8_t head[5] = {static_cast<std::uint8_t>(TValueType::vaWString),
                                  static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                                  static_cast<std::uint8_t>(n >> 16),
                                  static_cast<std::uint8_t>(n >> 24)};
    writeBytes(head, 5);
    writeBytes(wide.data(), wide.size());
    return;
  }
  // ASCII is copied as is, and other code-page text is converted to single bytes. Under 256 bytes
  // the short vaString form with a one-byte length is used. Otherwise vaLString is used; example:
  // 300 bytes gives the length bytes 2C 01 00 00.
  const std::string bytes = isAscii(text) ? std::string(text) : utf8ToCp1252(text);
  if (bytes.size() < 256) {
    const std::uint8_t head[2] = {static_cast<std::uint8_t>(TValueType::vaString),
                                  static_cast<std::uint8_t>(bytes.size())};
    writeBytes(head, 2);
  } else {
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
      throw EMoxException("String too long to store");
    const auto n = static_cast<std::uint32_t>(bytes.size());
    const std::uint8_t head[5] = {static_cast<std::uint8_t>(TValueType::vaLString),
                                  static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                                  static_cast<std::uint8_t>(n >> 16),
                                  static_cast<std::uint8_t>(n >> 24)};
    writeBytes(head, 5);
  }
  writeBytes(bytes.data(), bytes.size());
}

void TMoxWriter::WriteIdent(std::string_view ident) {
  // These four names, matched case-insensitively, become bare tags. ReadIdent returns them in this
  // fixed spelling, so "TRUE" reads back as "True".
  if (sameText(ident, "False")) return WriteValue(TValueType::vaFalse);
  if (sameText(ident, "True")) return WriteValue(TValueType::vaTrue);
  if (sameText(ident, "Null")) return WriteValue(TValueType::vaNull);
  if (sameText(ident, "nil")) return WriteValue(TValueType::vaNil);
  WriteValue(TValueType::vaIdent);
  WriteStr(ident);
}

// An untagged, one-byte-length name, used for property paths, set element names and component
// class and name strings.
void TMoxWriter::WriteStr(std::string_view s) {
  if (s.size() > 255) throw EMoxException("Name too long to store (over 255 bytes): " + std::string(s.substr(0, 40)) + "...");
  const auto n = static_cast<std::uint8_t>(s.size());
  writeBytes(&n, 1);
  writeBytes(s.data(), s.size());
}

void TMoxWriter::writePropPath(std::string_view name) {
  // Example: prefix "Font." and name "Size" give "Font.Size".
  if (FPrefix.empty()) return WriteStr(name);
  std::string path = FPrefix;
  path += name;
  WriteStr(path);
}

std::string TMoxWriter::componentReference(const TComponent& c) const {
  // The root is "Owner" even if unnamed, a child of the root is its bare name, and anything else
  // is "OwnerName.Name". An empty result makes writeProperty leave the property out.
  if (FRoot && &c == FRoot) return "Owner";
  if (c.Name().empty()) return {};
  if (FRoot && c.Owner() == FRoot) return c.Name();
  if (c.Owner() && !c.Owner()->Name().empty()) return c.Owner()->Name() + "." + c.Name();
  return {};
}

void TMoxWriter::writeProperty(const TPersistent& obj, const PropInfo& p) {
  const TypeInfo& type = *p.type;
  switch (type.kind) {
    case TypeKind::Integer:
    case TypeKind::Int64: {
      std::int64_t v = p.getOrd(obj);
      // The default is compared against the raw value, before any ident mapping or 32-bit folding.
      if (p.defaultValue && v == *p.defaultValue) return;
      writePropPath(p.name);
      // An integer that has a registered name is written as that identifier instead of a number.
      if (type.idents)
        if (const std::string* ident = type.idents->identOf(v)) return WriteIdent(*ident);
      // Values of unsigned 32-bit types above 2^31 travel as their 32-bit pattern.
      if (type.kind == TypeKind::Integer && v > std::numeric_limits<std::int32_t>::max() &&
          v <= std::numeric_limits<std::uint32_t>::max())
        v = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
      // After folding, 4294967295 goes out as -1 (vaInt8 FF); checkedOrdinal on reading maps it
      // back.
      return WriteInteger(v);
    }
    case TypeKind::Char:
    case TypeKind::WChar: {
      const std::int64_t v = p.getOrd(obj);
      if (p.defaultValue && v == *p.defaultValue) return;
      writePropPath(p.name);
      // Stored as a one-character short string holding the ordinal's low byte.
      const std::uint8_t buf[3] = {static_cast<std::uint8_t>(TValueType::vaString), 1,
                                   static_cast<std::uint8_t>(v)};
      return writeBytes(buf, 3);
    }
    case TypeKind::Enumeration: {
      const std::int64_t v = p.getOrd(obj);
      if (p.defaultValue && v == *p.defaultValue) return;
      writePropPath(p.name);
      return WriteIdent(type.enumName(v));
    }
    case TypeKind::Set: {
      const std::int64_t v = p.getOrd(obj);
      if (p.defaultValue && v == *p.defaultValue) return;
      writePropPath(p.name);
      WriteValue(TValueType::vaSet);
      const TypeInfo* elem = type.elementType;
      // Example: v = 5 writes the names of elements 0 and 2, then the empty name that ends the
      // set. Only bits 0..31 are looked at.
      for (int i = 0; i < 32; ++i)
        if ((v >> i) & 1) {
          if (!elem || i >= static_cast<int>(elem->enumNames.size()))
            throw EMoxException("Set element " + std::to_string(i) + " of " + type.name +
                                " has no name");
          WriteStr(elem->enumNames[static_cast<size_t>(i)]);
        }
      return WriteStr("");
    }
    case TypeKind::Float: {
      const double v = p.getFloat(obj);
      // Zero is never written, whatever defaultValue says; likewise, empty strings and methods are
      // not written below.
      if (v == 0) return;
      writePropPath(p.name);
      return WriteFloat(v);
    }
    case TypeKind::String: {
      // storedStr, not getStr, gives the text that is persisted.
      const std::string v = p.storedStr(obj);
      if (v.empty()) return;
      writePropPath(p.name);
      return WriteString(v);
    }
    case TypeKind::Method: {
      const std::string v = p.getStr(obj);
      if (v.empty()) return;
      writePropPath(p.name);
      return WriteIdent(v);
    }
    case TypeKind::Class: {
      const TObject* value = p.getObj(obj);
      if (!value) return;
      // A component is written only as a name reference and a collection inline. Any other
      // persistent object is flattened: its properties follow with "Name." prefixed paths, and
      // nothing is written under the property's own name.
      if (value->Is<TComponent>()) {
        const std::string ref = componentReference(static_cast<const TComponent&>(*value));
        if (ref.empty()) return;
        writePropPath(p.name);
        return WriteIdent(ref);
      }
      if (value->Is<TCollection>()) {
        writePropPath(p.name);
        return writeCollection(static_cast<const TCollection&>(*value));
      }
      if (!value->Is<TPersistent>()) return;
      DepthGuard guard(FDepth);
      // The prefix is cut back on both the normal and the exception path, so later sibling
      // properties are not written under it.
      const std::size_t saved = FPrefix.size();
      FPrefix += p.name;
      FPrefix += '.';
      try {
        WriteProperties(static_cast<const TPersistent&>(*value));
      } catch (...) {
        FPrefix.resize(saved);
        throw;
      }
      FPrefix.resize(saved);
      return;
    }
    default:
      return;  // kinds without a stream form (variants, ...) are not stored
  }
}

// Layout: vaCollection, then each item as a list of its properties, then an end marker. No item
// order numbers are written, though readCollection accepts them.
void TMoxWriter::writeCollection(const TCollection& collection) {
  DepthGuard guard(FDepth);
  WriteValue(TValueType::vaCollection);
  std::string saved;
  // The prefix is cleared so item property names do not carry the enclosing path; it is restored
  // afterwards on both paths.
  saved.swap(FPrefix);  // item properties are relative to the item
  try {
    for (int i = 0; i < collection.Count(); ++i) {
      WriteListBegin();
      WriteProperties(*collection.Items(i));
      WriteListEnd();
    }
  } catch (...) {
    FPrefix.swap(saved);
    throw;
  }
  FPrefix.swap(saved);
  WriteListEnd();
}

void TMoxWriter::WriteProperties(const TPersistent& instance) {
  // Only properties that have both accessors and report themselves stored are written;
  // DefineProperties may then append more entries after them.
  for (const PropInfo* p : instance.classInfo().props())
    if (hasStreamAccessors(*p) && p->isStored(instance)) writeProperty(instance, *p);
  // Defining properties does not change the object; the hook is shared with reading.
  const_cast<TPersistent&>(instance).DefineProperties(*this);
}

void TMoxWriter::DefineProperty(std::string_view name, const TReaderProc&,
                                const TWriterProc& writeData, bool hasData) {
  // Nothing, not even the name, is written when there is no data or no writer callback.
  if (!hasData || !writeData) return;
  writePropPath(name);
  writeData(*this);
}

void TMoxWriter::DefineBinaryProperty(std::string_view name, const TStreamProc&,
                                      const TStreamProc& writeData, bool hasData) {
  if (!hasData || !writeData) return;
  // The data is built in memory first, so its length is known before the header; the sub-stream
  // carries the current depth.
  TFilerDataStream data;
  data.Depth = FDepth;
  writeData(data);
  // The size is checked before the name is written, so an oversized block leaves nothing partial
  // in the stream.
  if (data.Size() > std::numeric_limits<std::int32_t>::max())
    throw EMoxException("Binary property too large to store");
  writePropPath(name);
  const auto n = static_cast<std::uint32_t>(data.Size());
  const std::uint8_t head[5] = {static_cast<std::uint8_t>(TValueType::vaBinary),
                                static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                                static_cast<std::uint8_t>(n >> 16),
                                static_cast<std::uint8_t>(n >> 24)};
  writeBytes(head, 5);
  writeBytes(data.Memory(), n);
}

// Record layout: vaList, a vaInt32 length placeholder, the id, the class alias, the properties and
// an end marker. The length covers everything from the vaList byte to the end. The fixed 32-bit
// width lets the placeholder be overwritten in place after seeking back to start + 2, which needs
// a seekable stream.
void TMoxWriter::WriteObject(const TMoxPersistent& instance, std::string_view id) {
  DepthGuard guard(FDepth);
  const std::int64_t start = FStream.Position();
  const std::uint8_t head[6] = {static_cast<std::uint8_t>(TValueType::vaList),
                                static_cast<std::uint8_t>(TValueType::vaInt32), 0, 0, 0, 0};
  writeBytes(head, sizeof head);
  WriteIdent(id);
  WriteIdent(TClassAlias::instance().AliasOf(instance.classInfo()));
  std::string saved;
  // Record properties start with an empty prefix; the caller's prefix is restored on both the
  // normal and the exception path.
  saved.swap(FPrefix);
  try {
    WriteProperties(instance);
  } catch (...) {
    FPrefix.swap(saved);
    throw;
  }
  FPrefix.swap(saved);
  WriteListEnd();
  const std::int64_t end = FStream.Position();
  const std::int64_t length = end - start;
  if (length > std::numeric_limits<std::int32_t>::max())
    throw EMoxException("Object record too large to store");
  const auto n = static_cast<std::uint32_t>(length);
  const std::uint8_t len[4] = {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                               static_cast<std::uint8_t>(n >> 16),
                               static_cast<std::uint8_t>(n >> 24)};
  FStream.SetPosition(start + 2);
  writeBytes(len, 4);
  FStream.SetPosition(end);
}

void TMoxWriter::WriteComponent(const TComponent& component) {
  // Layout: class name, component name, properties, end marker, then an empty children list. No
  // flag prefix byte is written.
  WriteStr(component.ClassName());
  WriteStr(component.Name());
  WriteProperties(component);
  WriteListEnd();
  WriteListEnd();  // no child components
}

// ---- TMoxReader ---------------------------------------------------------------------------

TMoxReader::TMoxReader(TStream& stream) : FStream(stream), FStart(stream.Position()) {
  if (auto* data = dynamic_cast<TFilerDataStream*>(&stream)) FDepth = data->Depth;
  // The bytes from the current position to the end are all the reader will parse; FStart anchors
  // FPos.
  const std::int64_t remaining = std::max<std::int64_t>(0, stream.Size() - FStart);
  if (remaining == 0) {
    FData = nullptr;
  } else if (auto* mem = dynamic_cast<TMemoryStream*>(&stream)) {
    // A memory stream is read in place without copying, so its buffer must stay put while the
    // reader lives.
    FData = mem->Memory() + FStart;
  } else {
    FOwned.resize(static_cast<std::size_t>(remaining));
    // Other streams are copied whole into FOwned, then rewound so that only the destructor moves
    // them on.
    stream.ReadBuffer(FOwned.data(), FOwned.size());
    stream.SetPosition(FStart);
    FData = FOwned.data();
  }
  FSize = static_cast<std::size_t>(remaining);
}

// The stream is left just past the bytes actually consumed, as if they had been read sequentially.
TMoxReader::~TMoxReader() { FStream.SetPosition(FStart + static_cast<std::int64_t>(FPos)); }

const std::uint8_t* TMoxReader::take(std::size_t count) {
  // Written as a subtraction so a huge count cannot overflow FPos + count; FPos never exceeds
  // FSize.
  if (count > FSize - FPos) throw EStreamError("Stream read error");
  const std::uint8_t* p = FData + FPos;
  FPos += count;
  return p;
}

std::size_t TMoxReader::takeLength32() {
  const std::uint8_t* p = take(4);
  const std::int32_t n = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) |
                                                   (static_cast<std::uint32_t>(p[1]) << 8) |
                                                   (static_cast<std::uint32_t>(p[2]) << 16) |
                                                   (static_cast<std::uint32_t>(p[3]) << 24));
  // A negative length is reported as a bad value; a length beyond the data left is reported as a
  // read error before any allocation.
  if (n < 0) invalidValue();
  // Checked here, before anyone allocates for it.
  if (static_cast<std::size_t>(n) > FSize - FPos) throw EStreamError("Stream read error");
  return static_cast<std::size_t>(n);
}

std::uint8_t TMoxReader::peekByte() {
  if (FPos >= FSize) throw EStreamError("Stream read error");
  return FData[FPos];
}

TValueType TMoxReader::NextValue() { return static_cast<TValueType>(peekByte()); }

TValueType TMoxReader::ReadValue() { return static_cast<TValueType>(*take(1)); }

// Peeks without consuming; a zero byte marks the end of any list.
bool TMoxReader::EndOfList() { return peekByte() == 0; }

void TMoxReader::ReadListBegin() {
  if (ReadValue() != TValueType::vaList) invalidValue();
}

void TMoxReader::ReadListEnd() {
  if (ReadValue() != TValueType::vaNull) invalidValue();
}

// Only the 8-, 16- and 32-bit forms are accepted, each sign-extended; vaInt64 is handled by
// ReadInt64.
std::int64_t TMoxReader::ReadInteger() {
  switch (ReadValue()) {
    case TValueType::vaInt8: return static_cast<std::int8_t>(*take(1));
    case TValueType::vaInt16: {
      const std::uint8_t* p = take(2);
      return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
    }
    case TValueType::vaInt32: {
      const std::uint8_t* p = take(4);
      return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) |
                                       (static_cast<std::uint32_t>(p[1]) << 8) |
                                       (static_cast<std::uint32_t>(p[2]) << 16) |
                                       (static_cast<std::uint32_t>(p[3]) << 24));
    }
    default: invalidValue();
  }
}

std::int64_t TMoxReader::ReadInt64() {
  // Any narrower integer tag is accepted too, so values written in a short form still read back as
  // Int64.
  if (NextValue() != TValueType::vaInt64) return ReadInteger();
  ReadValue();
  const std::uint8_t* p = take(8);
  std::uint64_t u = 0;
  for (int i = 7; i >= 0; --i) u = (u << 8) | p[i];
  return static_cast<std::int64_t>(u);
}

double TMoxReader::ReadFloat() {
  // An extended float or any ReadInteger form is accepted; vaSingle, vaCurrency and vaDate are
  // rejected here.
  if (NextValue() == TValueType::vaExtended) {
    ReadValue();
    return extendedToDouble(take(10));
  }
  return static_cast<double>(ReadInteger());
}

// The bytes are returned without code-page conversion; Char properties use this path.
std::string TMoxReader::ReadRawString() {
  std::size_t n;
  switch (ReadValue()) {
    case TValueType::vaString: n = *take(1); break;
    case TValueType::vaLString: n = takeLength32(); break;
    default: invalidValue();
  }
  const std::uint8_t* p = take(n);
  return std::string(reinterpret_cast<const char*>(p), n);
}

std::string TMoxReader::ReadString() {
  if (NextValue() == TValueType::vaWString) {
    ReadValue();
    const std::size_t n = takeLength32();  // code units; checked again as bytes below
    // Example: with 10 bytes left, n = 8 passes takeLength32 but fails here, because the text
    // needs 16 bytes.
    if (n > (FSize - FPos) / 2) throw EStreamError("Stream read error");
    return utf16leToUtf8(take(2 * n), n);
  }
  std::string raw = ReadRawString();
  // Mirrors WriteString: pure ASCII is kept as is, and any other single-byte text is converted
  // from code page 1252.
  return isAscii(raw) ? raw : cp1252ToUtf8(raw);
}

std::string TMoxReader::ReadStr() {
  // The untagged name form written by WriteStr.
  const std::size_t n = *take(1);
  const std::uint8_t* p = take(n);
  return std::string(reinterpret_cast<const char*>(p), n);
}

std::string TMoxReader::ReadIdent() {
  // Mirrors WriteIdent: the four bare tags come back as fixed spellings.
  switch (ReadValue()) {
    case TValueType::vaIdent: return ReadStr();
    case TValueType::vaFalse: return "False";
    case TValueType::vaTrue: return "True";
    case TValueType::vaNull: return "Null";
    case TValueType::vaNil: return "nil";
    default: invalidValue();
  }
}

bool TMoxReader::ReadBoolean() {
  switch (ReadValue()) {
    case TValueType::vaFalse: return false;
    case TValueType::vaTrue: return true;
    default: invalidValue();
  }
}

void TMoxReader::SkipValue() { skipValue(FDepth); }

// The depth is counted from FDepth and grows by one per list or collection level. Tags that are
// not listed fall through to invalidValue after the switch.
void TMoxReader::skipValue(int depth) {
  if (depth > kMaxStreamDepth) throw ENestingTooDeep();
  switch (ReadValue()) {
    case TValueType::vaNull:
    case TValueType::vaFalse:
    case TValueType::vaTrue:
    case TValueType::vaNil: return;
    case TValueType::vaList:
      while (!EndOfList()) skipValue(depth + 1);
      ReadListEnd();
      return;
    case TValueType::vaInt8: take(1); return;
    case TValueType::vaInt16: take(2); return;
    case TValueType::vaInt32:
    case TValueType::vaSingle: take(4); return;
    case TValueType::vaExtended: take(10); return;
    case TValueType::vaString:
    case TValueType::vaIdent: take(*take(1)); return;
    case TValueType::vaBinary:
    case TValueType::vaLString: take(takeLength32()); return;
    case TValueType::vaSet:
      // Set element names are consumed up to the empty terminator.
      while (!ReadStr().empty()) {
      }
      return;
    case TValueType::vaCollection:
      // Each collection item may have an integer order number in front, and must be a list.
      while (!EndOfList()) {
        if (isIntTag(NextValue())) ReadInteger();
        if (NextValue() != TValueType::vaList) invalidValue();
        skipValue(depth + 1);
      }
      ReadListEnd();
      return;
    case TValueType::vaCurrency:
    case TValueType::vaDate:
    case TValueType::vaInt64: take(8); return;
    case TValueType::vaWString: {
      const std::size_t n = takeLength32();  // characters; checked again as bytes below
      if (n > (FSize - FPos) / 2) throw EStreamError("Stream read error");
      take(2 * n);
      return;
    }
  }
  invalidValue();
}

std::unique_ptr<TMoxPersistent> TMoxReader::CreateObject(const std::string& id,
                                                         const ClassInfo& ci) {
  // Checked before anything is constructed: a stream only ever makes records.
  if (!ci.inheritsFrom(TMoxPersistent::staticClassInfo()))
    throw EReadError("Invalid class typecast: " + ci.name() + " is not a record class");
  if (OwnerList)
    if (auto item = OwnerList->CreateItem(id, ci)) return item;
  return createAs<TMoxPersistent>(ci);
}

bool TMoxReader::NextIdentIs(std::string_view id) {
  // Only the vaIdent tag is considered, so names stored as bare tags (True, nil, ...) never match.
  // On a mismatch FPos is rewound so the identifier can be read again.
  if (NextValue() != TValueType::vaIdent) return false;
  const std::size_t saved = FPos;
  if (ReadIdent() == id) return true;
  FPos = saved;
  return false;
}

std::unique_ptr<TMoxPersistent> TMoxReader::readRecord(std::string_view id,
                                                       TMoxPersistent* instance) {
  // The id must match when one is given. The class comes from the alias table, or from the
  // registry as a fallback. A given instance is filled in place and the returned pointer is then
  // null; a created one is freed if reading throws. AfterLoad runs only after every property has
  // been read.
  DepthGuard guard(FDepth);
  ReadListBegin();
  if (!isIntTag(NextValue())) invalidValue();
  ReadInteger();  // the record length; the structure itself says where the record ends
  const std::string recordId = ReadIdent();
  if (!id.empty() && recordId != id) throw EIDMismatch();
  const ClassInfo& ci = TClassAlias::instance().ClassOf(ReadIdent());
  std::unique_ptr<TMoxPersistent> created;
  if (!instance) {
    created = CreateObject(recordId, ci);
    instance = created.get();
  }
  while (!EndOfList()) ReadProperty(*instance);
  ReadListEnd();
  instance->AfterLoad();
  return created;
}

void TMoxReader::ReadObject(std::string_view id, TMoxPersistent& instance) {
  readRecord(id, &instance);
}

std::unique_ptr<TMoxPersistent> TMoxReader::ReadObject(std::string_view id) {
  return readRecord(id, nullptr);
}

void TMoxReader::ReadProperty(TPersistent& instance) {
  // Example: "Font.Size" follows the Class property Font to its object, then sets Size there.
  // Every segment but the last must name a Class property whose getter yields a persistent object.
  const std::string path = ReadStr();
  const std::size_t valueStart = FPos;
  try {
    TPersistent* target = &instance;
    std::string_view rest = path;
    for (std::size_t dot; (dot = rest.find('.')) != std::string_view::npos;
         rest.remove_prefix(dot + 1)) {
      const PropInfo* p = target->classInfo().findProp(rest.substr(0, dot));
      TObject* next = (p && p->kind() == TypeKind::Class && p->getObj) ? p->getObj(*target) : nullptr;
      if (!next || !next->Is<TPersistent>()) throw EReadError("Invalid property path");
      target = static_cast<TPersistent*>(next);
    }
    if (const PropInfo* p = target->classInfo().findProp(rest)) {
      readPropValue(*target, *p);
    } else {
      // Defined properties may nest (a list's items have their own), so the search state is
      // saved around the offer.
      std::string savedName = std::exchange(FPropName, std::string(rest));
      const bool savedTaken = std::exchange(FPropTaken, false);
      bool taken = false;
      try {
        target->DefineProperties(*this);
        taken = FPropTaken;
      } catch (...) {
        FPropName = std::move(savedName);
        FPropTaken = savedTaken;
        throw;
      }
      FPropName = std::move(savedName);
      FPropTaken = savedTaken;
      if (!taken) {
        // The unclaimed value is skipped before throwing; the handler below then treats the error
        // like any other.
        SkipValue();
        throw EReadError("Property does not exist");
      }
    }
  } catch (const ENestingTooDeep&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& e) {
    // Other errors become "Error reading <object>.<path>: <reason>". OnError may set handled to
    // true to continue with the next entry.
    const std::string message =
        "Error reading " + objectName(instance) + "." + path + ": " + e.what();
    bool handled = false;
    if (OnError) OnError(message, handled);
    if (!handled) throw EReadError(message);
    // The entry is skipped whole; its property keeps its value.
    FPos = valueStart;
    SkipValue();
  }
}

void TMoxReader::readPropValue(TPersistent& obj, const PropInfo& p) {
  const TypeInfo& type = *p.type;
  // Class-kind properties are exempt because only nil assignment needs setObj, and that is checked
  // there.
  if (type.kind != TypeKind::Class && !hasStreamAccessors(p))
    throw EReadError("Property is read-only");
  switch (type.kind) {
    case TypeKind::Integer: {
      std::int64_t v;
      // An identifier is accepted only for types that have a name mapping; a number goes through
      // checkedOrdinal's remapping and range check.
      if (type.idents && NextValue() == TValueType::vaIdent) {
        const auto found = type.idents->valueOf(ReadIdent());
        if (!found) invalidValue();
        v = *found;
      } else {
        v = checkedOrdinal(type, ReadInteger());
      }
      return p.setOrd(obj, v);
    }
    case TypeKind::Int64: return p.setOrd(obj, ReadInt64());
    case TypeKind::Char:
    case TypeKind::WChar: {
      const std::string s = ReadRawString();
      // A Char must be exactly one raw byte; its value becomes the ordinal.
      if (s.size() != 1) invalidValue();
      return p.setOrd(obj, static_cast<std::uint8_t>(s[0]));
    }
    case TypeKind::Enumeration: {
      const int v = type.enumIndexOf(ReadIdent());
      if (v < 0) invalidValue();
      return p.setOrd(obj, v);
    }
    case TypeKind::Set: {
      if (ReadValue() != TValueType::vaSet) invalidValue();
      std::int64_t bits = 0;
      // Each name must be an element of the set's element enumeration with an index in 0..31. The
      // bits are rebuilt from scratch, not merged into the old value.
      for (std::string name = ReadStr(); !name.empty(); name = ReadStr()) {
        const int i = type.elementType ? type.elementType->enumIndexOf(name) : -1;
        if (i < 0 || i > 31) invalidValue();
        bits |= std::int64_t{1} << i;
      }
      return p.setOrd(obj, bits);
    }
    case TypeKind::Float: return p.setFloat(obj, ReadFloat());
    case TypeKind::String: return p.setStr(obj, ReadString());
    case TypeKind::Method: {
      // nil clears the handler to an empty string. Otherwise only a vaIdent tag is accepted, so a
      // bare True or False is rejected.
      if (NextValue() == TValueType::vaNil) {
        ReadValue();
        return p.setStr(obj, std::string());
      }
      if (NextValue() != TValueType::vaIdent) invalidValue();
      return p.setStr(obj, ReadIdent());
    }
    case TypeKind::Class: {
      const TValueType next = NextValue();
      if (next == TValueType::vaNil) {
        if (!p.setObj) throw EReadError("Property is read-only");
        ReadValue();
        return p.setObj(obj, nullptr);
      }
      const ClassInfo* propClass = type.classType;
      if (next == TValueType::vaIdent && propClass &&
          propClass->inheritsFrom(TComponent::staticClassInfo())) {
        ReadIdent();  // component references are not restored: the object keeps its own
        return;
      }
      if (next == TValueType::vaCollection) {
        // A collection is read into the object the getter already holds; no new collection is
        // assigned.
        TObject* value = p.getObj ? p.getObj(obj) : nullptr;
        if (!value || !value->Is<TCollection>()) invalidValue();
        return readCollection(static_cast<TCollection&>(*value));
      }
      invalidValue();
    }
    default: invalidValue();
  }
}

void TMoxReader::readCollection(TCollection& collection) {
  DepthGuard guard(FDepth);
  if (ReadValue() != TValueType::vaCollection) invalidValue();
  // Clearing first makes the stream's items replace the existing ones. Each item is appended with
  // Add, and any order number is read and dropped.
  collection.Clear();
  while (!EndOfList()) {
    if (isIntTag(NextValue())) ReadInteger();  // an optional item order number
    TCollectionItem* item = collection.Add();
    ReadListBegin();
    while (!EndOfList()) ReadProperty(*item);
    ReadListEnd();
  }
  ReadListEnd();
}

void TMoxReader::DefineProperty(std::string_view name, const TReaderProc& readData,
                                const TWriterProc&, bool) {
  // Only the first callback whose name matches, ignoring case, reads the value; later matches and
  // the writer callback are ignored.
  if (FPropTaken || !readData || !sameText(name, FPropName)) return;
  FPropTaken = true;
  readData(*this);
}

void TMoxReader::DefineBinaryProperty(std::string_view name, const TStreamProc& readData,
                                      const TStreamProc&, bool) {
  if (FPropTaken || !readData || !sameText(name, FPropName)) return;
  FPropTaken = true;
  if (ReadValue() != TValueType::vaBinary) invalidValue();
  const std::size_t n = takeLength32();
  // The data is read whole before it is parsed, so a damaged block cannot reach past itself.
  TFilerDataStream data;
  data.Depth = FDepth;
  data.WriteBuffer(take(n), n);
  data.SetPosition(0);
  readData(data);
}

void TMoxReader::readComponentPrefix() {
  const std::uint8_t b = peekByte();
  // A byte whose high nibble is F is a flag prefix; if its bit 1 is set, an integer follows. No
  // other flag bit is acted on here.
  if ((b & 0xF0) != 0xF0) return;
  take(1);
  if (b & 0x02) ReadInteger();  // position among the parent's children
}

void TMoxReader::ReadComponent(TComponent& component) {
  readComponentPrefix();
  // The component's name is taken from the stream; its properties follow, and any children are
  // skipped.
  ReadStr();  // the class name: the component reads into itself
  component.SetName(ReadStr());
  while (!EndOfList()) ReadProperty(component);
  ReadListEnd();
  while (!EndOfList()) skipComponent(FDepth + 1);
  ReadListEnd();
}

void TMoxReader::skipComponent(int depth) {
  if (depth > kMaxStreamDepth) throw ENestingTooDeep();
  readComponentPrefix();
  ReadStr();
  ReadStr();
  // Each property is skipped as a name followed by a value; children are one depth level deeper.
  while (!EndOfList()) {
    ReadStr();
    skipValue(depth);
  }
  ReadListEnd();
  while (!EndOfList()) skipComponent(depth + 1);
  ReadListEnd();
}

// ---- class aliases ------------------------------------------------------------------------

TClassAlias& TClassAlias::instance() {
  // A function-local static, built on first use and shared by every reader and writer.
  static TClassAlias table;
  return table;
}

std::vector<TClassAlias::Entry>::const_iterator TClassAlias::find(const std::string& key) const {
  // FEntries stays sorted by upper-case key, so this binary search finds names case-insensitively.
  return std::lower_bound(FEntries.begin(), FEntries.end(), key,
                          [](const Entry& e, const std::string& k) { return e.key < k; });
}

void TClassAlias::Add(std::string_view alias, const ClassInfo& ci) {
  std::string key = upperCase(alias);
  const auto it = find(key);
  // A duplicate alias in any letter case is rejected; inserting at the lower bound keeps FEntries
  // sorted.
  if (it != FEntries.end() && it->key == key)
    throw EMoxException("Stream alias " + std::string(alias) + " is already registered");
  FEntries.insert(it, Entry{std::move(key), std::string(alias), &ci});
}

bool TClassAlias::Remove(std::string_view alias) {
  const auto it = find(upperCase(alias));
  // Returns false, changing nothing, when the alias is absent.
  if (it == FEntries.end() || !sameText(it->alias, alias)) return false;
  FEntries.erase(it);
  return true;
}

std::string TClassAlias::AliasOf(const ClassInfo& ci) const {
  // A linear scan by ClassInfo pointer; the first entry in key order wins, and a class without an
  // alias is written under its own name.
  for (const Entry& e : FEntries)
    if (e.ci == &ci) return e.alias;
  return ci.name();
}

const ClassInfo& TClassAlias::ClassOf(std::string_view name) const {
  const std::string key = upperCase(name);
  const auto it = find(key);
  // Aliases are looked up before the class registry's own names.
  if (it != FEntries.end() && it->key == key) return *it->ci;
  return ClassRegistry::instance().get(name);
}

void RegisterStreamAlias(const ClassInfo& ci, std::string_view alias) {
  // The alias table goes first, so a duplicate alias throws before the registry is touched. The
  // class is registered both under its own name and under the alias.
  TClassAlias::instance().Add(alias, ci);
  ClassRegistry::instance().add(ci);
  ClassRegistry::instance().addAs(ci, alias);
}

void UnregisterStreamAlias(std::string_view alias) {
  // The registry is queried before the alias is removed. Nothing changes if the alias was never
  // registered.
  const ClassInfo* registered = ClassRegistry::instance().find(alias);
  if (!TClassAlias::instance().Remove(alias)) return;
  // The registry's second name of the class goes with the alias; a class's own name stays.
  if (registered && !sameText(registered->name(), alias)) ClassRegistry::instance().remove(alias);
}

}  // namespace zor

namespace zor {

// The stream form of string lists lives with the streams so that string lists stay usable
// without them.
void TStringList::DefineProperties(TFiler& filer) {
  // Stored as a list of strings; reading clears the list first. The entry is written only when the
  // list is non-empty.
  filer.DefineProperty(
      "Strings",
      [this](TMoxReader& r) {
        Clear();
        r.ReadListBegin();
        while (!r.EndOfList()) Add(r.ReadString());
        r.ReadListEnd();
      },
      [this](TMoxWriter& w) {
        w.WriteListBegin();
        for (int i = 0; i < Count(); ++i) w.WriteString(Strings(i));
        w.WriteListEnd();
      },
      Count() > 0);
}

}  // namespace zor
