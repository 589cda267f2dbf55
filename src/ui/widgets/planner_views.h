// The views that follow a planner configuration: they listen to the planner controller's change
// broadcast and show reference data for the current choice (the catalog groups of the antenna
// size, the description bullets of the chosen antenna, the antenna picture).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QIcon>
#include <QImage>
#include <QTreeWidget>
#include <QWidget>

#include "persist/notification.h"
#include "refdata/common_types.h"
#include "ui/widgets/component_ref.h"
#include "ui/widgets/flat_frame.h"

namespace zor {

class TBaseZorPlannerController;
class TImageInfo;
class TLOMNodeData;
class TLOMBaseNode;
class TOptionsData;
class TDescData;
class TDescParts;

/// A picture scaled smoothly to the widget's size with its aspect kept, centred.
class TPictureView : public QWidget {
  Q_OBJECT
public:
  explicit TPictureView(QWidget* parent = nullptr);
  /// Loads the file; a file that cannot be read leaves no picture and returns false.
  bool LoadFromFile(const QString& fileName);
  void Clear();
  const QImage& Picture() const { return FPicture; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QImage FPicture;
};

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

/// The description and price list: the bullets of the part that the controller's antenna
/// selection names (refilled only when that part number changes), or of any part shown through
/// ShowPart; or catalog parts with their prices in the third column (ShowParts).
class TVelmarListView : public QTreeWidget, public IPropertyListener {
  Q_OBJECT
public:
  /// Item data of a part row: its part number (column 0). The image index of the price cell
  /// (-1: none) is kept under kImageRole of column 2.
  static constexpr int kPartRole = Qt::UserRole;
  static constexpr int kImageRole = Qt::UserRole + 1;
  static constexpr int kPriceColumn = 2;

  explicit TVelmarListView(QWidget* parent = nullptr);
  ~TVelmarListView() override;
  TBaseZorPlannerController* ZorPlannerController() const { return FController.Get(); }
  void SetZorPlannerController(TBaseZorPlannerController* controller);
  /// The catalog that prices the parts shown and names the price column's currency.
  TLOMNodeData* LOMNodeData() const { return FCatalog.Get(); }
  void SetLOMNodeData(TLOMNodeData* catalog);
  /// Whether the third column's caption carries the catalog's currency name.
  bool UpdatePriceColumn() const { return FUpdatePriceColumn; }
  void SetUpdatePriceColumn(bool update);
  /// Captions the third column: the caption it was given, then, with a catalog set and
  /// UpdatePriceColumn on, one space and the catalog currency's name ("Price US$").
  void UpdatePriceColumnCaption();
  /// Shows catalog parts, one row each: part number, description ("Part Not Found" for a number
  /// the catalog lacks) and price; refilled only when the numbers differ from those shown.
  void ShowParts(const std::vector<std::string>& partNos);
  const std::vector<std::string>& PartsShown() const { return FParts; }
  /// Recaptions the price column and reprices every part row from the catalog: the price text,
  /// and the discount's icon (image 3 + the percentage) when the part carries a discount.
  void RefreshPrices();
  /// The icon of an image index; without it the index is only kept under kImageRole.
  std::function<QIcon(int index)> SmallImages;
  TFlatStyle Flat() const { return FFlat; }
  void SetFlat(TFlatStyle style);
  QColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(const QColor& color);
  /// The part whose bullets are shown.
  const std::string& PartNumber() const { return FPartNo; }
  /// Shows the bullets of partNo from the two tables; nothing when the text is the one shown.
  void ShowPart(const std::string& partNo, const TDescData* lists, const TDescParts* bullets);
  int Refills() const { return FRefills; }
  void Dispatch(TPropertyMessage& message) override;

protected:
  bool event(QEvent* e) override;

private:
  TComponentRef<TBaseZorPlannerController> FController;
  TComponentRef<TLOMNodeData> FCatalog;
  std::string FPartNo;
  std::vector<std::string> FParts;
  QString FPriceCaption;       // the third column's caption as given, before the currency name
  QString FPriceCaptionShown;  // what this list last made of it
  bool FUpdatePriceColumn = false;
  TFlatStyle FFlat = TFlatStyle::fsFlat;
  QColor FBorderColor;
  bool FHot = false;
  int FRefills = 0;
};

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
