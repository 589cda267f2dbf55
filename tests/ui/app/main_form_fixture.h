// A main window over a data container loaded from a copy of the sample data, with its dialogs
// answered by the test and the settings file in the test's own folder.
#pragma once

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
#include "ui/app/document_face.h"
#include "ui/app/main_form.h"
#include "ui/widgets/prompts.h"

namespace zor::uitest {

/// The program folder (a copy of data/ and images/), the container and the scripted answers
/// (every prompt takes the next of Script.Answers and is listed in Script.Asked).
class MainFormTest : public testing::Test {
protected:
  MainFormTest()
      : FProgram(makeProgramFolder(FTemp)),
        FAppDir(FProgram),
        FContainer(std::make_unique<TDataContainer>()),
        FWizardQuote(std::make_unique<TQuoteDataset>()) {
    FWizardQuote->LOMNodeData = &FContainer->LOMNodeData1;
    FWizardQuote->AddCharges = &FContainer->AddChargesData1;
  }

  static std::string makeProgramFolder(const test::TempFolder& temp) {
    namespace fs = std::filesystem;
    const fs::path dir = temp.path() / "program";
    fs::create_directories(dir / "bin");
    fs::copy(fs::path(ZOR_SOURCE_DIR) / "data", dir / "data", fs::copy_options::recursive);
    fs::copy(fs::path(ZOR_SOURCE_DIR) / "images", dir / "images", fs::copy_options::recursive);
    return dir.string();
  }

  /// A new main window with the given hooks.
  std::unique_ptr<TfrmZorMainForm> makeForm(TMainFormHooks hooks = {}) {
    return std::make_unique<TfrmZorMainForm>(*FContainer, std::move(hooks),
                                             TMainFormSettings{settingsFile()});
  }

  /// A wizard that answers as a user would: a new planner, or the current one as it is; the
  /// planner's quote is built and handed to the documents as the wizard's Finish does (keeping
  /// the lines the user added, saving no file).
  TMainFormHooks wizardHooks() {
    TMainFormHooks hooks;
    hooks.RunWizard = [this](TOpenDocuments& documents, bool newPlanner, const QString& layout,
                             QWidget*) {
      WizardRuns << (newPlanner ? "new:" : "edit:") + layout;
      if (!WizardAnswer) return false;
      TZorPlannerController2 planner;
      ConnectPlanner(planner, *FContainer, *FWizardQuote);
      if (newPlanner) {
        // A new planner starts without file names, as the wizard's own controller does.
        ResetNewPlanner(planner);
      } else {
        documents.Planner().LoadInto(planner);
      }
      planner.SetAntennasDiscount(0.1);
      planner.SetModified();
      planner.BuildQuote();
      TQuoteRebuild rebuild = documents.Quote().PlanRebuild(FWizardQuote->QuoteList());
      documents.Planner().Take(planner);
      documents.Quote().TakeRebuild(rebuild, FWizardQuote->QuoteList());
      return true;
    };
    hooks.ShowExplorer = [this](TOpenDocuments& documents, QWidget*) {
      ExplorerRuns << QString::fromStdString(documents.Quote().FileName());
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

  TScriptedPrompts Script;
  QStringList WizardRuns;
  QStringList ExplorerRuns;
  bool WizardAnswer = true;

private:
  test::TempFolder FTemp;
  std::string FProgram;
  test::AppDirScope FAppDir;
  std::unique_ptr<TDataContainer> FContainer;
  /// The fake wizard's own quote, as the real wizard has one.
  std::unique_ptr<TQuoteDataset> FWizardQuote;
};

}  // namespace zor::uitest
