#include "ui/widgets/prompts.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QPushButton>
#include <QRegularExpression>

namespace zor {

namespace {

/// The script that answers the prompts of this thread, or nullptr (the user answers).
thread_local TScriptedPrompts* tScript = nullptr;

/// The next scripted answer for a prompt showing text; nothing when no script runs. A script
/// with no answer left records the prompt as unexpected and gives Cancel.
std::optional<TPromptAnswer> scripted(const QString& text) {
  if (!tScript) return std::nullopt;
  tScript->Asked << text;
  if (tScript->Answers.empty()) {
    tScript->Unexpected << text;
    TPromptAnswer cancel(TChoice::Cancel);
    return cancel;
  }
  TPromptAnswer a = tScript->Answers.front();
  tScript->Answers.pop_front();
  return a;
}

QString title() { return QApplication::applicationName(); }

/// The extension a filter's first pattern gives ("PDF Document (*.pdf)" gives ".pdf").
QString filterExtension(const QString& filter) {
  static const QRegularExpression pattern(R"(\*(\.[A-Za-z0-9]+))");
  const auto m = pattern.match(filter);
  return m.hasMatch() ? m.captured(1) : QString();
}

QString finalName(const QString& typed, const QString& ext, const QString& chosenFilter) {
  const QFileInfo info(typed);
  if (!ext.isEmpty()) {
    const QString suffix = info.suffix();
    QString base = typed;
    if (!suffix.isEmpty() && !info.completeBaseName().isEmpty()) base.chop(suffix.size() + 1);
    return base + ext;
  }
  if (!info.suffix().isEmpty()) return typed;
  return typed + filterExtension(chosenFilter);
}

}  // namespace

QString ChoiceText(TChoice choice) {
  switch (choice) {
    case TChoice::Ok: return "&OK";
    case TChoice::Yes: return "&Yes";
    case TChoice::No: return "&No";
    case TChoice::Save: return "&Save";
    case TChoice::Discard: return "&Discard";
    case TChoice::Cancel: return "&Cancel";
    case TChoice::Replace: return "&Replace";
    case TChoice::Rebuild: return "&Rebuild";
    case TChoice::Restore: return "&Restore";
    case TChoice::Later: return "&Later";
    case TChoice::Continue: return "&Continue";
    case TChoice::Quit: return "&Quit";
  }
  return {};
}

TScriptedPrompts::TScriptedPrompts() : FPrevious(tScript) { tScript = this; }
TScriptedPrompts::~TScriptedPrompts() { tScript = FPrevious; }

namespace prompts {

QString Wrappable(const QString& text) {
  // A message box breaks lines at spaces only; a long path has none and would run past the
  // window's edge. Zero-width spaces give it places to break that nobody sees.
  constexpr int kLongWord = 40;
  constexpr int kMaxRun = 30;
  const QChar zws(0x200B);
  QString out;
  out.reserve(text.size() + text.size() / 8);
  int word = 0;  // length of the current word so far
  int run = 0;   // characters since the last break opportunity
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.isSpace()) {
      word = run = 0;
      out += c;
      continue;
    }
    // Only words that are long in the end get breaks: look ahead to the word's end once.
    if (word == 0) {
      int end = i;
      while (end < text.size() && !text.at(end).isSpace()) ++end;
      word = end - i;
    }
    out += c;
    ++run;
    if (word <= kLongWord) continue;
    const bool separator = c == '/' || c == '\\' || c == '.' || c == '_' || c == '-';
    if (separator || run >= kMaxRun) {
      out += zws;
      run = 0;
    }
  }
  return out;
}

namespace {

/// A box with one OK button; its text may hold a file name, so it gets places to wrap.
void showOk(QWidget* parent, QMessageBox::Icon icon, const QString& text, const QString& details) {
  QMessageBox box(icon, title(), Wrappable(text), QMessageBox::NoButton, parent);
  box.addButton(ChoiceText(TChoice::Ok), QMessageBox::AcceptRole);
  if (!details.isEmpty()) box.setDetailedText(details);
  box.exec();
}

}  // namespace

