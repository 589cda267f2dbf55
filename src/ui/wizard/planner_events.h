// The planner controller's events as Qt signals, for the forms that follow one planner.
#pragma once

#include <QObject>

namespace zor {

class TZorPlannerController2;

/// Takes the planner's four event hooks for as long as it lives and emits a signal for each;
/// it gives them back empty when it goes, so nothing calls into a form that is closing. The
/// planner must outlive it.
class TPlannerEvents : public QObject {
  Q_OBJECT
public:
  explicit TPlannerEvents(TZorPlannerController2& planner, QObject* parent = nullptr);
  ~TPlannerEvents() override;

signals:
  /// After every property-change broadcast.
  void changed();
  void antennaChanged();
  void motorizationChanged();
  /// The planner has read a planner file or image.
  void loaded();

private:
  TZorPlannerController2& FPlanner;
};

}  // namespace zor
