// The property edit control: one edit line bound to a published property of a live object,
// which shows the property editor's text and offers its values through a drop-down list,
// a dialog button or spin buttons, and follows the object's change broadcast.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QListWidget>
#include <QTimer>
#include <QWidget>

#include "persist/attach_props.h"
#include "persist/property_editor.h"
#include "ui/widgets/flat_frame.h"

class QLabel;
class QLineEdit;

namespace zor {

/// The kinds of the button inside a property edit.
enum class TButtonKind : std::uint8_t { bkNone, bkDropDown, bkEllipsis, bkSmallDrop, bkSpin };

/// The button at the right edge of a property edit: drop-down, ellipsis or a pair of spin halves
/// that repeat every 100 ms while held.
class TListButton : public QWidget {
  Q_OBJECT
public:
  explicit TListButton(QWidget* parent);

  TButtonKind Kind() const { return FKind; }
  virtual void SetButtonKind(TButtonKind kind);
  bool Pressed() const { return FPressed; }
  /// 0 outside, 1 upper half, 2 lower half.
  int HitHalf() const { return FHit; }
  QColor FaceColor = QColor();
  QColor GlyphColor = QColor();

  static constexpr int RepeatInterval = 100;
  /// One step of the repeat timer (public so that holding can be driven without waiting).
  void TimerTick();

signals:
  void pressedDown();
  void clicked();
  void spinUp();
  void spinDown();

protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;

private:
  int HalfAt(const QPoint& p) const;
  void Step(int half);

  TButtonKind FKind = TButtonKind::bkEllipsis;
  bool FPressed = false;
  bool FRepeated = false;
  int FHit = 0;
  QTimer FTimer;
};

class TCustomPropertyEdit;

/// The drop-down list of a property edit, shown under it as a pop-up window.
class TCustomPopUpListBox : public QListWidget {
  Q_OBJECT
public:
  explicit TCustomPopUpListBox(TCustomPropertyEdit& edit);

  /// Global point where the list opens: under the edit line, left-aligned with its text (not
  /// with the caption).
  virtual QPoint GetDropPosition() const;
  /// Height for the current items: at most 8 rows, without a scroll bar for fewer.
  virtual int GetDropHeight() const;
  /// Width: from the edit line's left to the control's right edge, wider when an item needs it.
  virtual int GetDropWidth() const;
  /// Shows the list with text selected; nothing when empty or already shown.
  virtual void DropDown(const QString& text);
  virtual void CloseUp();
  bool Shown() const { return FShown; }
  /// True while Enter or a mouse click inside the list is being handled.
  bool Selecting() const { return FSelecting; }
  /// How long a chosen row stays highlighted before the list closes, in milliseconds.
  static constexpr int CloseUpPause = 50;

protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  TCustomPropertyEdit& FEdit;

private:
  void Choose();
  bool FShown = false;
  bool FSelecting = false;
};

/// Base of the property edit controls: a caption, the edit line and its button.
class TCustomPropertyEdit : public QWidget, public IPropertyListener {
  Q_OBJECT
public:
  explicit TCustomPropertyEdit(QWidget* parent = nullptr);
  ~TCustomPropertyEdit() override;

  // ---- binding --------------------------------------------------------------------------------
  TComponent* Component() const { return FBinding.Component(); }
  const std::string& Prop() const { return FBinding.Prop(); }
  /// Re-binds; resolves at once unless a load is under way (see BeginLoad).
  void SetComponent(TComponent* component) { FBinding.SetComponent(component); }
  void SetProp(const std::string& path) { FBinding.SetProperty(path); }
  void Bind(TComponent* component, const std::string& path);
  /// The editor of the bound property, or nullptr while unresolved.
  TRTTIPropertyEditor* Editor() const { return FBinding.Editor(); }
  /// While loading, binding changes are not resolved; EndLoad resolves them once.
  void BeginLoad() { FLoading = true; }
  void EndLoad();

  // ---- settings -------------------------------------------------------------------------------
  QString Caption() const { return FCaption; }
  void SetCaption(const QString& caption);
  QFont CaptionFont() const { return FCaptionFont; }
  void SetCaptionFont(const QFont& font);
  QColor LabelColor() const { return FLabelColor; }
  void SetLabelColor(const QColor& color);
  int LabelSpace() const { return FLabelSpace; }
  void SetLabelSpace(int space);
  int ButtonWidth() const { return FButtonWidth; }
  /// Values outside 8..100 are ignored.
  void SetButtonWidth(int width);
  TFlatStyle Flat() const { return FFlat; }
  /// fsCTL3D keeps the standard border; the other two draw the thin frame of DrawBorder.
  void SetFlat(TFlatStyle style);
  QColor BorderColor() const { return FBorderColor; }
  /// The inner ring's colour in the fsFlat style while the control is not hot.
  void SetBorderColor(const QColor& color);
  /// Whether the mouse is over the control.
  bool Hot() const { return FHot; }
  bool DefaultValue = false;
  QString NoMatchMsg;
  bool UpdateOnExit = false;
  int Group = -1;

