// The thin frame that the property edit and the planner-bound views draw instead of the
// standard sunken border.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace zor {

/// Border look: flat (one outer ring in the button face colour, an inner ring in the border
/// colour, or the window colour while hot), bevelled (a sunken inner ring) or the standard one.
enum class TFlatStyle { fsFlat, fsBevel, fsCTL3D };

/// Draws the two one-pixel rings of style on rect's edge; inner is the inner ring of fsFlat.
void DrawFlatFrame(QPainter& painter, const QRect& rect, TFlatStyle style, const QColor& inner);

}  // namespace zor
