// The LOM explorer window: the catalog browser beside the quote grid, with the commands that
// add, change and remove quote parts, open and save quotation files, and the print preview
// tab that the printed quotation fills.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QDialog>
#include <QHash>
#include <QModelIndex>
#include <QStyleOptionViewItem>
#include <QString>

#include "ui/availability/availability_form.h"
#include "ui/explorer/quote_model.h"

class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QToolButton;
class QTreeView;
class QLabel;

namespace zor {

class TChangedPrices;
class TDataContainer;
class TFormSettings;
class TLOMEntry;
class TOpenDocuments;
class TLOMExplorer;
class TQuoteDataset;
class TQuantityDelegate;

/// How the explorer is set up by its opener.
struct TLOMExplorerSetup {
  TDataContainer* container = nullptr;
  /// The open documents the explorer works on; nullptr: its own over the container's quote.
  TOpenDocuments* documents = nullptr;
  /// The form settings; nullptr: the program's (TFormSettings::Current), or none.
  TFormSettings* settings = nullptr;
  /// Chooses the replacements when Open LOM reads a quote with parts the availability table
  /// names (the program's availability wizard); empty: the quote opens as it is stored.
  TChooseReplacements chooseReplacements;
};

/// The window "LOM Explorer and Print Preview".
class TfrmLOMExplorer : public QDialog {
  Q_OBJECT
public:
  explicit TfrmLOMExplorer(const TLOMExplorerSetup& setup, QWidget* parent = nullptr);
  ~TfrmLOMExplorer() override;

  /// The open documents the explorer works on.
  TOpenDocuments& Documents() const { return *FDocuments; }
  /// The open quote's file name (changed by Open and Save As).
  QString QuoteFileName() const;
  /// True when the quote differs from its file.
  bool Unsaved() const;

  // ---- commands (the menus, buttons and keys run these) ---------------------------------------
  /// Adds the explorer's selected parts to the group; "Options" adds them as options.
  void AddSelectedToGroup(const QString& group);
  /// Asks for a group name, remembers it among the named groups and adds the selected parts.
  void AddSelectedToCustomGroup();
  /// Deletes the grid's selected quote rows after a confirmation that names their parts.
  void DeleteSelected();
  /// Moves the grid's selected quote rows to group (one step of undo).
  void MoveSelectedToGroup(const QString& group);
  /// Adds the quote lines copied with CopySelectedRows that the quote does not hold yet.
  void PasteRows();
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
  /// Compares the quote with today's catalog and, in the dialog "Update Prices", lets the user
  /// choose the changes to take; applying them is one step of undo.
  void UpdatePrices();
  /// The names the "Add to LOM" menu offers, then "Add to Custom Group...".
  QStringList AddMenuNames() const;
  /// The groups the list's "Add To Group" menu offers: "Options" and the quote's groups.
  QStringList QuoteGroupNames() const;
  /// The user guide's section of the tab in view (Help > User Guide and F1 open it).
  QString HelpAnchor() const;

  // ---- parts, for the print preview and tests ---------------------------------------------------
  QTabWidget* Pages() const { return FPages; }
  /// The print preview tab's page: a placeholder until the report engine gives its preview.
  QWidget* PreviewPage() const { return FPreviewPage; }
  /// Puts the report preview in place of the placeholder.
  void SetPreviewWidget(QWidget* preview);
  TLOMExplorer* Explorer() const { return FExplorer; }
  QTreeView* Grid() const { return FGrid; }
  TQuoteModel* Model() const { return FModel; }
  QLineEdit* SearchEdit() const { return FSearch; }
  QLabel* FooterTotal() const { return FFooterTotal; }
  /// Says when the open quote's prices are no longer the catalog's.
  QStatusBar* StatusBar() const { return FStatusBar; }
  QMenuBar* MenuBar() const { return FMenuBar; }
  QMenu* FileMenu() const { return FFileMenu; }
  QMenu* GridMenu() const { return FGridMenu; }
  QMenu* ExplorerMenu() const { return FExplorerMenu; }
  QMenu* EditMenu() const { return FEditMenu; }
  QAction* Action(const QString& objectName) const;
  /// The tool bar's button of that caption (without its "&"), for tests and screenshots.
  QToolButton* ToolButton(const QString& text) const;

