/*
 * Round-trips a discount list through `zor tvd`: pack turns a text file into a .tvd that
 * TCustomDiscount::LoadFromFile reads, and unpack turns it back into the same bytes. Bad text
 * input makes pack fail with kFailure and a message naming the file and the line. Unpacking a file
 * that is not a .tvd fails without creating the output file. Too few arguments give kUsage, and
 * --help prints the tvd usage text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "catalog/custom_discounts.h"
#include "cli/command.h"

namespace zor::cli {
namespace {

namespace fs = std::filesystem;

struct TvdRun {
  int code;
  std::string out, err;
};

TvdRun zor(std::vector<std::string> args) {
  args.insert(args.begin(), "zor");
  std::ostringstream out, err;
  const int code = runCli(args, out, err, "/nonexistent");
  return {code, out.str(), err.str()};
}

std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(CliTvd, PackWritesWhatTheCatalogReadsAndUnpackGivesTheTextBack) {
  const fs::path dir = fs::path(testing::TempDir()) / "zor_cli_tvd";
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The name holds the single byte E9. The loaded name below is compared with the two bytes C3 A9,
  // so the name is converted on loading. Unpack still gives E9 back, because back.txt must equal
  // this text.
  const std::string text = "Name=Caf\xE9 Plus\r\nDefaultSchedule=Dealer\r\nGroup Antennas=0.1\r\nPart ZA12-KU=0.15\r\n";
  std::ofstream(dir / "in.txt", std::ios::binary) << text;
  ASSERT_EQ(zor({"tvd", "pack", (dir / "in.txt").string(), (dir / "Plus.tvd").string()}).code, kOk);
  TCustomDiscount d;
  d.LoadFromFile((dir / "Plus.tvd").string());
  EXPECT_EQ(d.Name, "Caf\xC3\xA9 Plus");
  // Only the Group and Part lines count as entries, and the second one, Item(1), is the 0.15 part
  // discount.
  ASSERT_EQ(d.Count(), 2);
  EXPECT_DOUBLE_EQ(d.Item(1)->Discount, 0.15);
  ASSERT_EQ(zor({"tvd", "unpack", (dir / "Plus.tvd").string(), (dir / "back.txt").string()}).code, kOk);
  EXPECT_EQ(readText(dir / "back.txt"), text);

  // Bad input names the file and line and leaves the output alone.
  std::ofstream(dir / "bad.txt", std::ios::binary) << "Name=X\r\nPart ZA12-KU=0.3.5\r\n";
  const TvdRun bad = zor({"tvd", "pack", (dir / "bad.txt").string(), (dir / "Plus.tvd").string()});
  EXPECT_EQ(bad.code, kFailure);
  EXPECT_NE(bad.err.find((dir / "bad.txt").string() + " line 2: discount \"0.3.5\""), std::string::npos) << bad.err;
  EXPECT_EQ(zor({"tvd", "unpack", (dir / "in.txt").string(), (dir / "x.txt").string()}).code, kFailure);
  EXPECT_FALSE(fs::exists(dir / "x.txt"));
  EXPECT_EQ(zor({"tvd", "pack", "a"}).code, kUsage);
  const TvdRun help = zor({"tvd", "--help"});
  // rfind with start 0 returns 0 only when the output begins with the usage text.
  EXPECT_EQ(help.out.rfind("usage: zor tvd", 0), 0u) << help.out;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zor::cli
