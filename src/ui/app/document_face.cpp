/*
 * Ties the container's one planner and one quote to the main window. TOpenDocuments relays their
 * change, modified and file-name notifications as Qt signals, saves each document through file
 * dialogs with a warning on failure, and asks before unsaved changes are dropped. Edits to the
 * quote's lines go through EditQuote, which records the quote's image before and after the change
 * as an undoable TQuoteStep. Replacing the quote clears the undo stack. Because the steps refer to
 * the quote, the stack is destroyed before the rest of TOpenDocuments.
 */
#include "ui/app/document_face.h"

#include <QDir>
#include <QFileInfo>
#include <QUndoCommand>
#include <QUndoStack>

#include "persist/app_dir.h"
#include "shell/core/data_container.h"
#include "ui/widgets/prompts.h"
#include "ui/widgets/qt_text.h"

namespace zor {

namespace {

const QString kPlannerFilter = "Zor Planner File (*.zpf);;All Files (*)";
const QString kQuoteFilter = "Velmar Quotation File (*.vqf);;All Files (*)";

/// "the planner "a.zpf"", or "the new planner" for one without a file.
QString documentName(const char* kind, const std::string& fileName) {
  if (fileName.empty()) return QString("the new ") + kind;
  // Only the file name is shown, without its folder.
  return QString("the ") + kind + " \"" + QFileInfo(qs(fileName)).fileName() + "\"";
}

/// A dialog's proposed name: the current file, else the named folder.
QString proposal(const std::string& currentFile) {
  // With no current file, the proposal is the quotes folder under the program folder plus "/", so
  // the dialog opens there with an empty name.
  return currentFile.empty() ? TOpenDocuments::DialogFolder(currentFile) + "/" : qs(currentFile);
}

/// One step of work on the quote's lines, kept as the lines before and after it.
class TQuoteStep : public QUndoCommand {
public:
  TQuoteStep(TQuoteDocument& quote, const QString& text, std::vector<std::uint8_t> before,
             std::vector<std::uint8_t> after)
      : QUndoCommand(text), FQuote(quote), FBefore(std::move(before)), FAfter(std::move(after)) {}
  // Undo and redo put back whole images of the quote, so a step need not know what the change was.
  void undo() override { FQuote.PutImage(FBefore); }
  void redo() override {
    // Pushing runs redo once: the change is already made then.
    if (FDone) FQuote.PutImage(FAfter);
    FDone = true;
  }

private:
  TQuoteDocument& FQuote;
  std::vector<std::uint8_t> FBefore;
  std::vector<std::uint8_t> FAfter;
  // Stays false until the first redo, which push runs.
  bool FDone = false;
};

}  // namespace

TOpenDocuments::TOpenDocuments(TDataContainer& container, QObject* parent)
    : QObject(parent),
      FContainer(container),
      FPlanner(container.ZorPlannerController21),
      FQuote(container.QuoteDataset1),
      FUndo(std::make_unique<QUndoStack>()) {
  FConnections.push_back(FPlanner.SubscribeChanged([this] { emit PlannerChanged(); }));
  FConnections.push_back(
      FPlanner.SubscribeModified([this](bool m) { emit PlannerModifiedChanged(m); }));
  FConnections.push_back(FPlanner.SubscribeFileName([this] { emit PlannerFileNameChanged(); }));
  FConnections.push_back(FQuote.SubscribeChanged([this] { emit QuoteChanged(); }));
  FConnections.push_back(FQuote.SubscribeModified([this](bool m) { emit QuoteModifiedChanged(m); }));
  FConnections.push_back(FQuote.SubscribeFileName([this] { emit QuoteFileNameChanged(); }));
  // After a replacement, the steps hold images of the old quote, so they are dropped.
  FConnections.push_back(FQuote.SubscribeReplaced([this] { FUndo->clear(); }));
}

TOpenDocuments::~TOpenDocuments() {
  // The steps refer to the quote document: they go first.
  FUndo.reset();
}

void TOpenDocuments::EditQuote(const QString& text, const std::function<void()>& change) {
  // Edit runs the change and gives the quote's images from before and after it.
  TQuoteDocument::TEdit edit = FQuote.Edit(change);
  // A change that leaves the image unchanged adds no step, so Undo never offers an empty step.
  if (edit.after == edit.before) return;
  // The stack takes ownership of the step; the redo that push runs is treated as already done.
  FUndo->push(new TQuoteStep(FQuote, text, std::move(edit.before), std::move(edit.after)));
}

QString TOpenDocuments::DialogFolder(const std::string& currentFile) {
  if (!currentFile.empty()) {
    const QFileInfo info(qs(currentFile));
    // If the file's folder no longer exists, the dialog falls back to the quotes folder instead of
    // a missing one.
    if (info.dir().exists()) return info.absolutePath();
  }
  return QDir(qs(applicationDir() + "quotes")).absolutePath();
}

void TOpenDocuments::ShowOpenFailure(QWidget* parent, const QString& fileName,
                                     TStoredFileKind expected, const QString& technical) {
  // The file name, the expected kind and the technical text are turned into a user message with
  // details.
  const TFileProblem problem = DescribeOpenFailure(ss(fileName), expected, ss(technical));
  prompts::Problem(parent, qs(problem.message), qs(problem.details));
}

bool TOpenDocuments::SavePlanner(QWidget* parent) {
  if (!FPlanner.HasPlanner()) {
    // Without a planner there is nothing to write: say so before asking for a name.
    prompts::Message(parent, "There is no planner to save.");
    return false;
  }
  // A planner that was never saved has no file name, so Save acts as Save As.
  if (FPlanner.FileName().empty()) return SavePlannerAs(parent);
  try {
    FPlanner.Save();
  } catch (const std::exception& e) {
    // A failed save is shown as a warning and returned as false rather than rethrown, so
    // SettleUnsaved can stop on it.
    prompts::Message(parent, qs(e.what()), QMessageBox::Warning);
    return false;
  }
  // FileUsed is emitted only after a successful save, with the file's name.
  emit FileUsed(qs(FPlanner.FileName()));
  return true;
}

bool TOpenDocuments::SavePlannerAs(QWidget* parent) {
  if (!FPlanner.HasPlanner()) {
    prompts::Message(parent, "There is no planner to save.");
    return false;
  }
  const QString file = prompts::SaveFileName(parent, "Save Planner As", proposal(FPlanner.FileName()),
                                             kPlannerFilter, ".zpf");
  // An empty name means the dialog was cancelled.
  if (file.isEmpty()) return false;
  try {
    FPlanner.SaveAs(ss(file));
  } catch (const std::exception& e) {
    prompts::Message(parent, qs(e.what()), QMessageBox::Warning);
    return false;
  }
  emit FileUsed(qs(FPlanner.FileName()));
  return true;
}

bool TOpenDocuments::SaveQuote(QWidget* parent) {
  // Unlike the planner, the quote has no presence check here.
  if (FQuote.FileName().empty()) return SaveQuoteAs(parent);
  try {
    FQuote.Save();
  } catch (const std::exception& e) {
    prompts::Message(parent, qs(e.what()), QMessageBox::Warning);
    return false;
  }
  emit FileUsed(qs(FQuote.FileName()));
  return true;
}

bool TOpenDocuments::SaveQuoteAs(QWidget* parent) {
  const QString file = prompts::SaveFileName(parent, "Save LOM As", proposal(FQuote.FileName()),
                                             kQuoteFilter, ".vqf");
  if (file.isEmpty()) return false;
  try {
    FQuote.SaveAs(ss(file));
  } catch (const std::exception& e) {
    prompts::Message(parent, qs(e.what()), QMessageBox::Warning);
    return false;
  }
  emit FileUsed(qs(FQuote.FileName()));
  return true;
}

bool TOpenDocuments::SettleUnsaved(QWidget* parent, bool planner, bool quote) {
  // settle returns true when it is fine to go on: nothing is modified, the save succeeded, or the
  // user chose Discard. Cancel or a failed save returns false.
  const auto settle = [&](bool modified, const QString& name, bool (TOpenDocuments::*save)(QWidget*)) {
    if (!modified) return true;
    switch (prompts::AskSave(parent, "Save the changes to " + name + "?")) {
      case TChoice::Save: return (this->*save)(parent);
      case TChoice::Discard: return true;
      default: return false;
    }
  };
  // The planner is asked about first, and the quote only if that returned true; Cancel on the
  // planner means the quote is never asked about. A false flag skips that document entirely.
  return (!planner || settle(FPlanner.Modified(), documentName("planner", FPlanner.FileName()),
                             &TOpenDocuments::SavePlanner)) &&
         (!quote || settle(FQuote.Modified(), documentName("quotation", FQuote.FileName()),
                           &TOpenDocuments::SaveQuote));
}

}  // namespace zor
