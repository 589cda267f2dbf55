// Blowfish's initial P-array and S-boxes (the fraction digits of pi), generated once by
// scripts/gen_blowfish_tables.py into blowfish_tables.cpp.
#pragma once

#include <array>
#include <cstdint>

namespace zor::blowfish_tables {

extern const std::array<std::uint32_t, 18> kInitP;
extern const std::array<std::array<std::uint32_t, 256>, 4> kInitS;

}  // namespace zor::blowfish_tables
