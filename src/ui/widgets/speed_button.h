// A tool-bar button whose width can follow its caption and glyph.
#pragma once

#include <QPixmap>
#include <QToolButton>
#include <QWidget>

namespace zor {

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

}  // namespace zor
