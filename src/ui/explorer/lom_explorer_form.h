// The LOM explorer window: the catalog browser beside the quote grid, with the commands that
// add, change and remove quote parts, open and save quotation files, and the print preview
// tab that the printed quotation fills.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QDialog>
#include <QMessageBox>
#include <QString>

class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTreeView;
class QLabel;

namespace zor {

class TDataContainer;
class TLOMEntry;
class TLOMExplorer;
class TQuoteDataset;
class TQuoteModel;
class TStringList;

/// What the opener (the main window) lends the explorer for its planner commands.
struct TPlannerCommands {
  /// True while the opener holds a planner (its planner stream is not empty).
  std::function<bool()> HasPlanner;
  std::function<void()> SavePlanner;
  std::function<void()> SavePlannerAs;
};

/// The printed quotation's commands, lent by the owner of the preview. Each runs on the preview
/// once its pages are ready.
struct TPreviewCommands {
  std::function<void()> Print;
  std::function<void()> PrinterSetup;
  std::function<void()> Export;
};

/// The questions and messages the explorer puts to the user; tests replace them.
class TExplorerPrompts {
public:
  virtual ~TExplorerPrompts() = default;
  virtual void Message(QWidget* parent, const QString& text, QMessageBox::Icon icon);
  /// Yes or No.
  virtual bool Confirm(QWidget* parent, const QString& text);
  /// Yes (save), No (discard) or Cancel.
  virtual QMessageBox::StandardButton AskSave(QWidget* parent, const QString& text);
  /// The text typed, or nothing when cancelled.
  virtual std::optional<QString> InputText(QWidget* parent, const QString& caption, const QString& prompt);
  /// A file name, or empty when cancelled.
  virtual QString OpenFileName(QWidget* parent, const QString& filter);
  virtual QString SaveFileName(QWidget* parent, const QString& filter, const QString& current);
};

/// How the explorer is set up by its opener.
struct TLOMExplorerSetup {
  TDataContainer* container = nullptr;
  /// The named groups offered by "Add to LOM" (the container's string container); nullptr:
  /// the explorer's own list with the four default names.
  TStringList* groupNames = nullptr;
  TPlannerCommands planner;
  /// The form-settings store; empty: program folder + "bin/ZorPlanner.INI".
  std::string settingsFile;
  /// Message boxes and dialogs; nullptr: the standard ones.
  TExplorerPrompts* prompts = nullptr;
};

/// The window "LOM Explorer and Print Preview".
class TfrmLOMExplorer : public QDialog {
  Q_OBJECT
public:
  explicit TfrmLOMExplorer(const TLOMExplorerSetup& setup, QWidget* parent = nullptr);
  ~TfrmLOMExplorer() override;

  /// The current quotation file name (set by the opener, changed by Open and Save As).
  const QString& QuoteFileName() const { return FQuoteFileName; }
  void SetQuoteFileName(const QString& name) { FQuoteFileName = name; }
  /// The paper name of the printed quotation, kept in the form-settings store.
  const QString& PaperSize() const { return FPaperSize; }
  void SetPaperSize(const QString& name) { FPaperSize = name; }
  /// True when the quote has changes that no file holds.
  bool Unsaved() const;

  // ---- commands (the menus, buttons and keys run these) ---------------------------------------
  /// Adds the explorer's selected parts to the group; "Options" adds them as options.
  void AddSelectedToGroup(const QString& group);
  /// Asks for a group name, remembers it among the named groups and adds the selected parts.
  void AddSelectedToCustomGroup();
  /// Deletes the grid's selected quote rows after confirmation.
  void DeleteSelected();
  /// Empties the quote after confirmation.
  void ClearQuote();
  void OpenQuote();
  /// Saves to the current file name, or asks for one; false when nothing was saved.
  bool SaveQuote();
  bool SaveQuoteAs();
  /// The selected rows as the quote's clipboard text.
  QString SelectedRowsText() const;
  void CopySelectedRows();
  void ExpandNodes();
  void ContractNodes();
  void EditSalesContact();
  void EditDiscounts();
  /// The names the "Add to LOM" menu offers, then "Add to Custom Group...".
  QStringList AddMenuNames() const;
  /// The groups the list's "Add To Group" menu offers: "Options" and the quote's groups.
  QStringList QuoteGroupNames() const;

  // ---- parts, for the print preview and tests ---------------------------------------------------
  QTabWidget* Pages() const { return FPages; }
  /// The print preview tab's page: a placeholder until the report engine gives its preview.
  QWidget* PreviewPage() const { return FPreviewPage; }
  /// Puts the report preview in place of the placeholder.
  void SetPreviewWidget(QWidget* preview);
  /// The File menu's Print..., Printer Setup... and Export... run these, from either tab,
  /// whenever there is a quote to print.
  void SetPreviewCommands(TPreviewCommands commands);
  /// Runs when the print preview tab is entered, after the quote was sorted and recalculated.
  std::function<void()> OnPreparePreview;
  TLOMExplorer* Explorer() const { return FExplorer; }
  QTreeView* Grid() const { return FGrid; }
  TQuoteModel* Model() const { return FModel; }
  QLineEdit* SearchEdit() const { return FSearch; }
  QLabel* FooterTotal() const { return FFooterTotal; }
  QMenuBar* MenuBar() const { return FMenuBar; }
  QMenu* FileMenu() const { return FFileMenu; }
  QMenu* GridMenu() const { return FGridMenu; }
  QMenu* ExplorerMenu() const { return FExplorerMenu; }
  QAction* Action(const QString& objectName) const;
  QToolButton* ToolButton(const QString& text) const;

  /// Closing asks to save unsaved changes; the form closes with Cancel as its result.
  void reject() override;

private:
  void buildMenus();
  /// Enables the printed quotation's menu commands when the preview can run them.
  void updatePrintActions();
  /// Shows the preview (preparing it) and runs command there.
  void runPreviewCommand(const std::function<void()>& command);
  QWidget* buildExplorerPage();
  void tabChanged(int index);
  void quoteChanged();
  /// Asks to save unsaved changes; false when the user cancelled.
  bool settleUnsaved();
  void showAddMenu();
  void fillAddToGroupMenu();
  void readSettings();
  void writeSettings() const;
  void message(const QString& text, QMessageBox::Icon icon = QMessageBox::Warning);
  std::string settingsFile() const;

  TDataContainer& FContainer;
  TQuoteDataset& FDataset;
  TStringList* FGroupNames;
  std::unique_ptr<TStringList> FOwnGroupNames;
  TPlannerCommands FPlanner;
  TPreviewCommands FPreviewCommands;
  std::string FSettingsFile;
  std::unique_ptr<TExplorerPrompts> FOwnPrompts;
  TExplorerPrompts* FPrompts;

  QMenuBar* FMenuBar = nullptr;
  QMenu* FFileMenu = nullptr;
  QMenu* FGridMenu = nullptr;
  QMenu* FExplorerMenu = nullptr;
  QMenu* FAddToGroupMenu = nullptr;
  QAction* FSalesContactAction = nullptr;
  QTabWidget* FPages = nullptr;
  QWidget* FPreviewPage = nullptr;
  QWidget* FToolBar = nullptr;
  QLineEdit* FSearch = nullptr;
  TLOMExplorer* FExplorer = nullptr;
  QSplitter* FSplitter = nullptr;
  QTreeView* FGrid = nullptr;
  TQuoteModel* FModel = nullptr;
  QLabel* FFooterTotal = nullptr;
  QString FQuoteFileName;
  QString FPaperSize;
  bool FDirty = false;
};

}  // namespace zor
