/*
 * A property field: a painted caption, a line edit showing the value of the editor returned by
 * Editor(), and a small button that drops a value list, opens the editor's dialog or spins the
 * value. TListButton turns mouse presses into pressedDown, clicked, spinUp and spinDown signals,
 * which TCustomPropertyEdit connects to focusing, ButtonClick and SpinStep. TCustomPopUpListBox is
 * the drop-down list, filled from FItems by FillItems; it reports back through PopUpChosen and
 * DoPropChange. Values go from the editor into the field through LoadFromProperty, RefreshText and
 * the property messages, and back through SetValue or writeValue on Enter, focus loss, a list
 * choice, type-ahead, double-click or spinning. Failures are reported through ShowError, and Bind
 * and EndLoad defer loading while FLoading is set.
 */
#include "ui/widgets/prop_edit.h"

#include <algorithm>

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QThread>
#include <qdrawutil.h>

#include "planner/option_editors.h"
#include "ui/widgets/accessible_names.h"
#include "ui/widgets/prompts.h"
#include "ui/widgets/qt_text.h"

namespace zor {

// ---- TListButton --------------------------------------------------------------------------------

TListButton::TListButton(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::PointingHandCursor);
  // The button never takes keyboard focus; on pressedDown the field moves focus to its line edit
  // instead.
  setFocusPolicy(Qt::NoFocus);
  // The timer runs only while a spin button is held, and each tick steps once in the half under
  // the pointer.
  FTimer.setInterval(RepeatInterval);
  connect(&FTimer, &QTimer::timeout, this, &TListButton::TimerTick);
}

void TListButton::SetButtonKind(TButtonKind kind) {
  if (kind == FKind) return;
  FKind = kind;
  update();
}

// Gives 0 outside the button, 1 for the upper half including the middle row, and 2 for the lower
// half. For example, at height 21, y 0..10 gives 1 and y 11..20 gives 2.
int TListButton::HalfAt(const QPoint& p) const {
  if (!rect().contains(p)) return 0;
  return p.y() <= height() / 2 ? 1 : 2;
}

// Half 0, a release outside the button, emits nothing.
void TListButton::Step(int half) {
  if (half == 1) emit spinUp();
  else if (half == 2) emit spinDown();
}

void TListButton::TimerTick() {
  // Guards against a tick arriving after release or after the kind has changed. FRepeated tells
  // the release handler that the step has already happened.
  if (!FPressed || FKind != TButtonKind::bkSpin) return;
  FRepeated = true;
  Step(FHit);
}

void TListButton::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  // Emitted for every kind and before any state changes, so the field has focus before a click or
  // spin arrives.
  emit pressedDown();
  FPressed = true;
  FRepeated = false;
  FHit = HalfAt(e->position().toPoint());
  if (FKind == TButtonKind::bkSpin) FTimer.start();
  update();
}

void TListButton::mouseMoveEvent(QMouseEvent* e) {
  if (!FPressed) return;
  // Tracking the half while the button is held changes the half that later ticks step. Moving
  // outside makes FHit 0, so ticks then emit nothing and the face is drawn raised.
  const int hit = HalfAt(e->position().toPoint());
  if (hit != FHit) {
    FHit = hit;
    update();
  }
}

void TListButton::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !FPressed) return;
  FTimer.stop();
  FPressed = false;
  // The half is taken again at the release point, so a plain button emits clicked only when the
  // release is inside it. FHit is cleared before update so the face repaints raised.
  const int hit = HalfAt(e->position().toPoint());
  FHit = 0;
  update();
  if (FKind == TButtonKind::bkSpin) {
    // A short click steps once on release; a held button has already stepped on each tick.
    if (!FRepeated) Step(hit);
  } else if (hit != 0) {
    emit clicked();
  }
}

void TListButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // An invalid FaceColor or GlyphColor falls back to the palette's button colours.
  const QColor face = FaceColor.isValid() ? FaceColor : palette().color(QPalette::Button);
  const QColor glyph = GlyphColor.isValid() ? GlyphColor : palette().color(QPalette::ButtonText);
  p.fillRect(rect(), face);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(glyph);
  auto triangle = [&](QRect r, bool up, int dx, int dy) {
    const QPoint c = r.center() + QPoint(dx, dy);
    // The glyph size is a quarter of the smaller side, at least 2. A 16x10 rectangle gives s = 2,
    // so the base is 4 px wide and the height is about s + 1.
    const int s = std::max(2, std::min(r.width(), r.height()) / 4);
    QPolygon tri;
    if (up) tri << QPoint(c.x() - s, c.y() + s / 2) << QPoint(c.x() + s, c.y() + s / 2)
                << QPoint(c.x(), c.y() - s / 2 - 1);
    else tri << QPoint(c.x() - s, c.y() - s / 2) << QPoint(c.x() + s, c.y() - s / 2)
             << QPoint(c.x(), c.y() + s / 2 + 1);
    p.drawPolygon(tri);
  };
  // A pressed button shifts its glyph by (1, 2) instead of (0, 1), so the glyph appears to sink
  // with the sunken panel.
  const bool down = FPressed && FHit != 0;
  const int dx = down ? 1 : 0;
  const int dy = down ? 2 : 1;
  switch (FKind) {
    case TButtonKind::bkDropDown:
      qDrawShadePanel(&p, rect(), palette(), down, 1);
      triangle(rect(), false, dx, dy);
      break;
    case TButtonKind::bkEllipsis: {
      qDrawShadePanel(&p, rect(), palette(), down, 1);
      const QPoint c = rect().center() + QPoint(dx, dy);
      // Three 2x2 dots, 3 px apart, whose left edges are at c.x - 4, c.x - 1 and c.x + 2.
      for (int i = -1; i <= 1; ++i) p.drawRect(c.x() + i * 3 - 1, c.y(), 2, 2);
      break;
    }
    case TButtonKind::bkSpin: {
      // The upper half gets height/2 + 1 rows, matching HalfAt's boundary. At height 21 the upper
      // half covers rows 0..10 and the lower half covers rows 11..20.
      const QRect up(0, 0, width(), height() / 2 + 1);
      const QRect lo(0, height() / 2 + 1, width(), height() - height() / 2 - 1);
      qDrawShadePanel(&p, up, palette(), FPressed && FHit == 1, 1);
      qDrawShadePanel(&p, lo, palette(), FPressed && FHit == 2, 1);
      triangle(up, true, FPressed && FHit == 1 ? 1 : 0, 0);
      triangle(lo, false, FPressed && FHit == 2 ? 1 : 0, 0);
      break;
    }
    // These kinds paint only the face; the field also keeps the button hidden for them.
    case TButtonKind::bkNone:
    case TButtonKind::bkSmallDrop:
      break;
  }
}

// ---- TCustomPopUpListBox ------------------------------------------------------------------------

TCustomPopUpListBox::TCustomPopUpListBox(TCustomPropertyEdit& edit)
    : QListWidget(&edit), FEdit(edit) {
  // The Popup flag makes the list a top-level window even though it has the field as its parent,
  // so its geometry is set in global coordinates.
  setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
  setFrameShape(QFrame::Box);
  setLineWidth(1);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette pal = palette();
  // setColor without a group sets every group, so the list keeps the active Base and Text colours
  // whether or not its window counts as active.
  pal.setColor(QPalette::Base, pal.color(QPalette::Active, QPalette::Base));
  pal.setColor(QPalette::Text, pal.color(QPalette::Active, QPalette::Text));
  setPalette(pal);
  connect(this, &QListWidget::currentRowChanged, this, [this](int) {
    // Moving through the list tells the form without writing a value.
    if (FShown && !FSelecting) FEdit.DoPropChange();
  });
}

QPoint TCustomPopUpListBox::GetDropPosition() const {
  const QLineEdit& line = FEdit.LineEdit();
  // The list starts at the line edit's lower-left corner, mapped to screen coordinates.
  return line.mapToGlobal(QPoint(0, line.height()));
}

int TCustomPopUpListBox::GetDropHeight() const {
  // At most 8 rows are sized; a longer list scrolls, and GetDropWidth then adds the scroll bar's
  // width.
  const int rows = std::min(count(), 8);
  int height = 2 * frameWidth();
  for (int i = 0; i < rows; ++i) height += sizeHintForRow(i);
  return height;
}

int TCustomPopUpListBox::GetDropWidth() const {
  const QLineEdit& line = FEdit.LineEdit();
  // The list is at least as wide as the span from the line edit's left edge to the field's right
  // edge, covering the button. It grows when the widest item plus frame and 4 px needs more.
  const int editPart = FEdit.width() - line.x();
  int items = count() > 0 ? sizeHintForColumn(0) + 2 * frameWidth() + 4 : 0;
  if (count() > 8) items += verticalScrollBar()->sizeHint().width();
  return std::max(editPart, items);
}

void TCustomPopUpListBox::DropDown(const QString& text) {
  // An empty list or one that is already open does nothing.
  if (count() == 0 || FShown) return;
  // Rows measured in the list's own font and style, so that a short list fits without a bar.
  ensurePolished();
  QRect r(GetDropPosition(), QSize(GetDropWidth(), GetDropHeight()));
  // Near the bottom of the screen the list opens above the field instead.
  if (const QScreen* screen = FEdit.screen()) {
    const QRect avail = screen->availableGeometry();
    const int top = FEdit.LineEdit().mapToGlobal(QPoint(0, 0)).y();
    // The list flips above only when it fits there, with its bottom one pixel above the line edit.
    // A right overflow shifts it left, but not past the screen's left edge.
    if (r.bottom() > avail.bottom() && top - r.height() >= avail.top()) r.moveBottom(top - 1);
    if (r.right() > avail.right()) r.moveLeft(std::max(avail.left(), avail.right() - r.width() + 1));
  }
  setGeometry(r);
  // Preselecting happens before FShown is set, so it is not announced as a change.
  const int i = indexOfOffered(FEdit.Items(), ss(text));
  if (i >= 0 && i < count()) setCurrentRow(i);
  FShown = true;
  show();
  // The list takes focus so that keys reach its keyPressEvent.
  setFocus();
}

