// The generated catalog the benchmarks share: 100k parts in 40 groups with every price column
// filled, written once per run to the temporary folder.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace zor::bench {

inline constexpr int kParts = 100000;

/// A catalog of kParts entries in 40 groups with every price column filled, like M_lom.dat.
inline const std::string& catalogFile() {
  static const std::string name = [] {
    const auto path = std::filesystem::temp_directory_path() / "zor_bench_m_lom.dat";
    std::ofstream out(path, std::ios::binary);
    out << "PartNo|Desc|ProdCat|DiscGrps|DiscCats|Discount|USPrice|Can_price|Dm_price|Euro_price|"
           "Yen_price|GBP_price|Brzl_price|Chna_price|Can_price_meas|Dm_price_meas|"
           "Euro_price_meas|Yen_price_meas|GBP_price_meas|Brzl_price_meas|Chna_price_meas|"
           "BegFreq|EndingFreq|XRef|Avail_Code|AddtlCost\r\n";
    out << "Part|Description|Category|Group|Cat|Disc|US|CAN|DM|EUR|YEN|GBP|BRL|RMB|CAN/ft|DM/ft|"
           "EUR/ft|YEN/ft|GBP/ft|BRL/ft|RMB/ft|Begin|End|XRef|Avail|Cost\r\n";
    for (int i = 0; i < kParts; ++i) {
      if (i % 2500 == 0) out << "[Group " << i / 2500 << "]\r\n";
      const double us = 100 + (i % 9973) * 1.37;
      char line[512];
      std::snprintf(line, sizeof line,
                    "ZP-%06d|Sample part %d, C-Band feed assembly with flange|Feeds|FEED|EACH|0.1|"
                    "%.2f|%.2f|%.2f|%.2f|%.2f|%.2f|%.2f|%.2f|0|0|0|0|0|0|0|3.625 GHz|6.425 GHz|"
                    "VX-%06d|B|0\r\n",
                    i, i, us, us * 1.36, us * 1.96, us * 0.92, us * 149.5, us * 0.79, us * 4.95,
                    us * 7.25, i);
      out << line;
    }
    return path.string();
  }();
  return name;
}

}  // namespace zor::bench