void Message(QWidget* parent, const QString& text, QMessageBox::Icon icon) {
  // A message has one answer: a script only notes it.
  if (tScript) {
    tScript->Asked << text;
    return;
  }
  showOk(parent, icon, text, QString());
}

void Problem(QWidget* parent, const QString& text, const QString& details) {
  if (tScript) {
    tScript->Asked << text;
    tScript->Details << details;
    return;
  }
  showOk(parent, QMessageBox::Warning, text, details);
}

bool Run(QDialog& dialog, const QString& text) {
  if (tScript && tScript->Showing) tScript->Showing(dialog);
  if (auto a = scripted(text))
    return a->Choice == TChoice::Ok || a->Choice == TChoice::Yes || a->Choice == TChoice::Continue;
  return dialog.exec() == QDialog::Accepted;
}

TChoice Ask(QWidget* parent, const QString& text, std::initializer_list<TChoice> buttons,
            QMessageBox::Icon icon) {
  if (auto a = scripted(text)) return a->Choice;
  QMessageBox box(icon, title(), Wrappable(text), QMessageBox::NoButton, parent);
  std::vector<std::pair<QAbstractButton*, TChoice>> made;
  bool cancel = false;
  for (TChoice c : buttons) {
    const auto role = c == TChoice::Cancel || c == TChoice::Later || c == TChoice::Quit
                          ? QMessageBox::RejectRole
                      : c == TChoice::Discard || c == TChoice::No ? QMessageBox::DestructiveRole
                                                                  : QMessageBox::AcceptRole;
    QPushButton* b = box.addButton(ChoiceText(c), role);
    if (made.empty()) box.setDefaultButton(b);
    if (c == TChoice::Cancel) {
      box.setEscapeButton(b);
      cancel = true;
    }
    made.emplace_back(b, c);
  }
  if (!cancel && !made.empty()) box.setEscapeButton(made.back().first);
  box.exec();
  for (const auto& [b, c] : made)
    if (box.clickedButton() == b) return c;
  return cancel ? TChoice::Cancel : made.back().second;
}

TChoice AskSave(QWidget* parent, const QString& text) {
  return Ask(parent, text, {TChoice::Save, TChoice::Discard, TChoice::Cancel}, QMessageBox::Warning);
}

bool Confirm(QWidget* parent, const QString& text, TChoice yes) {
  return Ask(parent, text, {yes, TChoice::Cancel}) == yes;
}

std::optional<QString> InputText(QWidget* parent, const QString& caption, const QString& label) {
  if (auto a = scripted(caption)) {
    if (a->Text.isNull()) return std::nullopt;
    return a->Text;
  }
  bool ok = false;
  const QString text =
      QInputDialog::getText(parent, caption, label, QLineEdit::Normal, QString(), &ok);
  if (!ok) return std::nullopt;
  return text;
}

QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                     const QString& filter) {
  if (tScript) tScript->Folders << folder;
  if (auto a = scripted(caption)) return a->Text;
  return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString SaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                     const QString& filter, const QString& ext) {
  QString typed;
  QString chosenFilter = filter.section(";;", 0, 0);
  if (tScript)
    tScript->Folders << (QFileInfo(proposed).isDir() ? QDir(proposed).absolutePath()
                                                     : QFileInfo(proposed).absolutePath());
  if (auto a = scripted(caption)) {
    typed = a->Text;
  } else {
    // The dialog's own question would be about the name typed, not the one saved: the question
    // below asks about the final name instead.
    typed = QFileDialog::getSaveFileName(parent, caption, proposed, filter, &chosenFilter,
                                         QFileDialog::DontConfirmOverwrite);
  }
  if (typed.isEmpty()) return {};
  const QString name = finalName(typed, ext, chosenFilter);
  if (QFileInfo::exists(name) &&
      !Confirm(parent, QDir::toNativeSeparators(name) + " already exists. Do you want to replace it?",
               TChoice::Replace))
    return {};
  return name;
}

}  // namespace prompts

}  // namespace zor
