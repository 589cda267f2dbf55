// The Qt face of the open documents: the planner and quote documents of the core with their
// notices as signals, and the quote's undo stack.
#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

#include "persist/listeners.h"
#include "shell/core/file_problems.h"
#include "shell/core/planner_document.h"
#include "shell/core/quote_document.h"

class QUndoStack;

namespace zor {

class TDataContainer;

/// The open planner and quote of one main window, over the data container's planner controller
/// and quote data set. Windows show and edit these; none keeps a copy of its own.
class TOpenDocuments : public QObject {
  Q_OBJECT
public:
  explicit TOpenDocuments(TDataContainer& container, QObject* parent = nullptr);
  ~TOpenDocuments() override;

  TDataContainer& Container() const { return FContainer; }
  TPlannerDocument& Planner() { return FPlanner; }
  TQuoteDocument& Quote() { return FQuote; }
  /// The undo stack of the quote: every step of work on its lines. Emptied when the quote is
  /// replaced as a whole.
  QUndoStack& UndoStack() const { return *FUndo; }

  /// Runs change on the quote's lines as one undoable step named text ("Delete ZDH-220"); a
  /// change that leaves the lines as they were makes no step. What change throws passes on,
  /// and the lines it changed before are put back.
  void EditQuote(const QString& text, const std::function<void()>& change);

  // ---- the file commands every window shares (dialogs and failures through the prompts) ----
  /// Saves the planner to its file, or asks for one; false when nothing was saved.
  bool SavePlanner(QWidget* parent);
  /// Asks for a file (".zpf" replaces the extension typed) and saves the planner there.
  bool SavePlannerAs(QWidget* parent);
  /// Saves the quote to its file, or asks for one; false when nothing was saved.
  bool SaveQuote(QWidget* parent);
  /// Asks for a file (".vqf" replaces the extension typed) and saves the quote there.
  bool SaveQuoteAs(QWidget* parent);
  /// Asks about the unsaved planner and quote that an action would replace, one question each,
  /// and saves those the user wants saved; false when the user cancels or a save fails.
  bool SettleUnsaved(QWidget* parent, bool planner = true, bool quote = true);
  /// The folder a file dialog opens in: the folder of currentFile, else the quotes folder.
  static QString DialogFolder(const std::string& currentFile);
  /// Tells the user that fileName did not open as the kind expected, in one sentence worked
  /// out from the file itself, with the reader's message (technical) under Details.
  static void ShowOpenFailure(QWidget* parent, const QString& fileName, TStoredFileKind expected,
                              const QString& technical);

signals:
  void PlannerChanged();
  void PlannerModifiedChanged(bool modified);
  void PlannerFileNameChanged();
  void QuoteChanged();
  void QuoteModifiedChanged(bool modified);
  void QuoteFileNameChanged();
  /// A file was opened or saved (for the recent files).
  void FileUsed(const QString& fileName);

private:
  TDataContainer& FContainer;
  TPlannerDocument FPlanner;
  TQuoteDocument FQuote;
  std::unique_ptr<QUndoStack> FUndo;
  std::vector<TConnection> FConnections;
};

}  // namespace zor
