/*
 * Connects the main window to the program's real forms. TProgramForms holds the data container,
 * and Hooks returns callbacks that open the planner wizard, the LOM explorer with a print preview,
 * the sales contact editor and the availability wizard. The callbacks capture this, so a
 * TProgramForms must outlive whatever holds its hooks; TStartup keeps it alongside the main
 * window.
 */
#include "ui/app/app_forms.h"

#include "shell/core/data_container.h"
#include "ui/app/document_face.h"
#include "ui/availability/availability_form.h"
#include "ui/explorer/lom_explorer_form.h"
#include "ui/explorer/sales_contact_form.h"
#include "ui/report/quote_preview.h"
#include "ui/widgets/file_name_editor.h"
#include "ui/wizard/zor_wizard.h"

namespace zor {

TProgramForms::TProgramForms(TDataContainer& container) : FContainer(container) {
  // registerUiEditors runs once, here, before any hook can open a form.
  registerUiEditors();
}

TMainFormHooks TProgramForms::Hooks() {
  TMainFormHooks hooks;
  hooks.RunWizard = [this](TOpenDocuments& documents, bool newPlanner, const QString& layout,
                           QWidget* parent) {
    // The wizard edits the planner and quote of the documents it is given; the reference data
    // comes from the container.
    return RunZorWizard(FContainer, documents.Planner(), documents.Quote(), newPlanner, layout,
                        parent);
  };
  hooks.ShowExplorer = [this](TOpenDocuments& documents, QWidget* parent) {
    TLOMExplorerSetup setup;
    setup.container = &FContainer;
    setup.documents = &documents;
    setup.chooseReplacements = RunAvailabilityWizard;
    // exec is modal, so the form and the setup it points to live on the stack for as long as they
    // are used.
    TfrmLOMExplorer form(setup, parent);
    auto* preview = new TQuotePreview;
    form.SetPreviewWidget(preview);
    // The preview prints a copy of the quote with the sales contact as it is at that moment.
    QObject::connect(&form, &TfrmLOMExplorer::PreviewEntered, preview, [this, preview] {
      preview->SetSalesContact(FContainer.SalesContactInformation1.SalesContact(),
                               FContainer.SalesContactInformation1.SalesEntity());
      preview->Preview(FContainer.QuoteDataset1.QuoteList());
    });
    QObject::connect(&form, &TfrmLOMExplorer::PrintRequested, preview,
                     [preview] { preview->RunWhenReady([preview] { preview->print(); }); });
    QObject::connect(&form, &TfrmLOMExplorer::PrinterSetupRequested, preview,
                     [preview] { preview->RunWhenReady([preview] { preview->printerSetup(); }); });
    QObject::connect(&form, &TfrmLOMExplorer::ExportRequested, preview,
                     [preview] { preview->RunWhenReady([preview] { preview->exportReport(); }); });
    form.exec();
  };
  hooks.EditSalesContact = [this](QWidget* parent) { EditSalesContact(FContainer, parent); };
  // The same plain function that the explorer receives; it needs no container.
  hooks.ChooseReplacements = RunAvailabilityWizard;
  return hooks;
}

}  // namespace zor
