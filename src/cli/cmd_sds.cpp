#include <cstdint>
#include <span>

#include "cli/command.h"
#include "cli/commands_list.h"
#include "cli/supplemental_key.h"
#include "persist/atomic_file.h"
#include "persist/blowfish_stream.h"
#include "persist/stream.h"

namespace zor::cli {

namespace {

/// `zor sds pack|unpack`: enciphers or deciphers a supplemental discount file with the catalog's key.
class SdsCommand : public Command {
public:
  std::string name() const override { return "sds"; }
  std::string summary() const override { return "pack or unpack an enciphered supplemental discount file"; }
  std::string usage() const override {
    return "usage: zor sds pack IN.dat OUT.sds\n"
           "       zor sds unpack IN.sds OUT.dat\n\n"
           "pack enciphers the bytes of IN with the catalog's supplemental-discount key into the\n"
           "enciphered stream form the program reads (\"ACTIV\" header, length, Blowfish CFB-8);\n"
           "unpack reverses it. OUT is replaced atomically: on failure the old OUT stays.\n\n"
           "Exit status: 0 done, 1 unreadable or damaged input, 2 usage error.\n";
  }

  int run(Context& ctx, const std::vector<std::string>& args) override {
    if (args.size() != 3 || (args[0] != "pack" && args[0] != "unpack")) {
      ctx.err << "zor sds: expected 'pack IN OUT' or 'unpack IN OUT' (see zor sds --help)\n";
      return kUsage;
    }
    TMemoryStream in(readFileBytes(args[1]));
    TBlowfishSubStream cipher;
    cipher.SetKey(kSupplementalDiscountKey);
    if (args[0] == "pack") {
      cipher.EncipherFrom(in);
    } else {
      try {
        cipher.DecipherFrom(in);
      } catch (const std::exception& e) {
        ctx.err << "zor sds: " << args[1] << ": " << e.what() << "\n";
        return kFailure;
      }
    }
    const std::vector<std::uint8_t>& bytes = cipher.Bytes();
    atomicWriteFile(args[2], std::span<const std::uint8_t>(bytes.data(), bytes.size()));
    return kOk;
  }
};

}  // namespace

std::unique_ptr<Command> makeSdsCommand() { return std::make_unique<SdsCommand>(); }

}  // namespace zor::cli
