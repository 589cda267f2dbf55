// libFuzzer harness for INI files and their numbered-section view: the text is parsed, every
// section listed, and objects read back from it — the sales contact's two sections, and a
// list whose items name their own classes (so lists nest in lists).
#include "catalog/contacts.h"
#include "fuzz_support.h"
#include "persist/codepage.h"
#include "persist/ini_file.h"
#include "persist/persistent.h"
#include "persist/string_list.h"

ZOR_FUZZ_INIT

namespace {
template <class F>
void rejectedIsFine(F&& read) {
  try {
    read();
  } catch (const zor::EMoxException&) {
    // Rejected input is fine; anything else escapes and is reported by the fuzzer.
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zor::TMOXINIFile ini("");  // no file behind it: nothing is read from or written to disk
  ini.SetText(zor::cp1252ToUtf8(zor::fuzz::text(data, size)));
  zor::TStringList sections;
  ini.ReadSections(sections);
  for (int i = 0; i < sections.Count(); ++i) {
    zor::TStringList values;
    ini.ReadSectionValues(sections.Strings(i), values);
  }
  zor::TSalesContact contact;
  rejectedIsFine([&] { contact.LoadFromINI(ini, "SalesContact"); });
  rejectedIsFine([&] { contact.ReadINIValues(ini, "SalesContact"); });
  zor::TCompanyContact entity;
  rejectedIsFine([&] { entity.LoadFromINI(ini, "SalesEntity"); });
  zor::TMoxPersistList list(true);
  rejectedIsFine([&] { list.LoadFromINI(ini, "P"); });
  rejectedIsFine([&] { (void)ini.Text(); });
  return 0;
}
