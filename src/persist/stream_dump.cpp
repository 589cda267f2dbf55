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
  std::size_t pos() const { return pos_; }

  DumpNode value(int depth) {
    if (depth > kMaxStreamDepth) fail("values nested too deeply");
    // An object record: list tag, then its 32-bit length as an Int32 value that fits the data.
    if (left() >= 6 && d_[pos_] == 0x01 && d_[pos_ + 1] == 0x04) {
      std::uint32_t len = 0;
      for (int i = 5; i >= 2; --i) len = (len << 8) | d_[pos_ + static_cast<std::size_t>(i)];
      if (len > left())
        fail("object record of " + std::to_string(len) + " bytes, only " +
             std::to_string(left()) + " left");
      if (len >= 6) return record(depth);
    }
    DumpNode v;
    const std::size_t at = pos_;
    const std::uint8_t tag = byte();
    switch (static_cast<TValueType>(tag)) {
      case TValueType::vaNull: v.type = "null"; break;
      case TValueType::vaList:
        v.type = "list";
        while (peek() != 0) v.items.push_back(value(depth + 1));
        ++pos_;
        break;
      case TValueType::vaInt8: v.type = "integer"; v.value = std::to_string(static_cast<std::int8_t>(le(1))); break;
      case TValueType::vaInt16: v.type = "integer"; v.value = std::to_string(static_cast<std::int16_t>(le(2))); break;
      case TValueType::vaInt32: v.type = "integer"; v.value = std::to_string(static_cast<std::int32_t>(le(4))); break;
      case TValueType::vaInt64: v.type = "integer"; v.value = std::to_string(static_cast<std::int64_t>(le(8))); break;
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
        if (units > left() / 2) fail("wide string longer than the data");
        v.type = "string";
        for (std::uint64_t i = 0; i < units; ++i) {
          const auto u = static_cast<std::uint32_t>(le(2));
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
        for (std::string e = text(byte()); !e.empty(); e = text(byte()))
          v.value += (v.value.empty() ? "" : ",") + e;
        v.value = "[" + v.value + "]";
        break;
      }
      case TValueType::vaBinary: {
        const std::size_t count = length(le(4));
        v.type = "binary";
        v.value = std::to_string(count) + " bytes";
        // List items travel as a nested value stream; show them when they decode cleanly.
        Walker inner(d_ + pos_, count, base_ + pos_);
        try {
          while (!inner.atEnd()) v.items.push_back(inner.value(depth + 1));
        } catch (const EMoxException&) {
          v.items.clear();
        }
        pos_ += count;
        break;
      }
      case TValueType::vaCollection:
        v.type = "collection";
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
      default: pos_ = at; fail("unknown value tag " + std::to_string(tag));
    }
    return v;
  }

  /// Whether the data here starts a component record: an optional filer prefix byte (high
  /// nibble 0xF), then the class name as a short string holding an identifier.
  bool atComponent() const {
    std::size_t p = pos_;
    if (p < n_ && (d_[p] & 0xF0) == 0xF0) ++p;
    if (p >= n_) return false;
    const std::size_t len = d_[p];
    if (len == 0 || len > n_ - p - 1) return false;
    for (std::size_t i = 1; i <= len; ++i) {
      const std::uint8_t c = d_[p + i];
      const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
      if (!letter && !(i > 1 && c >= '0' && c <= '9')) return false;
    }
    return true;
  }

  /// A component record (what a self-saving component such as the planner writes): class
  /// name, component name, properties up to 0x00, child components up to 0x00.
  DumpNode component(int depth) {
    DumpNode c;
    c.type = "component";
    if ((d_[pos_] & 0xF0) == 0xF0) ++pos_;
    c.cls = text(byte());
    c.id = text(byte());
    properties(c, depth);
    while (peek() != 0) c.items.push_back(component(depth + 1));
    ++pos_;
    return c;
  }

