/*
 * Implements `zor dump`, which reads one file's bytes, decodes them with DumpStream and prints the
 * resulting tree as text or JSON. The arguments give the output form, at most one file and an
 * optional key, and kSupplementalDiscountKey is always passed as the key DumpStream falls back on.
 * Decoding finishes before anything is printed, so a damaged file yields only the error message.
 */
#include "catalog/supplemental_discounts.h"
#include "cli/command.h"
#include "cli/commands_list.h"
#include "persist/stream.h"
#include "persist/stream_dump.h"

namespace zor::cli {

namespace {

/// `zor dump`: shows any stored object file as a tree, without creating its objects.
class DumpCommand : public Command {
public:
  std::string name() const override { return "dump"; }
  std::string summary() const override { return "show a stored file (.zpf, .vqf, .tvd, .sds) as a tree"; }
  std::string usage() const override {
    return "usage: zor dump FILE [--json] [--key KEY | --sds]\n\n"
           "Decodes FILE by its signature (planner file, quotation file, custom discount file,\n"
           "or none) and prints its records, properties with typed values and list items as an\n"
           "indented tree.\n\n"
           "  --json      print the tree as JSON instead\n"
           "  --key KEY   decipher an enciphered body with KEY\n"
           "  --sds       decipher with the catalog's supplemental-discount key (.sds files)\n\n"
           "A body that begins with the enciphered header is deciphered with the catalog's key\n"
           "when no key is given. A record whose stored length differs from its content is\n"
           "shown with a note, as the loaders pass over that length; bytes after what the\n"
           "loaders read are counted as trailing.\n\n"
           "Exit status: 0 done, 1 unreadable or damaged file, 2 usage error.\n";
  }

  int run(Context& ctx, const std::vector<std::string>& args) override {
    bool json = false;
    std::string file, key;
    // Options may come before or after FILE; --sds and --key set the same key, so the later of the
    // two wins.
    for (size_t i = 0; i < args.size(); ++i) {
      const std::string& a = args[i];
      if (a == "--json") {
        json = true;
      } else if (a == "--sds") {
        key = kSupplementalDiscountKey;
      } else if (a == "--key") {
        if (i + 1 >= args.size()) {
          ctx.err << "zor dump: --key needs a key\n";
          return kUsage;
        }
        key = args[++i];
      } else if (!a.empty() && a[0] == '-') {
        ctx.err << "zor dump: unknown option '" << a << "' (see zor dump --help)\n";
        return kUsage;
      } else if (file.empty()) {
        file = a;
      } else {
        ctx.err << "zor dump: only one FILE, got '" << a << "' too\n";
        return kUsage;
      }
    }
    if (file.empty()) {
      ctx.err << "zor dump: no FILE given (see zor dump --help)\n";
      return kUsage;
    }
    StreamDump dump;
    try {
      // key stays empty unless --key or --sds was given; the third argument is the key used for a
      // body that starts with the enciphered header.
      dump = DumpStream(readFileBytes(file), key, kSupplementalDiscountKey);
    } catch (const std::exception& e) {
      // Read failures and decode failures both end here, reported with the file name.
      ctx.err << "zor dump: " << file << ": " << e.what() << "\n";
      return kFailure;
    }
    ctx.out << (json ? DumpJson(dump) : DumpText(dump));
    return kOk;
  }
};

}  // namespace

std::unique_ptr<Command> makeDumpCommand() { return std::make_unique<DumpCommand>(); }

}  // namespace zor::cli
