// Layout and chrome pieces of the forms that Qt's own widgets and layouts do not provide:
// a group box that stacks its loose controls in a column and closes the gaps of hidden ones,
// a label with several captions, a tool button whose width follows its caption, and the small
// "Building Quotation..." window.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

#include "persist/notification.h"

namespace zor {

class TVelmarGroupBox;

/// The column settings of a group box; writing a new value re-runs the column while it is on.
class TColumnInfo {
public:
  explicit TColumnInfo(TVelmarGroupBox& box) : FBox(box) {}
  bool Enabled() const { return FEnabled; }
  int Top() const { return FTop; }
  int LeftEdge() const { return FLeftEdge; }
  int RowGap() const { return FRowGap; }
  void SetEnabled(bool v);
  void SetTop(int v);
  void SetLeftEdge(int v);
  void SetRowGap(int v);

private:
  void Changed();
  TVelmarGroupBox& FBox;
  bool FEnabled = false;
  int FTop = 0;
  int FLeftEdge = 0;
  int FRowGap = 0;
};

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

/// A label that shows one of several captions, or its object name when none is active.
class TVelmarLabel : public QLabel {
  Q_OBJECT
public:
  explicit TVelmarLabel(QWidget* parent = nullptr);
  const QStringList& Captions() const { return FCaptions; }
  void SetCaptions(const QStringList& captions);
  int ActiveCaption() const { return FActive; }
  /// Values above the last index become the last index (-1 for no captions).
  void SetActiveCaption(int index);
  /// The height follows the text; off when a layout sizes the label.
  bool AutoHeight = true;

private:
  void Clamp();
  void ShowCaption();
  QStringList FCaptions;
  int FActive = 0;
};

/// A tool-bar button that can size itself to its caption and glyph.
class TAlignSpeedButton : public QToolButton {
  Q_OBJECT
public:
  explicit TAlignSpeedButton(QWidget* parent = nullptr);

  bool AutoWidth() const { return FAutoWidth; }
  void SetAutoWidth(bool on);
  int AutoEdges() const { return FAutoEdges; }
  void SetAutoEdges(int edges);
  void SetCaption(const QString& caption);
  /// A strip of NumGlyphs equal-sized glyphs (normal, disabled, ...); the first is shown.
  void SetGlyph(const QPixmap& strip, int numGlyphs);
  int Spacing = 4;
  /// Space before the glyph; -1 centres it.
  int Margin = -1;
  QString TagString;

  /// The down state; setting it down also clicks the button.
  bool ClickDown() const { return isChecked(); }
  void SetClickDown(bool down);

  /// The width that AutoWidth gives for the current caption, glyph and settings.
  int AutoWidthValue() const;

protected:
  void changeEvent(QEvent* e) override;

private:
  void UpdateWidth();
  QPixmap FGlyph;
  int FNumGlyphs = 1;
  bool FAutoWidth = false;
  int FAutoEdges = 0;
};

/// The small borderless "Building Quotation..." window shown while a quote is taken over.
class TfrmFeedBack : public QWidget {
  Q_OBJECT
public:
  explicit TfrmFeedBack(QWidget* parent = nullptr);
};

}  // namespace zor
