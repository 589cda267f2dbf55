// Writing a laid-out report to files: PDF, XLSX, CSV, HTML, ODT and PNG pages. Every format
// writes the same laid-out report, so none has layout rules of its own; every file is written
// atomically (a complete new file or the old one untouched).
#pragma once

#include <optional>
#include <stdexcept>
#include <vector>

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include "ui/report/report_engine.h"

namespace zor {

/// Raised when a report cannot be written; the message names the file.
class EReportExportError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

enum class TExportFormat : std::uint8_t { Pdf, Xlsx, Csv, Html, Odt, Png };

/// The format that a file name's extension asks for (ignoring case), or none.
std::optional<TExportFormat> ExportFormatFor(const QString& fileName);
/// File-dialog filters of every format, PDF first.
QStringList ExportFilters();
/// The name an export writes: fileName as typed, with the first extension of the chosen filter
/// ("PDF Document (*.pdf)") added when the name has no extension of an export format.
QString ExportFileName(const QString& fileName, const QString& filter);

/// Writes the report in the format of fileName's extension. PNG writes one picture per page,
/// "NAME-1.png", "NAME-2.png", ... beside the given name; it returns the files written.
QStringList ExportReport(const TPrintedReport& report, const QString& fileName);

/// One row of the tabular exports: one printed band (group heading, line, total, condition),
/// a cell per report column.
struct TTableCell {
  QString Text;
  std::optional<double> Amount;
};
struct TTableRow {
  TBandKind Kind = TBandKind::Detail;
  int Group = -1;
  std::vector<TTableCell> Cells;
};
/// The rows of the group, detail, group footer and summary bands in reading order; a band whose
/// fields fill one column twice gives one row per field.
std::vector<TTableRow> ReportTable(const TPrintedReport& report);

QByteArray PdfBytes(const TPrintedReport& report);
/// RFC 4180: CR LF line ends, UTF-8, a caption row; money as plain numbers with 2 decimals.
QByteArray CsvBytes(const TPrintedReport& report);
/// One sheet: captions, numbers as numbers (money in a currency format), the lines of each
/// group one outline level below its heading, the total cost.
QByteArray XlsxBytes(const TPrintedReport& report);
/// One self-contained HTML file of the flowing document.
QString HtmlText(const TPrintedReport& report);
QByteArray OdtBytes(const TPrintedReport& report);
/// Page (0-based) as a white picture at dpi dots per inch.
QImage PageImage(const TPrintedReport& report, int page, double dpi = 150);

}  // namespace zor
