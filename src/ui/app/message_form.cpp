/*
 * Shows the start-up problems window: a bold heading, a list of problem lines and one or two
 * buttons chosen by the kind. For errors, one OK button accepts the dialog. For data problems,
 * Continue accepts and Quit rejects, so the caller learns the user's choice from the dialog's
 * result. Heading, Lines and Text read their values back from the widgets, so they report exactly
 * what the window shows.
 */
#include "ui/app/message_form.h"

#include "shell/core/data_container.h"
#include "ui/widgets/prompts.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zor {

QString TfrmMessage::HeadingText(const QString& appTitle) {
  return QString::fromStdString(StartupErrorHeading(appTitle.toStdString()));
}

TfrmMessage::TfrmMessage(const QString& appTitle, const QStringList& lines,
                         TStartupProblems kind, QWidget* parent)
    : QDialog(parent),
      FHeading(new QLabel(this)),
      FList(new QListWidget(this)),
      FButton(new QPushButton(this)) {
  // This one flag picks the title, the size, the heading, the first button's text and whether a
  // Quit button exists at all.
  const bool warnings = kind == TStartupProblems::Warnings;
  setWindowTitle(warnings ? "Data Problems" : "Message");
  setObjectName("frmMessage");
  // A data problem names the file and the folders searched: the lines are long.
  if (warnings) resize(640, 320);
  else resize(424, 285);

  FHeading->setText(warnings ? QString::fromStdString(StartupWarningHeading(appTitle.toStdString()))
                             : HeadingText(appTitle));
  FHeading->setAlignment(Qt::AlignCenter);
  FHeading->setWordWrap(true);
  QFont f("Arial");
  f.setPixelSize(16);
  f.setBold(true);
  FHeading->setFont(f);

  FList->setObjectName("ListBox1");
  FList->setAccessibleName(warnings ? "Data problems" : "Errors");
  FList->addItems(lines);
  // A line names a file with its whole path: it wraps rather than hiding its end.
  FList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FList->setWordWrap(true);

  FButton->setObjectName("Button1");
  FButton->setText(warnings ? ChoiceText(TChoice::Continue) : QString("OK"));
  // As the default button, it is the one Enter presses, whichever kind of window this is.
  FButton->setDefault(true);
  FButton->setAutoDefault(true);
  connect(FButton, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FHeading);
  layout->addWidget(FList, 1);
  if (warnings) {
    FQuit = new QPushButton(ChoiceText(TChoice::Quit), this);
    FQuit->setObjectName("QuitButton");
    // With auto-default off, Quit never becomes the default button when it has focus, so Enter
    // keeps going to Continue.
    FQuit->setAutoDefault(false);
    connect(FQuit, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FButton);
    buttons->addWidget(FQuit);
    buttons->addStretch(1);
    layout->addLayout(buttons);
  } else {
    layout->addWidget(FButton, 0, Qt::AlignHCenter);
  }

  // Centres the window on the primary screen's usable area, using the size set above: a 640×320
  // window is moved 320 and 160 pixels left and up from the centre. With no screen, Qt's own
  // placement stands.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect r = screen->availableGeometry();
    move(r.center() - QPoint(width() / 2, height() / 2));
  }
}

QString TfrmMessage::Heading() const { return FHeading->text(); }

QString TfrmMessage::Text() const {
  QString heading = Heading();
  // Line breaks in the heading are made plain newlines, so Text uses one line-ending style
  // throughout.
  heading.replace("\r\n", "\n");
  // The heading comes first, then each list line, joined by single newlines.
  return (QStringList{heading} + Lines()).join('\n');
}

QStringList TfrmMessage::Lines() const {
  QStringList lines;
  for (int i = 0; i < FList->count(); ++i) lines << FList->item(i)->text();
  return lines;
}

}  // namespace zor
