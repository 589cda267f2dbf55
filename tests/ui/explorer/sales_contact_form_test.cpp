/*
 * Tests the sales contact dialog and the Setup commands that open it. The call that runs the
 * dialog returns only after it closes, so each test first queues its actions with whenShown. The
 * queued action finds the visible form, types with real key events and closes it with OK, Cancel
 * or Escape. The tests check that OK takes even the focused field's text, that Cancel and Escape
 * leave the records and Modified untouched, and that both windows save to SalesContact.INI, with a
 * prompt naming the file when the write fails. They also check tab order and that every control
 * has a name.
 */
#include "ui/explorer/sales_contact_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "catalog/contacts.h"
#include "ui/app/app_forms.h"
#include "ui/app/main_form.h"
#include "ui/explorer/explorer_fixture.h"
#include "ui/widgets/prompts.h"
#include "ui/widgets/prop_edit.h"
#include "ui/accessibility.h"

namespace zor {
namespace {

using uitest::ExplorerWorld;

// Runs `drive` on the sales contact form once EditSalesContact has shown it.
void whenShown(const std::function<void(TfrmSalesContactInformation&)>& drive) {
  // A zero-delay timer fires on the next event loop pass, which happens while the dialog is
  // running, so the form is on screen by then.
  QTimer::singleShot(0, [drive] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* form = qobject_cast<TfrmSalesContactInformation*>(w); form && form->isVisible()) {
        drive(*form);
        return;
      }
    // Reached only when no visible top-level widget is the sales contact form.
    ADD_FAILURE() << "the sales contact form is not shown";
  });
}

void typeInto(TfrmSalesContactInformation& form, const QString& path, const QString& text) {
  TMOXPropertyEdit* edit = form.Edit(path);
  ASSERT_TRUE(edit) << path.toStdString();
  edit->LineEdit().setFocus();
  // Selecting everything first makes the typed text replace the field's contents instead of being
  // added to them.
  edit->LineEdit().selectAll();
  QTest::keyClicks(&edit->LineEdit(), text);
}

// The dialog over the records, as the sales contact component's edit runs it.
void runForm(TSalesContactInformation& info) {
  info.EditSalesContact([](TSalesContact& contact, TCompanyContact& entity) {
    // The null parent makes the dialog top-level, which is where whenShown looks for it.
    return RunSalesContactForm(contact, entity, nullptr);
  });
}

TEST(SalesContactForm, OkTakesTheEditsBackEvenFromTheFocusedField) {
  ExplorerWorld world;
  TSalesContactInformation& info = world.container->SalesContactInformation1;
  // The title is set only after the world is built, so the form must read the records when it is
  // run, not when it is created.
  info.SalesContact().Title = "Account Manager";
  const std::string entityCity = info.SalesEntity().City;
  whenShown([](TfrmSalesContactInformation& form) {
    EXPECT_EQ(form.windowTitle(), "Sales Contact Information");
    ASSERT_EQ(form.PageControl()->count(), 2);
    EXPECT_EQ(form.PageControl()->tabText(0), "Sales &Contact Information");
    EXPECT_EQ(form.PageControl()->tabText(1), "Sales &Entity Information");
    // The fields show the copies put in after the form was created.
    EXPECT_EQ(form.Edit("SalesContact.Title")->Text(), "Account Manager");
    typeInto(form, "SalesContact.Contact", "Dana Reyes");
    form.PageControl()->setCurrentIndex(1);
    typeInto(form, "SalesEntity.City", "Dubuque");
    // OK while the cursor is still in the field.
    form.Buttons()->button(QDialogButtonBox::Ok)->click();
  });
  runForm(info);
  EXPECT_EQ(info.SalesContact().Contact, "Dana Reyes");
  EXPECT_EQ(info.SalesContact().Title, "Account Manager");
  EXPECT_EQ(info.SalesEntity().City, "Dubuque");
  // Confirms that the fixture's city was not already "Dubuque", so the check above proves that the
  // edit arrived.
  EXPECT_NE(entityCity, "Dubuque");
  EXPECT_TRUE(info.Modified());
}

TEST(SalesContactForm, CancelAndEscapeKeepTheRecords) {
  ExplorerWorld world;
  TSalesContactInformation& info = world.container->SalesContactInformation1;
  const std::string contact = info.SalesContact().Contact;
  whenShown([](TfrmSalesContactInformation& form) {
    typeInto(form, "SalesContact.Contact", "Nobody");
    form.Buttons()->button(QDialogButtonBox::Cancel)->click();
  });
  runForm(info);
  EXPECT_EQ(info.SalesContact().Contact, contact);
  whenShown([](TfrmSalesContactInformation& form) {
    typeInto(form, "SalesContact.Phone", "555");
    // Tab moves focus out of the phone field before Escape, so the edit is committed to the field
    // and Escape must still discard it.
    QTest::keyClick(&form.Edit("SalesContact.Phone")->LineEdit(), Qt::Key_Tab);
    QTest::keyClick(&form, Qt::Key_Escape);
  });
  runForm(info);
  EXPECT_NE(info.SalesContact().Phone, "555");
  // Neither Cancel nor Escape marks the records as modified.
  EXPECT_FALSE(info.Modified());
}