  /// Closing keeps the settings; unsaved work stays open in the documents (the main window
  /// asks about it when it would be lost). The form closes with Cancel as its result.
  void reject() override;

signals:
  /// The print preview tab was entered, after the quote was sorted and recalculated: the
  /// preview's owner lays the quotation out.
  void PreviewEntered();
  /// The File menu's Print..., Printer Setup... and Export..., from either tab, once the
  /// preview tab shows the quotation. Each menu command is enabled while there is a quote to
  /// print and its request has a receiver (the preview's owner).
  void PrintRequested();
  void PrinterSetupRequested();
  void ExportRequested();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  /// A receiver of a print request enables its menu command.
  void connectNotify(const QMetaMethod& signal) override;

private:
  void buildMenus();
  /// Enables the printed quotation's menu commands when the preview can run them.
  void updatePrintActions();
  /// Shows the preview (preparing it) and then sends request there.
  void runPreviewCommand(void (TfrmLOMExplorer::*request)());
  QWidget* buildExplorerPage();
  void tabChanged(int index);
  /// Puts in the status bar how many prices of the opened quote changed since it was saved.
  void notePriceChanges();
  /// Asks to save unsaved changes; false when the user cancelled.
  bool settleUnsaved();
  void showAddMenu();
  void fillAddToGroupMenu();
  void fillMoveToGroupMenu();
  /// Spans the group rows and fits the columns to their contents; the description takes the rest.
  void fitGrid();
  /// Lets the grid scroll sideways only when the fitted columns do not fit its width.
  void fitScrollBar();
  /// The width an entry row's cell needs, remembered by column and text.
  int cellWidth(const QStyleOptionViewItem& option, const QModelIndex& cell);
  /// Adds parts to group; parts the quote holds already get one more each, said in the status bar.
  void addParts(const std::vector<const TLOMEntry*>& parts, const QString& group, bool option);
  void readSettings();
  void writeSettings() const;
  void message(const QString& text);
  /// The list indexes of the grid's selected quote rows, in list order.
  std::vector<int> selectedRows() const;
  /// "ZDH-220", "ZDH-220 and KVB-100", "ZDH-220, KVB-100 and 3 more" for the rows.
  QString partNames(const std::vector<int>& rows) const;

  TDataContainer& FContainer;
  TQuoteDataset& FDataset;
  std::unique_ptr<TOpenDocuments> FOwnDocuments;
  TOpenDocuments* FDocuments;
  TFormSettings* FSettings;
  TChooseReplacements FChooseReplacements;

  QMenuBar* FMenuBar = nullptr;
  QMenu* FFileMenu = nullptr;
  QMenu* FGridMenu = nullptr;
  QMenu* FExplorerMenu = nullptr;
  QMenu* FAddToGroupMenu = nullptr;
  QMenu* FMoveToGroupMenu = nullptr;
  QMenu* FEditMenu = nullptr;
  QAction* FSalesContactAction = nullptr;
  QAction* FAddAction = nullptr;
  QAction* FClearAction = nullptr;
  QAction* FDeleteAction = nullptr;
  QToolButton* FAddButton = nullptr;
  QTabWidget* FPages = nullptr;
  QWidget* FPreviewPage = nullptr;
  QWidget* FToolBar = nullptr;
  QLineEdit* FSearch = nullptr;
  TLOMExplorer* FExplorer = nullptr;
  QSplitter* FSplitter = nullptr;
  QTreeView* FGrid = nullptr;
  TQuoteModel* FModel = nullptr;
  TQuantityDelegate* FQuantityDelegate = nullptr;
  QLabel* FFooterTotal = nullptr;
  QStatusBar* FStatusBar = nullptr;
  /// Column widths the user chose (dragged, or remembered from an earlier run).
  std::map<int, int> FChosenWidths;
  bool FFitting = false;
  /// Per column, the width measured for each text, until the grid's font or style changes.
  std::array<QHash<QString, int>, TQuoteModel::colCount> FCellWidths;
  /// The lines compared with the catalog so far: an edit compares only what it changed.
  std::unique_ptr<TChangedPrices> FChangedPrices;
};

}  // namespace zor
