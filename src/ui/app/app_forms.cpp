#include "ui/app/app_forms.h"

#include <QApplication>

#include "shell/core/data_container.h"
#include "ui/app/document_face.h"
#include "ui/availability/availability_form.h"
#include "ui/explorer/lom_explorer_form.h"
#include "ui/explorer/sales_contact_form.h"
#include "ui/report/quote_preview.h"
#include "ui/widgets/file_name_editor.h"
#include "ui/wizard/zor_wizard.h"

namespace zor {

TProgramForms::TProgramForms(TDataContainer& container)
    : FContainer(container), FRegistration(std::make_unique<TSalesContactFormRegistration>()) {
  registerUiEditors();
  for (const char* n : {"Antenna Components", "Feed Components", "Motorization Components",
                        "Optional Components"})
    FGroupNames.Add(n);
  FContainer.QuoteDataset1.AvailabilityWizard = [](const TAvailabilityCodeList& codes,
                                                   TAvailabilityCodeList& originals,
                                                   TAvailabilityCodeList& replacements) {
    // The wizard needs a parent window: a parentless dialog is a main window of its own, and
    // closing it while the main window is hidden behind the explorer would end the program.
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent) parent = QApplication::activeWindow();
    if (!parent)
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) parent = w;
    return RunAvailabilityWizard(codes, originals, replacements, parent);
  };
}

TProgramForms::~TProgramForms() { FContainer.QuoteDataset1.AvailabilityWizard = nullptr; }

TMainFormHooks TProgramForms::Hooks() {
  TMainFormHooks hooks;
  hooks.RunWizard = [this](TOpenDocuments& documents, bool newPlanner, const QString& layout,
                           QWidget* parent) {
    return RunZorWizard(FContainer, documents.Planner(), documents.Quote(), newPlanner, layout,
                        parent);
  };
  hooks.ShowExplorer = [this](TOpenDocuments& documents, QWidget* parent) {
    TLOMExplorerSetup setup;
    setup.container = &FContainer;
    setup.documents = &documents;
    setup.groupNames = &FGroupNames;
    TfrmLOMExplorer form(setup, parent);
    auto* preview = new TQuotePreview;
    form.SetPreviewWidget(preview);
    // The preview prints a copy of the quote with the sales contact as it is at that moment.
    form.OnPreparePreview = [this, preview] {
      preview->SetSalesContact(FContainer.SalesContactInformation1.SalesContact(),
                               FContainer.SalesContactInformation1.SalesEntity());
      preview->Preview(FContainer.QuoteDataset1.QuoteList());
    };
    form.SetPreviewCommands({[preview] { preview->RunWhenReady([preview] { preview->print(); }); },
                             [preview] { preview->RunWhenReady([preview] { preview->printerSetup(); }); },
                             [preview] { preview->RunWhenReady([preview] { preview->exportReport(); }); }});
    form.exec();
  };
  hooks.EditSalesContact = [this](QWidget*) {
    TSalesContactInformation& sales = FContainer.SalesContactInformation1;
    sales.EditSalesContact();
    // The dialog's OK is the command that writes the sales contact file.
    sales.SaveIfModified();
    FContainer.SalesContactInfo.Close();
    FContainer.SalesContactInfo.Open();
  };
  return hooks;
}

}  // namespace zor
