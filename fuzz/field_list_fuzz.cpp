// libFuzzer harness for the field-list reader: the first byte picks the table class (a record
// with a column of every kind, or one of the tables the program loads); the rest
// must either load or raise one of the library's exceptions, without crashing, hanging or
// reading out of bounds.
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "persist/field_list.h"
#include "tables.h"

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

std::unique_ptr<TMOXFileDataList> makeTable(std::uint8_t pick) {
  const std::size_t n = pick % (fuzz::kTables.size() + 1);
  if (n == fuzz::kTables.size()) return std::make_unique<TFuzzList>();
  return createAs<TMOXFileDataList>(ClassRegistry::instance().get(fuzz::kTables[n].className));
}

}  // namespace
}  // namespace zor

ZOR_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::unique_ptr<zor::TMOXFileDataList> list = zor::makeTable(data[0]);
  try {
    list->LoadFromDataBytes(std::string(zor::fuzz::text(data + 1, size - 1)), "fuzz.dat");
  } catch (const zor::EMoxException&) {
    // Rejected input is fine; anything else escapes and is reported by the fuzzer.
  }
  return 0;
}
