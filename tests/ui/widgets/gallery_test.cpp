// Renders the edit controls in their main states side by side; with ZOR_SCREENSHOT_DIR set the
// picture is saved there as edit_controls.png for a person to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/widgets/group_box.h"
#include "ui/widgets/part_edit.h"
#include "ui/ui_fixture.h"

namespace zor {
namespace {

TEST(Gallery, EditControlsRender) {
  uitest::registerUiFixtures();
  uitest::TUiTarget target;
  uitest::TUiTarget empty;
  empty.Parts = {};
  TComponent catalog;
  // The description lookup knows only "P-100"; every other part number yields nullopt.
  auto describe = [](const std::string& p) -> std::optional<std::string> {
    if (p == "P-100") return "C-band 2-port feed system with orthomode transducer & horn";
    return std::nullopt;
  };

  QWidget page;
  page.setWindowTitle("Edit controls");
  auto* layout = new QVBoxLayout(&page);
  auto* box = new TVelmarGroupBox("Feed Selection", &page);
  layout->addWidget(box);
  auto* column = new QVBoxLayout(box);
  auto* band = new TMOXPropertyEdit(box);
  band->SetCaption("Frequency Band");
  band->Bind(&target, "Band");
  auto* count = new TMOXPropertyEdit(box);
  count->SetCaption("Cable Length (ft)");
  count->Bind(&target, "Count");
  auto* part = new TPartEdit(box);
  part->SetCaption("Feed System");
  // The description area takes the page's button colour, so it shows against the edit background
  // in the picture.
  part->SetDescriptionColor(page.palette().color(QPalette::Button));
  part->SetListOfMaterials(&catalog, describe);
  part->Bind(&target, "Part");
  auto* none = new TPartEdit(box);
  none->SetCaption("Anti-Icing Controller");
  none->ErrorMessage = "No Matching Part";
  none->SetListOfMaterials(&catalog, describe);
  none->Bind(&empty, "Part");
  for (QWidget* w : {static_cast<QWidget*>(band), static_cast<QWidget*>(count),
                     static_cast<QWidget*>(part), static_cast<QWidget*>(none)})
    column->addWidget(w);
  // Both part edits get the same fixed height of three edit lines, so the two states line up in
  // the rendering.
  part->setFixedHeight(part->EditLineHeight() * 3);
  none->setFixedHeight(none->EditLineHeight() * 3);
  page.resize(420, 300);
  page.show();
  band->ButtonClick();

  const QImage shot = page.grab().toImage();
  EXPECT_FALSE(shot.isNull());
  EXPECT_EQ(part->Description(), "C-band 2-port feed system with orthomode transducer & horn");
  EXPECT_FALSE(none->isEnabled());
  // With the variable unset or empty, nothing is written; the render, the description and the
  // disabled state are still checked.
  const QByteArray dir = qgetenv("ZOR_SCREENSHOT_DIR");
  if (!dir.isEmpty()) {
    EXPECT_TRUE(shot.save(QDir(QString::fromLocal8Bit(dir)).filePath("edit_controls.png")));
    EXPECT_TRUE(band->PopUp()->grab().save(
        QDir(QString::fromLocal8Bit(dir)).filePath("edit_dropdown.png")));
  }
}

}  // namespace
}  // namespace zor
