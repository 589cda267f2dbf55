/*
 * Tests list components that load a table file into a TMOXFileDataList. They cover lookup limited
 * to the program folder, case-insensitive file names, errors sent to OnLoadError, AutoLoad on
 * Loaded, Assign copies, and resolvePath. They also cover TMOXListController, which loads an
 * owner's list components in order. The fixture points the application folder and the current
 * directory at separate temporary folders, each with a "data" folder, and restores both
 * afterwards. A table file starts with a line of field names and a second header line, followed by
 * one row per line.
 */
#include "persist/list_component.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "persist/app_dir.h"
#include "persist/field_list.h"
#include "persist/file_resolve.h"

namespace zor {
namespace {

namespace fs = std::filesystem;

class TLcRecord : public TMoxPersistent {
  ZOR_CLASS(TLcRecord)
  std::string FPartNo;
  // The cast assumes the source is a TLcRecord.
  void Assign(const TPersistent& s) override { FPartNo = static_cast<const TLcRecord&>(s).FPartNo; }
};
ZOR_DEFINE_CLASS(TLcRecord, TMoxPersistent) { b.prop("PartNo", &TLcRecord::FPartNo); }

class TLcList : public TMOXFileDataList {
public:
  // The list creates one object of this class for each row it reads.
  const ClassInfo* ItemClass() const override { return &TLcRecord::staticClassInfo(); }
};

class TLcTable : public TMOXBaseListComponent {
public:
  TLcTable(TComponent* owner, const std::string& file, bool autoLoad, bool required = false)
      : TMOXBaseListComponent(owner, std::make_unique<TLcList>()) {
    SetFileName(file);
    // The Windows-style relative path is resolved against the program folder, matching the on-disk
    // "data" in any letter case.
    SetPath("Data\\");
    SetAutoLoad(autoLoad);
    SetRequired(required);
  }
  int Count() const { return GetList()->Count(); }
  std::string PartNo(int i) const { return GetList()->ItemAs<TLcRecord>(i)->FPartNo; }
};

/// A program folder and a current directory of their own, each with a "data" folder.
class ListComponentTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id in the name keeps concurrent test processes apart.
    root_ = fs::temp_directory_path() / ("zor_lc_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "app" / "data");
    fs::create_directories(root_ / "cwd" / "data");
    // The application folder and the current directory are process-wide, so both are saved here
    // for TearDown to restore.
    savedDir_ = applicationDir();
    savedCwd_ = fs::current_path();
    setApplicationDir((root_ / "app").string());
    fs::current_path(root_ / "cwd");
  }
  void TearDown() override {
    fs::current_path(savedCwd_);
    setApplicationDir(savedDir_);
    fs::remove_all(root_);
  }
  void write(const fs::path& rel, const std::string& text) {
    std::ofstream(root_ / rel, std::ios::binary) << text;
  }
  // Two header lines plus one row per record, named part0, part1 and so on; table("a", 7) has 9
  // lines.
  static std::string table(const std::string& part, int rows = 1) {
    std::string s = "PartNo\r\nPart\r\n";
    for (int i = 0; i < rows; ++i) s += part + std::to_string(i) + "\r\n";
    return s;
  }
  fs::path root_;
  std::string savedDir_;
  fs::path savedCwd_;
};

// Tables come from the program's folder alone: a "data" folder that happens to be in the working
// directory is never mixed in, even for a table the program's folder lacks.
TEST_F(ListComponentTest, OnlyTheProgramFolderIsRead) {
  write("app/data/Parts.dat", table("app"));
  write("cwd/data/Parts.dat", table("cwd"));
  write("cwd/data/Only.dat", table("cwd"));
  TComponent owner;
  TLcTable both(&owner, "parts.DAT", false);  // other letter case than on disk
  both.LoadData();
  ASSERT_EQ(both.Count(), 1);
  EXPECT_EQ(both.PartNo(0), "app0");
  // DataFolder gives the on-disk spelling "data" with a trailing slash.
  EXPECT_EQ(both.DataFolder(), (root_ / "app" / "data").string() + "/");

  std::vector<std::string> errors;
  TLcTable only(&owner, "Only.dat", false, true);
  only.OnLoadError = [&](TObject*, const std::string& m) { errors.push_back(m); };
  only.LoadData();
  EXPECT_EQ(only.Count(), 0);
  // A missing required file does not throw; it is reported once through OnLoadError with the name
  // as given.
  EXPECT_EQ(errors, std::vector<std::string>{"Cannot Find File \"Only.dat\""});
  // Only the program folder was searched, and it is shown with the path's spelling as set
  // ("Data").
  EXPECT_EQ(only.SearchedFolders(), std::vector<std::string>{(root_ / "app" / "Data").string() + "/"});
}

TEST_F(ListComponentTest, LoadErrorsGoToTheEventMissingFilesOnlyWhenRequired) {
  // "Colour" is not a property of TLcRecord, so the header is rejected.
  write("app/data/Bad.dat", "Colour\r\nC\r\nred\r\n");
  TComponent owner;
  std::vector<std::string> errors;
  const auto collect = [&](TObject*, const std::string& m) { errors.push_back(m); };
  TLcTable optional(&owner, "Missing.dat", false);
  optional.OnLoadError = collect;
  optional.LoadData();
  // A missing file that is not required raises no error.
  EXPECT_TRUE(errors.empty());

  TLcTable required(&owner, "Missing.dat", false, true);
  required.OnLoadError = collect;
  required.LoadData();
  TLcTable bad(&owner, "Bad.dat", false);
  bad.OnLoadError = collect;
  bad.LoadData();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "Cannot Find File \"Missing.dat\"");
  EXPECT_EQ(errors[1].rfind("Invalid Field Name - Field \"Colour\" at line 0  in file ", 0), 0u)
      << errors[1];
}

