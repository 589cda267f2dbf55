// The main window: holds the current planner as an in-memory planner file, opens the planner
// wizard for a new planner or for one page of the current one, opens planner and quotation
// files, saves the planner and opens the LOM explorer on the current quote.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QStringList>
#include <QTimer>

#include "ui/app/recent_files.h"
#include "ui/availability/availability_form.h"

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zor {

class TDataContainer;
class TFormSettings;
class TOpenDocuments;
class TRecovery;
class TZorPlannerController2;
class TfrmFeedBack;

/// The forms the main window opens. Each is a seam: the program puts the real forms in (see
/// app_forms.h); a command whose hook is empty is disabled.
struct TMainFormHooks {
  /// Runs the planner wizard modally: a new planner, or the open one at the page layout named.
  /// On Finish the wizard's planner and its quote (rebuilt, keeping the lines the user added)
  /// are in the documents, each noting the file Finish wrote it to, and the result is true.
  /// Missing data connections are the wizard's to report (it then returns false).
  std::function<bool(TOpenDocuments& documents, bool newPlanner, const QString& layout,
                     QWidget* parent)>
      RunWizard;
  /// Shows the LOM explorer modally on the open quote.
  std::function<void(TOpenDocuments& documents, QWidget* parent)> ShowExplorer;
  /// Setup: edits the sales contact (and saves what the user confirmed).
  std::function<void(QWidget* parent)> EditSalesContact;
  /// Chooses the replacements when a quotation opened holds parts the availability table
  /// names (the availability wizard over parent); empty: the quote opens as it is stored.
  TChooseReplacements ChooseReplacements;
};

/// Where the main window keeps its own settings (recent files, window place).
struct TMainFormSettings {
  /// The settings file; empty: nothing is read or kept.
  std::string fileName;
  /// Section of the window's place.
  static constexpr const char* WindowSection = "Software\\Velmar\\Zor Planner\\Main Window";
};

/// The main window (TfrmZorMainForm). It works on the data container's planner controller and
/// quote data set.
class TfrmZorMainForm : public QMainWindow {
  Q_OBJECT
public:
  /// The wizard page layout that each tree node opens, by node index (0 is the root).
  static const QStringList& TopicLayouts();
  /// The node texts below the root, in order.
  static const QStringList& TopicTexts();
  /// The product title shown in the window and as the tree's root.
  static constexpr const char* ProductTitle = "Zor System Planner";

  TfrmZorMainForm(TDataContainer& container, TMainFormHooks hooks,
                  TMainFormSettings settings = {}, QWidget* parent = nullptr);
  ~TfrmZorMainForm() override;

  // ---- commands --------------------------------------------------------------------------
  /// New Planner: the wizard on a new planner; after OK the planner is held and the explorer
  /// opens on its quote.
  void RunWizard();
  /// Opens the wizard at the page of tree node index for the current planner.
  void EditPage(int nodeIndex);
  /// Open...: asks for a file and opens it (see OpenPath).
  void OpenFile();
  /// Opens a planner file (held, tree enabled) or a quotation file (shown in the explorer);
  /// any other file gives "Unknown File Type : <name>". False when nothing was opened.
  bool OpenPath(const QString& fileName);
  /// Save Planner: to the current planner file, or Save As without one. False when not saved.
  bool SavePlanner();
  /// Save Planner As...: asks for a name (".zpf" replaces its extension) and saves there.
  bool SavePlannerAs();
  /// LOM: the explorer on the current quote (or on the quotation file given).
  void ShowExplorer(const QString& fileName = {});
  /// Setup: the sales contact dialog.
  void EditSalesContact();
  /// Help > User Guide: the user guide at its top.
  void ShowUserGuide();
  /// Help > About Zor Planner: the program's version.
  void ShowAbout();
  /// Opens entry index of the recent-files list; a file gone since is dropped with a message.
  void OpenRecent(int index);

  /// Asks about every unsaved planner or quote that an action would replace and saves those
  /// the user wants saved; false when the user cancels (or a save fails).
  bool ConfirmDiscard(bool planner = true, bool quote = true);
  /// Offers the recovery copies that a run which did not end cleanly left (Restore, Discard or
  /// Later, one question each).
  void OfferRecovery();
  /// Lists the data problems start-up found (what the status bar's note opens).
  void ShowDataProblems();

  // ---- state ------------------------------------------------------------------------------
  TOpenDocuments& Documents() const { return *FDocuments; }
  TFormSettings& Settings() const { return *FFormSettings; }
  TRecovery& Recovery() const { return *FRecovery; }
  const std::vector<std::uint8_t>& PlannerImage() const;
  bool HasPlanner() const;
  QString PlannerFileName() const;
  /// The open quote's file name.
  QString LastFileName() const;
  /// The planner differs from its file.
  bool PlannerChanged() const;
  /// The quote differs from its file.
  bool QuoteChanged() const;
  const TRecentFiles& RecentFiles() const { return FRecent; }

  // ---- controls, for tests and screenshots -------------------------------------------------
  QTreeWidget* Tree() const { return FTree; }
  QLabel* DateLabel() const { return FDateLabel; }
  QLabel* StatusPanel(int i) const { return FPanels[static_cast<std::size_t>(i)]; }
  /// The status bar's note that the data is incomplete; nullptr when start-up found no problem.
  QLabel* DataNote() const { return FDataNote; }
  QMenu* FileMenu() const { return FFileMenu; }
  QMenu* RecentMenu() const { return FRecentMenu; }
  QAction* Action(const QString& objectName) const;
  QToolButton* ToolButton(const QString& objectName) const;

protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildActions();
  void BuildMenus();
  void BuildToolBar();
  void BuildClient();
  void BuildStatusBar();
  /// A command's action, which runs run (a member function or a function of the window).
  QAction* NewAction(const char* name, const QString& text, auto run);
  void UpdateStatus();
  void UpdateTitle();
  void UpdateActions();
  void RebuildRecentMenu();
  void NoteRecent(const QString& fileName);
  void LoadSettings();
  void SaveSettings();
  void SetTreeEnabled(bool enabled);
  void TakeWizardResult();
  bool OpenPlanner(const QString& fileName);
  void ShowError(const QString& text);

  TDataContainer& FContainer;
  TZorPlannerController2& FController;
  TMainFormHooks FHooks;
  TMainFormSettings FSettings;
  std::unique_ptr<TFormSettings> FFormSettings;
  std::unique_ptr<TOpenDocuments> FDocuments;
  std::unique_ptr<TRecovery> FRecovery;
  QString FCaption;
  std::unique_ptr<TfrmFeedBack> FFeedBack;
  TRecentFiles FRecent;
  bool FBusy = false;

  QAction* FNewAction = nullptr;
  QAction* FOpenAction = nullptr;
  QAction* FSaveAction = nullptr;
  QAction* FSaveAsAction = nullptr;
  QAction* FSaveToolAction = nullptr;
  QAction* FExplorerAction = nullptr;
  QAction* FSetupAction = nullptr;
  QAction* FUserGuideAction = nullptr;
  QAction* FAboutAction = nullptr;
  QMenu* FFileMenu = nullptr;
  QMenu* FRecentMenu = nullptr;
  QTreeWidget* FTree = nullptr;
  QLabel* FDateLabel = nullptr;
  std::array<QLabel*, 3> FPanels{};
  QLabel* FDataNote = nullptr;
};

}  // namespace zor
