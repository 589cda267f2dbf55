// The description and price list: a part's description bullets, or catalog parts with
// their prices.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QIcon>
#include <QTreeWidget>
#include <QWidget>

#include "persist/notification.h"
#include "ui/widgets/component_ref.h"
#include "ui/widgets/flat_frame.h"

namespace zor {

class TBaseZorPlannerController;
class TLOMNodeData;
class TDescData;
class TDescParts;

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

}  // namespace zor