void TCustomPopUpListBox::CloseUp() {
  FShown = false;
  hide();
  // Closing always hands focus back to the line edit, including Escape.
  FEdit.LineEdit().setFocus();
}

void TCustomPopUpListBox::hideEvent(QHideEvent* e) {
  // A pop-up also closes on its own when the user clicks elsewhere.
  FShown = false;
  QListWidget::hideEvent(e);
}

void TCustomPopUpListBox::Choose() {
  FSelecting = true;
  // The text is taken before the pause. FSelecting blocks row-change notices during the pause, and
  // msleep blocks the GUI thread for CloseUpPause ms. With no current row the list stays open and
  // only propChanged is sent.
  const QString chosen = currentItem() ? currentItem()->text() : QString();
  if (currentItem()) {
    // Let the user see which row was taken before the list goes away.
    repaint();
    QThread::msleep(CloseUpPause);
  }
  FSelecting = false;
  if (currentItem()) FEdit.PopUpChosen(chosen);
  else FEdit.DoPropChange();
}

void TCustomPopUpListBox::keyPressEvent(QKeyEvent* e) {
  // F4 and Alt+Up close the list with its choice, as they do a combo box's.
  const bool altUp = (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) && (e->modifiers() & Qt::AltModifier);
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_F4 || altUp) {
    Choose();
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    CloseUp();
    return;
  }
  // Other keys move through the list, which sends propChanged through the currentRowChanged
  // handler.
  QListWidget::keyPressEvent(e);
}

void TCustomPopUpListBox::mousePressEvent(QMouseEvent* e) {
  // The row change caused by a click is not announced; the release that follows chooses the row
  // instead.
  FSelecting = true;
  QListWidget::mousePressEvent(e);
  FSelecting = false;
}

void TCustomPopUpListBox::mouseReleaseEvent(QMouseEvent* e) {
  QListWidget::mouseReleaseEvent(e);
  // A release away from any row, such as below the last one, leaves the list open.
  if (itemAt(e->position().toPoint())) Choose();
}

// ---- TCustomPropertyEdit ------------------------------------------------------------------------

TCustomPropertyEdit::TCustomPropertyEdit(QWidget* parent)
    : QWidget(parent), FEdit(new QLineEdit(this)), FButton(new TListButton(this)) {
  // The defaults are the widget font for the caption, the Button colour behind it, and the Base
  // colour for the flat border.
  FCaptionFont = font();
  FLabelColor = palette().color(QPalette::Button);
  FBorderColor = palette().color(QPalette::Base);
  FEdit->setFrame(true);
  // The filter lets eventFilter see the line edit's keys, focus changes and double-clicks. The
  // focus proxy sends focus given to the field on to the line edit.
  FEdit->installEventFilter(this);
  setFocusProxy(FEdit);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The height is fixed to one line edit's height, and only the width stretches.
  setMinimumHeight(FEdit->sizeHint().height());
  resize(150, FEdit->sizeHint().height());
  // The button stays hidden until LoadFromProperty or UpdateButtonState picks a kind.
  FButton->hide();

  FBinding.OnPropertyChange = [this](TBASEMOXAttachComponent*) { AttachChange(); };
  // Errors from the binding show only where they happened; the second argument is not used.
  FBinding.OnError = [this](const std::string& where, const std::string&) { ShowError(qs(where)); };

  // textEdited comes only from the user's typing, not from SetText. Only editors with eaAutoUpdate
  // are written on each keystroke.
  connect(FEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    TRTTIPropertyEditor* ed = Editor();
    if (!ed || !ed->GetAttributes().has(eaAutoUpdate)) return;
    try {
      ed->SetValue(ss(text));
    } catch (const std::exception&) {
      // A text that is not yet a valid value while being typed; Enter or leaving settles it.
    }
  });
  connect(FButton, &TListButton::pressedDown, this, [this] { FEdit->setFocus(); });
  connect(FButton, &TListButton::clicked, this, &TCustomPropertyEdit::ButtonClick);
  connect(FButton, &TListButton::spinUp, this, [this] { SpinStep(true); });
  connect(FButton, &TListButton::spinDown, this, [this] { SpinStep(false); });
  // The list is created hidden and is filled later by FillItems.
  FPopUp = CreatePopUp();
}

TCustomPropertyEdit::~TCustomPropertyEdit() {
  // The binding goes first so that no broadcast reaches a half-destroyed control.
  FBinding.OnPropertyChange = nullptr;
  FBinding.SetComponent(nullptr);
}

std::unique_ptr<TCustomPopUpListBox> TCustomPropertyEdit::CreatePopUp() {
  auto popUp = std::make_unique<TCustomPopUpListBox>(*this);
  popUp->hide();
  return popUp;
}

void TCustomPropertyEdit::ShowError(const QString& text) {
  // An OnError handler takes every error in place of the message box.
  if (OnError) OnError(text);
  else prompts::Message(this, text, QMessageBox::Critical);
}

