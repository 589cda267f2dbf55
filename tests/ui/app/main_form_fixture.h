// A main window over a data container loaded from a copy of the sample data, with its dialogs
// answered by the test and the settings file in the test's own folder.
#pragma once

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "persist/app_dir.h"
#include "planner/planner_controller.h"
#include "shell/core/data_container.h"
#include "shell/core/new_planner.h"
#include "support/temp_folder.h"
#include "ui/app/main_form.h"

namespace zor::uitest {

/// The program folder (a copy of data/ and images/), the container and the scripted answers.
class MainFormTest : public testing::Test {
protected:
  MainFormTest()
      : FProgram(makeProgramFolder(FTemp)), FAppDir(FProgram), FContainer(std::make_unique<TDataContainer>()) {}

  static std::string makeProgramFolder(const test::TempFolder& temp) {
    namespace fs = std::filesystem;
    const fs::path dir = temp.path() / "program";
    fs::create_directories(dir / "bin");
    fs::copy(fs::path(ZOR_SOURCE_DIR) / "data", dir / "data", fs::copy_options::recursive);
    fs::copy(fs::path(ZOR_SOURCE_DIR) / "images", dir / "images", fs::copy_options::recursive);
    return dir.string();
  }

  /// A new main window with the given hooks; its prompts answer from the queues below.
  std::unique_ptr<TfrmZorMainForm> makeForm(TMainFormHooks hooks = {}) {
    auto form = std::make_unique<TfrmZorMainForm>(*FContainer, std::move(hooks),
                                                  TMainFormSettings{settingsFile()});
    form->Prompts.OpenFileName = [this](const QString&, const QString&) {
      return next(OpenAnswers);
    };
    form->Prompts.SaveFileName = [this](const QString& caption, const QString&, const QString&) {
      SaveCaptions << caption;
      return next(SaveAnswers);
    };
    form->Prompts.AskSave = [this](const QString& text) {
      Questions << text;
      if (AskAnswers.empty()) {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return QMessageBox::Cancel;
      }
      const auto a = AskAnswers.front();
      AskAnswers.pop_front();
      return a;
    };
    form->Prompts.Message = [this](const QString& text) { Messages << text; };
    return form;
  }

  /// A wizard that answers as a user would: a new planner, or the current one as it is; the
  /// planner's quote is built into the container's quote data set as the wizard's OK does.
  TMainFormHooks wizardHooks() {
    TMainFormHooks hooks;
    hooks.RunWizard = [this](TZorPlannerController2& planner, bool newPlanner,
                             const QString& layout, QWidget*) {
      WizardRuns << (newPlanner ? "new:" : "edit:") + layout;
      if (!WizardAnswer) return false;
      if (newPlanner) {
        // A new planner starts without file names, as the wizard's own controller does.
        ResetNewPlanner(planner);
        planner.SetWizardFileName("");
        planner.SetQuoteFileName("");
      }
      planner.SetAntennasDiscount(0.1);
      planner.SetModified();
      planner.BuildQuote();
      return true;
    };
    hooks.ShowExplorer = [this](const QString& fileName, QWidget*) {
      ExplorerRuns << fileName;
      return fileName;
    };
    return hooks;
  }

  /// Writes a planner file of a new planner (the container's controller is reset for it).
  std::string writePlanner(const std::string& name) {
    TZorPlannerController2& p = FContainer->ZorPlannerController21;
    ResetNewPlanner(p);
    const std::string file = FTemp.file(name);
    p.SaveToFile(file);
    return file;
  }

  std::string settingsFile() const { return FTemp.file("settings.ini"); }
  std::string file(const std::string& name) const { return FTemp.file(name); }
  TDataContainer& container() { return *FContainer; }

  static std::vector<std::uint8_t> bytes(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::deque<QString> OpenAnswers;
  std::deque<QString> SaveAnswers;
  std::deque<QMessageBox::StandardButton> AskAnswers;
  QStringList SaveCaptions;
  QStringList Questions;
  QStringList Messages;
  QStringList WizardRuns;
  QStringList ExplorerRuns;
  bool WizardAnswer = true;

private:
  static QString next(std::deque<QString>& q) {
    if (q.empty()) return {};
    QString s = q.front();
    q.pop_front();
    return s;
  }

  test::TempFolder FTemp;
  std::string FProgram;
  test::AppDirScope FAppDir;
  std::unique_ptr<TDataContainer> FContainer;
};

}  // namespace zor::uitest