private:
  DumpNode record(int depth) {
    const std::size_t start = pos_;
    pos_ += 2;
    const std::size_t len = static_cast<std::size_t>(le(4));
    if (len < 6 || len > n_ - start) fail("object record length " + std::to_string(len) + " beyond the data");
    DumpNode r;
    r.type = "record";
    r.id = value(depth + 1).value;
    r.cls = value(depth + 1).value;
    properties(r, depth);
    if (pos_ - start != len) fail("object record length does not match its content");
    return r;
  }

  void properties(DumpNode& owner, int depth) {
    while (peek() != 0) {
      const std::string path = text(byte());
      DumpNode v = value(depth + 1);
      v.name = path;
      owner.items.push_back(std::move(v));
    }
    ++pos_;
  }

  [[noreturn]] void fail(const std::string& what) const {
    throw EMoxException("damaged stream at byte " + std::to_string(base_ + pos_) + ": " + what);
  }
  std::size_t left() const { return n_ - pos_; }
  std::size_t length(std::uint64_t n) const {
    if (n > left()) fail("length " + std::to_string(n) + " beyond the data");
    return static_cast<std::size_t>(n);
  }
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
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
  }
  std::string text(std::uint64_t n) {
    const std::uint8_t* p = take(n);
    return cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n)));
  }
  static std::string number(double d) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", d);
    return buf;
  }

  const std::uint8_t* d_;
  std::size_t n_;
  std::size_t base_;
  std::size_t pos_ = 0;
};

bool isSignature(const std::vector<std::uint8_t>& b) {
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
  if (!n.value.empty() || n.type == "string" || n.type == "ident") {
    key("value");
    const bool finite = n.value.find_first_of("ni") == std::string::npos;  // nan, inf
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
    out += n.cls + (n.id.empty() ? "" : " \"" + n.id + "\"") + "\n";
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

StreamDump DumpStream(const std::vector<std::uint8_t>& bytes, const std::string& key) {
  StreamDump dump;
  std::size_t start = 0;
  if (isSignature(bytes)) {
    const std::string letters(bytes.begin(), bytes.begin() + 3);
    dump.signature = letters + "U\\xAA" + std::string(bytes.begin() + 5, bytes.begin() + 8);
    dump.kind = kindOf(letters);
    start = 8;
  } else {
    dump.kind = "no signature";
  }
  std::vector<std::uint8_t> body(bytes.begin() + static_cast<long>(start), bytes.end());
  if (body.size() >= 5 && std::memcmp(body.data(), "ACTIV", 5) == 0) {
    if (key.empty()) throw EMoxException("the data is enciphered: give its key");
    TMemoryStream in(std::move(body));
    TBlowfishSubStream plain;
    plain.SetKey(key);
    plain.DecipherFrom(in);
    body = plain.Bytes();
    dump.enciphered = true;
  }
  Walker w(body.data(), body.size(), dump.enciphered ? 0 : start);
  if (w.atComponent()) dump.values.push_back(w.component(0));
  while (!w.atEnd()) dump.values.push_back(w.value(0));
  return dump;
}

std::string DumpText(const StreamDump& dump) {
  std::string out = "signature: " + (dump.signature.empty() ? "none" : dump.signature) + " (" +
                    dump.kind + ")\n";
  if (dump.enciphered) out += "enciphered: yes\n";
  for (const DumpNode& n : dump.values) nodeText(out, n, 0);
  return out;
}

std::string DumpJson(const StreamDump& dump) {
  std::string out = "{\"signature\": ";
  appendJsonString(out, dump.signature);
  out += ", \"kind\": ";
  appendJsonString(out, dump.kind);
  out += std::string(", \"enciphered\": ") + (dump.enciphered ? "true" : "false");
  out += ", \"values\": [\n";
  for (std::size_t i = 0; i < dump.values.size(); ++i) {
    nodeJson(out, dump.values[i], 2);
    out += i + 1 < dump.values.size() ? ",\n" : "\n";
  }
  out += "]}\n";
  return out;
}

}  // namespace zor
