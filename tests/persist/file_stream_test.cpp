#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "persist/stream.h"
#include "support/temp_folder.h"

namespace zor {
namespace {

TEST(FileStream, AReadErrorOrAFileEndingEarlyIsAnErrorNamingTheFile) {
  {
    // The memory of this process opens as a file, and its first bytes cannot be read (nothing
    // is mapped at address 0): a real read error, as a failing disk gives one.
    TFileStream mem("/proc/self/mem");
    char buf[16];
    try {
      mem.Read(buf, sizeof buf);
      ADD_FAILURE() << "a failed read looked like the end of the file";
    } catch (const EStreamError& e) {
      EXPECT_STREQ(e.what(), "Cannot read file \"/proc/self/mem\". Input/output error");
    }
  }
  test::TempFolder dir;
  const std::string file = dir.file("table.dat");
  // Larger than the C library's buffer, which may already hold the first block when the file
  // shrinks between the size and the read.
  std::ofstream(file, std::ios::binary) << std::string(100000, 'x');
  TFileStream f(file);
  std::filesystem::resize_file(file, 10);
  std::string bytes(static_cast<std::size_t>(f.Size()), '\0');
  try {
    f.ReadAll(bytes.data(), bytes.size());
    ADD_FAILURE() << "a short read gave the whole file";
  } catch (const EStreamError& e) {
    const std::string what = e.what();
    EXPECT_EQ(what.rfind("Cannot read file \"" + file + "\". It ended after ", 0), 0u) << what;
    EXPECT_TRUE(what.ends_with(" of 100000 bytes")) << what;
  }
}

}  // namespace
}  // namespace zor
