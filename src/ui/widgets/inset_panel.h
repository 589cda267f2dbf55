// A panel with a border between its bevels and an inner border that insets its children.
#pragma once

#include <QWidget>

namespace zor {

/// A panel with a border of BorderWidth pixels between its bevels, and an inner border that
/// insets its children and its caption further.
class TVelmarPanel : public QWidget {
  Q_OBJECT
public:
  explicit TVelmarPanel(QWidget* parent = nullptr);
  enum TBevel { bvNone, bvLowered, bvRaised };
  bool Transparent() const { return FTransparent; }
  /// A transparent panel paints no background of its own.
  void SetTransparent(bool on);
  int InnerBorder() const { return FInnerBorder; }
  /// 0..100 pixels.
  void SetInnerBorder(int border);
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int width);
  void SetBevels(TBevel outer, TBevel inner);
  /// Kept for forms that set it: Qt never asks a widget to erase its background separately.
  bool EraseBkGnd = false;
  QString Caption() const { return FCaption; }
  void SetCaption(const QString& caption);
  Qt::Alignment Alignment = Qt::AlignHCenter;
  /// The rectangle left for children and caption: inside the bevels, BorderWidth and
  /// InnerBorder.
  QRect InnerRect() const;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  int BevelWidth() const;
  void UpdateMargins();
  bool FTransparent = false;
  int FInnerBorder = 0;
  int FBorderWidth = 0;
  TBevel FOuter = bvRaised;
  TBevel FInner = bvNone;
  QString FCaption;
};

}  // namespace zor
