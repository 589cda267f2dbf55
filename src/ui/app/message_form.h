// The window that lists what the start-up load found: errors, after which the program cannot
// go on (OK ends it), or data problems, after which the user may go on or quit.
#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

namespace zor {

/// What the start-up window lists.
enum class TStartupProblems {
  /// Load errors: the heading says the program cannot work correctly; OK closes the window.
  Errors,
  /// Missing or empty tables and skipped lines: Continue (Enter) opens the program, Quit
  /// (Escape, the close box) ends it.
  Warnings,
};

/// "Message" window: a bold heading naming the program, the problem lines and its buttons.
class TfrmMessage : public QDialog {
  Q_OBJECT
public:
  TfrmMessage(const QString& appTitle, const QStringList& lines,
              TStartupProblems kind = TStartupProblems::Errors, QWidget* parent = nullptr);

  /// The heading with %s replaced by the application title.
  static QString HeadingText(const QString& appTitle);

  QString Heading() const;
  QStringList Lines() const;
  /// OK, or Continue for data problems: accepts the window.
  QPushButton* OkButton() const { return FButton; }
  /// Quit (data problems only; nullptr for errors): rejects the window.
  QPushButton* QuitButton() const { return FQuit; }
  /// The heading and the lines, one a line: what the window says, as plain text.
  QString Text() const;

private:
  QLabel* FHeading;
  QListWidget* FList;
  QPushButton* FButton;
  QPushButton* FQuit = nullptr;
};

}  // namespace zor
