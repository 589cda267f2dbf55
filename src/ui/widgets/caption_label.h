// A label with several captions, one of them shown.
#pragma once

#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace zor {

/// A label that shows one of several captions, or its object name when none is active.
class TVelmarLabel : public QLabel {
  Q_OBJECT
public:
  explicit TVelmarLabel(QWidget* parent = nullptr);
  const QStringList& Captions() const { return FCaptions; }
  void SetCaptions(const QStringList& captions);
  int ActiveCaption() const { return FActive; }
  /// Values above the last index become the last index (-1 for no captions).
  void SetActiveCaption(int index);
  /// The height follows the text; off when a layout sizes the label.
  bool AutoHeight = true;

private:
  void Clamp();
  void ShowCaption();
  QStringList FCaptions;
  int FActive = 0;
};

}  // namespace zor
