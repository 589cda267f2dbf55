/*
 * Turns the bytes of a stored object file into a tree of DumpNode values for inspection, and
 * prints that tree as indented text or JSON. DumpStream checks the optional eight-byte signature,
 * deciphers the body when it starts with the enciphered header or when a key is given, and hands
 * the bytes to a Walker. The Walker reads the tagged value encoding from a position that only it
 * moves. It checks every length against the bytes left and raises EMoxException naming the file
 * offset. nodeText and nodeJson then walk the finished tree recursively.
 */
#include "persist/stream_dump.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "persist/blowfish_stream.h"
#include "persist/codepage.h"
#include "persist/object_stream.h"
#include "persist/reflection.h"

namespace zor {

namespace {

/// Walks the value encoding over a byte range; every length is checked against what is left.
class Walker {
public:
  /// base: the offset of data in the file, so that errors name file offsets.
  Walker(const std::uint8_t* data, std::size_t size, std::size_t base)
      : d_(data), n_(size), base_(base) {}

  bool atEnd() const { return pos_ >= n_; }
  std::size_t left() const { return n_ - pos_; }

  // Reads one value at pos_ and leaves pos_ just after it. Depth grows by one per nesting level,
  // so input nested beyond kMaxStreamDepth fails instead of recursing without bound.
  DumpNode value(int depth) {
    if (depth > kMaxStreamDepth) fail("values nested too deeply");
    // A record begins with 0x01, so it is recognised from its first tags before that byte is
    // dispatched as a value tag.
    if (atRecord()) return record(depth);
    DumpNode v;
    const std::size_t at = pos_;
    const std::uint8_t tag = byte();
    switch (static_cast<TValueType>(tag)) {
      case TValueType::vaNull: v.type = "null"; break;
      case TValueType::vaList:
        v.type = "list";
        while (peek() != 0) v.items.push_back(value(depth + 1));
        // Steps over the 0x00 that ends the list; peek fails first if the data ends without it.
        ++pos_;
        break;
      // le gives the raw little-endian bits, and the cast to the signed width restores negatives:
      // the single byte 0xFF becomes -1.
      case TValueType::vaInt8: v.type = "integer"; v.value = std::to_string(static_cast<std::int8_t>(le(1))); break;
      case TValueType::vaInt16: v.type = "integer"; v.value = std::to_string(static_cast<std::int16_t>(le(2))); break;
      case TValueType::vaInt32: v.type = "integer"; v.value = std::to_string(static_cast<std::int32_t>(le(4))); break;
      case TValueType::vaInt64: v.type = "integer"; v.value = std::to_string(static_cast<std::int64_t>(le(8))); break;
      // The ten stored bytes are shown through their conversion to double.
      case TValueType::vaExtended: v.type = "float"; v.value = number(extendedToDouble(take(10))); break;
      case TValueType::vaSingle: {
        float f;
        std::memcpy(&f, take(4), 4);
        v.type = "single";
        v.value = number(f);
        break;
      }
      case TValueType::vaCurrency:
        v.type = "currency";
        // The stored integer counts ten-thousandths: a stored 12345 shows as 1.2345.
        v.value = number(static_cast<double>(static_cast<std::int64_t>(le(8))) / 10000.0);
        break;
      case TValueType::vaDate: {
        double dt;
        std::memcpy(&dt, take(8), 8);
        v.type = "date";
        v.value = number(dt);
        break;
      }
      case TValueType::vaString: v.type = "string"; v.value = text(byte()); break;
      case TValueType::vaLString: v.type = "string"; v.value = text(le(4)); break;
      case TValueType::vaWString: {
        const std::uint64_t units = le(4);
        // Each unit takes two bytes, so a count above half the remaining bytes cannot fit and
        // fails before the loop allocates anything.
        if (units > left() / 2) fail("wide string longer than the data");
        v.type = "string";
        for (std::uint64_t i = 0; i < units; ++i) {
          const auto u = static_cast<std::uint32_t>(le(2));
          // Each UTF-16 unit is written as UTF-8 by hand: 0xE9 becomes 0xC3 0xA9, and 0x20AC
          // becomes 0xE2 0x82 0xAC.
          if (u < 0x80) {
            v.value += static_cast<char>(u);
          } else if (u < 0x800) {
            v.value += static_cast<char>(0xC0 | (u >> 6));
            v.value += static_cast<char>(0x80 | (u & 0x3F));
          } else if (u < 0xD800 || u > 0xDFFF) {
            v.value += static_cast<char>(0xE0 | (u >> 12));
            v.value += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            v.value += static_cast<char>(0x80 | (u & 0x3F));
          } else {
            v.value += '?';  // half of a surrogate pair: shown, not decoded
          }
        }
        break;
      }
      case TValueType::vaIdent: v.type = "ident"; v.value = text(byte()); break;
      case TValueType::vaFalse: v.type = "boolean"; v.value = "false"; break;
      case TValueType::vaTrue: v.type = "boolean"; v.value = "true"; break;
      case TValueType::vaNil: v.type = "nil"; break;
      case TValueType::vaSet: {
        v.type = "set";
        // Element names follow as short strings until an empty one ends the set; the names A and B
        // give [A,B].
        for (std::string e = text(byte()); !e.empty(); e = text(byte()))
          v.value += (v.value.empty() ? "" : ",") + e;
        v.value = "[" + v.value + "]";
        break;
      }
      case TValueType::vaBinary: {
        // The count is checked against the bytes left before the inner walker is given them; its
        // base_ + pos_ keeps its error offsets in file terms.
        const std::size_t count = length(le(4));
        v.type = "binary";
        v.value = std::to_string(count) + " bytes";
        // List items travel as a nested value stream; show them when they decode cleanly.
        Walker inner(d_ + pos_, count, base_ + pos_);
        try {
          while (!inner.atEnd()) v.items.push_back(inner.value(depth + 1));
        } catch (const EMoxException&) {
          // Bytes that fail to decode are shown only by their count; the outer position moves past
          // them either way.
          v.items.clear();
        }
        pos_ += count;
        break;
      }
      case TValueType::vaCollection:
        v.type = "collection";
        // Items follow until 0x00. Each may start with an integer-tagged name (tags 0x02 to 0x04),
        // whose text becomes the item's name, and must then have 0x01 before its properties.
        while (peek() != 0) {
          DumpNode item;
          if (peek() >= 0x02 && peek() <= 0x04) item.name = value(depth + 1).value;
          if (byte() != 0x01) fail("collection item without its property list");
          item.type = "item";
          properties(item, depth + 1);
          v.items.push_back(std::move(item));
        }
        ++pos_;
        break;
      // pos_ moves back to the tag so that the error names the tag's own offset.
      default: pos_ = at; fail("unknown value tag " + std::to_string(tag));
    }
    return v;
  }

