// The window that lists the errors of the start-up load; closing it ends the program.
#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

namespace zor {

/// "Message" window: a bold heading naming the program, the error lines and an OK button.
class TfrmMessage : public QDialog {
  Q_OBJECT
public:
  TfrmMessage(const QString& appTitle, const QStringList& errors, QWidget* parent = nullptr);

  /// The heading with %s replaced by the application title.
  static QString HeadingText(const QString& appTitle);

  QString Heading() const;
  QStringList Lines() const;
  QPushButton* OkButton() const { return FButton; }

private:
  QLabel* FHeading;
  QListWidget* FList;
  QPushButton* FButton;
};

}  // namespace zor
