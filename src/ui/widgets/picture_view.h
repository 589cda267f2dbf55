// A picture scaled to its widget with its aspect kept.
#pragma once

#include <QImage>
#include <QWidget>

#include "refdata/common_types.h"

namespace zor {

/// A picture scaled smoothly to the widget's size with its aspect kept, centred.
class TPictureView : public QWidget {
  Q_OBJECT
public:
  explicit TPictureView(QWidget* parent = nullptr);
  /// Loads the file; a file that cannot be read leaves no picture and returns false.
  bool LoadFromFile(const QString& fileName);
  void Clear();
  const QImage& Picture() const { return FPicture; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QImage FPicture;
};

}  // namespace zor
