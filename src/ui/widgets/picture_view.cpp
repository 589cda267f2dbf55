/*
 * Holds one decoded image and paints it centred and scaled to the widget with its aspect kept.
 * Loading and clearing replace the image and schedule a repaint, and painting does nothing while
 * the image is null.
 */
#include "ui/widgets/picture_view.h"

#include <QPainter>
#include <QPaintEvent>

namespace zor {

TPictureView::TPictureView(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  setMinimumSize(96, 96);
}

bool TPictureView::LoadFromFile(const QString& fileName) {
  QImage image;
  const bool ok = !fileName.isEmpty() && image.load(fileName);
  FPicture = ok ? image : QImage();
  update();
  return ok;
}

void TPictureView::Clear() {
  FPicture = QImage();
  update();
}

QSize TPictureView::sizeHint() const { return {200, 200}; }

void TPictureView::paintEvent(QPaintEvent*) {
  if (FPicture.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // Scale to fit, keep the aspect, never enlarge past twice the picture's own size.
  QSize size = FPicture.size().scaled(this->size(), Qt::KeepAspectRatio);
  // A 50x40 picture in a 300x300 widget scales to 300x240, more than twice its width, so it is
  // drawn at 100x80 with its corner at (100, 110).
  if (size.width() > FPicture.width() * 2) size = FPicture.size() * 2;
  const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
  p.drawImage(target, FPicture);
}

}  // namespace zor
