/*
 * Implements `zor tvd`, which converts a custom discount between Windows-1252 text and the .tvd
 * file form. pack checks the input size, reads the bytes, converts them to UTF-8 and parses them
 * with CustomDiscountFromText into a TCustomDiscount, then writes it with SaveToFile. unpack loads
 * the .tvd into the same kind of object and writes CustomDiscountToText, converted back to
 * Windows-1252, through atomicWriteFile. Any failure while reading or parsing the input becomes
 * exit 1 naming the input file.
 */
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "catalog/custom_discount_text.h"
#include "cli/command.h"
#include "cli/commands_list.h"
#include "persist/atomic_file.h"
#include "persist/codepage.h"
#include "persist/stream.h"

namespace zor::cli {

namespace {

// A discount agreement is a few lines; anything bigger is not one.
constexpr std::uintmax_t kMaxTextBytes = std::uintmax_t{16} << 20;

/// `zor tvd pack|unpack`: converts a custom discount between its text form and the ".tvd"
/// file the catalog reads from its Discounts folder.
class TvdCommand : public Command {
public:
  std::string name() const override { return "tvd"; }
  std::string summary() const override { return "pack or unpack a custom discount file (.tvd)"; }
  std::string usage() const override {
    return "usage: zor tvd pack IN.txt OUT.tvd\n"
           "       zor tvd unpack IN.tvd OUT.txt\n\n"
           "pack reads a custom discount in text form (Windows-1252; ';' starts a comment):\n"
           "  Name=Dealer Plus             the name users choose as the catalog's schedule\n"
           "  DefaultSchedule=Dealer       the price column applied with it (or Default)\n"
           "  Group Antennas.Feeds=0.12    a discount for a catalog group and all below it\n"
           "  Part ZA12-KU=0.15            a discount for one part (wins over its groups)\n"
           "and writes the .tvd file the catalog reads from its Discounts folder. Discounts are\n"
           "fractions in 0..1. unpack writes a .tvd file back in text form.\n"
           "OUT is replaced atomically: on failure the old OUT stays.\n\n"
           "Exit status: 0 done, 1 unreadable or damaged input, 2 usage error.\n";
  }

  int run(Context&, const std::vector<std::string>& args) override {
    if (args.size() != 3 || (args[0] != "pack" && args[0] != "unpack"))
      throw CliError(kUsage, "expected 'pack IN OUT' or 'unpack IN OUT' (see zor tvd --help)");
    const std::string& in = args[1];
    const std::string& out = args[2];
    TCustomDiscount discount;
    try {
      if (args[0] == "pack") {
        std::error_code ec;
        // The limit is applied only when file_size succeeded. On an error such as a missing file,
        // file_size returns the largest uintmax_t and sets ec, the !ec test fails, and
        // readFileBytes then reports the problem.
        if (std::filesystem::file_size(in, ec) > kMaxTextBytes && !ec)
          throw EMoxException("larger than 16 MiB, not a custom discount text");
        const std::vector<std::uint8_t> bytes = readFileBytes(in);
        CustomDiscountFromText(
            cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())),
            in, discount);
      } else {
        discount.LoadFromFile(in);
      }
    } catch (const std::exception& e) {
      throw CliError(kFailure, namingFile(in, e.what()));
    }
    // Writing happens outside the try, so a write failure is not turned into a CliError naming the
    // input here and propagates unchanged.
    if (args[0] == "pack") {
      discount.SaveToFile(out);
    } else {
      // Converting back from UTF-8 to Windows-1252 gives unpack's output the same encoding pack
      // reads.
      const std::string text = utf8ToCp1252(CustomDiscountToText(discount));
      atomicWriteFile(out, std::span<const std::uint8_t>(
                               reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }
    return kOk;
  }
};

}  // namespace

std::unique_ptr<Command> makeTvdCommand() { return std::make_unique<TvdCommand>(); }

}  // namespace zor::cli
