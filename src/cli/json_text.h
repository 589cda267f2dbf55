// JSON text helpers for the commands' machine-readable output.
#pragma once

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace zor::cli {

/// s as a JSON string literal (quotes included); control characters escaped as \uXXXX.
inline std::string jsonString(std::string_view s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          static const char* hex = "0123456789abcdef";
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

/// Shortest text that reads back as the same double; JSON has no form for NaN or infinity.
inline std::string numberText(double v) {
  if (!std::isfinite(v)) return "null";
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

}  // namespace zor::cli
