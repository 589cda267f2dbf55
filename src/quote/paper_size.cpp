#include "quote/paper_size.h"

#include <filesystem>

#include "persist/app_dir.h"
#include "persist/ini_file.h"
#include "refdata/data_roots.h"

namespace zor {

namespace {
constexpr const char* kSetupSection = "Setup";
constexpr const char* kPaperSizeKey = "PaperSize";
}  // namespace

ZOR_DEFINE_CLASS(TReportPageScaler, TComponent) {
  b.prop("PaperSize", &TReportPageScaler::PaperSize);
}

std::string SupportedPaper(std::string_view name) {
  if (sameText(name, "Letter")) return "Letter";
  if (sameText(name, "A4")) return "A4";
  return {};
}

TPaperPoints PaperPoints(std::string_view paper) {
  if (sameText(paper, "A4")) return {595.2756, 841.8898};  // 210 x 297 mm
  return {612, 792};                                       // 8.5 x 11 in
}

void TPaperSizePE::GetValues(const std::function<void(const std::string&)>& proc) const {
  proc("Letter");
  proc("A4");
}

std::string FormSettingsFile() {
  // The forms keep their settings in the user's one settings file; without a home folder,
  // in the program's own.
  const std::string user = settingsFileName();
  return user.empty() ? applicationDir() + "bin/ZorPlanner.INI" : user;
}

std::string StoredPaperSize() {
  try {
    return TMOXINIFile(FormSettingsFile()).ReadString(kSetupSection, kPaperSizeKey, {});
  } catch (const std::exception&) {
    return {};
  }
}

void StorePaperSize(const std::string& paper) {
  const std::string file = FormSettingsFile();
  // A fresh machine has no settings folder yet.
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  TMOXINIFile ini(file);
  ini.WriteString(kSetupSection, kPaperSizeKey, paper);
  ini.UpdateFile();
}

void registerPaperSizeEditor() {
  RegisterPropertyEditor(tiString(), &TReportPageScaler::staticClassInfo(), "PaperSize",
                         TPaperSizePE::editorClass());
}

}  // namespace zor
