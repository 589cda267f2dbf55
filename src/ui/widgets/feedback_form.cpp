/*
 * Builds a fixed-size borderless dialog holding one raised, centred label in bold 19-pixel Arial,
 * with the window filled in the button colour, and centres it on the primary screen's available
 * area.
 */
#include "ui/widgets/feedback_form.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace zor {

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
  layout->setSizeConstraint(QLayout::SetFixedSize);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, pal.color(QPalette::Button));
  setPalette(pal);
  setAutoFillBackground(true);
  adjustSize();
  // adjustSize runs first so that width() and height() already hold the fixed 303 by 37 panel size
  // (margins are zero) before centring; without a primary screen the window stays where Qt puts
  // it.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

}  // namespace zor
