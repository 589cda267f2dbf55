/*
 * Implements a column-layout group box, a bevelled panel, a multi-caption label, a self-sizing
 * tool button and the quotation feedback window. TColumnInfo's setters call back into their
 * TVelmarGroupBox. The box keeps FHooks, its hooked loose children in column order. Loaded builds
 * FHooks from the children's tops, childEvent appends added widgets and drops removed ones, and
 * the filter that Hook installs re-runs Realign when a hooked child is shown, hidden or resized.
 * FLoading blocks all of this until Loaded is called, and FLayingOut stops Realign from
 * re-entering itself. The panel, label and button work out their margins, height or width again in
 * their own setters.
 */
#include "ui/widgets/chrome.h"

#include <algorithm>

#include <QChildEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPainter>
#include <qdrawutil.h>
#include <QScreen>
#include <QVBoxLayout>

namespace zor {

// ---- TColumnInfo --------------------------------------------------------------------------------

void TColumnInfo::Changed() {
  // Disabling the column, or any change made while loading, moves nothing, so the children stay
  // where they were last placed.
  if (FEnabled && !FBox.IsLoading()) FBox.Realign();
}

void TColumnInfo::SetEnabled(bool v) {
  // An unchanged value returns early here and in the setters below, so it causes no realign.
  if (v == FEnabled) return;
  FEnabled = v;
  Changed();
}
void TColumnInfo::SetTop(int v) {
  if (v == FTop) return;
  FTop = v;
  Changed();
}
void TColumnInfo::SetLeftEdge(int v) {
  if (v == FLeftEdge) return;
  FLeftEdge = v;
  Changed();
}
void TColumnInfo::SetRowGap(int v) {
  if (v == FRowGap) return;
  FRowGap = v;
  Changed();
}

// ---- TVelmarGroupBox ----------------------------------------------------------------------------

TVelmarGroupBox::TVelmarGroupBox(QWidget* parent) : QGroupBox(parent) {}
TVelmarGroupBox::TVelmarGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

void TVelmarGroupBox::SetBorderWidth(int width) {
  FBorderWidth = std::clamp(width, 0, 1000);
  UpdateMargins();
}

void TVelmarGroupBox::SetInnerBorder(int border) {
  FInnerBorder = std::clamp(border, 0, 100);
  UpdateMargins();
}

void TVelmarGroupBox::UpdateMargins() {
  // A layout placed on the box fits inside both insets.
  const int inset = FBorderWidth + FInnerBorder;
  // The top inset adds half the font height so that the layout clears the title. For example,
  // border 2, inner border 3 and a 16-pixel font give margins 5, 13, 5, 5.
  if (layout()) layout()->setContentsMargins(inset, inset + fontMetrics().height() / 2, inset, inset);
  Realign();
}

bool TVelmarGroupBox::IsLoose(QWidget* w) const {
  // Top-level windows are never part of the column. Any other child is loose when the box has no
  // layout or the layout does not hold it.
  if (w->isWindow()) return false;
  return !layout() || layout()->indexOf(w) < 0;
}

void TVelmarGroupBox::Hook(QWidget* w) {
  if (FHooks.contains(w)) return;
  FHooks.append(w);
  // The filter lets eventFilter see this child's show, hide and resize events.
  w->installEventFilter(this);
}

void TVelmarGroupBox::Loaded() {
  // This is cleared first because Realign does nothing while loading.
  FLoading = false;
  QList<QWidget*> loose;
  for (QObject* o : children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w && IsLoose(w)) loose.append(w);
  }
  // The sort is stable, so children with equal tops keep their child order. The order after
  // sorting becomes the column order in FHooks.
  std::stable_sort(loose.begin(), loose.end(),
                   [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
  for (QWidget* w : loose) Hook(w);
  Realign();
}

void TVelmarGroupBox::childEvent(QChildEvent* event) {
  QGroupBox::childEvent(event);
  if (FLoading) return;
  // A widget added after loading is appended, so it goes to the bottom of the column.
  if (event->type() == QEvent::ChildAdded) {
    // The child is still being built: hook it now, place it when it is shown or resized.
    if (event->child()->isWidgetType()) Hook(static_cast<QWidget*>(event->child()));
  } else if (event->type() == QEvent::ChildRemoved) {
    // The child may be half destroyed: compare addresses only.
    QObject* gone = event->child();
    for (int i = 0; i < FHooks.size(); ++i) {
      if (static_cast<QObject*>(FHooks[i]) == gone) {
        FHooks.removeAt(i);
        break;
      }
    }
    // Realign closes the gap that the removed child left.
    Realign();
  }
}

bool TVelmarGroupBox::eventFilter(QObject* watched, QEvent* event) {
  // Children's events do not re-run the layout during loading or while Realign is moving them.
  if (!FLayingOut && !FLoading) {
    switch (event->type()) {
      case QEvent::ShowToParent:
      case QEvent::HideToParent:
      case QEvent::Resize:
        Realign();
        break;
      default:
        break;
    }
  }
  // The event always goes on to the base filter, so nothing is swallowed.
  return QGroupBox::eventFilter(watched, event);
}

void TVelmarGroupBox::Realign() {
  if (!FColumnInfo.Enabled() || FLoading || FHooks.isEmpty() || FLayingOut) return;
  FLayingOut = true;
  QWidget* previous = nullptr;
  for (QWidget* w : FHooks) {
    // A hidden child is skipped without changing previous, so the next child moves up into its
    // place. A child that a layout has since taken over is skipped as well.
    if (w->isHidden() || !IsLoose(w)) continue;
    // Each top is the bottom of the last placed child plus RowGap. For example, Top 8, RowGap 4
    // and a first child 21 pixels high put the second child at 33.
    const int top = previous ? previous->y() + previous->height() + FColumnInfo.RowGap()
                             : FColumnInfo.Top();
    w->move(FColumnInfo.LeftEdge(), top);
    previous = w;
  }
  FLayingOut = false;
}

void TVelmarGroupBox::Dispatch(TPropertyMessage& message) {
  for (QObject* o : children()) {
    // Only direct children are asked, and only those that implement IPropertyListener.
    if (auto* listener = dynamic_cast<IPropertyListener*>(o)) listener->Dispatch(message);
  }
}

// ---- TVelmarPanel -------------------------------------------------------------------------------

TVelmarPanel::TVelmarPanel(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  // With the default raised outer bevel and no inner bevel, this sets a 1-pixel margin.
  UpdateMargins();
}

// Each bevel that is present takes one pixel, so the result is 0, 1 or 2.
int TVelmarPanel::BevelWidth() const { return (FOuter != bvNone) + (FInner != bvNone); }

void TVelmarPanel::UpdateMargins() {
  // For example, two bevels, BorderWidth 2 and InnerBorder 3 give 7 pixels on every side.
  // Invalidating the layout makes it place the children inside the new margins.
  const int m = BevelWidth() + FBorderWidth + FInnerBorder;
  setContentsMargins(m, m, m, m);
  if (layout()) layout()->invalidate();
  update();
}

void TVelmarPanel::SetTransparent(bool on) {
  FTransparent = on;
  setAutoFillBackground(!on);
  setAttribute(Qt::WA_TranslucentBackground, on);
  update();
}

void TVelmarPanel::SetInnerBorder(int border) {
  FInnerBorder = std::clamp(border, 0, 100);
  UpdateMargins();
}

void TVelmarPanel::SetBorderWidth(int width) {
  FBorderWidth = std::clamp(width, 0, 1000);
  UpdateMargins();
}

void TVelmarPanel::SetBevels(TBevel outer, TBevel inner) {
  FOuter = outer;
  FInner = inner;
  UpdateMargins();
}

void TVelmarPanel::SetCaption(const QString& caption) {
  FCaption = caption;
  update();
}

QRect TVelmarPanel::InnerRect() const { return contentsRect(); }

void TVelmarPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QRect r = rect();
  auto bevel = [&](TBevel b) {
    if (b == bvNone) return;
    // A lowered bevel gets sunken shading. Each bevel is one pixel wide and shrinks the rectangle
    // by one pixel on every side.
    qDrawShadeRect(&p, r, palette(), b == bvLowered, 1);
    r.adjust(1, 1, -1, -1);
  };
  bevel(FOuter);
  // The band between the bevels is left unpainted, and the inner border is only an inset that is
  // never drawn.
  r.adjust(FBorderWidth, FBorderWidth, -FBorderWidth, -FBorderWidth);
  bevel(FInner);
  if (FCaption.isEmpty()) return;
  p.setPen(palette().color(QPalette::WindowText));
  // The caption sits in the contents rectangle, so it keeps clear of both borders. Its horizontal
  // placement comes from Alignment.
  p.drawText(InnerRect(), int(Alignment | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextExpandTabs),
             FCaption);
}

// ---- TVelmarLabel -------------------------------------------------------------------------------

TVelmarLabel::TVelmarLabel(QWidget* parent) : QLabel(parent) {
  setWordWrap(true);
  // The minimum vertical policy lets the label grow to fit wrapped text.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

void TVelmarLabel::Clamp() {
  // With no captions this sets -1, because size() - 1 is -1.
  if (FActive > FCaptions.size() - 1) FActive = static_cast<int>(FCaptions.size()) - 1;
}

void TVelmarLabel::SetCaptions(const QStringList& captions) {
  FCaptions = captions;
  Clamp();
  ShowCaption();
}

void TVelmarLabel::SetActiveCaption(int index) {
  if (index == FActive) return;
  // Indexes below -1 become -1, and Clamp then caps them at the last caption.
  FActive = std::max(index, -1);
  Clamp();
  ShowCaption();
}

void TVelmarLabel::ShowCaption() {
  // QStringList::value gives an empty string for an out-of-range index. The sizeHint fallback
  // covers a heightForWidth of 0 or less, and a width of 0 leaves the height alone.
  setText(FActive < 0 ? objectName() : FCaptions.value(FActive));
  // The width stays; only the height follows the text.
  if (AutoHeight && width() > 0) setFixedHeight(heightForWidth(width()) > 0 ? heightForWidth(width())
                                                               : sizeHint().height());
}

// ---- TAlignSpeedButton --------------------------------------------------------------------------

TAlignSpeedButton::TAlignSpeedButton(QWidget* parent) : QToolButton(parent) {
  setAutoRaise(true);
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

int TAlignSpeedButton::AutoWidthValue() const {
  const int caption = fontMetrics().horizontalAdvance(text());
  const int glyph = FGlyph.isNull() || FNumGlyphs <= 0 ? 0 : FGlyph.width() / FNumGlyphs;
  // For example, a 40-pixel caption, a 64-pixel strip of 4 glyphs, Spacing 4, Margin -1 and
  // AutoEdges 3 give 40 + 16 + 4 + 0 + 6 = 66.
  return caption + glyph + Spacing + std::max(0, Margin) + 2 * FAutoEdges;
}

void TAlignSpeedButton::UpdateWidth() {
  // Turning AutoWidth off leaves the last fixed width in place.
  if (FAutoWidth) setFixedWidth(AutoWidthValue());
}

void TAlignSpeedButton::SetAutoWidth(bool on) {
  if (on == FAutoWidth) return;
  FAutoWidth = on;
  UpdateWidth();
}

void TAlignSpeedButton::SetAutoEdges(int edges) {
  if (edges == FAutoEdges) return;
  FAutoEdges = edges;
  UpdateWidth();
}

void TAlignSpeedButton::SetCaption(const QString& caption) {
  setText(caption);
  UpdateWidth();
}

void TAlignSpeedButton::SetGlyph(const QPixmap& strip, int numGlyphs) {
  FGlyph = strip;
  // The count is at least 1, so neither this method nor AutoWidthValue divides by zero. A null
  // strip keeps the current icon.
  FNumGlyphs = std::max(1, numGlyphs);
  if (!strip.isNull()) {
    const int w = strip.width() / FNumGlyphs;
    setIcon(QIcon(strip.copy(0, 0, w, strip.height())));
    setIconSize(QSize(w, strip.height()));
  }
  UpdateWidth();
}

void TAlignSpeedButton::SetClickDown(bool down) {
  setCheckable(true);
  setChecked(down);
  // A plain click would toggle the state just set; the form only needs the click handlers.
  if (down) emit clicked(true);
}

void TAlignSpeedButton::changeEvent(QEvent* e) {
  QToolButton::changeEvent(e);
  // A new font changes the caption's advance, so the width is measured again.
  if (e->type() == QEvent::FontChange) UpdateWidth();
}

// ---- TfrmFeedBack -------------------------------------------------------------------------------

TfrmFeedBack::TfrmFeedBack(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName("frmFeedBack");
  auto* panel = new QLabel("Building Quotation...", this);
  QFont f("Arial");
  f.setPixelSize(19);
  f.setBold(true);
  panel->setFont(f);
  panel->setAlignment(Qt::AlignCenter);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Raised);
  panel->setFixedSize(303, 37);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(panel);
  // With zero margins, the fixed-size constraint makes the window exactly the panel's 303 by 37
  // pixels.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, pal.color(QPalette::Button));
  setPalette(pal);
  setAutoFillBackground(true);
  // Sizing first gives width() and height() their final values, so the move centres the window on
  // the primary screen's available area.
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

}  // namespace zor