// FLoading stays set while the component and path change, so AttachChange ignores the changes
// these steps cause. The earlier flag is restored, so a Bind made during a pending load leaves
// activation to EndLoad.
void TCustomPropertyEdit::Bind(TComponent* component, const std::string& path) {
  const bool wasLoading = FLoading;
  FLoading = true;
  SetComponent(component);
  SetProp(path);
  FLoading = wasLoading;
  if (!FLoading) Activate();
}

void TCustomPropertyEdit::EndLoad() {
  // The flag is cleared whatever it was before, and the layout is redone before the first load.
  FLoading = false;
  LayoutControls();
  Activate();
}

void TCustomPropertyEdit::Activate() {
  // Failures are reported under a fixed name; the exception text is not shown.
  try {
    FBinding.Load();
    LoadFromProperty();
  } catch (const std::exception&) {
    ShowError("TCustomPropertyEdit.CMActivate");
  }
}

void TCustomPropertyEdit::AttachChange() {
  // While loading, changes wait for Bind or EndLoad to load once.
  if (FLoading) return;
  try {
    FBinding.Load();
    LoadFromProperty();
  } catch (const std::exception&) {
    ShowError("TCustomPropertyEdit.AttachChange");
  }
}

// ---- settings -----------------------------------------------------------------------------------

void TCustomPropertyEdit::SetCaption(const QString& caption) {
  FCaption = caption;
  // The caption is painted, not a label: screen readers get it as the field's name.
  setAccessibleName(CaptionOf(caption));
  FEdit->setAccessibleName(CaptionOf(caption));
  // The caption width decides where the line edit starts, so the layout follows.
  LayoutControls();
  update();
}

void TCustomPropertyEdit::SetCaptionFont(const QFont& font) {
  FCaptionFont = font;
  LayoutControls();
  update();
}

void TCustomPropertyEdit::SetLabelColor(const QColor& color) {
  FLabelColor = color;
  update();
}

void TCustomPropertyEdit::SetLabelSpace(int space) {
  FLabelSpace = space;
  LayoutControls();
  update();
}

void TCustomPropertyEdit::SetButtonWidth(int width) {
  // Widths outside 8..100 are ignored without notice.
  if (width < 8 || width > 100) return;
  FButtonWidth = width;
  LayoutControls();
}

void TCustomPropertyEdit::SetFlat(TFlatStyle style) {
  if (style == FFlat) return;
  FFlat = style;
  // Only fsCTL3D keeps the line edit's own frame. The other styles are drawn by DrawBorder and
  // inset the controls by 2 px.
  FEdit->setFrame(style == TFlatStyle::fsCTL3D);
  LayoutControls();
  update();
}

void TCustomPropertyEdit::SetBorderColor(const QColor& color) {
  FBorderColor = color;
  update();
}

// ---- state --------------------------------------------------------------------------------------

QString TCustomPropertyEdit::Text() const { return FEdit->text(); }

void TCustomPropertyEdit::SetText(const QString& text) {
  // Comparing first means setting an unchanged text keeps the cursor and selection where they are.
  if (FEdit->text() != text) FEdit->setText(text);
}

bool TCustomPropertyEdit::ReadOnly() const { return FEdit->isReadOnly(); }

TEditorAttributes TCustomPropertyEdit::Attributes() const {
  // With no editor the attributes are empty, so every has() check is false.
  return Editor() ? Editor()->GetAttributes() : TEditorAttributes{};
}

void TCustomPropertyEdit::FillItems() {
  // FItems and the list rows are replaced together; with no editor both become empty.
  FItems = Editor() ? offeredValues(*Editor()) : std::vector<std::string>();
  FPopUp->clear();
  for (const auto& i : FItems) FPopUp->addItem(qs(i));
}

void TCustomPropertyEdit::SetButtonKindVisible(TButtonKind kind) {
  FButton->SetButtonKind(kind);
  // bkSmallDrop is kept as the kind but hidden like bkNone, and LayoutControls then gives it no
  // space.
  FButton->setVisible(kind != TButtonKind::bkNone && kind != TButtonKind::bkSmallDrop);
  LayoutControls();
}

// ---- operations ---------------------------------------------------------------------------------

void TCustomPropertyEdit::LoadFromProperty() {
  TRTTIPropertyEditor* ed = Editor();
  if (!ed) {
    SetText(QString());
    return;
  }
  try {
    const TEditorAttributes attrs = ed->GetAttributes();
    // A value list wins over a dialog, and a dialog wins over spinning; UpdateButtonState uses the
    // same order.
    TButtonKind kind = TButtonKind::bkNone;
    if (attrs.has(eaValueList)) kind = TButtonKind::bkDropDown;
    else if (attrs.has(eaDialog)) kind = TButtonKind::bkEllipsis;
    else if (attrs.has(eaSpin)) kind = TButtonKind::bkSpin;
    FButton->SetButtonKind(kind);
    // Numbers are typed as well as spun; the core holds them to their range on commit.
    FEdit->setReadOnly(attrs.has(eaReadOnly) && !IsNumberField());
    FillItems();
    SetText(qs(ed->GetValue()));
    // With DefaultValue set, an empty value on a non-empty list becomes the first listed value and
    // is written to the editor. Items {"A", "B"} with value "" give "A".
    if (!FItems.empty() && DefaultValue && Text().isEmpty()) {
      SetText(qs(FItems.front()));
      ed->SetValue(FItems.front());
    }
    SetButtonKindVisible(kind);
    DoPropChange();
  } catch (const std::exception& e) {
    // Unlike the other load paths, this report includes the exception text and the field's object
    // name.
    ShowError(QString("%1 in %2").arg(QString::fromUtf8(e.what()), objectName()));
  }
}

