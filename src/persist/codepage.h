// Conversion between the single-byte Windows-1252 encoding of stored text files and UTF-8 in memory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zor {

/// Windows-1252 bytes to UTF-8. The five undefined code points pass through as U+0081 etc.
std::string cp1252ToUtf8(std::string_view bytes);
/// UTF-8 to Windows-1252; characters without a Windows-1252 form become '?'.
std::string utf8ToCp1252(std::string_view text);
/// True when Windows-1252 can hold every character of the UTF-8 text.
bool fitsCp1252(std::string_view text);
/// UTF-8 to UTF-16 little-endian bytes (two or four per character).
std::string utf8ToUtf16le(std::string_view text);
/// `units` UTF-16 little-endian code units (2 * units bytes) to UTF-8; a lone surrogate is U+FFFD.
std::string utf16leToUtf8(const unsigned char* bytes, std::size_t units);
/// True when every byte is below 0x80 (no conversion needed either way).
bool isAscii(std::string_view s);

/// The UTF-8 byte-order mark that some editors put at the start of a text file.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
/// A stored text file's bytes in UTF-8: a file that begins with the byte-order mark is UTF-8
/// already (the mark is dropped), any other is Windows-1252.
std::string textFileToUtf8(std::string_view bytes);

}  // namespace zor
