// The thin frame that the property edit and the planner-bound views draw instead of the
// standard sunken border.
#pragma once

#include <QColor>
#include <QRect>

class QEvent;
class QPainter;
class QWidget;

namespace zor {

/// Border look: flat (one outer ring in the button face colour, an inner ring in the border
/// colour, or the window colour while hot), bevelled (a sunken inner ring) or the standard one.
enum class TFlatStyle { fsFlat, fsBevel, fsCTL3D };

/// Draws the two one-pixel rings of style on rect's edge; inner is the inner ring of fsFlat.
void DrawFlatFrame(QPainter& painter, const QRect& rect, TFlatStyle style, const QColor& inner);

/// Run after a view's own event handling: tracks the mouse-over state in hot, repaints when it
/// or the focus changes, and paints the flat frame, in the base colour while hot or focused,
/// else in the border colour.
void flatFrameEvent(QWidget* view, QEvent* e, TFlatStyle style, bool& hot, const QColor& border);

}  // namespace zor
