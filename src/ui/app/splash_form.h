// The start-up splash window: product picture, the table being loaded and a progress meter.
#pragma once

#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace zor {

/// Black, borderless, centred window shown while the reference tables load.
class TfrmZorSplash : public QWidget {
  Q_OBJECT
public:
  /// picturePath: the product picture; a missing file leaves a black picture area.
  explicit TfrmZorSplash(const QString& picturePath, QWidget* parent = nullptr);

  /// A table starts loading: shows its bare file name and its number among the tables.
  void ListStart(const std::string& fileName, int fileNo, int files);
  /// Progress inside the table: the meter shows number * 100 div count.
  void ListStatus(int number, int count);

  QString LabelText() const;
  int MeterValue() const;

  static constexpr int PictureWidth = 494;
  static constexpr int PictureHeight = 310;

private:
  QLabel* FPicture;
  QLabel* FLabel;
  QProgressBar* FMeter;
  /// Since the meter was last painted.
  QElapsedTimer FPainted;
};

}  // namespace zor
