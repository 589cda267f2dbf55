/*
 * Reaches the notebook through a QPointer, so each method first checks that it still exists and
 * falls back to empty text, 0 or no change.
 */
#include "ui/widgets/notebook_control.h"

#include <algorithm>

namespace zor {

QString TNoteBookControl::ActivePage() const {
  if (!FNoteBook || !FNoteBook->currentWidget()) return {};
  return FNoteBook->currentWidget()->objectName();
}

void TNoteBookControl::SetActivePage(const QString& name) {
  if (!FNoteBook) return;
  // With several pages of the same name, the last one ends up current.
  for (int i = 0; i < FNoteBook->count(); ++i)
    if (FNoteBook->widget(i)->objectName() == name) FNoteBook->setCurrentIndex(i);
}

int TNoteBookControl::PageIndex() const {
  // An empty notebook reports -1, which max turns into 0.
  return FNoteBook ? std::max(0, FNoteBook->currentIndex()) : 0;
}

void TNoteBookControl::SetPageIndex(int index) {
  if (FNoteBook && index >= 0 && index < FNoteBook->count()) FNoteBook->setCurrentIndex(index);
}

}  // namespace zor
