#include "ui/explorer/sales_contact_form.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "catalog/contacts.h"
#include "shell/core/data_container.h"
#include "ui/widgets/accessible_names.h"
#include "ui/widgets/prop_edit.h"

namespace zor {

namespace {
constexpr const char* kFormClass = "TfrmSalesContactInformation";
constexpr const char* kComponent = "SalesContactInformation1";
}  // namespace

TfrmSalesContactInformation::TfrmSalesContactInformation(QWidget* parent)
    : QDialog(parent),
      FContact(std::make_unique<TSalesContactInformation>()),
      FPages(new QTabWidget(this)),
      FButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setObjectName(kFormClass);
  setWindowTitle("Sales Contact Information");
  FContact->SetName(kComponent);
  FPages->addTab(page({{"Company Name:", "SalesContact.CompanyName"},
                       {"Salesman:", "SalesContact.Contact"},
                       {"Address1:", "SalesContact.Address1"},
                       {"Address2:", "SalesContact.Address2"},
                       {"City:", "SalesContact.City"},
                       {"State:", "SalesContact.State"},
                       {"Zip Code:", "SalesContact.ZipCode"}},
                      {{"Title:", "SalesContact.Title"},
                       {"Phone:", "SalesContact.Phone"},
                       {"Fax:", "SalesContact.Fax"},
                       {"Email:", "SalesContact.Email"}}),
                 "Sales &Contact Information");
  // The entity's tab order runs down the left column with Phone before Country and Zip Code
  // last, as its users know it; the columns show Country under State and Zip Code on top right.
  QWidget* entity = page({{"Company Name:", "SalesEntity.CompanyName"},
                          {"Address1:", "SalesEntity.Address1"},
                          {"Address2:", "SalesEntity.Address2"},
                          {"City:", "SalesEntity.City"},
                          {"State:", "SalesEntity.State"},
                          {"Country:", "SalesEntity.Country"}},
                         {{"Zip Code:", "SalesEntity.ZipCode"}, {"Phone:", "SalesEntity.Phone"}});
  FPages->addTab(entity, "Sales &Entity Information");
  const std::size_t first = FEdits.size() - 8;
  // Tab order 0..7: Company Name, Address1, Address2, City, State, Phone, Country, Zip Code.
  const std::size_t order[] = {0, 1, 2, 3, 4, 7, 5, 6};
  for (std::size_t i = 1; i < 8; ++i)
    setTabOrder(&FEdits[first + order[i - 1]]->LineEdit(), &FEdits[first + order[i]]->LineEdit());

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FPages);
  layout->addWidget(FButtons);
  connect(FButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(FButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  NameControls(this);
  // The starting size; the layout widens it so that no caption or field is cut.
  resize(540, 311);
}

TfrmSalesContactInformation::~TfrmSalesContactInformation() {
  // The edits listen to the component: they go before it does.
  for (TMOXPropertyEdit* e : FEdits) e->SetComponent(nullptr);
}

QWidget* TfrmSalesContactInformation::page(const std::vector<std::pair<const char*, const char*>>& left,
                                           const std::vector<std::pair<const char*, const char*>>& right) {
  auto* w = new QWidget(FPages);
  auto* grid = new QGridLayout(w);
  grid->setHorizontalSpacing(8);
  // Captions stand in their own grid columns, so every edit of a column starts at one line.
  auto place = [&](const std::vector<std::pair<const char*, const char*>>& fields, int column) {
    int row = 0;
    for (const auto& [caption, path] : fields) {
      auto* label = new QLabel(caption, w);
      auto* edit = new TMOXPropertyEdit(w);
      edit->setObjectName(QString(path).replace('.', '_'));
      edit->UpdateOnExit = true;
      edit->DefaultValue = false;
      edit->setMinimumWidth(220);
      edit->Bind(FContact.get(), path);
      label->setBuddy(&edit->LineEdit());
      grid->addWidget(label, row, column);
      grid->addWidget(edit, row++, column + 1);
      FEdits.push_back(edit);
    }
  };
  place(left, 0);
  place(right, 3);
  grid->setColumnMinimumWidth(2, 12);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(4, 1);
  grid->setRowStretch(static_cast<int>(std::max(left.size(), right.size())), 1);
  return w;
}

TMOXPropertyEdit* TfrmSalesContactInformation::Edit(const QString& path) const {
  for (TMOXPropertyEdit* e : FEdits)
    if (QString::fromStdString(e->Prop()) == path) return e;
  return nullptr;
}

void TfrmSalesContactInformation::showEvent(QShowEvent* event) {
  for (TMOXPropertyEdit* e : FEdits) e->LoadFromProperty();
  QDialog::showEvent(event);
}

void TfrmSalesContactInformation::accept() {
  // OK pressed while the cursor is still in a field (by keyboard, or a click that took no
  // focus): write what the fields show before the copies are taken back.
  for (TMOXPropertyEdit* e : FEdits) {
    TRTTIPropertyEditor* ed = e->Editor();
    if (ed && e->Text().toStdString() != ed->GetValue()) e->KeyCommand(Qt::Key_Return);
  }
  QDialog::accept();
}

bool RunSalesContactForm(TSalesContact& contact, TCompanyContact& entity, QWidget* parent) {
  TfrmSalesContactInformation form(parent);
  TSalesContactInformation& copy = form.SalesContactInformation1();
  copy.SalesContact().Assign(contact);
  copy.SalesEntity().Assign(entity);
  if (form.exec() != QDialog::Accepted) return false;
  contact.Assign(copy.SalesContact());
  entity.Assign(copy.SalesEntity());
  return true;
}

bool EditSalesContact(TDataContainer& container, QWidget* parent) {
  TSalesContactInformation& sales = container.SalesContactInformation1;
  bool confirmed = false;
  sales.EditSalesContact([&](TSalesContact& contact, TCompanyContact& entity) {
    confirmed = RunSalesContactForm(contact, entity, parent);
    return confirmed;
  });
  if (!confirmed) return false;
  container.SalesContactInfo.Close();
  container.SalesContactInfo.Open();
  // The OK is the command that writes the file: a quotation printed later, in this run or the
  // next, names the contact the user confirmed.
  sales.SaveIfModified();
  return true;
}

}  // namespace zor
