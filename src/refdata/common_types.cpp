/*
 * Builds the reflection type descriptions for antenna sizes and part numbers, each created once on
 * first call and returned by reference, and tells the system's own stored files apart by their
 * opening signature.
 */
#include "refdata/common_types.h"

#include <cstdio>
#include <memory>

namespace zor {

const TypeInfo& tiAntennaSize() {
  // The range accepts any byte value; only codes 0 to 16 carry identifiers in the table.
  static const TypeInfo ti = makeIntegerType(
      "TAntennaSize", 0, 255,
      std::make_shared<const IdentMap>(IdentMap{{
          {0, "as12MeterKALDRune"},
          {1, "as18MeterKALDRune"},
          {2, "as24MeterKALDRune"},
          {3, "as24MPrimeFocusTypeApproved"},
          {4, "as30MeterKALDRune"},
          {5, "as36MeterKALDRune"},
          {6, "as37MeterPipeMountable"},
          {7, "as37MeterTransportable"},
          {8, "as37Meter"},
          {9, "as45MeterTransportable"},
          {10, "as45Meter"},
          {11, "as46Meter"},
          {12, "as56Meter"},
          {13, "as65Meter"},
          {14, "as73Meter"},
          {15, "as76Meter"},
          {16, "as93Meter"},
      }}));
  return ti;
}

const TypeInfo& tiPartNumber() {
  static const TypeInfo ti = makeStringType("TPartNumber");
  return ti;
}

int ZorFileType(const std::string& fileName) {
  // Holding the handle with fclose as deleter closes the file on every return.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(fileName.c_str(), "rb"), &std::fclose);
  if (!f) return 0;
  TSignature head{};
  // A failed or short read gives 0 before any comparison, so a partly filled header is never
  // matched.
  if (std::fread(head.data(), 1, head.size(), f.get()) != head.size()) return 0;
  if (head == ProjectFileSignature) return 1;
  if (head == QuoteFileSignature) return 2;
  if (head == PlannerFileSignature) return 3;
  return 0;
}

}  // namespace zor
