/*
 * Keeps pixmaps in order of adding and fires OnCreated on the first Loaded call only.
 */
#include "ui/widgets/image_list.h"

namespace zor {

int TVelmarImageList::Add(const QPixmap& image) {
  FImages.append(image);
  return FImages.size() - 1;
}

void TVelmarImageList::Loaded() {
  if (FCreated) return;
  FCreated = true;
  if (OnCreated) OnCreated(*this);
}

}  // namespace zor
