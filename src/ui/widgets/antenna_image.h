// The antenna picture that follows the planner's antenna size.
#pragma once

#include <string>

#include <QWidget>

#include "persist/notification.h"
#include "ui/widgets/component_ref.h"
#include "ui/widgets/picture_view.h"

namespace zor {

class TBaseZorPlannerController;
class TImageInfo;

/// The antenna picture: on every change broadcast of its controller it shows the picture of the
/// controller's antenna size, loading only when the file name changes.
class TVelmarImage : public TPictureView, public IPropertyListener {
  Q_OBJECT
public:
  explicit TVelmarImage(QWidget* parent = nullptr);
  ~TVelmarImage() override;
  TBaseZorPlannerController* ZorController() const { return FController.Get(); }
  void SetZorController(TBaseZorPlannerController* controller);
  TImageInfo* ImageInfo() const { return FImageInfo.Get(); }
  void SetImageInfo(TImageInfo* info);
  /// The picture file last shown (as the table names it), empty when cleared.
  const std::string& FileName() const { return FFileName; }
  int Loads() const { return FLoads; }
  void Dispatch(TPropertyMessage& message) override;

private:
  TComponentRef<TBaseZorPlannerController> FController;
  TComponentRef<TImageInfo> FImageInfo;
  std::string FFileName;
  int FLoads = 0;
};

}  // namespace zor
