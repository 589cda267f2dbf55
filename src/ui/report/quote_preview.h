// The print preview of the printed quotation, a widget for the explorer's Print Preview tab:
// page navigation, zoom in steps of ten points, print, printer setup (Letter or A4) and export,
// with a status bar showing the paper and the page.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QPrinter>
#include <QWidget>

#include "catalog/contacts.h"
#include "ui/report/quotation_report.h"

class QAction;
class QLabel;
class QPrintPreviewWidget;
class QStatusBar;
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

  /// Runs action now when the pages are ready, else once they are (the latest action waits;
  /// an earlier one is dropped). The explorer's menu commands come this way.
  void RunWhenReady(std::function<void()> action);

  QString PaperSize() const { return FPaper; }
  /// Lays the quotation out on "Letter" or "A4" (any letter case), goes to page 1 and says so in
  /// the status bar; any other paper keeps the current one and shows
  /// "Paper Size '<name>' Not Supported". Returns whether the paper was taken.
  bool SetPaperSize(const QString& name);
  /// The status bar's paper panel: "Paper Size : <paper>".
  QString PaperText() const;
  /// The preview's status text, the status bar's second panel: what the preview is doing while
  /// it generates, then "Page N of M" (empty before any quotation).
  QString StatusText() const;
  /// The zoom as a percentage of the actual size.
  int ZoomPercent() const;
  /// The zoom's next step up or down: ten points from the current percentage, within 10..400.
  static int ZoomStep(double percent, int direction);
  /// Writes the quotation to fileName in the format of its extension; fails naming the file.
  QStringList ExportTo(const QString& fileName) const;

  QPrintPreviewWidget* View() const { return FView; }
  QToolBar* ToolBar() const { return FToolBar; }
  QStatusBar* StatusBar() const { return FStatusBar; }
  /// The tool bar's actions by name: "first", "previous", "next", "last", "zoomIn", "zoomOut",
  /// "actualSize", "fitWidth", "fitPage", "print", "printerSetup", "export".
  QAction* Action(const QString& name) const;
  int CurrentPage() const;
  int PageCount() const;

  /// Shows an information message; a message box unless replaced (tests replace it).
  std::function<void(const QString& text)> ShowMessage;
  /// What the export dialog gave: the name as typed and the file type chosen.
  struct TExportChoice {
    QString File;
    QString Filter;
  };
  /// Asks for the export file name and type; a save dialog unless replaced. Empty: cancelled.
  std::function<TExportChoice()> AskExportFile;
  /// Asks whether to replace an existing file; a question box unless replaced.
  std::function<bool(const QString& file)> ConfirmReplace;
  /// Runs the page setup dialog on the printer; true when accepted. Replaced by tests.
  std::function<bool(QPrinter& printer)> RunPageSetup;

signals:
  /// The preview's status text changed (the status bar's second panel shows it).
  void statusTextChanged(const QString& text);

public slots:
  void exportReport();
  void print();
  void printerSetup();

private:
  void generate();
  void paintPages(QPrinter* printer);
  void applyPaperToPrinter();
  void zoomTo(int percent);
  void updateStatus();

  QPrinter FPrinter;
  QPrintPreviewWidget* FView = nullptr;
  QToolBar* FToolBar = nullptr;
  QStatusBar* FStatusBar = nullptr;
  QLabel* FPaperPanel = nullptr;
  QLabel* FPagePanel = nullptr;
  QString FStatusText;
  std::function<void()> FWhenReady;
  TSalesContact FSalesContact;
  TCompanyContact FSalesEntity;
  std::unique_ptr<TLOMQuoteList> FSource;
  std::unique_ptr<TQuotation> FQuotation;
  std::optional<TPrintedReport> FReport;
  QString FPaper = QStringLiteral("Letter");
  bool FBusy = false;
};

}  // namespace zor
