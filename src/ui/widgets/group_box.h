// A group box that stacks its loose controls in one column and closes the gaps that hidden
// ones leave.
#pragma once

#include <QGroupBox>
#include <QWidget>

#include "persist/notification.h"
#include "ui/widgets/column_info.h"

namespace zor {

/// Group box whose loose (not layout-managed) child widgets form one column, in the order of
/// their tops when loading ended and then in order of insertion; a hidden child leaves no gap.
/// Children managed by the box's QLayout keep the place the layout gives them inside the insets.
/// A change broadcast that reaches the box goes on to each of its direct children that listens.
class TVelmarGroupBox : public QGroupBox, public IPropertyListener {
  Q_OBJECT
public:
  explicit TVelmarGroupBox(QWidget* parent = nullptr);
  explicit TVelmarGroupBox(const QString& title, QWidget* parent = nullptr);

  TColumnInfo& ColumnInfo() { return FColumnInfo; }
  int BorderWidth() const { return FBorderWidth; }
  /// 0..1000 pixels between the frame and the insets.
  void SetBorderWidth(int width);
  int InnerBorder() const { return FInnerBorder; }
  /// 0..100 pixels of further inset.
  void SetInnerBorder(int border);

  /// Ends loading: fixes the column order from the children's tops and lays them out.
  void Loaded();
  bool IsLoading() const { return FLoading; }
  /// Runs the column layout.
  void Realign();
  /// The loose children in column order.
  const QList<QWidget*>& ColumnOrder() const { return FHooks; }
  /// Passes the message on to every child control that listens, in child order.
  void Dispatch(TPropertyMessage& message) override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void childEvent(QChildEvent* event) override;

private:
  void Hook(QWidget* w);
  void UpdateMargins();
  bool IsLoose(QWidget* w) const;

  TColumnInfo FColumnInfo{*this};
  QList<QWidget*> FHooks;
  int FBorderWidth = 0;
  int FInnerBorder = 0;
  bool FLoading = true;
  bool FLayingOut = false;
};

}  // namespace zor
