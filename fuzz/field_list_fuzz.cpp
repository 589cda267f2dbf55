// libFuzzer harness for the field-list reader: any bytes must either load or raise one of the
// library's exceptions, without crashing, hanging or reading out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "persist/field_list.h"
#include "shell/core/core_init.h"

namespace zor {
namespace {

ZOR_ENUM(TFuzzKind, fkNone, fkLow, fkHigh)
ZOR_SET(TFuzzKinds, TFuzzKind)

/// A record with one property of every kind a table column can hold.
class TFuzzRow : public TMoxPersistent {
  ZOR_CLASS(TFuzzRow)
  int FNum = 0;
  char FSep = 0;
  TFuzzKind FKind = fkNone;
  TFuzzKinds FKinds;
  bool FFlag = false;
  double FPrice = 0;
  double FWhen = 0;
  std::string FText;
  void Assign(const TPersistent& s) override { *this = static_cast<const TFuzzRow&>(s); }
  TFuzzRow() = default;
  TFuzzRow(const TFuzzRow&) = default;
  TFuzzRow& operator=(const TFuzzRow&) = default;
};
ZOR_DEFINE_CLASS(TFuzzRow, TMoxPersistent) {
  b.prop("Num", &TFuzzRow::FNum);
  b.prop("Sep", &TFuzzRow::FSep);
  b.prop("Kind", &TFuzzRow::FKind);
  b.prop("Kinds", &TFuzzRow::FKinds);
  b.prop("Flag", &TFuzzRow::FFlag);
  b.prop("Price", &TFuzzRow::FPrice);
  b.prop("When", &TFuzzRow::FWhen, &tiDateTime());
  b.prop("Text", &TFuzzRow::FText);
}

class TFuzzList : public TMOXFileDataList {
public:
  const ClassInfo* ItemClass() const override { return &TFuzzRow::staticClassInfo(); }
};

}  // namespace
}  // namespace zor

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zor::initCore();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zor::TFuzzList list;
  try {
    list.LoadFromDataBytes(std::string(reinterpret_cast<const char*>(data), size), "fuzz.dat");
  } catch (const zor::EMoxException&) {
    // Rejected input is fine; anything else escapes and is reported by the fuzzer.
  }
  return 0;
}
