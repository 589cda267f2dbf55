/*
 * Tests how a file-name edit reaches the save dialog. DialogFilter turns "caption|pattern;pattern"
 * pairs into Qt name-filter text. A wizard form shown on its save page has a bound WizardFileName
 * edit with an ellipsis button, and clicking that button opens a modal QFileDialog. A zero-delay
 * timer answers the dialog from inside the dialog's own event loop.
 */
#include "ui/widgets/file_name_editor.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "support/temp_folder.h"
#include "ui/widgets/prop_edit.h"
#include "ui/wizard/wizard_driver.h"

namespace zor {
namespace {

using wizardtest::editOf;

TEST(FileNameEditor, FilterPairsBecomeDialogFilters) {
  // Each pair becomes "caption (patterns)" with its ';' separators turned into spaces, and ";;"
  // joins the pairs; an empty filter string gives an empty result.
  EXPECT_EQ(DialogFilter(TSaveFileNamePE::kFilter), "Zor Planner File (*.zpf);;All Files (*)");
  EXPECT_EQ(DialogFilter("Quotes|*.vqf;*.qte"), "Quotes (*.vqf *.qte)");
  EXPECT_EQ(DialogFilter(""), "");
}

// The ellipsis of a file-name edit opens the save dialog on the current name; the name chosen
// there is written with the planner file's extension.
TEST(FileNameEditor, EllipsisOpensTheSaveDialogAndWritesTheChosenName) {
  test::TempFolder tmp;
  auto data = wizardtest::loadSampleData();
  TfrmZorWizard form(*data);
  form.StartNewPlanner();
  form.Planner().SetWizardFileName(tmp.file("first.zpf"));
  form.SetLayout("Default");
  form.Wizard().Activate(form.Wizard().PageByName("wzrdpageSave"));
  form.show();
  TCustomPropertyEdit& name = *editOf(form, "WizardFileName");
  name.RefreshText();
  ASSERT_EQ(name.Button().Kind(), TButtonKind::bkEllipsis);
  QString shownName;
  QString filter;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    shownName = dialog->selectedFiles().value(0);
    filter = dialog->nameFilters().join(";;");
    auto* line = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_TRUE(line);
    line->setText(QString::fromStdString(tmp.file("second")));
    QTest::keyClick(line, Qt::Key_Return);
  });
  QTest::mouseClick(&name.Button(), Qt::LeftButton, {}, name.Button().rect().center());
  EXPECT_EQ(shownName, QString::fromStdString(tmp.file("first.zpf")));
  EXPECT_EQ(filter, "Zor Planner File (*.zpf);;All Files (*)");
  EXPECT_EQ(form.Planner().WizardFileName(), tmp.file("second.zpf"));
  EXPECT_EQ(name.Text().toStdString(), tmp.file("second.zpf"));
}

}  // namespace
}  // namespace zor
