/*
 * Tests the group box's column layout, which stacks children by their original top and closes the
 * gaps of hidden ones. It also covers the caption label's clamping of the active caption index,
 * and the speed button's automatic width and click-down behaviour.
 */
#include "ui/widgets/caption_label.h"
#include "ui/widgets/group_box.h"
#include "ui/widgets/speed_button.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>

namespace zor {
namespace {

// A box with children A, B and C at tops 10, 40 and 70 (created out of order), 20 pixels tall.
struct ColumnBox {
  ColumnBox() {
    box.resize(300, 300);
    // Children are created C, A, B, so ColumnOrder must sort them by top rather than by creation
    // order.
    c = make("C", 70);
    a = make("A", 10);
    b = make("B", 40);
    box.Loaded();
  }
  QWidget* make(const char* name, int top) {
    auto* w = new QWidget(&box);
    w->setObjectName(name);
    w->setGeometry(5, top, 100, 20);
    return w;
  }
  void column(int top, int left, int gap) {
    box.ColumnInfo().SetTop(top);
    box.ColumnInfo().SetLeftEdge(left);
    box.ColumnInfo().SetRowGap(gap);
    box.ColumnInfo().SetEnabled(true);
  }
  TVelmarGroupBox box;
  QWidget *a, *b, *c;
};

TEST(VelmarGroupBox, ColumnStacksByTopAndClosesGapsOfHiddenChildren) {
  ColumnBox f;
  EXPECT_EQ(f.box.ColumnOrder(), (QList<QWidget*>{f.a, f.b, f.c}));
  // Column at top 30, left 20, gap 1: the 20-pixel children land at 30, then 30 + 20 + 1 = 51,
  // then 51 + 20 + 1 = 72.
  f.column(30, 20, 1);
  EXPECT_EQ(f.a->pos(), QPoint(20, 30));
  EXPECT_EQ(f.b->pos(), QPoint(20, 51));
  EXPECT_EQ(f.c->pos(), QPoint(20, 72));
  f.b->hide();
  // With B hidden, its slot closes and C moves up to 51; showing B puts C back at 72.
  EXPECT_EQ(f.c->pos(), QPoint(20, 51));
  f.b->show();
  EXPECT_EQ(f.c->pos(), QPoint(20, 72));
  f.a->hide();
  f.b->hide();
  EXPECT_EQ(f.c->pos(), QPoint(20, 30));
}

TEST(VelmarGroupBox, DisabledColumnMovesNothing) {
  ColumnBox f;
  f.box.ColumnInfo().SetLeftEdge(50);
  // Neither setting the left edge nor hiding a child moves anything while the column is disabled.
  f.b->hide();
  EXPECT_EQ(f.a->pos(), QPoint(5, 10));
  EXPECT_EQ(f.c->pos(), QPoint(5, 70));
}

TEST(VelmarGroupBox, LayoutManagedChildrenStayWhereTheLayoutPutsThem) {
  TVelmarGroupBox box;
  box.resize(200, 200);
  auto* layout = new QVBoxLayout(&box);
  auto* managed = new QWidget;
  layout->addWidget(managed);
  box.SetBorderWidth(5);
  box.SetInnerBorder(10);
  auto* loose = new QWidget(&box);
  loose->setGeometry(0, 100, 50, 20);
  box.Loaded();
  box.ColumnInfo().SetEnabled(true);
  box.show();
  // The loose child goes to the column top at (0, 0), while the layout keeps the managed child
  // inside the 5-pixel border plus 10-pixel inner border.
  EXPECT_EQ(loose->pos(), QPoint(0, 0));
  EXPECT_GE(managed->x(), 15);
  EXPECT_GE(managed->y(), 15);
}

TEST(VelmarLabel, ActiveCaptionIsClampedAndMinusOneShowsTheName) {
  TVelmarLabel label;
  label.setObjectName("Label7");
  label.SetCaptions({"first", "second"});
  // 5 is clamped to the last index, 1.
  label.SetActiveCaption(5);
  EXPECT_EQ(label.ActiveCaption(), 1);
  EXPECT_EQ(label.text(), "second");
  label.SetActiveCaption(-1);
  EXPECT_EQ(label.text(), "Label7");
  label.SetActiveCaption(0);
  // With no captions left, the index becomes -1 and the object name shows.
  label.SetCaptions({});
  EXPECT_EQ(label.ActiveCaption(), -1);
  EXPECT_EQ(label.text(), "Label7");
}

TEST(AlignSpeedButton, AutoWidthAddsCaptionGlyphSpacingMarginAndEdges) {
  TAlignSpeedButton button;
  button.SetCaption("Add to LOM");
  const int text = button.fontMetrics().horizontalAdvance("Add to LOM");
  QPixmap strip(32, 16);
  strip.fill(Qt::black);
  button.SetGlyph(strip, 2);
  button.Spacing = 4;
  button.Margin = 4;
  button.SetAutoEdges(2);
  button.SetAutoWidth(true);
  // The 32-pixel strip holds 2 glyphs, so one glyph is 16 wide; the width is text + 16 + spacing 4
  // + margin 4 + 2 edges of 2 pixels.
  EXPECT_EQ(button.width(), text + 16 + 4 + 4 + 4);
  button.Margin = -1;
  // A margin of -1 contributes 0 to the width.
  EXPECT_EQ(button.AutoWidthValue(), text + 16 + 4 + 0 + 4);
}

TEST(AlignSpeedButton, ClickDownClicksOnlyWhenDown) {
  TAlignSpeedButton button;
  int clicks = 0;
  QObject::connect(&button, &QToolButton::clicked, [&] { ++clicks; });
  button.SetClickDown(true);
  EXPECT_TRUE(button.ClickDown());
  // Setting and then clearing the down state emits clicked exactly once in total.
  button.SetClickDown(false);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace zor
