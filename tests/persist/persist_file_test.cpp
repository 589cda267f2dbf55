/*
 * Tests the file layer around the object stream: saving and loading by file name with and without
 * a key, error messages that name the file, a size cap on loading, and atomic replacement of an
 * existing file. Each test works in its own temporary folder, emptied before and removed after.
 * Counting the files in that folder shows that no temporary file survives a save, whether it
 * finished or failed. TFailingWriter writes only up to a byte limit and then throws, as a full
 * disk would.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "persist/atomic_file.h"
#include "persist/blowfish_stream.h"
#include "persist/object_stream.h"
#include "persist/persistent.h"

namespace zor {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// One string property under signature SDS, so its files start with that signature's eight bytes.
class TPfRecord : public TMoxPersistent {
  ZOR_CLASS(TPfRecord)
  std::string FText;
  TSignature GetSignature() const override { return makeSignature("SDS"); }
};
ZOR_DEFINE_CLASS(TPfRecord, TMoxPersistent) { b.prop("Text", &TPfRecord::FText); }

/// A list whose second item cannot be written.
class TPfBadItem : public TMoxPersistent {
  ZOR_CLASS(TPfBadItem)
  std::string GetText() const { throw EMoxException("cannot read"); }
  void SetText(const std::string&) {}
};
// The getter always throws, so saving any object that holds this item fails while the record is
// being built.
ZOR_DEFINE_CLASS(TPfBadItem, TMoxPersistent) { b.prop("Text", &TPfBadItem::GetText, &TPfBadItem::SetText); }

/// Writes through to a real file but fails once more than `limit` bytes were asked for.
class TFailingWriter : public TPosixFileWriter {
public:
  explicit TFailingWriter(std::size_t limit) : limit_(limit) {}
  // room is what is left of the limit, clamped at zero once written_ reaches it. With limit 4096
  // and 4000 written, a 200-byte request writes 96 bytes and throws. A request that exactly fills
  // the room succeeds.
  void Write(const void* data, std::size_t count) override {
    const std::size_t room = limit_ - std::min(limit_, written_);
    TPosixFileWriter::Write(data, std::min(room, count));
    written_ += std::min(room, count);
    if (count > room) throw EStreamError("No space left on device");
  }

private:
  std::size_t limit_;
  std::size_t written_ = 0;
};

Bytes fileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

class PersistFile : public ::testing::Test {
protected:
  static void SetUpTestSuite() { registerClasses<TPfRecord, TPfBadItem>(); }
  void SetUp() override {
    // Combines the random seed and the test name so each test gets its own folder. Any leftover
    // from an earlier run is removed first.
    dir_ = fs::temp_directory_path() /
           ("zor_persist_file_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // A save that leaves only its target behind gives 1.
  std::size_t filesInDir() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
  }
  fs::path dir_;
};

TEST_F(PersistFile, SaveAndLoadByFileNameWithAndWithoutKey) {
  const TSignature sig = makeSignature("SDS");
  const Bytes sigBytes(sig.begin(), sig.end());
  // Covers no key, a short key and an 80-byte key. The first eight bytes are the signature every
  // time. Keyed files have the five checked bytes right after it and unkeyed files do not. One
  // file remains after each save.
  for (const std::string& key : {std::string(), std::string("secret"), std::string(80, 'k')}) {
    TPfRecord r;
    r.FText = "discount 0.25";
    const std::string name = (dir_ / "sup_1.sds").string();
    r.SaveToFile(name, key);
    const Bytes bytes = fileBytes(name);
    ASSERT_GE(bytes.size(), 13u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8), sigBytes);
    // A keyed file holds the enciphered stream after the signature, never the plain record.
    EXPECT_EQ(Bytes(bytes.begin() + 8, bytes.begin() + 13) == Bytes({'A', 'C', 'T', 'I', 'V'}),
              !key.empty()) << key;
    TPfRecord back;
    back.LoadFromFile(name, key);
    EXPECT_EQ(back.FText, "discount 0.25") << key;
    EXPECT_EQ(filesInDir(), 1u);
  }
}

TEST_F(PersistFile, KeysAreCutTo56BytesAndAWrongKeyFails) {
  TPfRecord r;
  r.FText = "x";
  TMemoryStream m;
  // Only the first 56 key bytes count: any key sharing them loads, while a different or empty key
  // throws. Giving a key for an unkeyed stream fails with ESignatureErr.
  r.SaveToStream(m, std::string(56, 'k') + "ignored");
  for (const auto& [key, ok] : std::vector<std::pair<std::string, bool>>{
           {std::string(56, 'k'), true}, {std::string(56, 'k') + "other", true},
           {"wrong key", false}, {"", false}}) {
    TPfRecord back;
    m.SetPosition(0);
    if (ok) {
      back.LoadFromStream(m, key);
      EXPECT_EQ(back.FText, "x");
    } else {
      EXPECT_THROW(back.LoadFromStream(m, key), EMoxException) << key;
    }
  }
  TPfRecord plain;
  TMemoryStream unkeyed;
  plain.SaveToStream(unkeyed);
  unkeyed.SetPosition(0);
  EXPECT_THROW(plain.LoadFromStream(unkeyed, "key"), ESignatureErr);
}

TEST_F(PersistFile, LoadingAMissingOrDamagedFileNamesIt) {
  // A missing file raises EFileDoesNotExist with the path in its message, and a file cut by three
  // bytes fails with the path in the message too. A file over 64 << 20 = 67108864 bytes is refused
  // by its size.
  const std::string missing = (dir_ / "none.zpf").string();
  TPfRecord r;
  try {
    r.LoadFromFile(missing);
    FAIL();
  } catch (const EFileDoesNotExist& e) {
    EXPECT_EQ(std::string(e.what()), missing + " : File Does Not Exist");
  }
  const std::string cut = (dir_ / "cut.zpf").string();
  r.FText = "abc";
  r.SaveToFile(cut);
  fs::resize_file(cut, fs::file_size(cut) - 3);
  try {
    r.LoadFromFile(cut);
    FAIL();
  } catch (const EMoxException& e) {
    EXPECT_NE(std::string(e.what()).find(cut), std::string::npos) << e.what();
  }
  EXPECT_EQ(r.FText, "abc");
  // Far larger than any stored object file: refused before a byte is read (sparse, no disk).
  const std::string huge = (dir_ / "huge.zpf").string();
  r.SaveToFile(huge);
  fs::resize_file(huge, (std::uintmax_t{64} << 20) + 1);
  try {
    r.LoadFromFile(huge);
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_EQ(std::string(e.what()),
              huge + ": file of 67108865 bytes is larger than 67108864 bytes");
  }
}

TEST_F(PersistFile, AFailedSaveLeavesTheOldFileByteForByte) {
  // atomicWriteFile must leave the target as it was, byte for byte, and remove its temporary file
  // wherever writing fails. The writer's EStreamError reaches the caller as EFCreateError.
  const fs::path target = dir_ / "quote.vqf";
  TPfRecord old;
  old.FText = "the old content";
  old.SaveToFile(target.string());
  const Bytes before = fileBytes(target);

  TMemoryStream big;
  TPfRecord bigger;
  bigger.FText = std::string(5000, 'n');
  bigger.SaveToStream(big);
  // The limits fail before any byte, after one byte, mid-file and one byte short of the end.
  for (std::size_t limit : {std::size_t{0}, std::size_t{1}, std::size_t{4096}, big.Bytes().size() - 1}) {
    TFailingWriter writer(limit);
    EXPECT_THROW(atomicWriteFile(target.string(), big.Bytes(), writer), EFCreateError) << limit;
    EXPECT_EQ(fileBytes(target), before) << limit;
    EXPECT_EQ(filesInDir(), 1u) << "temporary file left behind at limit " << limit;
  }
  // A record that fails while it is being built never reaches the file either.
  TMoxPersistList list(true);
  list.Add(std::make_unique<TPfRecord>());
  list.Add(std::make_unique<TPfBadItem>());
  try {
    list.SaveToFile(target.string());
    FAIL();
  } catch (const EMoxException& e) {
    EXPECT_STREQ(e.what(), "1");  // the index of the item that failed
  }
  EXPECT_EQ(fileBytes(target), before);
  EXPECT_EQ(filesInDir(), 1u);

  // A limit equal to the size is just enough, so the same path then replaces the file.
  TFailingWriter roomy(big.Bytes().size());
  atomicWriteFile(target.string(), big.Bytes(), roomy);
  EXPECT_EQ(fileBytes(target), big.Bytes());
}

TEST_F(PersistFile, SavingIntoAMissingFolderFailsNamingTheFile) {
  // The message must name the requested file, not the temporary name used while writing.
  const std::string name = (dir_ / "no" / "such.zpf").string();
  try {
    TPfRecord().SaveToFile(name);
    FAIL();
  } catch (const EFCreateError& e) {
    EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()).find(".tmp"), std::string::npos) << "names the hidden file: " << e.what();
  }
}

// Any name the system takes can be saved under: the temporary file beside it has a short name
// of its own.
TEST_F(PersistFile, TheLongestNamesTheSystemTakesCanBeSaved) {
  // Subtracting 4 leaves room for ".zpf", so each whole file name is exactly 240 or 255
  // characters.
  for (const std::size_t length : {std::size_t{240}, std::size_t{255}}) {
    const std::string name = (dir_ / (std::string(length - 4, 'q') + ".zpf")).string();
    TPfRecord r;
    r.FText = "long name";
    r.SaveToFile(name);
    TPfRecord back;
    back.LoadFromFile(name);
    EXPECT_EQ(back.FText, "long name") << length;
  }
}

}  // namespace
}  // namespace zor
