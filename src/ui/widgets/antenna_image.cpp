/*
 * Follows the controller's antenna size: each property change broadcast by the bound controller
 * looks up the size's picture file in the image info, and the file is loaded only when its name
 * differs from the last one.
 */
#include "ui/widgets/antenna_image.h"

#include "persist/file_resolve.h"
#include "planner/planner_controller.h"
#include "refdata/option_tables.h"
#include "ui/widgets/component_ref.h"

namespace zor {

TVelmarImage::TVelmarImage(QWidget* parent) : TPictureView(parent) {}

// Passing null rebinds the listener away from any controller before the widget is destroyed.
TVelmarImage::~TVelmarImage() { SetZorController(nullptr); }

void TVelmarImage::SetZorController(TBaseZorPlannerController* controller) {
  rebindListener(this, FController, controller);
}

void TVelmarImage::SetImageInfo(TImageInfo* info) { FImageInfo.Set(info); }

void TVelmarImage::Dispatch(TPropertyMessage& message) {
  // Only change messages sent by this widget's own controller are handled.
  if (message.Msg != CM_PROPERTYCHANGED || !FController || message.WParam != FController.Get())
    return;
  const std::string name = FImageInfo ? FImageInfo->ImageFileOfSize(FController->AntennaSize()) : "";
  // No image info, or a size without a picture, clears the view.
  if (name.empty()) {
    Clear();
  } else if (name != FFileName) {
    LoadFromFile(QString::fromStdString(resolvePath(name)));
    ++FLoads;
  }
  // The name is stored even after clearing, so a picture that comes back is loaded again.
  FFileName = name;
}

}  // namespace zor
