// A generic, bounded reader of stored object files for inspection: it decodes the signature and
// the tagged value encoding into a tree without creating any object of the recorded classes.
#pragma once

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
  std::vector<DumpNode> items;
};

/// A decoded file.
struct StreamDump {
  std::string signature;  // printable form of the 8 signature bytes, empty when none
  std::string kind;       // "planner file", "quotation file", ...
  bool enciphered = false;
  std::vector<DumpNode> values;  // the top-level values after signature and deciphering
};

/// Decodes bytes (a whole file). key deciphers an enciphered body ("ACTIV" header); without a
/// key such a body fails with a message asking for one. Fails (EMoxException) on damaged data,
/// naming the byte offset.
StreamDump DumpStream(const std::vector<std::uint8_t>& bytes, const std::string& key);

/// The dump as an indented text tree (two blanks per level).
std::string DumpText(const StreamDump& dump);
/// The dump as JSON: {"signature", "kind", "enciphered", "values": [node...]}, a node being
/// {"name"?, "type", "value"?, "class"?, "id"?, "items"?}.
std::string DumpJson(const StreamDump& dump);

}  // namespace zor
