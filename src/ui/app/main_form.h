// The main window: holds the current planner as an in-memory planner file, opens the planner
// wizard for a new planner or for one page of the current one, opens planner and quotation
// files, saves the planner and opens the LOM explorer on the current quote.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QMessageBox>
#include <QStringList>

#include "ui/app/recent_files.h"

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zor {

class TDataContainer;
class TZorPlannerController2;
class TfrmFeedBack;

/// The forms the main window opens. Each is a seam: the program puts the real forms in (see
/// app_forms.h); a command whose hook is empty is disabled.
struct TMainFormHooks {
  /// Runs the planner wizard modally over planner: a new planner, or the current one at the
  /// page layout named. On OK the wizard's answers are in planner and its quote in the
  /// container's quote data set, and the result is true. Missing data connections are the
  /// wizard's to report (it then returns false without showing itself).
  std::function<bool(TZorPlannerController2& planner, bool newPlanner, const QString& layout,
                     QWidget* parent)>
      RunWizard;
  /// Shows the LOM explorer modally on the container's quote data set, whose quote came from
  /// fileName when that is not empty; returns the explorer's quotation file name at closing.
  /// The explorer asks about unsaved changes before it closes: the quote it leaves is settled.
  std::function<QString(const QString& fileName, QWidget* parent)> ShowExplorer;
  /// The sales contact information dialog.
  std::function<void(QWidget* parent)> EditSalesContact;
};

/// How the main window asks and tells the user. The defaults are the usual dialogs and message
/// boxes; tests answer in their place.
struct TMainFormPrompts {
  /// A file to open; empty when cancelled.
  std::function<QString(const QString& caption, const QString& filter)> OpenFileName;
  /// A file name to save under; empty when cancelled.
  std::function<QString(const QString& caption, const QString& filter, const QString& proposed)>
      SaveFileName;
  /// Save, Discard or Cancel for unsaved work described by text.
  std::function<QMessageBox::StandardButton(const QString& text)> AskSave;
  /// An information or error message.
  std::function<void(const QString& text)> Message;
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

  TMainFormPrompts Prompts;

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
  /// Opens entry index of the recent-files list; a file gone since is dropped with a message.
  void OpenRecent(int index);

  /// Asks about every unsaved planner or quote that an action would replace and saves those
  /// the user wants saved; false when the user cancels (or a save fails).
  bool ConfirmDiscard(bool planner = true, bool quote = true);

  // ---- state ------------------------------------------------------------------------------
  const std::vector<std::uint8_t>& PlannerImage() const { return FPlannerImage; }
  bool HasPlanner() const { return !FPlannerImage.empty(); }
  const QString& PlannerFileName() const { return FPlannerFile; }
  const QString& LastFileName() const { return FLastFile; }
  /// The planner differs from the file it was last opened from or saved to.
  bool PlannerChanged() const;
  /// The quote holds entries that no file holds as they are.
  bool QuoteChanged() const;
  const TRecentFiles& RecentFiles() const { return FRecent; }

  // ---- controls, for tests and screenshots -------------------------------------------------
  QTreeWidget* Tree() const { return FTree; }
  QLabel* DateLabel() const { return FDateLabel; }
  QLabel* StatusPanel(int i) const { return FPanels[static_cast<std::size_t>(i)]; }
  QMenu* FileMenu() const { return FFileMenu; }
  QMenu* RecentMenu() const { return FRecentMenu; }
  QAction* Action(const QString& objectName) const;
  QToolButton* ToolButton(const QString& objectName) const;

protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildMenus();
  void BuildToolBar();
  void BuildClient();
  void BuildStatusBar();
  QAction* NewAction(QMenu* menu, const char* name, const QString& text,
                     void (TfrmZorMainForm::*slot)());
  void UpdateStatus();
  void UpdateTitle();
  void UpdateActions();
  void RebuildRecentMenu();
  void NoteRecent(const QString& fileName);
  void LoadSettings();
  void SaveSettings();
  void SaveWindowPlace();
  void SetTreeEnabled(bool enabled);
  void TakeWizardResult(std::filesystem::file_time_type started);
  bool OpenPlanner(const QString& fileName);
  bool SaveQuote();
  void NoteQuoteSaved();
  std::vector<std::uint8_t> QuoteImage() const;
  void ShowError(const QString& text);

  TDataContainer& FContainer;
  TZorPlannerController2& FController;
  TMainFormHooks FHooks;
  TMainFormSettings FSettings;
  QString FCaption;
  QString FPlannerFile;
  QString FLastFile;
  std::vector<std::uint8_t> FPlannerImage;
  std::vector<std::uint8_t> FPlannerSaved;
  std::vector<std::uint8_t> FQuoteSaved;
  std::unique_ptr<TfrmFeedBack> FFeedBack;
  TRecentFiles FRecent;
  bool FBusy = false;

  QMenu* FFileMenu = nullptr;
  QMenu* FRecentMenu = nullptr;
  QTreeWidget* FTree = nullptr;
  QLabel* FDateLabel = nullptr;
  std::array<QLabel*, 3> FPanels{};
};

}  // namespace zor
