#include "ui/report/quote_preview.h"

#include <QAction>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "persist/ini_file.h"
#include "quote/paper_size.h"
#include "ui/app/document_face.h"
#include "ui/app/form_settings.h"
#include "ui/report/report_export.h"
#include "ui/report/report_painter.h"
#include "ui/widgets/prompts.h"
#include "ui/widgets/qt_text.h"

namespace zor {

TQuotePreview::TQuotePreview(QWidget* parent) : QWidget(parent), FPrinter(QPrinter::HighResolution) {
  FPrinter.setFullPage(true);
  PresetSalesEntity(FSalesEntity);
  FToolBar = new QToolBar(this);
  FView = new QPrintPreviewWidget(&FPrinter, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FToolBar);
  layout->addWidget(FView, 1);
  connect(FView, &QPrintPreviewWidget::paintRequested, this, &TQuotePreview::paintPages);

  auto add = [this](const char* name, const QString& text, auto slot) {
    QAction* a = FToolBar->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  add("first", tr("First Page"), [this] { FView->setCurrentPage(1); });
  add("previous", tr("Previous Page"), [this] { FView->setCurrentPage(std::max(1, FView->currentPage() - 1)); });
  add("next", tr("Next Page"), [this] {
    FView->setCurrentPage(std::min(FView->pageCount(), FView->currentPage() + 1));
  });
  add("last", tr("Last Page"), [this] { FView->setCurrentPage(FView->pageCount()); });
  FToolBar->addSeparator();
  add("zoomIn", tr("Zoom In"), [this] { FView->zoomIn(1.1); });
  add("zoomOut", tr("Zoom Out"), [this] { FView->zoomOut(1.1); });
  add("actualSize", tr("100 %"), [this] {
    FView->setZoomMode(QPrintPreviewWidget::CustomZoom);
    FView->setZoomFactor(1.0);
  });
  add("fitWidth", tr("Page Width"), [this] { FView->fitToWidth(); });
  add("fitPage", tr("Whole Page"), [this] { FView->fitInView(); });
  FToolBar->addSeparator();
  add("print", tr("Print..."), &TQuotePreview::print);
  add("printerSetup", tr("Printer Setup..."), &TQuotePreview::printerSetup);
  add("export", tr("Export..."), &TQuotePreview::exportReport);

  ShowMessage = [this](const QString& text) { prompts::Message(this, text); };
  // An existing file, one reached by adding the format's extension too, is replaced only when
  // the user says so.
  AskExportFile = [this] {
    return prompts::SaveFileName(this, tr("Export Quotation"), TOpenDocuments::DialogFolder({}),
                                 ExportFilters().join(QLatin1String(";;")));
  };

  TFormSettings* settings = TFormSettings::Current();
  const std::string stored = SupportedPaper(
      settings ? ss(settings->ReadString("Setup", "PaperSize")) : StoredPaperSize());
  if (!stored.empty()) FPaper = QString::fromStdString(stored);
  applyPaperToPrinter();
}

TQuotePreview::~TQuotePreview() {
  // The preview is the one writer of the paper; the settings helper tells a failed write.
  if (TFormSettings* settings = TFormSettings::Current()) {
    if (settings->ReadString("Setup", "PaperSize") != FPaper)
      settings->Write([this](TCustomIniFile& ini) { ini.WriteString("Setup", "PaperSize", ss(FPaper)); });
    return;
  }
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
  FSource = std::make_unique<TLOMQuoteList>();
  FSource->Assign(quote);
  FReport.reset();
  // Generated from the event loop, so the window is drawn first and the tab switch returns; a
  // preview asked for while one is pending only replaces the quote it will show.
  if (FBusy) return;
  FBusy = true;
  QTimer::singleShot(0, this, &TQuotePreview::generate);
}

void TQuotePreview::generate() {
  if (!FSource) {
    FBusy = false;
    return;
  }
  FQuotation = std::make_unique<TQuotation>(*FSource, FSalesContact, FSalesEntity, FPaper.toStdString());
  FReport = FQuotation->Generate();
  FView->updatePreview();
  FView->setCurrentPage(1);
  FBusy = false;
}

void TQuotePreview::paintPages(QPrinter* printer) {
  if (!FReport) return;
  QPainter painter(printer);
  for (std::size_t p = 0; p < FReport->Pages.size(); ++p) {
    if (p > 0) printer->newPage();
    PaintReportPage(painter, FReport->Pages[p]);
  }
}

void TQuotePreview::applyPaperToPrinter() {
  FPrinter.setPageSize(FPaper == QLatin1String("A4") ? QPageSize(QPageSize::A4)
                                                     : QPageSize(QPageSize::Letter));
  FPrinter.setPageMargins(QMarginsF(0, 0, 0, 0));
  emit statusTextChanged(StatusText());
}

QString TQuotePreview::StatusText() const { return QStringLiteral("Paper Size : %1").arg(FPaper); }

bool TQuotePreview::SetPaperSize(const QString& name) {
  const std::string paper = SupportedPaper(name.trimmed().toStdString());
  if (paper.empty()) {
    ShowMessage(QStringLiteral("Paper Size '%1' Not Supported").arg(name));
    applyPaperToPrinter();  // the printer keeps the previous paper
    return false;
  }
  FPaper = QString::fromStdString(paper);
  applyPaperToPrinter();
  if (FSource) {
    FBusy = true;
    generate();
  }
  return true;
}

QStringList TQuotePreview::ExportTo(const QString& fileName) const {
  if (!FReport) throw EReportExportError("Cannot Export Until Preview Is Complete");
  return ExportReport(*FReport, fileName);
}

void TQuotePreview::exportReport() {
  if (FBusy || !FReport) {
    ShowMessage(QStringLiteral("Cannot Export Until Preview Is Complete"));
    return;
  }
  const QString file = AskExportFile();
  if (file.isEmpty()) return;
  try {
    ExportTo(file);
  } catch (const std::exception& e) {
    ShowMessage(QString::fromStdString(e.what()));
  }
}

void TQuotePreview::print() {
  if (FBusy || !FReport) return;
  QPrintDialog dialog(&FPrinter, this);
  if (dialog.exec() == QDialog::Accepted) FView->print();
}

void TQuotePreview::printerSetup() {
  QPageSetupDialog dialog(&FPrinter, this);
  if (dialog.exec() != QDialog::Accepted) return;
  SetPaperSize(FPrinter.pageLayout().pageSize().name());
}

QAction* TQuotePreview::Action(const QString& name) const {
  return FToolBar->findChild<QAction*>(name);
}

int TQuotePreview::CurrentPage() const { return FView->currentPage(); }
int TQuotePreview::PageCount() const { return FView->pageCount(); }

}  // namespace zor