void TCustomPropertyEdit::DoPropChange() {
  // Every path that announces a change goes through this one signal.
  emit propChanged();
}

void TCustomPropertyEdit::RefreshText() {
  // Only the text is refreshed; the items and the button stay as they are.
  if (TRTTIPropertyEditor* ed = Editor()) {
    try {
      SetText(qs(ed->GetValue()));
    } catch (const std::exception& e) {
      ShowError(QString::fromUtf8(e.what()));
    }
  }
}

void TCustomPropertyEdit::DoPropInit(std::string& text, std::vector<std::string>& items) {
  if (OnPropInit) OnPropInit(text, items);
}

void TCustomPropertyEdit::Dispatch(TPropertyMessage& message) {
  // Other message kinds are ignored.
  if (message.Msg == CM_PROPERTYCHANGED) CMPropertyChanged(message);
  else if (message.Msg == CM_PROPERTYINIT) CMPropertyInit(message);
}

void TCustomPropertyEdit::CMPropertyChanged(TPropertyMessage& message) {
  // Result is always 0. Only messages about this field's own component, with an editor present,
  // are acted on.
  message.Result = 0;
  TRTTIPropertyEditor* ed = Editor();
  if (message.WParam != Component() || !ed) return;
  const TEditorAttributes attrs = ed->GetAttributes();
  if (attrs.has(eaValueList)) {
    // The field is re-enabled before the reload, so UpdateButtonState can disable it again when
    // nothing is offered. A property that is both a list and a spin goes through both branches.
    if (!isEnabled()) setEnabled(true);
    ReloadPopUp();
    UpdateButtonState();
  }
  if (attrs.has(eaSpin)) {
    try {
      SetText(qs(ed->GetValue()));
    } catch (const std::exception& e) {
      ShowError(QString::fromUtf8(e.what()));
    }
  }
}

void TCustomPropertyEdit::CMPropertyInit(TPropertyMessage& message) {
  message.Result = 0;
  if (message.WParam != Component()) return;
  try {
    TRTTIPropertyEditor* ed = Editor();
    if (!ed) return;
    // Value lists are rebuilt through InitPropertyData, which lets OnPropInit adjust them; other
    // properties only show their value.
    if (ed->GetAttributes().has(eaValueList)) {
      InitPropertyData();
      UpdateButtonState();
    } else {
      SetText(qs(ed->GetValue()));
    }
  } catch (const std::exception&) {
    ShowError("TCustomPropertyEdit.CMPropertyInit");
  }
}

void TCustomPropertyEdit::InitPropertyData() {
  try {
    FillItems();
    std::string text = Editor() ? Editor()->GetValue() : std::string();
    // OnPropInit may change both the text and FItems, so the rows are rebuilt from the changed
    // list. The text is shown but not written to the editor.
    DoPropInit(text, FItems);
    FPopUp->clear();
    for (const auto& i : FItems) FPopUp->addItem(qs(i));
    SetText(qs(text));
  } catch (const std::exception&) {
    ShowError("TCustomPropertyEdit.InitPropertyData;");
  }
}

void TCustomPropertyEdit::ReloadPopUp() {
  try {
    FillItems();
    // The property's value decides, not the text shown (which a rule of the object may have
    // left behind), so that a planner settles the same with or without these controls.
    TRTTIPropertyEditor* ed = Editor();
    if (!ed || FItems.empty()) return;
    const std::string held = ed->GetValue();
    // When settledValue yields a value, it is shown, written and announced. Otherwise, when the
    // shown text is not listed, the held value is put back into the field without a write.
    if (const auto value = settledValue(FItems, held, false)) {
      SetText(qs(*value));
      ed->SetValue(*value);
      DoPropChange();
    } else if (indexOfOffered(FItems, ss(Text())) < 0) {
      // Still listed: nothing to write, but the field may show what an empty list left behind
      // (its no-match text) instead of the value the planner holds.
      SetText(qs(held));
    }
  } catch (const std::exception&) {
    ShowError("ReloadPopUp");
  }
}

