// A data-aware edit line: shows one field of the current row of a data set and writes the
// user's text back when it is committed, with a border that lights up while hot.
#pragma once

#include <string>

#include <QColor>
#include <QLineEdit>

namespace zor {

class TBaseListDataset;

/// Border styles of TEIBorder.
enum class TEIBorderStyle { bsFlat, bsBevel, bsCtl3D, bsWin31, bsMSOffice, bsNone };

/// The frame settings of a data-aware edit: the Focused style while focused or hot (or when
/// not flat), UnFocused otherwise.
struct TEIBorder {
  QColor Color;
  bool Flat = false;
  TEIBorderStyle Focused = TEIBorderStyle::bsCtl3D;
  TEIBorderStyle UnFocused = TEIBorderStyle::bsFlat;
};

/// Data-aware edit over a field of a data set's current row. Enter or leaving the edit
/// commits; a refused text reverts to the field's value.
class TEIDbEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TEIDbEdit(QWidget* parent = nullptr);
  void SetDataField(TBaseListDataset* dataSet, const std::string& field);
  const std::string& DataField() const { return FField; }
  /// Shows the field's current value (empty while the data set is closed or has no row).
  void Reload();
  /// Writes the text to the field when it differs from the field's value.
  void Commit();
  TEIBorder& Border() { return FBorder; }
  void SetBorder(const TEIBorder& border);
  /// The style the frame is drawn in now.
  TEIBorderStyle ActiveStyle() const;

protected:
  void paintEvent(QPaintEvent* e) override;
  bool event(QEvent* e) override;

private:
  std::string FieldValue() const;
  TBaseListDataset* FDataSet = nullptr;
  std::string FField;
  TEIBorder FBorder;
  bool FHot = false;
};

}  // namespace zor
