// libFuzzer harness for the object-record streams: the first byte picks how the rest is read —
// as loose filer values, as one object record of any registered class, or as a stored list
// behind its class signature. Any input must load or raise one of the library's exceptions.
#include "fuzz_support.h"
#include "persist/object_stream.h"
#include "persist/persistent.h"

ZOR_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  zor::TMemoryStream in = zor::fuzz::stream(data + 1, size - 1);
  try {
    switch (data[0] % 3) {
      case 0: {
        zor::TMoxReader reader(in);
        while (in.Remaining() > 0) reader.SkipValue();
        break;
      }
      case 1: {
        zor::TMoxReader reader(in);
        reader.ReadObject("");
        break;
      }
      default: {
        zor::TMoxPersistList list(true);
        list.LoadFromStream(in, {});
        break;
      }
    }
  } catch (const zor::EMoxException&) {
    // Rejected input is fine; anything else escapes and is reported by the fuzzer.
  }
  return 0;
}
