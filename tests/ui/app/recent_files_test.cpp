#include "ui/app/recent_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "persist/ini_file.h"
#include "support/temp_folder.h"

namespace zor {
namespace {

std::string bytesOf(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Saving the list replaces only its own keys: a user's comments, blank lines and other keys in
// the settings file stay where they were, and the section keeps its place.
TEST(RecentFiles, SaveKeepsWhatTheUserWroteAroundTheList) {
  test::TempFolder tmp;
  const std::string file = tmp.file("settings.ini");
  const std::string section = TRecentFiles::Section;
  std::ofstream(file, std::ios::binary)
      << "; my settings\r\n[" << section << "]\r\n; newest first\r\nFile1=/old.zpf\r\n"
      << "File2=/gone.zpf\r\n\r\n[Main Window]\r\nWidth=800\r\n\r\n";
  TMOXINIFile ini(file);
  TRecentFiles recent;
  recent.Load(ini);
  recent.Remove("/gone.zpf");
  recent.Add("/new.zpf");
  recent.Save(ini);
  ini.UpdateFile();
  EXPECT_EQ(bytesOf(file), "; my settings\r\n[" + section +
                               "]\r\n; newest first\r\nFile1=/new.zpf\r\nFile2=/old.zpf\r\n\r\n"
                               "[Main Window]\r\nWidth=800\r\n\r\n");
}

// A name beyond Windows-1252 comes back as written, so choosing it finds the file.
TEST(RecentFiles, NamesBeyondWindows1252ComeBackAsWritten) {
  test::TempFolder tmp;
  const std::string file = tmp.file("settings.ini");
  const std::string quote = "/quotes/Kunde Müller 日本.vqf";
  {
    TMOXINIFile ini(file);
    TRecentFiles recent;
    recent.Add(quote);
    recent.Save(ini);
    ini.UpdateFile();
  }
  TMOXINIFile ini(file);
  TRecentFiles recent;
  recent.Load(ini);
  ASSERT_FALSE(recent.Files().empty());
  EXPECT_EQ(recent.Files().front(), quote);
}

}  // namespace
}  // namespace zor
