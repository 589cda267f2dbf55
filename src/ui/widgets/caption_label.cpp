/*
 * Shows one caption of a list, or the object name when the index is -1. Every change clamps the
 * index and resizes the label's height to fit the text.
 */
#include "ui/widgets/caption_label.h"

#include <algorithm>

namespace zor {

TVelmarLabel::TVelmarLabel(QWidget* parent) : QLabel(parent) {
  setWordWrap(true);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

void TVelmarLabel::Clamp() {
  // With no captions the index becomes -1, so the object name is shown.
  if (FActive > FCaptions.size() - 1) FActive = static_cast<int>(FCaptions.size()) - 1;
}

void TVelmarLabel::SetCaptions(const QStringList& captions) {
  FCaptions = captions;
  Clamp();
  ShowCaption();
}

void TVelmarLabel::SetActiveCaption(int index) {
  if (index == FActive) return;
  // Indices below -1 become -1.
  FActive = std::max(index, -1);
  Clamp();
  ShowCaption();
}

void TVelmarLabel::ShowCaption() {
  // value() gives an empty string for an index outside the list.
  setText(FActive < 0 ? objectName() : FCaptions.value(FActive));
  // The width stays; only the height follows the text.
  if (AutoHeight && width() > 0) setFixedHeight(heightForWidth(width()) > 0 ? heightForWidth(width())
                                                               : sizeHint().height());
}

}  // namespace zor
