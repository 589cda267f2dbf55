#include "ui/app/splash_form.h"

#include "shell/core/data_container.h"

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace zor {

TfrmZorSplash::TfrmZorSplash(const QString& picturePath, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      FPicture(new QLabel(this)),
      FLabel(new QLabel(this)),
      FMeter(new QProgressBar(this)) {
  setWindowTitle("Zor System Planner");
  setObjectName("frmZorSplash");
  // The window is painted black in one go, so nothing flickers while the label changes.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);

  FPicture->setFixedSize(PictureWidth, PictureHeight);
  QPixmap pix(picturePath);
  if (!pix.isNull())
    FPicture->setPixmap(pix.scaled(PictureWidth, PictureHeight, Qt::IgnoreAspectRatio,
                                   Qt::SmoothTransformation));

  FLabel->setObjectName("Label1");
  FLabel->setAutoFillBackground(true);
  QPalette lp = FLabel->palette();
  lp.setColor(QPalette::Window, Qt::white);
  lp.setColor(QPalette::WindowText, Qt::black);
  FLabel->setPalette(lp);
  FLabel->setMargin(2);

  FMeter->setObjectName("EPMeter1");
  FMeter->setRange(0, 100);
  FMeter->setValue(0);
  FMeter->setTextVisible(false);
  FMeter->setFixedHeight(15);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(FPicture);
  layout->addWidget(FLabel);
  layout->addWidget(FMeter);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect r = screen->availableGeometry();
    move(r.center() - QPoint(width() / 2, height() / 2));
  }
}

void TfrmZorSplash::ListStart(const std::string& fileName, int fileNo, int files) {
  FLabel->setText(QString::fromStdString(ListStartText(fileName, fileNo, files)));
  FMeter->setValue(0);
  FLabel->repaint();
  // Loading runs on this thread; letting pending events through keeps the screen current.
  QCoreApplication::processEvents();
}

void TfrmZorSplash::ListStatus(int number, int count) {
  const int percent = std::clamp(ListStatusPercent(number, count), 0, 100);
  if (percent == FMeter->value()) return;
  // A large table reports every few hundred lines, and a meter that moves paints itself at once:
  // painting took a third of a start with a catalog of a hundred thousand parts. The value is
  // always kept; the meter is painted at most every 30 ms, at 100 % and when the next table
  // starts.
  FMeter->setUpdatesEnabled(false);
  FMeter->setValue(percent);
  FMeter->setUpdatesEnabled(true);
  if (percent == 100 || !FPainted.isValid() || FPainted.elapsed() >= 30) {
    FMeter->repaint();
    FPainted.start();
  }
}

QString TfrmZorSplash::LabelText() const { return FLabel->text(); }
int TfrmZorSplash::MeterValue() const { return FMeter->value(); }

}  // namespace zor
