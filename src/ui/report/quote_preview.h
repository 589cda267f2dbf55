// The print preview of the printed quotation, a widget for the explorer's Print Preview tab:
// page navigation, zoom, print, printer setup (Letter or A4) and export, with the paper shown
// as status text.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QPrinter>
#include <QWidget>

#include "catalog/contacts.h"
#include "ui/report/quotation_report.h"

class QAction;
class QPrintPreviewWidget;
class QToolBar;

namespace zor {

/// The preview page of a quote's printed quotation with its tool bar.
class TQuotePreview : public QWidget {
  Q_OBJECT
public:
  /// Applies the stored "PaperSize" (when one is stored).
  explicit TQuotePreview(QWidget* parent = nullptr);
  /// Stores the paper as "PaperSize" (a failed save only loses the preference).
  ~TQuotePreview() override;

  /// The sender on the printed quotation: the account manager and the seller's address.
  void SetSalesContact(const TSalesContact& contact, const TCompanyContact& entity);
  /// Prepares the quotation of a copy of quote (quote itself never changes) and generates the
  /// preview; Busy() until the pages are ready.
  void Preview(const TLOMQuoteList& quote);
  bool Busy() const { return FBusy; }
  /// The laid-out quotation, once generated.
  const TPrintedReport* Report() const { return FReport ? &*FReport : nullptr; }
  const TQuotation* Quotation() const { return FQuotation.get(); }

  QString PaperSize() const { return FPaper; }
  /// Lays the quotation out on "Letter" or "A4" (any letter case), goes to page 1 and says so in
  /// the status text; any other paper keeps the current one and shows
  /// "Paper Size '<name>' Not Supported". Returns whether the paper was taken.
  bool SetPaperSize(const QString& name);
  QString StatusText() const;
  /// Writes the quotation to fileName in the format of its extension; fails naming the file.
  QStringList ExportTo(const QString& fileName) const;

  QPrintPreviewWidget* View() const { return FView; }
  QToolBar* ToolBar() const { return FToolBar; }
  /// The tool bar's actions by name: "first", "previous", "next", "last", "zoomIn", "zoomOut",
  /// "actualSize", "fitWidth", "fitPage", "print", "printerSetup", "export".
  QAction* Action(const QString& name) const;
  int CurrentPage() const;
  int PageCount() const;

  /// Shows an information message; a message box unless replaced (tests replace it).
  std::function<void(const QString& text)> ShowMessage;
  /// Asks for the export file name; a save dialog unless replaced. Empty: cancelled.
  std::function<QString()> AskExportFile;

signals:
  /// "Paper Size : <paper>" whenever the paper is applied.
  void statusTextChanged(const QString& text);

public slots:
  void exportReport();
  void print();
  void printerSetup();

private:
  void generate();
  void paintPages(QPrinter* printer);
  void applyPaperToPrinter();

  QPrinter FPrinter;
  QPrintPreviewWidget* FView = nullptr;
  QToolBar* FToolBar = nullptr;
  TSalesContact FSalesContact;
  TCompanyContact FSalesEntity;
  std::unique_ptr<TLOMQuoteList> FSource;
  std::unique_ptr<TQuotation> FQuotation;
  std::optional<TPrintedReport> FReport;
  QString FPaper = QStringLiteral("Letter");
  bool FBusy = false;
};

}  // namespace zor