void TCustomPropertyEdit::UpdateButtonState() {
  const TEditorAttributes attrs = Attributes();
  // No values disables the field and shows NoMatchMsg. One value hides the button but keeps the
  // field enabled. Two or more values pick the button by the same order as LoadFromProperty.
  switch (FItems.size()) {
    case 0:
      SetButtonKindVisible(TButtonKind::bkNone);
      setEnabled(false);
      SetText(NoMatchMsg);
      break;
    case 1:
      // One value leaves nothing to choose.
      SetButtonKindVisible(TButtonKind::bkNone);
      setEnabled(true);
      break;
    default: {
      TButtonKind kind = TButtonKind::bkNone;
      if (attrs.has(eaValueList)) kind = TButtonKind::bkDropDown;
      else if (attrs.has(eaDialog)) kind = TButtonKind::bkEllipsis;
      else if (attrs.has(eaSpin)) kind = TButtonKind::bkSpin;
      SetButtonKindVisible(kind);
      setEnabled(true);
    }
  }
}

void TCustomPropertyEdit::KeyCommand(int key) {
  const bool number = IsNumberField();
  if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
    if (!isEnabled() || !Editor()) return;
    const bool up = key == Qt::Key_Up || key == Qt::Key_PageUp;
    if (Attributes().has(eaSpin)) {
      // A number being typed counts first: the steps go on from it.
      if (number && !CommitNumber()) return;
      // Page keys take up to 10 steps. From 95 with a top of 100, steps one to five reach 100, and
      // the sixth leaves the text unchanged and ends the loop.
      const int steps = key == Qt::Key_PageUp || key == Qt::Key_PageDown ? 10 : 1;
      for (int i = 0; i < steps; ++i) {
        const QString before = Text();
        SpinStep(up);
        if (Text() == before) break;  // the end of the range
      }
    } else if (Attributes().has(eaValueList) && !FItems.empty() &&
               (key == Qt::Key_Up || key == Qt::Key_Down)) {
      // The previous or next listed value, as in a closed combo box; no wrapping.
      const int at = indexOfOffered(FItems, ss(Text()));
      const int last = static_cast<int>(FItems.size()) - 1;
      // An unlisted text goes to the first value. Otherwise the move is clamped, so Down on the
      // last of three values (index 2) gives clamp(3, 0, 2) = 2 and changes nothing.
      const int to = at < 0 ? 0 : std::clamp(at + (up ? -1 : 1), 0, last);
      if (to != at) ChooseValue(FItems[static_cast<std::size_t>(to)]);
    }
    return;
  }
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  TRTTIPropertyEditor* ed = Editor();
  // Auto-update editors have already been written on each keystroke, so Enter does nothing more.
  if (!ed || ed->GetAttributes().has(eaAutoUpdate)) return;
  if (number) {
    CommitNumber();
    return;
  }
  try {
    writeValue(*ed, ss(Text()));
    // The editor's own rendering of the value replaces what was typed.
    SetText(qs(ed->GetValue()));
  } catch (const std::exception&) {
    // A rejected text reverts to the property's value without a message.
    try {
      SetText(qs(ed->GetValue()));
    } catch (const std::exception&) {
    }
  }
}

bool TCustomPropertyEdit::IsNumberField() const {
  const TRTTIPropertyEditor* ed = Editor();
  // A field is a number field exactly when AdmittedRange yields a range for its editor.
  return ed && AdmittedRange(*ed).has_value();
}

bool TCustomPropertyEdit::CommitNumber() {
  TRTTIPropertyEditor* ed = Editor();
  if (!ed) return true;
  const std::optional<TAdmittedRange> range = AdmittedRange(*ed);
  const std::string typed = ss(Text().trimmed());
  try {
    // A trimmed text equal to the held value is only redisplayed; nothing is written and no
    // propChanged is sent.
    if (typed == ed->GetValue()) {
      SetText(qs(typed));
      return true;
    }
    CheckAdmitted(*ed, typed);
    writeValue(*ed, typed);
    SetText(qs(ed->GetValue()));
    DoPropChange();
    return true;
  } catch (const std::exception& e) {
    // The field shows the value kept before the message is up, so that the focus moving to
    // the message box finds nothing left to commit.
    try {
      SetText(qs(ed->GetValue()));
    } catch (const std::exception&) {
    }
    // A trailing colon is dropped from the caption. Caption "Width:" with "abc" typed gives
    // "Width: 'abc' is not accepted.", followed by the range rule or the exception text.
    const QString name = Caption().trimmed().remove(QRegularExpression(":$"));
    QString message = (name.isEmpty() ? QString() : name + ": ") + "'" + qs(typed) + "' is not accepted.";
    if (range) message += "\n" + qs(range->Rule()) + ".";
    else message += "\n" + QString::fromUtf8(e.what());
    ShowError(message);
    // False lets eventFilter keep the user on the field and stops KeyCommand from spinning.
    return false;
  }
}