  /// Whether the data here starts a component record: an optional filer prefix byte (high
  /// nibble 0xF), then the class name as a short string holding an identifier.
  bool atComponent() const {
    std::size_t p = pos_;
    // Skips an optional prefix byte. For example, F0 06 then the six letters TPanel passes: length
    // 6 fits, and every byte is a letter.
    if (p < n_ && (d_[p] & 0xF0) == 0xF0) ++p;
    if (p >= n_) return false;
    const std::size_t len = d_[p];
    // The length must be nonzero and fit in what follows the length byte, which also keeps the
    // loop below inside the data.
    if (len == 0 || len > n_ - p - 1) return false;
    for (std::size_t i = 1; i <= len; ++i) {
      const std::uint8_t c = d_[p + i];
      const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
      // Digits are accepted only after the first character, as in an identifier.
      if (!letter && !(i > 1 && c >= '0' && c <= '9')) return false;
    }
    return true;
  }

  /// A component record (what a self-saving component such as the planner writes): class
  /// name, component name, properties up to 0x00, child components up to 0x00.
  DumpNode component(int depth) {
    DumpNode c;
    c.type = "component";
    // The filer's optional prefix byte; with bit 1 set, the child position follows it.
    if ((peek() & 0xF0) == 0xF0 && (byte() & 0x02) != 0) {
      // The position is read and checked to be an integer, but it is not kept in the tree.
      const DumpNode position = value(depth + 1);
      if (position.type != "integer") fail("component position is no integer");
    }
    c.cls = text(byte());
    c.id = text(byte());
    // Properties are read at the component's own depth, then child components until 0x00, which is
    // stepped over.
    properties(c, depth);
    while (peek() != 0) c.items.push_back(component(depth + 1));
    ++pos_;
    return c;
  }

