// A fresh folder for one test, removed afterwards; optionally playing the program's folder.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "persist/app_dir.h"

namespace zor::test {

/// A folder named after the running test and process (ctest runs tests in parallel processes),
/// emptied on creation and removed on destruction.
class TempFolder {
public:
  TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("zor_") + (info ? info->test_suite_name() : "test") + "_" +
                       (info ? info->name() : "case") + "_" + std::to_string(::getpid());
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  /// The folder with a trailing "/".
  std::string dir() const { return path_.string() + "/"; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
  std::filesystem::path path_;
};

/// Makes a folder the program's folder for the life of the object.
class AppDirScope {
public:
  explicit AppDirScope(const std::string& folder) : saved_(applicationDir()) { setApplicationDir(folder); }
  ~AppDirScope() { setApplicationDir(saved_); }
  AppDirScope(const AppDirScope&) = delete;
  AppDirScope& operator=(const AppDirScope&) = delete;

private:
  std::string saved_;
};

}  // namespace zor::test
