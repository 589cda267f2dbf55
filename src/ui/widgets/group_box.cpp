/*
 * Stacks a group box's loose children (non-window widgets outside the box's layout) in one column
 * set by FColumnInfo. Until Loaded runs nothing is hooked or moved; Loaded hooks the loose
 * children in order of their tops, and each child added later is hooked at the end. Hooked
 * children are watched through this box's event filter, so showing, hiding or resizing one reruns
 * Realign, and FLayingOut stops the moves Realign makes from re-entering it.
 */
#include "ui/widgets/group_box.h"

#include <algorithm>

#include <QChildEvent>
#include <QEvent>
#include <QLayout>

namespace zor {

TVelmarGroupBox::TVelmarGroupBox(QWidget* parent) : QGroupBox(parent) {}
TVelmarGroupBox::TVelmarGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

void TVelmarGroupBox::SetBorderWidth(int width) {
  // Out-of-range values are clamped: -5 becomes 0, 2000 becomes 1000.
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
  // The top margin adds half the font height so the layout clears the title; inset 4 with a
  // 14-pixel font gives margins 4, 11, 4, 4.
  if (layout()) layout()->setContentsMargins(inset, inset + fontMetrics().height() / 2, inset, inset);
  Realign();
}

bool TVelmarGroupBox::IsLoose(QWidget* w) const {
  if (w->isWindow()) return false;
  // Without a layout every non-window child counts as loose.
  return !layout() || layout()->indexOf(w) < 0;
}

void TVelmarGroupBox::Hook(QWidget* w) {
  if (FHooks.contains(w)) return;
  FHooks.append(w);
  w->installEventFilter(this);
}

void TVelmarGroupBox::Loaded() {
  FLoading = false;
  QList<QWidget*> loose;
  for (QObject* o : children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w && IsLoose(w)) loose.append(w);
  }
  // stable_sort keeps child order among widgets whose tops are equal.
  std::stable_sort(loose.begin(), loose.end(),
                   [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
  for (QWidget* w : loose) Hook(w);
  Realign();
}

void TVelmarGroupBox::childEvent(QChildEvent* event) {
  QGroupBox::childEvent(event);
  if (FLoading) return;
  if (event->type() == QEvent::ChildAdded) {
    // The child is still being built: hook it now, place it when it is shown or resized.
    if (event->child()->isWidgetType()) Hook(static_cast<QWidget*>(event->child()));
  } else if (event->type() == QEvent::ChildRemoved) {
    // The child may be half destroyed: compare addresses only.
    QObject* gone = event->child();
    // Only the first match is removed; Hook never stores a widget twice.
    for (int i = 0; i < FHooks.size(); ++i) {
      if (static_cast<QObject*>(FHooks[i]) == gone) {
        FHooks.removeAt(i);
        break;
      }
    }
    Realign();
  }
}

bool TVelmarGroupBox::eventFilter(QObject* watched, QEvent* event) {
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
  return QGroupBox::eventFilter(watched, event);
}

void TVelmarGroupBox::Realign() {
  if (!FColumnInfo.Enabled() || FLoading || FHooks.isEmpty() || FLayingOut) return;
  FLayingOut = true;
  QWidget* previous = nullptr;
  for (QWidget* w : FHooks) {
    // A hidden child is skipped and the next one takes its place, which closes the gap; so is a
    // child a layout has taken over since hooking.
    if (w->isHidden() || !IsLoose(w)) continue;
    // With Top 8 and RowGap 4, a 20-pixel child placed at 8 puts the next one at 32.
    const int top = previous ? previous->y() + previous->height() + FColumnInfo.RowGap()
                             : FColumnInfo.Top();
    w->move(FColumnInfo.LeftEdge(), top);
    previous = w;
  }
  FLayingOut = false;
}

void TVelmarGroupBox::Dispatch(TPropertyMessage& message) {
  for (QObject* o : children()) {
    if (auto* listener = dynamic_cast<IPropertyListener*>(o)) listener->Dispatch(message);
  }
}

}  // namespace zor
