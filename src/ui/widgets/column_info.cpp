/*
 * Each setter stores a new column setting and, only when the value differs, asks the owning box to
 * realign, which it does only while the column is enabled and the box is not loading.
 */
#include "ui/widgets/column_info.h"

#include "ui/widgets/group_box.h"

namespace zor {

void TColumnInfo::Changed() {
  if (FEnabled && !FBox.IsLoading()) FBox.Realign();
}

void TColumnInfo::SetEnabled(bool v) {
  if (v == FEnabled) return;
  FEnabled = v;
  Changed();
}
void TColumnInfo::SetTop(int v) {
  if (v == FTop) return;
  FTop = v;
  Changed();
}
void TColumnInfo::SetLeftEdge(int v) {
  if (v == FLeftEdge) return;
  FLeftEdge = v;
  Changed();
}
void TColumnInfo::SetRowGap(int v) {
  if (v == FRowGap) return;
  FRowGap = v;
  Changed();
}

}  // namespace zor