  /// Lets the form adjust the text and the list on a property-init broadcast.
  std::function<void(std::string& text, std::vector<std::string>& items)> OnPropInit;
  /// Shows a failure of the binding machinery; by default a message box.
  std::function<void(const QString&)> OnError;

  // ---- state ----------------------------------------------------------------------------------
  QString Text() const;
  void SetText(const QString& text);
  bool ReadOnly() const;
  const std::vector<std::string>& Items() const { return FItems; }
  TListButton& Button() const { return *FButton; }
  QLineEdit& LineEdit() const { return *FEdit; }
  TCustomPopUpListBox* PopUp() const { return FPopUp.get(); }
  /// Height of the edit line (the whole control for a plain property edit).
  int EditLineHeight() const;

  // ---- operations -----------------------------------------------------------------------------
  virtual void LoadFromProperty();
  virtual void DoPropChange();
  virtual void DoPropInit(std::string& text, std::vector<std::string>& items);
  /// Shows the property's current text again (after a change the broadcast does not cover).
  virtual void RefreshText();
  /// Key commands the edit consumes: Enter commits the text; Up and Down step a spin value or
  /// move to the previous or next listed value; Page Up and Page Down step a spin value ten
  /// times.
  virtual void KeyCommand(int key);
  /// Whether the field holds a number that the user types (a length, a count, a percentage):
  /// the core names the range and step it admits.
  bool IsNumberField() const;
  /// Writes a typed number when it differs from the property's value. An entry the range does
  /// not admit is refused with a message naming the range, and the field shows the property's
  /// value again. False when refused.
  bool CommitNumber();
  /// Chooses the first listed value that starts with the text typed so far (typing within
  /// QApplication::keyboardInputInterval adds to it; the same character again moves on among
  /// the values starting with it).
  void TypeAhead(const QString& typed);
  void Dispatch(TPropertyMessage& message) override;
  /// The button's click: drops the list, or opens the editor's dialog.
  void ButtonClick();
  /// One spin step up or down through the editor.
  void SpinStep(bool up);
  /// Double click on the text: the next listed value, then the dialog.
  void CycleValue();
  /// Commits the item selected in the pop-up list.
  void PopUpChosen(const QString& item);
  /// Writes a listed value as the user's choice and tells the form.
  void ChooseValue(const std::string& item);
  void ReloadPopUp();
  void UpdateButtonState();
  void InitPropertyData();

signals:
  /// The value may have changed (a choice, a spin step, a committed text).
  void propChanged();
  /// Enter was handled (the text committed), so that a form can move on.
  void entered();

protected:
  virtual void CMPropertyChanged(TPropertyMessage& message);
  virtual void CMPropertyInit(TPropertyMessage& message);
  virtual std::unique_ptr<TCustomPopUpListBox> CreatePopUp();
  /// Called by the subclass constructor once its pop-up type is known.
  void RecreatePopUp() { FPopUp = CreatePopUp(); }
  void ShowError(const QString& text);
  void FillItems();
  TEditorAttributes Attributes() const;
  void SetButtonKindVisible(TButtonKind kind);
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  /// Lays out caption, edit line and button inside the given edit-line rectangle.
  virtual void LayoutControls();
  /// Draws the thin frame around the edit line in the fsFlat and fsBevel styles.
  virtual void DrawBorder(QPainter& painter);
  bool event(QEvent* e) override;

  QLineEdit* FEdit;
  TListButton* FButton;

private:
  void AttachChange();
  void Activate();
  int CaptionWidth() const;

  TMOXAttachComponent FBinding{this};
  std::unique_ptr<TCustomPopUpListBox> FPopUp;
  std::vector<std::string> FItems;
  QString FCaption;
  QFont FCaptionFont;
  QColor FLabelColor;
  int FLabelSpace = 5;
  int FButtonWidth = 15;
  TFlatStyle FFlat = TFlatStyle::fsCTL3D;
  QColor FBorderColor;
  bool FHot = false;
  bool FLoading = false;
  QString FTyped;
  QElapsedTimer FTypedAt;
};

/// The property edit control that forms place.
class TMOXPropertyEdit : public TCustomPropertyEdit {
  Q_OBJECT
public:
  using TCustomPropertyEdit::TCustomPropertyEdit;
};

}  // namespace zor