TEST_F(ListComponentTest, AutoLoadComponentLoadsWhenRead) {
  write("app/data/Parts.dat", table("p", 2));
  TComponent owner;
  TLcTable a(&owner, "Parts.dat", true);
  // Loaded loads the data only when AutoLoad is set.
  a.Loaded();
  EXPECT_EQ(a.Count(), 2);
  TLcTable manual(&owner, "Parts.dat", false);
  manual.Loaded();
  EXPECT_EQ(manual.Count(), 0);

  registerClasses<TLcRecord>();  // the copy goes through the object stream
  TLcTable copy(&owner, "", false);
  // Assign copies the file name, the folder and a deep copy of every item.
  copy.Assign(a);
  EXPECT_EQ(copy.FileName(), "Parts.dat");
  EXPECT_EQ(copy.DataFolder(), a.DataFolder());
  ASSERT_EQ(copy.Count(), 2);
  EXPECT_NE(copy.GetList()->Items(0), a.GetList()->Items(0));  // a deep copy
  EXPECT_EQ(copy.PartNo(1), "p1");
  // Assigning from a component that is not a list component throws.
  EXPECT_THROW(copy.Assign(owner), EMoxException);
}

TEST_F(ListComponentTest, ControllerLoadsInOrderRelaysProgressAndCollectsErrors) {
  write("app/data/A.dat", table("a", 7));  // 9 lines: progress 0, 7, 9
  write("app/data/Auto.dat", table("x"));
  write("app/data/D.dat", "PartNo|Nope\r\nP|N\r\nok|1\r\n");
  TComponent owner;
  TLcTable a(&owner, "A.dat", false);
  TLcTable automatic(&owner, "Auto.dat", true);
  // The controller serves every list component of the owner, including ones inserted after it, and
  // drops components once they are destroyed.
  TMOXListController controller(&owner);
  TLcTable c(&owner, "C.dat", false, true);  // inserted after the controller: still listed
  TLcTable d(&owner, "D.dat", false);
  {
    TLcTable gone(&owner, "Gone.dat", false, true);  // removed again before loading
  }
  std::vector<std::string> calls;
  controller.OnListStart = [&](const std::string& f, int no, int files) {
    calls.push_back("start " + f + " " + std::to_string(no) + "/" + std::to_string(files));
  };
  controller.OnStatus = [&](int i, int n) {
    calls.push_back(std::to_string(i) + "/" + std::to_string(n));
  };
  controller.LoadAll();

  // Files counts A, C and D; the AutoLoad table and the destroyed one are excluded.
  EXPECT_EQ(controller.Files(), 3);
  EXPECT_EQ(controller.FileNo(), 3);
  // C has no start entry because its file is missing, and D has no progress entries because its
  // header failed.
  EXPECT_EQ(calls, (std::vector<std::string>{"start A.dat 1/3", "0/9", "7/9", "9/9",
                                             "start D.dat 3/3"}));
  EXPECT_EQ(a.Count(), 7);
  EXPECT_EQ(automatic.Count(), 0);  // AutoLoad components are neither counted nor loaded
  ASSERT_EQ(controller.Errors().Count(), 2);
  EXPECT_EQ(controller.Errors().Strings(0), "Cannot Find File \"C.dat\"");
  // Each error keeps the component that raised it as its object.
  EXPECT_EQ(controller.Errors().Objects(0), &c);
  EXPECT_EQ(controller.Errors().Strings(1).rfind("Invalid Field Name - Field \"Nope\"", 0), 0u);
  EXPECT_EQ(controller.Errors().Objects(1), &d);
}

TEST_F(ListComponentTest, ResolvePathReadsWindowsNamesCaseInsensitively) {
  fs::create_directories(root_ / "app" / "Images" / "Sub");
  write("app/Images/Sub/Pic.GIF", "x");
  const std::string app = (root_ / "app").string();
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {app + "/Images/Sub/Pic.GIF", app + "/Images/Sub/Pic.GIF"},
      {app + "\\images\\SUB\\pic.gif", app + "/Images/Sub/Pic.GIF"},
      {app + "/images/sub", app + "/Images/Sub"},
      {app + "/images/missing.gif", ""},
      {"data\\", "data/"},  // relative to the current directory
      {"", ""},
  };
  // Backslashes become slashes and each part is matched ignoring case, giving back the on-disk
  // spelling. A missing path or an empty input gives an empty string, and a relative path stays
  // relative.
  for (const auto& c : cases) EXPECT_EQ(resolvePath(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace zor
