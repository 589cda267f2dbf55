// Draws laid-out report pages on any paint device: printer, PDF writer, picture, preview.
#pragma once

#include <QPainter>

#include "ui/report/report_engine.h"

namespace zor {

/// Draws page (its coordinates in points from the page's top-left corner) on the painter's
/// device, whose resolution it reads; the device's page is taken as the whole paper.
void PaintReportPage(QPainter& painter, const TPrintedPage& page);

}  // namespace zor
