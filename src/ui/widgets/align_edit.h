// A tool-bar edit with a thin flat frame.
#pragma once

#include <QLineEdit>

namespace zor {

/// An edit for a tool bar; Flat draws a thin sunken frame instead of the standard one.
class TPlimAlignEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TPlimAlignEdit(QWidget* parent = nullptr);
  bool Flat() const { return FFlat; }
  void SetFlat(bool flat);

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  bool FFlat = true;
};

}  // namespace zor