void TCustomPropertyEdit::TypeAhead(const QString& typed) {
  if (FItems.empty() || typed.isEmpty()) return;
  // The typed buffer restarts after a pause longer than the platform's keyboard input interval.
  if (!FTypedAt.isValid() || FTypedAt.elapsed() > QApplication::keyboardInputInterval()) FTyped.clear();
  FTypedAt.start();
  FTyped += typed;
  auto startsWith = [](const std::string& item, const QString& prefix) {
    return qs(item).startsWith(prefix, Qt::CaseInsensitive);
  };
  const int current = indexOfOffered(FItems, ss(Text()));
  const int n = static_cast<int>(FItems.size());
  int found = -1;
  // The same character again moves on among the values that start with it.
  const bool repeated = FTyped.size() > 1 && FTyped.count(FTyped.front()) == FTyped.size();
  if (repeated) {
    for (int k = 1; k <= n && found < 0; ++k) {
      // With no current value, current counts as -1, so the search starts at index 0 and every
      // item is tried once.
      const int i = ((current < 0 ? -1 : current) + k) % n;
      if (startsWith(FItems[static_cast<std::size_t>(i)], FTyped.left(1))) found = i;
    }
  } else {
    for (int i = 0; i < n && found < 0; ++i)
      if (startsWith(FItems[static_cast<std::size_t>(i)], FTyped)) found = i;
    if (found < 0) {
      // Nothing starts with the whole text: start again from this character.
      FTyped = typed;
      for (int i = 0; i < n && found < 0; ++i)
        if (startsWith(FItems[static_cast<std::size_t>(i)], FTyped)) found = i;
    }
  }
  if (found >= 0 && found != current) ChooseValue(FItems[static_cast<std::size_t>(found)]);
}

void TCustomPropertyEdit::ButtonClick() {
  TRTTIPropertyEditor* ed = Editor();
  if (!ed) return;
  try {
    const TEditorAttributes attrs = ed->GetAttributes();
    if (attrs.has(eaValueList)) {
      // The list is refilled before it drops, so it offers the editor's current values.
      FillItems();
      if (!FPopUp->Shown()) FPopUp->DropDown(Text());
    } else if (attrs.has(eaDialog)) {
      // After the editor's dialog, the field shows the resulting value selected, ready to be typed
      // over.
      ed->Edit();
      SetText(qs(ed->GetValue()));
      FEdit->selectAll();
    }
  } catch (const std::exception& e) {
    ShowError(QString::fromUtf8(e.what()));
  }
}

void TCustomPropertyEdit::SpinStep(bool up) {
  TRTTIPropertyEditor* ed = Editor();
  if (!ed) return;
  try {
    if (up) ed->SpinUp();
    else ed->SpinDown();
    // Only the text is updated here; no propChanged is emitted.
    SetText(qs(ed->GetValue()));
  } catch (const std::exception& e) {
    ShowError(QString::fromUtf8(e.what()));
  }
}

void TCustomPropertyEdit::CycleValue() {
  TRTTIPropertyEditor* ed = Editor();
  if (!ed) return;
  try {
    const TEditorAttributes attrs = ed->GetAttributes();
    if (attrs.has(eaValueList)) {
      if (FItems.empty()) {
        SetText(QString());
      } else {
        const int at = indexOfOffered(FItems, ss(Text()));
        // A double-click advances and wraps: with three values at index 2, (2 + 1) % 3 gives index
        // 0. An unlisted text goes to the first value, and an empty list writes an empty text.
        SetText(qs(FItems[at < 0 ? 0 : static_cast<std::size_t>(at + 1) % FItems.size()]));
      }
      ed->SetValue(ss(Text()));
      DoPropChange();
    }
    // Dialog editors open on a double-click, even after a list value has been cycled.
    if (attrs.has(eaDialog)) ed->Edit();
  } catch (const std::exception& e) {
    ShowError(QString::fromUtf8(e.what()));
  }
  // The text is selected even after an error.
  FEdit->selectAll();
}

void TCustomPropertyEdit::PopUpChosen(const QString& item) {
  // The list closes first, so focus is back on the line edit before the value changes.
  FPopUp->CloseUp();
  ChooseValue(ss(item));
}

void TCustomPropertyEdit::ChooseValue(const std::string& item) {
  if (TRTTIPropertyEditor* ed = Editor()) {
    try {
      ed->SetValue(item);
      SetText(qs(ed->GetValue()));
    } catch (const std::exception& e) {
      ShowError(QString::fromUtf8(e.what()));
    }
  }
  // propChanged is sent even with no editor or after a failed write.
  DoPropChange();
}

// ---- events and layout --------------------------------------------------------------------------

