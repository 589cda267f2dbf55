// What every harness shares: the one-time start-up and the input as a stream or text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "persist/stream.h"
#include "shell/core/core_init.h"

namespace zor::fuzz {

/// Registers the classes, aliases and editors once, as the programs do at start-up.
inline void init() { initCore(); }

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline TMemoryStream stream(const std::uint8_t* data, std::size_t size) {
  return TMemoryStream(std::vector<std::uint8_t>(data, data + size));
}

}  // namespace zor::fuzz

#define ZOR_FUZZ_INIT                                    \
  extern "C" int LLVMFuzzerInitialize(int*, char***) {   \
    zor::fuzz::init();                                   \
    return 0;                                            \
  }
