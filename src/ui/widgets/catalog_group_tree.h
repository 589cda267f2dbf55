// The catalog group tree that follows the planner's antenna size.
#pragma once

#include <functional>

#include <QTreeWidget>
#include <QWidget>

#include "persist/notification.h"
#include "refdata/common_types.h"
#include "ui/widgets/component_ref.h"
#include "ui/widgets/flat_frame.h"

namespace zor {

class TBaseZorPlannerController;
class TLOMNodeData;
class TLOMBaseNode;
class TOptionsData;

/// The catalog group tree: the catalog's groups for the controller's antenna size, filtered by
/// the options file's group names for that size; rebuilt only when the size changes.
class TZorTreeView : public QTreeWidget, public IPropertyListener {
  Q_OBJECT
public:
  explicit TZorTreeView(QWidget* parent = nullptr);
  ~TZorTreeView() override;
  TBaseZorPlannerController* ZorPlannerController() const { return FController.Get(); }
  void SetZorPlannerController(TBaseZorPlannerController* controller);
  void SetOptionsData(TOptionsData* options);
  void SetLOMNodeData(TLOMNodeData* catalog);
  TFlatStyle Flat() const { return FFlat; }
  void SetFlat(TFlatStyle style);
  QColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(const QColor& color);
  /// Shows the whole catalog from its root group.
  void LoadCatalog();
  /// Shows the groups of an antenna size (nothing when the size is the one shown): the
  /// catalog's group named by the size's identifier, else the whole catalog, filtered by the
  /// size's own section of the options file.
  void AntennaSizeChanged(TAntennaSize size);
  TAntennaSize AntennaSize() const { return FSize; }
  int Builds() const { return FBuilds; }
  /// Fired after an antenna-size change from the controller.
  std::function<void()> OnAntennaChange;
  void Dispatch(TPropertyMessage& message) override;

protected:
  bool event(QEvent* e) override;

private:
  void Build();
  void AddChildren(QTreeWidgetItem* parent, const TLOMBaseNode& group);

  TComponentRef<TBaseZorPlannerController> FController;
  TComponentRef<TOptionsData> FOptions;
  TComponentRef<TLOMNodeData> FCatalog;
  const TLOMBaseNode* FRoot = nullptr;
  const class TStringList* FFilter = nullptr;
  TAntennaSize FSize = 0;
  bool FSizeShown = false;  // no size has been shown yet
  TFlatStyle FFlat = TFlatStyle::fsFlat;
  QColor FBorderColor = Qt::black;
  bool FHot = false;
  int FBuilds = 0;
};

}  // namespace zor