bool TCustomPropertyEdit::eventFilter(QObject* watched, QEvent* event) {
  // Only the line edit's events are handled here.
  if (watched != FEdit) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto* ke = static_cast<QKeyEvent*>(event);
      const int key = ke->key();
      // F4 and Alt+Down open the value list, so that a keyboard user can choose.
      if (key == Qt::Key_F4 || (key == Qt::Key_Down && (ke->modifiers() & Qt::AltModifier))) {
        // F4 and Alt+Down are consumed even when no drop-down button is shown.
        if (FButton->isVisible() && FButton->Kind() == TButtonKind::bkDropDown) ButtonClick();
        return true;
      }
      const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
      const bool pages = (key == Qt::Key_PageUp || key == Qt::Key_PageDown) && Attributes().has(eaSpin);
      if (enter || key == Qt::Key_Up || key == Qt::Key_Down || pages) {
        // A refused number keeps the user on the field.
        if (enter && IsNumberField() && !CommitNumber()) return true;
        KeyCommand(key);
        if (enter) emit entered();
        return true;
      }
      // A pick-only list follows the typed text, as a list box does.
      const bool command = ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
      // Type-ahead applies only to read-only value lists, for printable text typed without Ctrl,
      // Alt or Meta.
      if (!command && FEdit->isReadOnly() && Attributes().has(eaValueList) && !ke->text().isEmpty() &&
          ke->text().at(0).isPrint()) {
        TypeAhead(ke->text());
        return true;
      }
      break;
    }
    case QEvent::FocusOut: {
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      // Leaving a number field commits it; switching to another window or a menu does not.
      if (!UpdateOnExit && IsNumberField() && reason != Qt::ActiveWindowFocusReason &&
          reason != Qt::PopupFocusReason)
        CommitNumber();
      // With UpdateOnExit, any changed text is written on leaving, except while the list is open
      // and has taken the focus.
      if (UpdateOnExit && !FPopUp->Shown()) {
        if (TRTTIPropertyEditor* ed = Editor()) {
          try {
            if (ss(Text()) != ed->GetValue()) {
              writeValue(*ed, ss(Text()));
              SetText(qs(ed->GetValue()));
            }
          } catch (const std::exception& e) {
            ShowError(QString::fromUtf8(e.what()));
            try {
              SetText(qs(ed->GetValue()));
            } catch (const std::exception&) {
            }
          }
        }
      }
      // Losing focus clears the hover highlight, so the flat border goes back to its plain colour.
      FHot = false;
      update();
      break;
    }
    case QEvent::FocusIn:
      update();
      break;
    case QEvent::MouseButtonDblClick:
      // The double-click is consumed, so it cycles the value instead of selecting a word.
      CycleValue();
      return true;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

int TCustomPropertyEdit::CaptionWidth() const {
  if (FCaption.isEmpty()) return 0;
  // The width adds 2 px to the caption's text advance; an empty caption takes no width.
  return QFontMetrics(FCaptionFont).horizontalAdvance(FCaption) + 2;
}

int TCustomPropertyEdit::EditLineHeight() const { return FEdit->sizeHint().height(); }

void TCustomPropertyEdit::LayoutControls() {
  // Layout example: caption 60 px, FLabelSpace 4, width 200, a visible button of 16 px and a flat
  // style (m = 2). The edit starts at x = 66 and is 116 px wide, and the button starts at x = 182.
  const int lineHeight = std::min(height(), EditLineHeight());
  const int caption = CaptionWidth();
  const int textLeft = caption > 0 ? caption + FLabelSpace : 0;
  // A hidden button gets no space, but its geometry is still set, 0 px wide.
  const bool button = FButton->Kind() != TButtonKind::bkNone &&
                      FButton->Kind() != TButtonKind::bkSmallDrop && FButton->isVisibleTo(this);
  const int bw = button ? FButtonWidth : 0;
  // The thin frames take two pixels on every side of the edit line and its button.
  const int m = FFlat == TFlatStyle::fsCTL3D ? 0 : 2;
  FEdit->setGeometry(textLeft + m, m, std::max(0, width() - textLeft - bw - 2 * m),
                     std::max(0, lineHeight - 2 * m));
  FButton->setGeometry(width() - bw - m, m, bw, std::max(0, lineHeight - 2 * m));
}

void TCustomPropertyEdit::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  LayoutControls();
}

bool TCustomPropertyEdit::event(QEvent* e) {
  if (e->type() == QEvent::Enter || e->type() == QEvent::Leave) {
    // Hovering is tracked here so that DrawBorder can light the flat frame.
    FHot = e->type() == QEvent::Enter;
    update();
  }
  return QWidget::event(e);
}

void TCustomPropertyEdit::DrawBorder(QPainter& p) {
  if (FFlat == TFlatStyle::fsCTL3D) return;
  const int caption = CaptionWidth();
  const int textLeft = caption > 0 ? caption + FLabelSpace : 0;
  const int lineHeight = std::min(height(), EditLineHeight());
  // Hovering or focus draws the frame in the Base colour; otherwise FBorderColor is used. The
  // frame runs from the text start to the right edge, around the button too.
  const bool hot = FHot || FEdit->hasFocus();
  DrawFlatFrame(p, QRect(textLeft, 0, width() - textLeft, lineHeight), FFlat,
                hot ? palette().color(QPalette::Base) : FBorderColor);
}

void TCustomPropertyEdit::paintEvent(QPaintEvent*) {
  QPainter p(this);
  DrawBorder(p);
  if (FCaption.isEmpty()) return;
  const int caption = CaptionWidth();
  const int lineHeight = std::min(height(), EditLineHeight());
  // The caption background covers the caption plus half the label space, and the text is inset 1
  // px. A disabled field draws its caption in the disabled colour.
  p.fillRect(QRect(0, 0, caption + FLabelSpace / 2, lineHeight), FLabelColor);
  p.setFont(FCaptionFont);
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                           QPalette::WindowText));
  p.drawText(QRect(1, 1, caption, lineHeight - 1), Qt::AlignLeft | Qt::AlignVCenter, FCaption);
}

}  // namespace zor
