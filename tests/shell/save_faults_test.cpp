// Every save of the program under injected write faults: the file it replaces stays byte for
// byte as it was, no temporary file is left behind, and the failure reaches the caller.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "catalog/contacts.h"
#include "catalog/custom_discounts.h"
#include "cli/command.h"
#include "persist/app_dir.h"
#include "persist/atomic_file.h"
#include "planner/planner_controller.h"
#include "quote/copy_controller.h"
#include "quote/quotation_file.h"

namespace zor {
namespace {

namespace fs = std::filesystem;

// The four ways a write can fail, each reported with one errno text: DiskFull as ENOSPC,
// ReadOnlyFolder as EROFS, and the other two as EIO.
enum class Fault { WriteErrorAfter5Bytes, DiskFull, ReadOnlyFolder, FlushFails };

// Names a fault for SCOPED_TRACE only; the empty string after the switch covers a value outside
// the enum.
const char* faultName(Fault f) {
  switch (f) {
    case Fault::WriteErrorAfter5Bytes: return "write error after 5 bytes";
    case Fault::DiskFull: return "full disk";
    case Fault::ReadOnlyFolder: return "read-only folder";
    case Fault::FlushFails: return "flush fails";
  }
  return "";
}

/// A real file writer that fails the way fault says, as the operating system would report it.
class TFaultyWriter : public TFileWriter {
public:
  explicit TFaultyWriter(Fault fault) : FFault(fault) {}
  // A read-only folder fails before the real file is opened, so nothing is created on disk.
  void Open(const std::string& path) override {
    if (FFault == Fault::ReadOnlyFolder) fail(path, EROFS);
    FPath = path;
    FFile.Open(path);
  }
  // A full disk fails before any byte is written. WriteErrorAfter5Bytes first writes at most five
  // bytes for real, so a partly written file exists when the save sees the error, and the save
  // must clean it away.
  void Write(const void* data, std::size_t count) override {
    if (FFault == Fault::DiskFull) fail(FPath, ENOSPC);
    if (FFault == Fault::WriteErrorAfter5Bytes) {
      FFile.Write(data, std::min<std::size_t>(count, 5));
      fail(FPath, EIO);
    }
    FFile.Write(data, count);
  }
  // Fails before the real flush, after every Write has succeeded.
  void Flush() override {
    if (FFault == Fault::FlushFails) fail(FPath, EIO);
    FFile.Flush();
  }
  void Close() override { FFile.Close(); }

private:
  // The message carries both the path and the strerror text, the two things the test later
  // searches the caller's error for.
  [[noreturn]] static void fail(const std::string& path, int error) {
    throw EFCreateError("Cannot create file \"" + path + "\". " + std::strerror(error));
  }
  Fault FFault;
  std::string FPath;
  TPosixFileWriter FFile;
};

// A folder per process and test, emptied on creation and removed on destruction; the bin subfolder
// exists because two saves target files under bin/.
struct TempDir {
  fs::path path = fs::temp_directory_path() /
                  ("zor_save_faults_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  TempDir() {
    fs::remove_all(path);
    fs::create_directories(path / "bin");
  }
  ~TempDir() { fs::remove_all(path); }
};

// Reads the whole file in binary mode, so the embedded NUL and CR LF of the old content compare
// exactly.
std::string fileBytes(const fs::path& p) {
  std::stringstream s;
  s << std::ifstream(p, std::ios::binary).rdbuf();
  return s.str();
}

// Sorted names, so the before and after listings compare regardless of directory iteration order.
std::vector<std::string> folderEntries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

/// One save of the program: the file it replaces (relative to the folder) and the save itself,
/// which raises or returns its error text.
struct Save {
  const char* name;
  const char* target;
  std::function<std::string(const fs::path& dir)> run;
};

// Runs a save and returns the exception's text, or an empty string when the save returns normally;
// an empty result means success.
std::string caught(const std::function<void()>& save) {
  try {
    save();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

// Every save the program makes, each run inside a fresh TempDir; a save that needs the program
// folder sets it and restores the previous one before returning.
const Save kSaves[] = {
    {"planner file", "site.zpf",
     [](const fs::path& dir) {
       TZorPlannerController2 planner;
       planner.SetMotorCableLength(175);
       planner.SetWizardFileName((dir / "site.zpf").string());
       return caught([&] { planner.SaveFiles(); });
     }},
    {"quotation file", "quote.vqf",
     [](const fs::path& dir) {
       TLOMQuoteList quote;
       TLOMQuoteEntry entry;
       entry.SetPartNo("ZA12-KU");
       entry.SetCurrencyPrice(ctUSDollar, 100);
       quote.AddCopy(entry);
       return caught([&] { SaveQuotation(quote, (dir / "quote.vqf").string()); });
     }},
    {"custom discount file", "Acme.tvd",
     [](const fs::path& dir) {
       TCustomDiscount discount;
       discount.Name = "Acme";
       return caught([&] { discount.SaveToFile((dir / "Acme.tvd").string()); });
     }},
    {"sales contact INI", "bin/SalesContact.INI",
     [](const fs::path& dir) {
       const std::string savedApp = applicationDir();
       setApplicationDir(dir.string());
       std::string error;
       {
         TSalesContactInformation info;
         info.Path = "bin/";
         info.FileName = "SalesContact.dat";
         info.IniFileName = "SalesContact.INI";
         info.EditSalesContact([](TSalesContact& c, TCompanyContact& e) {
           c.Contact = "Dana Reyes";
           e.City = "Cedar Falls";
           return true;
         });
         error = caught([&] { info.SaveIfModified(); });
         EXPECT_EQ(info.Modified(), !error.empty()) << "an edit that was not saved stays modified";
       }  // the destructor's retry fails as quietly as it should
       setApplicationDir(savedApp);
       return error;
     }},
    {"copy settings", "Copy.cfg",
     [](const fs::path& dir) {
       TEntryCopyController copy;
       copy.Selected.Add("PartNo");
       return caught([&] { copy.SaveToFile((dir / "Copy.cfg").string()); });
     }},
    {"data set field list", "bin/Fields.txt",
     [](const fs::path& dir) {
       const std::string savedApp = applicationDir();
       setApplicationDir(dir.string());
       TClipStrings fields;
       fields.FPath = "bin/";
       fields.FFileName = "Fields.txt";
       fields.Fields.Add("PartNo");
       const std::string error = caught([&] { fields.SaveToFile(); });
       setApplicationDir(savedApp);
       return error;
     }},
    {"zor sds pack", "sup_1.sds",
     [](const fs::path& dir) {
       // The input is written and removed inside the save, so the folder listing taken before the
       // save still matches afterward when packing leaves nothing else.
       std::ofstream(dir / "sup_1.dat") << "Group|Discount\r\nA|0.25\r\n";
       std::ostringstream out, err;
       const int code = cli::runCli(
           {"zor", "sds", "pack", (dir / "sup_1.dat").string(), (dir / "sup_1.sds").string()},
           out, err, dir.string());
       fs::remove(dir / "sup_1.dat");
       // A non-kOk exit code turns into the error stream's text, the counterpart of a thrown
       // exception in the other saves.
       return code == cli::kOk ? std::string() : err.str();
     }},
};

TEST(SaveFaults, EverySaveKeepsTheOldFileAndReportsTheFailure) {
  // Fifteen bytes: the 13 of "old content\r\n" plus a NUL and 0xAA, so a truncated or text-mode
  // rewrite would not compare equal; the explicit length is needed because the NUL would end a
  // plain C string.
  const std::string oldBytes = std::string("old content\r\n\0\xAA", 15);
  for (const Save& save : kSaves) {
    for (const Fault fault : {Fault::WriteErrorAfter5Bytes, Fault::DiskFull, Fault::ReadOnlyFolder,
                              Fault::FlushFails}) {
      SCOPED_TRACE(std::string(save.name) + ", " + faultName(fault));
      TempDir dir;
      const fs::path target = dir.path / save.target;
      // Written with a plain ofstream before the override exists, so the old file is set up
      // without any faulty writer.
      std::ofstream(target, std::ios::binary) << oldBytes;
      const auto before = folderEntries(target.parent_path());

      std::string error;
      {
        // Every file writer the save creates is a TFaultyWriter until this block ends.
        TFileWriterOverride faulty([fault] { return std::make_unique<TFaultyWriter>(fault); });
        error = save.run(dir.path);
      }
      EXPECT_NE(error.find(target.filename().string()), std::string::npos)
          << "the failure must reach the caller naming the file: '" << error << "'";
      EXPECT_NE(error.find(std::strerror(fault == Fault::DiskFull       ? ENOSPC
                                         : fault == Fault::ReadOnlyFolder ? EROFS
                                                                          : EIO)),
                std::string::npos)
          << error;
      // The old file must be unchanged and the listing identical, which rules out both an in-place
      // write and a leftover temporary.
      EXPECT_EQ(fileBytes(target), oldBytes);
      EXPECT_EQ(folderEntries(target.parent_path()), before) << "no temporary file is left";
    }
  }
}

TEST(SaveFaults, EverySaveReplacesItsFileInOneAtomicWrite) {
  // One write per save: a save made of several (the sales contact's two sections) could
  // fail between them and leave the file half updated.
  for (const Save& save : kSaves) {
    SCOPED_TRACE(save.name);
    TempDir dir;
    const fs::path target = dir.path / save.target;
    std::ofstream(target, std::ios::binary) << "old";
    int writes = 0;
    {
      // Counts the writers the save asks for while still writing through the real POSIX writer; a
      // count of one means the file was written in a single pass.
      TFileWriterOverride counting([&writes] {
        ++writes;
        return std::make_unique<TPosixFileWriter>();
      });
      EXPECT_EQ(save.run(dir.path), "");
    }
    EXPECT_EQ(writes, 1);
    // The file changed, so that single write did replace it.
    EXPECT_NE(fileBytes(target), "old");
  }
}

}  // namespace
}  // namespace zor
