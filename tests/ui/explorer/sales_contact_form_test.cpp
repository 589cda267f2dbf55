#include "ui/explorer/sales_contact_form.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "catalog/contacts.h"
#include "ui/explorer/explorer_fixture.h"
#include "ui/widgets/prop_edit.h"
#include "ui/accessibility.h"

namespace zor {
namespace {

using uitest::ExplorerWorld;

// Runs `drive` on the sales contact form once EditSalesContact has shown it.
void whenShown(const std::function<void(TfrmSalesContactInformation&)>& drive) {
  QTimer::singleShot(0, [drive] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* form = qobject_cast<TfrmSalesContactInformation*>(w); form && form->isVisible()) {
        drive(*form);
        return;
      }
    ADD_FAILURE() << "the sales contact form is not shown";
  });
}

void typeInto(TfrmSalesContactInformation& form, const QString& path, const QString& text) {
  TMOXPropertyEdit* edit = form.Edit(path);
  ASSERT_TRUE(edit) << path.toStdString();
  edit->LineEdit().setFocus();
  edit->LineEdit().selectAll();
  QTest::keyClicks(&edit->LineEdit(), text);
}

TEST(SalesContactForm, OkTakesTheEditsBackEvenFromTheFocusedField) {
  ExplorerWorld world;
  TSalesContactFormRegistration registration;
  TSalesContactInformation& info = world.container->SalesContactInformation1;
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
  info.EditSalesContact();
  EXPECT_EQ(info.SalesContact().Contact, "Dana Reyes");
  EXPECT_EQ(info.SalesContact().Title, "Account Manager");
  EXPECT_EQ(info.SalesEntity().City, "Dubuque");
  EXPECT_NE(entityCity, "Dubuque");
  EXPECT_TRUE(info.Modified());
}

TEST(SalesContactForm, CancelAndEscapeKeepTheRecords) {
  ExplorerWorld world;
  TSalesContactFormRegistration registration;
  TSalesContactInformation& info = world.container->SalesContactInformation1;
  const std::string contact = info.SalesContact().Contact;
  whenShown([](TfrmSalesContactInformation& form) {
    typeInto(form, "SalesContact.Contact", "Nobody");
    form.Buttons()->button(QDialogButtonBox::Cancel)->click();
  });
  info.EditSalesContact();
  EXPECT_EQ(info.SalesContact().Contact, contact);
  whenShown([](TfrmSalesContactInformation& form) {
    typeInto(form, "SalesContact.Phone", "555");
    QTest::keyClick(&form.Edit("SalesContact.Phone")->LineEdit(), Qt::Key_Tab);
    QTest::keyClick(&form, Qt::Key_Escape);
  });
  info.EditSalesContact();
  EXPECT_NE(info.SalesContact().Phone, "555");
  EXPECT_FALSE(info.Modified());
}

TEST(SalesContactForm, WithoutRegistrationNothingHappens) {
  ExplorerWorld world;
  TSalesContactInformation& info = world.container->SalesContactInformation1;
  info.EditSalesContact();
  EXPECT_FALSE(info.Modified());
}

TEST(SalesContactForm, FieldsRunInTheirTabOrder) {
  TfrmSalesContactInformation form;
  form.show();
  std::vector<std::string> order;
  QWidget* w = &form.Edit("SalesEntity.CompanyName")->LineEdit();
  for (int i = 0; i < 8; ++i) {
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
    form.PageControl()->setCurrentIndex(page);
    EXPECT_EQ(uitest::UnnamedControls(form), "") << page;
  }
}

}  // namespace
}  // namespace zor