  /// An object record as the loaders read it: 0x01, the record length as any integer (read
  /// and passed over: the structure says where the record ends), the record identifier, the
  /// class identifier, the properties up to 0x00. A length that differs from the bytes the
  /// record takes is kept as a note.
  DumpNode record(int depth) {
    if (depth > kMaxStreamDepth) fail("values nested too deeply");
    if (atEnd()) fail("no object record: the data ends here");
    const std::size_t start = pos_;
    if (d_[pos_] != 0x01) {
      char tag[8];
      std::snprintf(tag, sizeof tag, "0x%02X", d_[pos_]);
      fail(std::string("no object record: tag ") + tag + " where 0x01 begins one");
    }
    ++pos_;
    // The length must carry an integer tag (0x02 to 0x04). Its value is kept only as text, for the
    // comparison at the end.
    if (atEnd() || !isIntTag(d_[pos_])) fail("object record without its length");
    const std::string stored = value(depth + 1).value;
    DumpNode r;
    r.type = "record";
    r.id = ident("record identifier");
    r.cls = ident("class identifier");
    properties(r, depth);
    // The real size counts from the 0x01 tag. A stored 20 for a record that takes 18 bytes adds a
    // note rather than failing.
    const std::string actual = std::to_string(pos_ - start);
    if (stored != actual)
      r.note = "stored record length " + stored + ", the record takes " + actual + " bytes";
    return r;
  }

  // Every error names the absolute file offset, base_ + pos_, where reading stopped.
  [[noreturn]] void fail(const std::string& what) const {
    throw EMoxException("damaged stream at byte " + std::to_string(base_ + pos_) + ": " + what);
  }

private:
  static bool isIntTag(std::uint8_t tag) { return tag >= 0x02 && tag <= 0x04; }
  static std::size_t intSize(std::uint8_t tag) { return tag == 0x02 ? 1 : tag == 0x03 ? 2 : 4; }

  /// Whether a record starts here: 0x01, an integer, then an identifier tag. (A plain list
  /// of values could begin the same way only with an integer followed by an identifier.)
  bool atRecord() const {
    // With tag 0x03 the identifier tag must sit at pos_ + 4: one byte for 0x01, one for the
    // integer tag, two for its value.
    if (left() < 3 || d_[pos_] != 0x01 || !isIntTag(d_[pos_ + 1])) return false;
    const std::size_t next = pos_ + 2 + intSize(d_[pos_ + 1]);
    return next < n_ && d_[next] == static_cast<std::uint8_t>(TValueType::vaIdent);
  }

  /// An identifier value, with the bare tags that stand for the four reserved identifiers.
  std::string ident(const char* what) {
    // The bare tags for False, True, Null and nil carry no text of their own.
    switch (static_cast<TValueType>(byte())) {
      case TValueType::vaIdent: return text(byte());
      case TValueType::vaFalse: return "False";
      case TValueType::vaTrue: return "True";
      case TValueType::vaNull: return "Null";
      case TValueType::vaNil: return "nil";
      // pos_ steps back so that the error names the offending tag.
      default: --pos_; fail(std::string(what) + " is no identifier");
    }
  }

  // Reads name/value pairs until 0x00 and steps over it; peek fails if the data ends first.
  void properties(DumpNode& owner, int depth) {
    while (peek() != 0) {
      const std::string path = text(byte());
      DumpNode v = value(depth + 1);
      v.name = path;
      owner.items.push_back(std::move(v));
    }
    ++pos_;
  }