// Setup > Zor Planner of the main window and of the explorer is one command: what the user
// confirmed with OK is in the sales contact file at once, Cancel writes nothing, and a file
// that cannot be written is named while the edit is kept.
TEST(SalesContactForm, EitherWindowSavesWhatOkConfirmed) {
  namespace fs = std::filesystem;
  // Each entry opens the same setup command, one from the main window and one from the explorer,
  // so both go through the same checks below.
  const struct {
    const char* window;
    void (*chooseSetup)(TDataContainer&);
  } windows[] = {
      {"main window",
       [](TDataContainer& container) {
         TProgramForms forms(container);
         TfrmZorMainForm main(container, forms.Hooks());
         main.Action("ZorPlanner1")->trigger();
       }},
      {"explorer",
       [](TDataContainer& container) {
         TLOMExplorerSetup setup;
         setup.container = &container;
         TfrmLOMExplorer explorer(setup);
         explorer.Action("SalesContact")->trigger();
       }},
  };
  for (const auto& w : windows) {
    SCOPED_TRACE(w.window);
    ExplorerWorld world;
    TScriptedPrompts prompts;
    TSalesContactInformation& info = world.container->SalesContactInformation1;
    const fs::path file = world.folder.path() / "bin" / "SalesContact.INI";
    // Reads the file back through a separate instance, so the checks see what is on disk and not
    // what is in memory.
    const auto stored = [&] {
      TSalesContactInformation read;
      read.Path = "bin/";
      read.IniFileName = "SalesContact.INI";
      read.Loaded();
      return read.SalesContact().Contact;
    };
    const std::string before = stored();

    whenShown([](TfrmSalesContactInformation& form) {
      typeInto(form, "SalesContact.Contact", "Nobody");
      form.Buttons()->button(QDialogButtonBox::Cancel)->click();
    });
    w.chooseSetup(*world.container);
    EXPECT_EQ(stored(), before);
    // Cancel writes nothing and leaves the in-memory records unmodified.
    EXPECT_FALSE(info.Modified());

    whenShown([](TfrmSalesContactInformation& form) {
      typeInto(form, "SalesContact.Contact", "Dana Reyes");
      form.Buttons()->button(QDialogButtonBox::Ok)->click();
    });
    w.chooseSetup(*world.container);
    EXPECT_EQ(stored(), "Dana Reyes");
    // A save that succeeds clears Modified.
    EXPECT_FALSE(info.Modified());
    // A successful save raises no prompt.
    EXPECT_TRUE(prompts.Asked.isEmpty()) << prompts.Asked.join('\n').toStdString();

    // A file where the folder should be: the save fails, naming the file it could not write.
    fs::remove_all(file.parent_path());
    // A plain file named like the bin folder makes any write of SalesContact.INI fail.
    std::ofstream(file.parent_path()) << "not a folder";
    whenShown([](TfrmSalesContactInformation& form) {
      typeInto(form, "SalesContact.Contact", "Kim Ode");
      form.Buttons()->button(QDialogButtonBox::Ok)->click();
    });
    w.chooseSetup(*world.container);
    // The failed save asks exactly one question, and its text names the file.
    ASSERT_EQ(prompts.Asked.size(), 1);
    EXPECT_TRUE(prompts.Asked[0].contains("SalesContact.INI")) << prompts.Asked[0].toStdString();
    EXPECT_EQ(info.SalesContact().Contact, "Kim Ode");
    // The edit stays in memory and still counts as modified, so it can be saved later.
    EXPECT_TRUE(info.Modified());
  }
}

TEST(SalesContactForm, FieldsRunInTheirTabOrder) {
  TfrmSalesContactInformation form;
  form.show();
  std::vector<std::string> order;
  // The walk starts at the first field on the entity page, the second tab.
  QWidget* w = &form.Edit("SalesEntity.CompanyName")->LineEdit();
  for (int i = 0; i < 8; ++i) {
    // Every line edit sits inside a TMOXPropertyEdit whose Prop is the record path it edits.
    auto* edit = qobject_cast<TMOXPropertyEdit*>(w->parentWidget());
    ASSERT_TRUE(edit);
    order.push_back(edit->Prop());
    w = w->nextInFocusChain();
    while (w && !qobject_cast<QLineEdit*>(w)) w = w->nextInFocusChain();
  }
  EXPECT_EQ(order, (std::vector<std::string>{"SalesEntity.CompanyName", "SalesEntity.Address1",
                                             "SalesEntity.Address2", "SalesEntity.City", "SalesEntity.State",
                                             "SalesEntity.Phone", "SalesEntity.Country", "SalesEntity.ZipCode"}));
}

TEST(SalesContactForm, EveryControlHasAName) {
  TfrmSalesContactInformation form;
  form.show();
  for (int page = 0; page < form.PageControl()->count(); ++page) {
    // Each page is made current before the check.
    form.PageControl()->setCurrentIndex(page);
    // UnnamedControls returns an empty string when every control on the current page has a name.
    EXPECT_EQ(uitest::UnnamedControls(form), "") << page;
  }
}

}  // namespace
}  // namespace zor
