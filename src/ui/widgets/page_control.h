// A tab widget that refuses to move to a disabled page.
#pragma once

#include <QTabWidget>

namespace zor {

/// A tab widget that refuses to move to a disabled page, whether by a click on its tab or by
/// the arrow keys; Flat paints over the raised edge of the page area.
class TXPageControl : public QTabWidget {
  Q_OBJECT
public:
  explicit TXPageControl(QWidget* parent = nullptr);
  bool Flat() const { return FFlat; }
  void SetFlat(bool flat);
  /// The page a key or the pointer aims at, -1 for none.
  int TargetPage() const { return FTarget; }
  /// Whether the control may change to its target page.
  bool CanChange() const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* e) override;

private:
  bool FFlat = false;
  int FTarget = -1;
};

}  // namespace zor
