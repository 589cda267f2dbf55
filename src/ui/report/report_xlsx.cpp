// The XLSX export, through libxlsxwriter (a well-kept C library for the Office Open XML
// spreadsheet format; writing that format by hand would be a zip writer and a dozen XML parts).
#include <memory>

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include "ui/report/report_export.h"

namespace zor {

namespace {

/// Closes (and so frees) the workbook on every path.
struct TWorkbookCloser {
  void operator()(lxw_workbook* wb) const { workbook_close(wb); }
};

}  // namespace

QByteArray XlsxBytes(const TPrintedReport& report) {
  // libxlsxwriter writes only to a named file: a private temporary one, read back afterwards so
  // the target is replaced atomically like every other export.
  QTemporaryDir dir;
  if (!dir.isValid()) throw EReportExportError("Cannot create a temporary folder for the XLSX export");
  const QByteArray path = dir.filePath(QStringLiteral("report.xlsx")).toLocal8Bit();
  {
    std::unique_ptr<lxw_workbook, TWorkbookCloser> wb(workbook_new(path.constData()));
    if (!wb) throw EReportExportError("Cannot create the XLSX workbook");
    lxw_worksheet* ws = workbook_add_worksheet(wb.get(), "Quotation");
    lxw_format* bold = workbook_add_format(wb.get());
    format_set_bold(bold);
    lxw_format* money = workbook_add_format(wb.get());
    format_set_num_format(money, "$#,##0.00;($#,##0.00)");
    lxw_format* boldMoney = workbook_add_format(wb.get());
    format_set_num_format(boldMoney, "$#,##0.00;($#,##0.00)");
    format_set_bold(boldMoney);
    lxw_format* wrap = workbook_add_format(wb.get());
    format_set_text_wrap(wrap);

    const QByteArray title = report.Title.toUtf8();
    const QByteArray author = report.Author.toUtf8();
    lxw_doc_properties props{};
    props.title = const_cast<char*>(title.constData());
    props.author = const_cast<char*>(author.constData());
    workbook_set_properties(wb.get(), &props);

    const double widths[] = {8, 9, 20, 60, 14, 16};
    for (std::size_t c = 0; c < report.Columns.size(); ++c) {
      const double width = c < std::size(widths) ? widths[c] : 14;
      worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), width,
                           report.Columns[c].Key == "Description" ? wrap : nullptr);
      worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c),
                             report.Columns[c].Caption.toUtf8().constData(), bold);
    }
    lxw_row_t r = 1;
    for (const TTableRow& row : ReportTable(report)) {
      const bool strong = row.Kind == TBandKind::GroupHeader || row.Kind == TBandKind::GroupFooter;
      if (row.Kind == TBandKind::Detail) {
        // The lines of a group fold under its heading.
        lxw_row_col_options level{};
        level.level = 1;
        worksheet_set_row_opt(ws, r, LXW_DEF_ROW_HEIGHT, nullptr, &level);
      }
      for (std::size_t c = 0; c < row.Cells.size(); ++c) {
        const TTableCell& cell = row.Cells[c];
        const auto col = static_cast<lxw_col_t>(c);
        if (cell.Amount) {
          lxw_format* f = report.Columns[c].Money ? (strong ? boldMoney : money) : nullptr;
          worksheet_write_number(ws, r, col, *cell.Amount, f);
        } else if (!cell.Text.isEmpty()) {
          worksheet_write_string(ws, r, col, cell.Text.toUtf8().constData(), strong ? bold : nullptr);
        }
      }
      ++r;
    }
    lxw_workbook* raw = wb.release();
    if (workbook_close(raw) != LXW_NO_ERROR) throw EReportExportError("Cannot write the XLSX workbook");
  }
  QFile file(QString::fromLocal8Bit(path));
  if (!file.open(QIODevice::ReadOnly)) throw EReportExportError("Cannot read the XLSX workbook back");
  return file.readAll();
}

}  // namespace zor
