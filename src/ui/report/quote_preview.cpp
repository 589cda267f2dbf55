/*
 * A preview panel that lays a quote out as a quotation and shows, prints or exports its pages.
 * Preview keeps a copy of the quote and schedules generate on the event loop. generate builds a
 * TQuotation, keeps its pages in FReport and refreshes the preview widget, which asks paintPages
 * to draw them onto FPrinter. FBusy and FReport together gate printing, exporting and the action
 * that RunWhenReady queues. The paper size is read from the settings at construction, changed
 * through SetPaperSize or the page setup dialog, each of which lays the pages out again, and
 * written back when the panel is destroyed.
 */
#include "ui/report/quote_preview.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "persist/ini_file.h"
#include "quote/paper_size.h"
#include "ui/app/document_face.h"
#include "ui/app/form_settings.h"
#include "ui/report/report_export.h"
#include "ui/report/report_painter.h"
#include "ui/widgets/accessible_names.h"
#include "ui/widgets/prompts.h"
#include "ui/widgets/qt_text.h"

namespace zor {

TQuotePreview::TQuotePreview(QWidget* parent) : QWidget(parent), FPrinter(QPrinter::HighResolution) {
  // Full-page mode measures from the paper's corner, and with the zero margins set in
  // applyPaperToPrinter the report's own margin is the only one.
  FPrinter.setFullPage(true);
  PresetSalesEntity(FSalesEntity);
  FToolBar = new QToolBar(this);
  FView = new QPrintPreviewWidget(&FPrinter, this);
  FStatusBar = new QStatusBar(this);
  FStatusBar->setSizeGripEnabled(false);
  FPaperPanel = new QLabel(FStatusBar);
  FPaperPanel->setObjectName("PaperPanel");
  FPagePanel = new QLabel(FStatusBar);
  FPagePanel->setObjectName("PagePanel");
  FStatusBar->addWidget(FPaperPanel);
  FStatusBar->addWidget(FPagePanel, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(FToolBar);
  layout->addWidget(FView, 1);
  layout->addWidget(FStatusBar);
  // The view asks for its pages through paintRequested each time it refreshes, and previewChanged
  // keeps the page panel current.
  connect(FView, &QPrintPreviewWidget::paintRequested, this, &TQuotePreview::paintPages);
  connect(FView, &QPrintPreviewWidget::previewChanged, this, &TQuotePreview::updateStatus);
  connect(this, &TQuotePreview::statusTextChanged, FPagePanel, &QLabel::setText);

  // Short texts, so the whole bar fits the explorer's starting width; every button says what
  // it does in its hint.
  auto add = [this](const char* name, const QString& text, const QString& hint, auto slot) {
    QAction* a = FToolBar->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    a->setToolTip(hint);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  FToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  add("first", tr("First"), tr("Go to First Page of Quotation"), [this] { FView->setCurrentPage(1); });
  // Back and Forward clamp to 1 and pageCount, so they do nothing at either end.
  add("previous", tr("Back"), tr("Go Back One Page"),
      [this] { FView->setCurrentPage(std::max(1, FView->currentPage() - 1)); });
  add("next", tr("Forward"), tr("Go Forward One Page"), [this] {
    FView->setCurrentPage(std::min(FView->pageCount(), FView->currentPage() + 1));
  });
  add("last", tr("Last"), tr("Go To Last Page in Quotation"), [this] { FView->setCurrentPage(FView->pageCount()); });
  FToolBar->addSeparator();
  // Zoom steps start from the rounded percentage shown, so they also work after a fit mode.
  add("zoomIn", tr("Zoom +"), tr("Zoom In"), [this] { zoomTo(ZoomStep(ZoomPercent(), +1)); });
  add("zoomOut", tr("Zoom -"), tr("Zoom Out"), [this] { zoomTo(ZoomStep(ZoomPercent(), -1)); });
  add("actualSize", tr("100 %"), tr("Show Actual Size"), [this] { zoomTo(100); });
  add("fitWidth", tr("Width"), tr("Zoom to Fit"), [this] { FView->fitToWidth(); });
  add("fitPage", tr("Page"), tr("Fit Quote on Page"), [this] { FView->fitInView(); });
  FToolBar->addSeparator();
  add("print", tr("Print..."), tr("Print Quotation"), &TQuotePreview::print);
  add("printerSetup", tr("Setup..."), tr("Printer Setup"), &TQuotePreview::printerSetup);
  add("export", tr("Export..."), tr("Export to File"), &TQuotePreview::exportReport);

  // The prompts are callable members assigned here; the rest of the class reaches its dialogs only
  // through them.
  ShowMessage = [this](const QString& text) { prompts::Message(this, text); };
  // An existing file, one reached by adding the format's extension too, is replaced only when
  // the user says so.
  AskExportFile = [this] {
    TExportChoice choice;
    // The name may still get its extension: the replace question is asked for the final name.
    choice.File = QFileDialog::getSaveFileName(this, tr("Export Quotation"), TOpenDocuments::DialogFolder({}),
                                               ExportFilters().join(QLatin1String(";;")), &choice.Filter,
                                               QFileDialog::DontConfirmOverwrite);
    return choice;
  };
  ConfirmReplace = [this](const QString& file) {
    return prompts::Confirm(this, file + " already exists. Do you want to replace it?", TChoice::Replace);
  };
  RunPageSetup = [this](QPrinter& printer) {
    QPageSetupDialog dialog(&printer, this);
    return dialog.exec() == QDialog::Accepted;
  };

  TFormSettings* settings = TFormSettings::Current();
  // The settings helper is read when there is one, otherwise the plain stored value. An unknown
  // name comes back empty from SupportedPaper, and FPaper then keeps its starting value.
  const std::string stored = SupportedPaper(
      settings ? ss(settings->ReadString("Setup", "PaperSize")) : StoredPaperSize());
  if (!stored.empty()) FPaper = QString::fromStdString(stored);
  // Applied even when nothing was stored, so the printer's page size always matches FPaper.
  applyPaperToPrinter();
  FView->setAccessibleName("Print Preview");
  NameControls(this);
}

TQuotePreview::~TQuotePreview() {
  // The preview is the one writer of the paper; the settings helper tells a failed write.
  if (TFormSettings* settings = TFormSettings::Current()) {
    // Writes only when the stored value differs, so an unchanged paper causes no write.
    if (settings->ReadString("Setup", "PaperSize") != FPaper)
      settings->Write([this](TCustomIniFile& ini) { ini.WriteString("Setup", "PaperSize", ss(FPaper)); });
    return;
  }
  // Failures are swallowed because an exception leaving a destructor ends the program.
  try {
    if (FPaper.toStdString() != StoredPaperSize()) StorePaperSize(FPaper.toStdString());
  } catch (const std::exception&) {
    // Without the program's settings helper the paper is only a preference of this run.
  }
}

void TQuotePreview::SetSalesContact(const TSalesContact& contact, const TCompanyContact& entity) {
  FSalesContact.Assign(contact);
  FSalesEntity.Assign(entity);
}

void TQuotePreview::Preview(const TLOMQuoteList& quote) {
  // The quote is copied, so the caller's quote can change or go away before the deferred
  // generation runs.
  FSource = std::make_unique<TLOMQuoteList>();
  FSource->Assign(quote);
  // Dropping the old pages makes print and export refuse until the new ones exist.
  FReport.reset();
  // Generated from the event loop, so the window is drawn first and the tab switch returns; a
  // preview asked for while one is pending only replaces the quote it will show.
  if (FBusy) return;
  FBusy = true;
  updateStatus();
  QTimer::singleShot(0, this, &TQuotePreview::generate);
}

void TQuotePreview::generate() {
  // With nothing to lay out, only the busy flag is cleared.
  if (!FSource) {
    FBusy = false;
    return;
  }
  FQuotation = std::make_unique<TQuotation>(*FSource, FSalesContact, FSalesEntity, FPaper.toStdString());
  FReport = FQuotation->Generate();
  // updatePreview makes the view request its pages, which paintPages draws from FReport, so
  // FReport must be set first.
  FView->updatePreview();
  FView->setCurrentPage(1);
  FBusy = false;
  updateStatus();
  if (FWhenReady) {
    // The action is taken out and the member cleared before the call, so a RunWhenReady call made
    // inside the action runs at once.
    const std::function<void()> action = std::move(FWhenReady);
    FWhenReady = nullptr;
    action();
  }
}

void TQuotePreview::RunWhenReady(std::function<void()> action) {
  // When the pages are ready the action runs now; otherwise it waits for generate, and a later
  // call replaces any action still waiting.
  if (!FBusy && FReport) {
    action();
    return;
  }
  FWhenReady = std::move(action);
}

QString TQuotePreview::StatusText() const {
  if (FBusy) return QStringLiteral("Generating the quotation...");
  // There is no text without pages, for example before the first Preview.
  if (!FReport || FView->pageCount() == 0) return {};
  return QStringLiteral("Page %1 of %2").arg(FView->currentPage()).arg(FView->pageCount());
}

// A zoom factor of 0.874 gives 87.
int TQuotePreview::ZoomPercent() const { return static_cast<int>(std::lround(FView->zoomFactor() * 100)); }

int TQuotePreview::ZoomStep(double percent, int direction) {
  // Ten points from the percentage shown, so 87 % (a fit) goes to 97 % and 100 % to 110 %.
  const long next = std::lround(percent) + (direction > 0 ? 10 : -10);
  // The result stays between 10 and 400: 395 going up gives 400, and 15 going down gives 10.
  return static_cast<int>(std::clamp(next, 10L, 400L));
}

void TQuotePreview::zoomTo(int percent) {
  FView->setZoomMode(QPrintPreviewWidget::CustomZoom);
  FView->setZoomFactor(percent / 100.0);
}

void TQuotePreview::updateStatus() {
  FPaperPanel->setText(PaperText());
  const QString status = StatusText();
  // The signal fires only on a real change, while the paper panel is refreshed every time.
  if (status == FStatusText) return;
  FStatusText = status;
  emit statusTextChanged(status);
}

void TQuotePreview::paintPages(QPrinter* printer) {
  if (!FReport) return;
  QPainter painter(printer);
  for (std::size_t p = 0; p < FReport->Pages.size(); ++p) {
    // A new page is started only between pages, since the first page is the one the painter began
    // on.
    if (p > 0) printer->newPage();
    PaintReportPage(painter, FReport->Pages[p]);
  }
}

void TQuotePreview::applyPaperToPrinter() {
  // Any name other than "A4" gets Letter.
  FPrinter.setPageSize(FPaper == QLatin1String("A4") ? QPageSize(QPageSize::A4)
                                                     : QPageSize(QPageSize::Letter));
  FPrinter.setPageMargins(QMarginsF(0, 0, 0, 0));
  updateStatus();
}

QString TQuotePreview::PaperText() const { return QStringLiteral("Paper Size : %1").arg(FPaper); }

bool TQuotePreview::SetPaperSize(const QString& name) {
  // The name is trimmed before the check, and a supported name gives the spelling kept in FPaper.
  const std::string paper = SupportedPaper(name.trimmed().toStdString());
  if (paper.empty()) {
    ShowMessage(QStringLiteral("Paper Size '%1' Not Supported").arg(name));
    applyPaperToPrinter();  // the printer keeps the previous paper
    return false;
  }
  FPaper = QString::fromStdString(paper);
  applyPaperToPrinter();
  if (FSource) {
    // The pages are generated at once, not through the timer as in Preview, so they match the new
    // paper when this returns.
    FBusy = true;
    generate();
  }
  return true;
}

QStringList TQuotePreview::ExportTo(const QString& fileName) const {
  // The exception carries the same text that the Export button shows.
  if (!FReport) throw EReportExportError("Cannot Export Until Preview Is Complete");
  return ExportReport(*FReport, fileName);
}

void TQuotePreview::exportReport() {
  if (FBusy || !FReport) {
    ShowMessage(QStringLiteral("Cannot Export Until Preview Is Complete"));
    return;
  }
  const TExportChoice choice = AskExportFile();
  // ExportFileName builds the final name from the chosen file and filter, and an empty result ends
  // here without exporting.
  const QString file = ExportFileName(choice.File, choice.Filter);
  if (file.isEmpty()) return;
  if (QFileInfo::exists(file) && !ConfirmReplace(file)) return;
  try {
    // A failed export is reported as a message and not passed on.
    ExportTo(file);
  } catch (const std::exception& e) {
    ShowMessage(QString::fromStdString(e.what()));
  }
}

void TQuotePreview::print() {
  if (FBusy || !FReport) return;
  QPrintDialog dialog(&FPrinter, this);
  // The view prints its pages onto FPrinter with the settings chosen in the dialog.
  if (dialog.exec() == QDialog::Accepted) FView->print();
}

void TQuotePreview::printerSetup() {
  if (!RunPageSetup(FPrinter)) return;
  // The toolkit names its papers for display ("Letter / ANSI A"): the paper is known by its id.
  const QPageSize size = FPrinter.pageLayout().pageSize();
  // Letter and A4 map to the names the paper setting uses, and any other size sends its display
  // name through SetPaperSize's check.
  switch (size.id()) {
    case QPageSize::Letter: SetPaperSize(QStringLiteral("Letter")); break;
    case QPageSize::A4: SetPaperSize(QStringLiteral("A4")); break;
    default: SetPaperSize(size.name()); break;
  }
}

QAction* TQuotePreview::Action(const QString& name) const {
  // Finds a toolbar action by the object name given in the constructor, such as "zoomIn".
  return FToolBar->findChild<QAction*>(name);
}

int TQuotePreview::CurrentPage() const { return FView->currentPage(); }
int TQuotePreview::PageCount() const { return FView->pageCount(); }

}  // namespace zor