  std::size_t length(std::uint64_t n) const {
    // The length is compared with the bytes left before any cast, so a 64-bit length larger than
    // size_t cannot wrap.
    if (n > left()) fail("length " + std::to_string(n) + " beyond the data");
    return static_cast<std::size_t>(n);
  }
  // Returns a pointer into the data and advances past n bytes; the length check comes first, so
  // the pointer stays inside the data.
  const std::uint8_t* take(std::uint64_t n) {
    length(n);
    const std::uint8_t* p = d_ + pos_;
    pos_ += static_cast<std::size_t>(n);
    return p;
  }
  std::uint8_t byte() { return *take(1); }
  std::uint8_t peek() const {
    if (atEnd()) fail("data ends inside a list");
    return d_[pos_];
  }
  std::uint64_t le(int bytes) {
    const std::uint8_t* p = take(static_cast<std::uint64_t>(bytes));
    std::uint64_t v = 0;
    // Assembles the bytes least significant first: 0x34 0x12 gives 0x1234.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
  }
  std::string text(std::uint64_t n) {
    const std::uint8_t* p = take(n);
    // Stored text is converted from code page 1252 to UTF-8 for output.
    return cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n)));
  }
  static std::string number(double d) {
    char buf[40];
    // %.17g writes enough digits for the text to read back as the same double.
    std::snprintf(buf, sizeof buf, "%.17g", d);
    return buf;
  }

  const std::uint8_t* d_;
  std::size_t n_;
  std::size_t base_;
  std::size_t pos_ = 0;
};

bool isSignature(const std::vector<std::uint8_t>& b) {
  // The signature is three letters, 'U', 0xAA, then the three letters reversed, for example WIZ U
  // 0xAA ZIW.
  return b.size() >= 8 && b[3] == 'U' && b[4] == 0xAA && b[5] == b[2] && b[6] == b[1] &&
         b[7] == b[0];
}

std::string kindOf(const std::string& letters) {
  if (letters == "WIZ") return "planner file";
  if (letters == "LOM") return "quotation file";
  if (letters == "PRJ") return "project file";
  if (letters == "TVD") return "custom discount file";
  return "unknown kind";
}

void appendJsonString(std::string& out, const std::string& s) {
  out += '"';
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

bool isNumberType(const std::string& t) {
  return t == "integer" || t == "float" || t == "single" || t == "currency" || t == "date";
}

void nodeJson(std::string& out, const DumpNode& n, int indent) {
  const std::string pad(static_cast<std::size_t>(indent), ' ');
  out += pad + "{";
  bool first = true;
  auto key = [&](const char* k) {
    out += first ? "" : ", ";
    first = false;
    appendJsonString(out, k);
    out += ": ";
  };
  if (!n.name.empty()) { key("name"); appendJsonString(out, n.name); }
  key("type");
  appendJsonString(out, n.type);
  if (n.type == "record" || n.type == "component") {
    key("id"); appendJsonString(out, n.id);
    key("class"); appendJsonString(out, n.cls);
  }
  if (!n.note.empty()) { key("note"); appendJsonString(out, n.note); }
  // Strings and identifiers always get a value key, so an empty string still shows as "".
  if (!n.value.empty() || n.type == "string" || n.type == "ident") {
    key("value");
    // For a finite value, %.17g writes only digits, sign, point and e. An n or i therefore means
    // nan or inf, which JSON cannot hold, so those values are quoted.
    const bool finite = n.value.find_first_of("ni") == std::string::npos;  // nan, inf
    // Booleans and finite numbers are written bare; every other value is quoted.
    if (n.type == "boolean" || (isNumberType(n.type) && finite)) out += n.value;
    else appendJsonString(out, n.value);
  }
  if (!n.items.empty()) {
    key("items");
    out += "[\n";
    for (std::size_t i = 0; i < n.items.size(); ++i) {
      nodeJson(out, n.items[i], indent + 2);
      out += i + 1 < n.items.size() ? ",\n" : "\n";
    }
    out += pad + "]";
  }
  out += "}";
}

void nodeText(std::string& out, const DumpNode& n, int indent) {
  out += std::string(static_cast<std::size_t>(indent), ' ');
  if (!n.name.empty()) out += n.name + ": ";
  if (n.type == "record" || n.type == "component") {
    out += n.cls + (n.id.empty() ? "" : " \"" + n.id + "\"");
    if (!n.note.empty()) out += " (note: " + n.note + ")";
    out += "\n";
  } else if (n.type == "string") {
    std::string j;
    appendJsonString(j, n.value);
    out += j + "\n";
  } else {
    out += n.type;
    if (!n.value.empty()) out += " " + n.value;
    out += "\n";
  }
  for (const DumpNode& c : n.items) nodeText(out, c, indent + 2);
}

}  // namespace

