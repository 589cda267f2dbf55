/*
 * Tests paper sizes. Only Letter and A4 are recognized, ignoring case, each with its size in
 * points. The property editor offers those two as a read-only value list, and the chosen size is
 * stored in a form settings file under the XDG config folder without disturbing other values in
 * it.
 */
#include "quote/paper_size.h"

#include <gtest/gtest.h>

#include <fstream>

#include "persist/ini_file.h"
#include "support/temp_folder.h"

namespace zor {
namespace {

TEST(PaperSize, OnlyLetterAndA4AreSupported) {
  const std::pair<const char*, const char*> cases[] = {
      {"Letter", "Letter"}, {"letter", "Letter"}, {"A4", "A4"}, {"a4", "A4"},
      {"Legal", ""},        {"A3", ""},           {"", ""},     {"Letter ", ""}};
  // A trailing blank is rejected, so names are matched ignoring case but with no trimming.
  for (const auto& [name, want] : cases) EXPECT_EQ(SupportedPaper(name), want) << name;
  // Letter is 612 points wide and A4 is about 841.89 points high.
  EXPECT_DOUBLE_EQ(PaperPoints("Letter").Width, 612);
  EXPECT_NEAR(PaperPoints("a4").Height, 841.89, 0.01);
  EXPECT_DOUBLE_EQ(PaperPoints("Legal").Height, 792);  // anything else lays out on Letter
}

TEST(PaperSize, EditorOffersLetterAndA4) {
  TReportPageScaler scaler;
  const PropInfo* prop = scaler.classInfo().findProp("PaperSize");
  ASSERT_NE(prop, nullptr);
  auto editor = CreateEditor(scaler, *prop);
  EXPECT_EQ(editor->ClassName(), "TPaperSizePE");
  EXPECT_TRUE(editor->GetAttributes() == (TEditorAttributes{eaValueList, eaReadOnly}));
  std::vector<std::string> values;
  editor->GetValues([&values](const std::string& v) { values.push_back(v); });
  EXPECT_EQ(values, (std::vector<std::string>{"Letter", "A4"}));
}

TEST(PaperSize, StoredInTheFormSettingsKeepingTheirOtherValues) {
  test::TempFolder tmp;
  test::AppDirScope scope(tmp.dir());
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = old ? old : "";
  // The config home is pointed into the temp folder so the settings file is made there; the old
  // value is put back at the end.
  setenv("XDG_CONFIG_HOME", (tmp.path() / "config").c_str(), 1);
  EXPECT_EQ(FormSettingsFile(), tmp.file("config/ZorPlanner/settings.ini"));
  EXPECT_EQ(StoredPaperSize(), "");  // no folder, no file: no preference
  // The first store on a fresh machine makes the settings folder.
  StorePaperSize("Letter");
  EXPECT_EQ(StoredPaperSize(), "Letter");
  {
    std::ofstream ini(FormSettingsFile());
    ini << "[Setup]\r\nLeft=10\r\n";
  }
  StorePaperSize("A4");
  EXPECT_EQ(StoredPaperSize(), "A4");
  // Storing A4 rewrote only the paper value; Left in the Setup section is still there.
  EXPECT_EQ(TMOXINIFile(FormSettingsFile()).ReadString("Setup", "Left", ""), "10");
  if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace zor
