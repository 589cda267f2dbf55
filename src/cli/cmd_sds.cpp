#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "catalog/supplemental_discounts.h"
#include "cli/command.h"
#include "cli/commands_list.h"
#include "persist/atomic_file.h"
#include "persist/codepage.h"
#include "persist/stream.h"

namespace zor::cli {

namespace {

// A supplemental table is a short text file; anything bigger is not one.
constexpr std::uintmax_t kMaxTableBytes = std::uintmax_t{64} << 20;

/// The lines of a plain supplemental table (Windows-1252 text). Refuses what cannot be one: a
/// file that is already enciphered, or a line holding a control character other than a tab,
/// naming the file and line.
TStringList readPlainTable(const std::string& fileName) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(fileName, ec) &&
      std::filesystem::file_size(fileName, ec) > kMaxTableBytes)
    throw EMoxException(fileName + ": larger than 64 MiB, not a supplemental table");
  const std::vector<std::uint8_t> bytes = readFileBytes(fileName);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (text.substr(0, 5) == "ACTIV")
    throw EMoxException(fileName + ": already enciphered (unpack it first)");
  int line = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n' || (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
      ++line;
    } else if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7F) {
      throw EMoxException(fileName + " line " + std::to_string(line) + ": control character " +
                          std::to_string(c) + " in a text table");
    }
  }
  TStringList lines;
  lines.SetText(cp1252ToUtf8(text));
  return lines;
}

/// `zor sds pack|unpack`: converts a supplemental discount table between its plain text form
/// and the enciphered object form the catalog reads.
class SdsCommand : public Command {
public:
  std::string name() const override { return "sds"; }
  std::string summary() const override { return "pack or unpack an enciphered supplemental discount file"; }
  std::string usage() const override {
    return "usage: zor sds pack IN.dat OUT.sds\n"
           "       zor sds unpack IN.sds OUT.dat\n\n"
           "pack reads the text table IN (Windows-1252 lines; line 1 names the groups, separated\n"
           "by '|') and writes it as the enciphered supplemental discount file the catalog reads:\n"
           "a supplemental-discounts record holding the lines, enciphered with the catalog's key.\n"
           "unpack reads such a file and writes its lines back as text (CR LF line ends).\n"
           "OUT is replaced atomically: on failure the old OUT stays.\n\n"
           "Exit status: 0 done, 1 unreadable or damaged input, 2 usage error.\n";
  }

  int run(Context&, const std::vector<std::string>& args) override {
    if (args.size() != 3 || (args[0] != "pack" && args[0] != "unpack"))
      throw CliError(kUsage, "expected 'pack IN OUT' or 'unpack IN OUT' (see zor sds --help)");
    const std::string& in = args[1];
    const std::string& out = args[2];
    if (args[0] == "pack") {
      SaveSupplementalDiscounts(readPlainTable(in), out);
      return kOk;
    }
    TSupplementalDiscounts sup;
    try {
      sup.LoadFromFile(in, kSupplementalDiscountKey);
    } catch (const std::exception& e) {
      throw CliError(kFailure, namingFile(in, e.what()));
    }
    const std::string text = utf8ToCp1252(sup.BinaryText->Text());
    atomicWriteFile(out, std::span<const std::uint8_t>(
                             reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    return kOk;
  }
};

}  // namespace

std::unique_ptr<Command> makeSdsCommand() { return std::make_unique<SdsCommand>(); }

}  // namespace zor::cli
