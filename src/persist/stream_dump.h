// A generic, bounded reader of stored object files for inspection: it decodes the signature and
// the tagged value encoding into a tree without creating any object of the recorded classes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zor {

/// One decoded value: a record, a list, a property value or a list item.
struct DumpNode {
  std::string name;   // property path, or empty for list items
  std::string type;   // record, component, list, integer, float, string, ident, boolean, nil, set,
                      // binary, collection, single, currency, date, null
  std::string value;  // the scalar as text (UTF-8); numbers in full precision
  std::string cls;    // record, component: class identifier
  std::string id;     // record: record identifier; component: component name
  std::string note;   // what loading passes over here (a stored record length that is off)
  std::vector<DumpNode> items;
};

/// A decoded file.
struct StreamDump {
  std::string signature;  // printable form of the 8 signature bytes, empty when none
  std::string kind;       // "planner file", "quotation file", ...
  bool enciphered = false;
  std::vector<DumpNode> values;  // the top-level values after signature and deciphering
  /// Bytes after what loading reads (the record, or a planner's component and contact); they
  /// are shown among the values as well when they decode.
  std::size_t trailing = 0;
};

/// Decodes bytes (a whole file) the way the loaders read them, and fails (EMoxException, naming
/// the byte offset or what is missing) where they fail: an empty file, a signature with nothing
/// after it, a body that is no object record (a planner file: no component record, then a
/// record when bytes remain), an enciphered body whose header or plaintext is damaged.
/// A record's stored length is not checked, as loaders ignore it; a mismatch becomes a note.
/// key deciphers the body, which must then be enciphered; without key, a body that begins
/// with the enciphered header ("ACTIV") is deciphered with defaultKey, or fails asking for one.
StreamDump DumpStream(const std::vector<std::uint8_t>& bytes, const std::string& key,
                      const std::string& defaultKey = {});

/// The dump as an indented text tree (two blanks per level).
std::string DumpText(const StreamDump& dump);
/// The dump as JSON: {"signature", "kind", "enciphered", "values": [node...]}, a node being
/// {"name"?, "type", "value"?, "class"?, "id"?, "items"?}.
std::string DumpJson(const StreamDump& dump);

}  // namespace zor
