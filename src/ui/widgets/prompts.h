// The one way the desktop forms ask and tell the user: messages, questions with named buttons,
// a line of text, and the file dialogs. Tests answer in advance through TScriptedPrompts.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

namespace zor {

/// A button of a question. Each has its own text with a mnemonic ("&Save", "&Discard").
enum class TChoice {
  Ok, Yes, No, Save, Discard, Cancel, Replace, Rebuild, Restore, Later, Continue, Quit
};

/// The button text of a choice, with its mnemonic.
QString ChoiceText(TChoice choice);

/// One answer given in advance: a choice for a question, a text for a file dialog or an input.
struct TPromptAnswer {
  TPromptAnswer(TChoice choice) : Choice(choice) {}  // NOLINT: a choice is an answer
  TPromptAnswer(const char* text) : Text(text) {}    // NOLINT: so is a text
  TPromptAnswer(QString text) : Text(std::move(text)) {}  // NOLINT
  TChoice Choice = TChoice::Ok;
  QString Text;
};

/// While it lives, every prompt takes the next of Answers instead of showing a dialog, and its
/// text (a question's text, a dialog's caption) is added to Asked; a message only adds its text. A prompt with no answer left
/// is added to Unexpected and gets Cancel, or no text. Scripts nest; the newest answers.
class TScriptedPrompts {
public:
  TScriptedPrompts();
  ~TScriptedPrompts();
  TScriptedPrompts(const TScriptedPrompts&) = delete;
  TScriptedPrompts& operator=(const TScriptedPrompts&) = delete;

  std::deque<TPromptAnswer> Answers;
  QStringList Asked;
  QStringList Unexpected;
  /// The folder each file dialog opened in, in order.
  QStringList Folders;
  /// The technical details of each problem shown, in order.
  QStringList Details;
  /// Sees each window run through prompts::Run, made and filled but not shown, before its
  /// answer is taken.
  std::function<void(QDialog& dialog)> Showing;

private:
  TScriptedPrompts* FPrevious;
};

namespace prompts {

/// text with invisible break opportunities in words over 40 characters (after path separators,
/// dots, dashes and underscores, and every 30 characters), so a long file name wraps inside the
/// window instead of running past its edge.
QString Wrappable(const QString& text);
/// A message with an OK button.
void Message(QWidget* parent, const QString& text, QMessageBox::Icon icon = QMessageBox::Information);
/// A message saying in one sentence what went wrong, with the technical detail under a
/// Details button.
void Problem(QWidget* parent, const QString& text, const QString& details);
/// Runs a window of the program's own modally; text stands for it in a script. True when it
/// was accepted; a script accepts it with Ok, Yes or Continue.
bool Run(QDialog& dialog, const QString& text);
/// A question with the buttons given (the first is the default); Escape and the close box give
/// Cancel when it is offered, else the last button.
TChoice Ask(QWidget* parent, const QString& text, std::initializer_list<TChoice> buttons,
            QMessageBox::Icon icon = QMessageBox::Question);
/// Save, Discard or Cancel for unsaved work described by text.
TChoice AskSave(QWidget* parent, const QString& text);
/// yes or Cancel; true for yes.
bool Confirm(QWidget* parent, const QString& text, TChoice yes = TChoice::Yes);
/// A line of text; nothing when cancelled.
std::optional<QString> InputText(QWidget* parent, const QString& caption, const QString& label);
/// A file to open, starting in folder; empty when cancelled.
QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                     const QString& filter);
/// A file to write, starting at proposed (a folder, or a file name in its folder). The name
/// chosen takes ext when ext is given (whatever extension was typed), else, when it has none,
/// the first extension of the filter chosen. A file that exists under the final name (one
/// reached by adding the extension too) is replaced only after the user says "&Replace".
/// Empty when cancelled.
QString SaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                     const QString& filter, const QString& ext = {});

}  // namespace prompts

}  // namespace zor
