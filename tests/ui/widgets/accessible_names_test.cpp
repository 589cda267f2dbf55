/*
 * Checks that captions are cleaned into accessible names and that NameControls names edits by
 * their buddy labels and tool buttons by their text or tooltip.
 */
#include "ui/widgets/accessible_names.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace zor {
namespace {

TEST(AccessibleNames, CaptionLosesMnemonicColonAndSpaces) {
  const std::pair<const char*, const char*> cases[] = {
      {"  &Search:", "Search"}, {"Company Name:", "Company Name"}, {"Save && &Close", "Save & Close"},
      {"Zip Code :", "Zip Code"}, {"&", ""}, {"Plain", "Plain"}};
  for (const auto& [label, caption] : cases) EXPECT_EQ(CaptionOf(label), caption) << label;
}

TEST(AccessibleNames, BuddiesTakeTheirLabelsCaptionAndToolButtonsTheirText) {
  QWidget form;
  auto* edit = new QLineEdit(&form);
  (new QLabel("&City:", &form))->setBuddy(edit);
  auto* add = new QToolButton(&form);
  add->setText("&Add to LOM");
  auto* zoom = new QToolButton(&form);
  zoom->setToolTip("Zoom In");
  auto* named = new QToolButton(&form);
  named->setText("x");
  named->setAccessibleName("Close Tab");
  // The buddy edit takes its label's cleaned caption, a tool button takes its text or else its
  // tooltip, and an accessible name already set is kept.
  NameControls(&form);
  EXPECT_EQ(edit->accessibleName(), "City");
  EXPECT_EQ(add->accessibleName(), "Add to LOM");
  EXPECT_EQ(zoom->accessibleName(), "Zoom In");
  EXPECT_EQ(named->accessibleName(), "Close Tab");
}

}  // namespace
}  // namespace zor
