// The generated catalogs the benchmarks share: 100k parts in 40 groups, written once per run to
// the temporary folder. The long-line one fills every price column (about 200 bytes a line), the
// short-line one carries a few short texts and mostly zero prices (about 83 bytes a line).
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace zor::bench {

inline constexpr int kParts = 100000;

namespace detail {

/// Writes header and caption, then kParts lines made by line(i, buffer) in groups of 2500.
template <class F>
std::string writeCatalog(const char* name, const char* header, const char* caption, int parts, F&& line) {
  const auto path = std::filesystem::temp_directory_path() / name;
  std::ofstream out(path, std::ios::binary);
  out << header << "\r\n" << caption << "\r\n";
  char buf[512];
  for (int i = 0; i < parts; ++i) {
    if (i % 2500 == 0) out << "[Group " << i / 2500 << "]\r\n";
    line(i, buf, sizeof buf);
    out << buf;
  }
  return path.string();
}

inline constexpr const char* kLongHeader =
    "PartNo|Desc|ProdCat|DiscGrps|DiscCats|Discount|USPrice|Can_price|Dm_price|Euro_price|"
    "Yen_price|GBP_price|Brzl_price|Chna_price|Can_price_meas|Dm_price_meas|"
    "Euro_price_meas|Yen_price_meas|GBP_price_meas|Brzl_price_meas|Chna_price_meas|"
    "BegFreq|EndingFreq|XRef|Avail_Code|AddtlCost";
inline constexpr const char* kLongCaption =
    "Part|Description|Category|Group|Cat|Disc|US|CAN|DM|EUR|YEN|GBP|BRL|RMB|CAN/ft|DM/ft|"
    "EUR/ft|YEN/ft|GBP/ft|BRL/ft|RMB/ft|Begin|End|XRef|Avail|Cost";
inline constexpr const char* kShortHeader =
    "PartNo|Desc|ProdCat|DiscGrps|DiscCats|Discount|USPrice|Can_price|Euro_price|GBP_price|"
    "BegFreq|EndingFreq|XRef|Avail_Code";
inline constexpr const char* kShortCaption =
    "Part|Description|Category|Group|Cat|Disc|US|CAN|EUR|GBP|Begin|End|XRef|Avail";

}  // namespace detail

/// A catalog of kParts entries in 40 groups with every price column filled, like M_lom.dat.
inline const std::string& catalogFile() {
  static const std::string name = detail::writeCatalog(
      "zor_bench_m_lom.dat", detail::kLongHeader, detail::kLongCaption, kParts,
      [](int i, char* line, std::size_t size) {
        const double us = 100 + (i % 9973) * 1.37;
        std::snprintf(line, size,
                      "ZP-%06d|Sample part %d, C-Band feed assembly with flange|Feeds|FEED|EACH|0.1|"
                      "%.2f|%.2f|%.2f|%.2f|%.2f|%.2f|%.2f|%.2f|0|0|0|0|0|0|0|3.625 GHz|6.425 GHz|"
                      "VX-%06d|B|0\r\n",
                      i, i, us, us * 1.36, us * 1.96, us * 0.92, us * 149.5, us * 0.79, us * 4.95,
                      us * 7.25, i);
      });
  return name;
}

/// A catalog of kParts entries in 40 groups with short lines: a US price, the other currencies 0.
inline const std::string& shortCatalogFile() {
  static const std::string name = detail::writeCatalog(
      "zor_bench_m_lom_short.dat", detail::kShortHeader, detail::kShortCaption, kParts,
      [](int i, char* line, std::size_t size) {
        const double us = 100 + (i % 9973) * 1.37;
        std::snprintf(line, size, "ZP-%07d|Horns %d|Feeds|FEED|EACH|0.1|%.2f|0|0|0|3.6 GHz|6.4 GHz|X%d|B\r\n",
                      i, i, us, i);
      });
  return name;
}

/// A catalog with header and caption but no part: the baseline of the peak-memory figures.
inline const std::string& emptyCatalogFile() {
  static const std::string name = detail::writeCatalog(
      "zor_bench_m_lom_empty.dat", detail::kLongHeader, detail::kLongCaption, 0,
      [](int, char*, std::size_t) {});
  return name;
}

}  // namespace zor::bench
