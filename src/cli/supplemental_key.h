// The key the catalog enciphers its supplemental discount files (".sds") with.
#pragma once

namespace zor::cli {

/// 33 characters; the leading blank is part of the key.
inline constexpr const char* kSupplementalDiscountKey = " q0w9e8r7t6y5u4i3o2p1a0s9d8f7g6h5";

}  // namespace zor::cli
