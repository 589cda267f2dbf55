/*
 * Builds the error window of the start-up load: a bold, centred heading from the shared start-up
 * heading text, a list of the error lines, and a default OK button that accepts the dialog.
 * Heading and Lines read back what the widgets show.
 */
#include "shell/gui/message_form.h"

#include "shell/core/data_container.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zor {

QString TfrmMessage::HeadingText(const QString& appTitle) {
  return QString::fromStdString(StartupErrorHeading(appTitle.toStdString()));
}

TfrmMessage::TfrmMessage(const QString& appTitle, const QStringList& errors, QWidget* parent)
    : QDialog(parent),
      FHeading(new QLabel(this)),
      FList(new QListWidget(this)),
      FButton(new QPushButton("OK", this)) {
  setWindowTitle("Message");
  setObjectName("frmMessage");
  resize(424, 285);

  FHeading->setText(HeadingText(appTitle));
  FHeading->setAlignment(Qt::AlignCenter);
  FHeading->setWordWrap(true);
  QFont f("Arial");
  f.setPixelSize(16);
  f.setBold(true);
  FHeading->setFont(f);

  FList->setObjectName("ListBox1");
  FList->addItems(errors);
  FList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

  FButton->setObjectName("Button1");
  FButton->setDefault(true);
  // OK only accepts the dialog; what finishing means is up to the caller, and start-up connects
  // finished to quitting the program.
  connect(FButton, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FHeading);
  layout->addWidget(FList, 1);
  layout->addWidget(FButton, 0, Qt::AlignHCenter);

  // Centres the window on the primary screen's available area, e.g. a 424x285 window on a
  // 1920x1040 area lands at (747, 377); with no primary screen the window system places it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect r = screen->availableGeometry();
    move(r.center() - QPoint(width() / 2, height() / 2));
  }
}

QString TfrmMessage::Heading() const { return FHeading->text(); }

QStringList TfrmMessage::Lines() const {
  QStringList lines;
  // Returns the items in the order they were added.
  for (int i = 0; i < FList->count(); ++i) lines << FList->item(i)->text();
  return lines;
}

}  // namespace zor