StreamDump DumpStream(const std::vector<std::uint8_t>& bytes, const std::string& key,
                      const std::string& defaultKey) {
  if (bytes.empty()) throw EMoxException("the file is empty: no signature and no record");
  StreamDump dump;
  std::size_t start = 0;
  if (isSignature(bytes)) {
    const std::string letters(bytes.begin(), bytes.begin() + 3);
    // The 0xAA byte is written as the text \xAA so that the signature stays printable.
    dump.signature = letters + "U\\xAA" + std::string(bytes.begin() + 5, bytes.begin() + 8);
    dump.kind = kindOf(letters);
    start = 8;
  } else {
    dump.kind = "no signature";
  }
  const std::uint8_t* body = bytes.data() + start;
  const std::size_t size = bytes.size() - start;
  if (size == 0) throw EMoxException("the file ends after its signature: no record follows it");

  // The five-byte header check needs at least five bytes; a shorter body is read as plain unless a
  // key is given.
  const bool header = size >= 5 && std::memcmp(body, "ACTIV", 5) == 0;
  if (header || !key.empty()) {
    // A given key takes precedence over defaultKey and forces deciphering even without the header.
    const std::string& useKey = key.empty() ? defaultKey : key;
    if (useKey.empty()) throw EMoxException("the data is enciphered: give its key");
    TMemoryStream in(std::vector<std::uint8_t>(body, body + size));
    TBlowfishSubStream plain;
    plain.SetKey(useKey);
    try {
      plain.DecipherFrom(in);
    } catch (const EMoxException& e) {
      // Deciphering errors are prefixed with the file offset where the enciphered data starts.
      throw EMoxException("enciphered data at byte " + std::to_string(start) + ": " + e.what());
    }
    dump.enciphered = true;
    // The count of file bytes left after the enciphered block.
    dump.trailing = static_cast<std::size_t>(in.Remaining());
    // Offsets below count from the start of the plaintext.
    Walker w(plain.Memory(), static_cast<std::size_t>(plain.Size()), 0);
    dump.values.push_back(w.record(0));
    // The plaintext is exactly one record; more means a wrong key or damage.
    if (!w.atEnd()) w.fail(std::to_string(w.left()) + " bytes after the record in the enciphered data");
    return dump;
  }

  Walker w(body, size, start);
  if (dump.kind == "planner file") {
    // The planner's component record, then the customer contact's record when bytes remain.
    dump.values.push_back(w.component(0));
    if (!w.atEnd()) dump.values.push_back(w.record(0));
  } else {
    // Other kinds start with a component record when a class-name identifier comes first, and with
    // an object record otherwise.
    dump.values.push_back(w.atComponent() ? w.component(0) : w.record(0));
  }
  // trailing counts what loading leaves unread, and is taken before the leftover bytes are
  // decoded.
  dump.trailing = w.left();
  std::vector<DumpNode> rest;
  // Leftover values join the dump only if all of them decode; one failure drops them all, and only
  // the trailing count remains.
  try {
    while (!w.atEnd()) rest.push_back(w.value(0));
    for (DumpNode& n : rest) dump.values.push_back(std::move(n));
  } catch (const EMoxException&) {
    // Loading never reads them; the count says they are there.
  }
  return dump;
}

std::string DumpText(const StreamDump& dump) {
  std::string out = "signature: " + (dump.signature.empty() ? "none" : dump.signature) + " (" +
                    dump.kind + ")\n";
  if (dump.enciphered) out += "enciphered: yes\n";
  for (const DumpNode& n : dump.values) nodeText(out, n, 0);
  // Trailing bytes are reported only when there are some.
  if (dump.trailing > 0)
    out += "trailing: " + std::to_string(dump.trailing) + " bytes that loading does not read\n";
  return out;
}

std::string DumpJson(const StreamDump& dump) {
  std::string out = "{\"signature\": ";
  appendJsonString(out, dump.signature);
  out += ", \"kind\": ";
  appendJsonString(out, dump.kind);
  out += std::string(", \"enciphered\": ") + (dump.enciphered ? "true" : "false");
  // The trailing key is written only when there are trailing bytes.
  if (dump.trailing > 0) out += ", \"trailing\": " + std::to_string(dump.trailing);
  out += ", \"values\": [\n";
  for (std::size_t i = 0; i < dump.values.size(); ++i) {
    nodeJson(out, dump.values[i], 2);
    out += i + 1 < dump.values.size() ? ",\n" : "\n";
  }
  out += "]}\n";
  return out;
}

}  // namespace zor
