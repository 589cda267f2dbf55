// The part-number edit: a property edit bound to a part-number property that shows the
// catalog description of its part under the edit line and in each row of its drop-down list.
#pragma once

#include <optional>

#include "ui/widgets/prop_edit.h"

namespace zor {

/// Looks a part number up in a catalog: its description, or nothing when the part is missing.
using TPartDescriber = std::function<std::optional<std::string>(const std::string& partNo)>;

/// Draws text word-wrapped inside rect with an ellipsis where it does not fit; ampersands are
/// plain characters.
void DrawWrappedText(QPainter& painter, const QRect& rect, const QString& text);

/// The drop-down list of a part edit: one row per part, as tall as the whole edit, with the
/// part number in a header strip and the catalog description below.
class TPartPopUp : public TCustomPopUpListBox {
  Q_OBJECT
public:
  explicit TPartPopUp(class TPartEdit& edit);
  QPoint GetDropPosition() const override;
  int GetDropHeight() const override;
  /// The rows paint to the list's width: the edit line's.
  int GetDropWidth() const override;
};

/// Part-number edit with a description area below its edit line.
class TPartEdit : public TCustomPropertyEdit {
  Q_OBJECT
public:
  explicit TPartEdit(QWidget* parent = nullptr);
  ~TPartEdit() override;

  static constexpr const char* NoMatchingPart = "No Matching Part";

  QString Description() const { return FDescription; }
  void SetDescription(const QString& text);
  QFont DescriptionFont() const { return FDescriptionFont; }
  void SetDescriptionFont(const QFont& font);
  QColor DescriptionColor() const { return FDescriptionColor; }
  void SetDescriptionColor(const QColor& color);
  /// The catalog used for descriptions, and how to ask it; cleared when the catalog is freed.
  void SetListOfMaterials(TComponent* catalog, TPartDescriber describe);
  TComponent* ListOfMaterials() const { return FCatalog; }
  QString ErrorMessage;
  /// Lets the form rewrite a part number before it is looked up.
  std::function<void(std::string& partNo)> OnFilterPart;

  /// The catalog description of partNo after OnFilterPart (nothing without a catalog or when
  /// the part is missing).
  std::optional<std::string> LookUp(std::string partNo) const;
  /// The description area: below the edit line to the bottom of the control.
  QRect DescriptionRect() const;

  void LoadFromProperty() override;
  void DoPropChange() override;

protected:
  void CMPropertyChanged(TPropertyMessage& message) override;
  void CMPropertyInit(TPropertyMessage& message) override;
  std::unique_ptr<TCustomPopUpListBox> CreatePopUp() override;
  void paintEvent(QPaintEvent* e) override;

private:
  class TCatalogLink : public TComponent {
  public:
    explicit TCatalogLink(TPartEdit& edit) : FEdit(edit) {}
    void Notification(TComponent* component, TOperation operation) override;

  private:
    TPartEdit& FEdit;
  };
  void ShowNoMatch();

  QString FDescription;
  QFont FDescriptionFont;
  QColor FDescriptionColor;
  TComponent* FCatalog = nullptr;
  TPartDescriber FDescribe;
  TCatalogLink FLink{*this};
};

}  // namespace zor
