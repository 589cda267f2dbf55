// Plain-text tables of the commands' output: columns padded by characters, not bytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

namespace zor::cli {

/// Width of UTF-8 text in characters (continuation bytes do not count).
inline std::size_t textWidth(const std::string& s) {
  return static_cast<std::size_t>(std::count_if(
      s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

inline std::string padRight(const std::string& s, std::size_t width) {
  const std::size_t w = textWidth(s);
  return w >= width ? s : s + std::string(width - w, ' ');
}

inline std::string padLeft(const std::string& s, std::size_t width) {
  const std::size_t w = textWidth(s);
  return w >= width ? s : std::string(width - w, ' ') + s;
}

}  // namespace zor::cli
