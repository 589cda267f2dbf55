/*
 * Writes a laid-out report in one of six formats, chosen by the file name's extension.
 * ExportReport asks ExportFormatFor for the format, gets the bytes from that format's encoder and
 * passes them to writeAtomically, which turns any write failure into an EReportExportError that
 * names the file. PDF and PNG paint each page through PaintReportPage. CSV and XLSX read the flat
 * rows that ReportTable builds from the bands. HTML rebuilds each band's lines as tables whose
 * cell widths are percentages of the page, and ODT is that HTML converted by QTextDocument.
 * ExportFilters and ExportFileName serve the file dialog.
 */
#include "ui/report/report_export.h"

#include <span>

#include <QBuffer>
#include <QFileInfo>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextDocumentWriter>

#include "persist/atomic_file.h"
#include "ui/report/report_painter.h"

namespace zor {

namespace {

// Only std::exception is caught. A message that already contains the file name is passed on
// unchanged; any other gets the prefix "Cannot write NAME: ".
void writeAtomically(const QString& fileName, const QByteArray& bytes) {
  try {
    // The span views the QByteArray's bytes as unsigned bytes without copying them; the size is
    // cast from qsizetype.
    atomicWriteFile(fileName.toStdString(),
                    std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                              static_cast<std::size_t>(bytes.size())));
  } catch (const std::exception& e) {
    const std::string what = e.what();
    const std::string name = fileName.toStdString();
    throw EReportExportError(what.find(name) != std::string::npos ? what
                                                                   : "Cannot write " + name + ": " + what);
  }
}

/// Qt writes no author into the document information: its "/Creator" entry (which this writer
/// fills with the author) is renamed "/Author " in place, same length, so no offset moves.
void markAuthor(QByteArray& pdf) {
  // The last "/Title " marks the document information dictionary. "/Creator " must follow it and
  // come before that dictionary's closing ">>", otherwise nothing changes; with no title at all
  // the bytes stay as written.
  const int title = pdf.lastIndexOf("/Title ");
  if (title < 0) return;
  const int creator = pdf.indexOf("/Creator ", title);
  const int end = pdf.indexOf(">>", title);
  if (creator < 0 || (end >= 0 && creator > end)) return;
  // The 8 bytes are "/Creator" without its trailing space, and "/Author " is 8 bytes as well, so
  // the cross-reference offsets stay valid.
  pdf.replace(creator, 8, "/Author ");
}

QString htmlEscape(const QString& s) {
  return s.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

}  // namespace

std::optional<TExportFormat> ExportFormatFor(const QString& fileName) {
  // suffix() takes the text after the last dot, so "Quote.PDF" gives Pdf and "a.tar.csv" gives
  // Csv. A name with no dot gives an empty suffix and so no format.
  const QString ext = QFileInfo(fileName).suffix().toLower();
  if (ext == "pdf") return TExportFormat::Pdf;
  if (ext == "xlsx") return TExportFormat::Xlsx;
  if (ext == "csv") return TExportFormat::Csv;
  if (ext == "html" || ext == "htm") return TExportFormat::Html;
  if (ext == "odt") return TExportFormat::Odt;
  if (ext == "png") return TExportFormat::Png;
  return std::nullopt;
}

QStringList ExportFilters() {
  return {QStringLiteral("PDF Document (*.pdf)"), QStringLiteral("Excel Workbook (*.xlsx)"),
          QStringLiteral("CSV Text (*.csv)"), QStringLiteral("Web Page (*.html *.htm)"),
          QStringLiteral("OpenDocument Text (*.odt)"), QStringLiteral("PNG Pictures (*.png)")};
}

QString ExportFileName(const QString& fileName, const QString& filter) {
  // An empty name, or one that already ends in an export extension, is returned unchanged. Any
  // other name, including "quote.txt", gets the filter's first pattern appended: "quote" with "Web
  // Page (*.html *.htm)" gives "quote.html", and "quote.txt" with the PDF filter gives
  // "quote.txt.pdf".
  if (fileName.isEmpty() || ExportFormatFor(fileName)) return fileName;
  static const QRegularExpression firstExtension(QStringLiteral(R"(\*(\.[A-Za-z0-9]+))"));
  // A filter without a "*.ext" pattern leaves the name unchanged.
  const QRegularExpressionMatch m = firstExtension.match(filter);
  return m.hasMatch() ? fileName + m.captured(1) : fileName;
}

QByteArray PdfBytes(const TPrintedReport& report) {
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // The page size is in points and the margins are zero, so the device's page is the whole
    // paper, as PaintReportPage expects.
    writer.setPageSize(QPageSize(report.PageSize, QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(report.Title);
    // The author goes into the creator entry because markAuthor later renames that entry
    // "/Author".
    writer.setCreator(report.Author);
    QPainter painter(&writer);
    for (std::size_t p = 0; p < report.Pages.size(); ++p) {
      if (p > 0) writer.newPage();
      PaintReportPage(painter, report.Pages[p]);
    }
    painter.end();
  }
  markAuthor(bytes);
  return bytes;
}

// Pixels are points times dpi over 72, rounded. An A4 page of 595 × 842 pt at 150 dpi gives 1240 ×
// 1754.
QImage PageImage(const TPrintedReport& report, int page, double dpi) {
  QImage img(static_cast<int>(report.PageSize.width() * dpi / 72 + 0.5),
             static_cast<int>(report.PageSize.height() * dpi / 72 + 0.5), QImage::Format_RGB32);
  // Dots per meter are set so that PaintReportPage reads the same dpi back from the image. 150 dpi
  // gives 5906.
  const int dpm = static_cast<int>(dpi / 0.0254 + 0.5);
  img.setDotsPerMeterX(dpm);
  img.setDotsPerMeterY(dpm);
  // Format_RGB32 starts uninitialised, so the picture is filled with white before painting.
  img.fill(Qt::white);
  QPainter painter(&img);
  // at() throws std::out_of_range for a page outside the report.
  PaintReportPage(painter, report.Pages.at(static_cast<std::size_t>(page)));
  return img;
}

std::vector<TTableRow> ReportTable(const TPrintedReport& report) {
  std::vector<TTableRow> rows;
  for (const TPrintedBand* band : report.Flow()) {
    // Of the page bands only the first page header's table fields (the quotation's date and
    // numbers) belong to the table; the flow holds no other page header.
    if (band->Kind == TBandKind::PageFooter) continue;
    // A row takes its kind and group from the band and has one empty cell per report column.
    TTableRow row{band->Kind, band->Group, std::vector<TTableCell>(report.Columns.size())};
    std::vector<bool> used(report.Columns.size(), false);
    bool any = false;
    for (const TPrintedItem& item : band->Items) {
      // Fields without a column key, or whose key matches no column, give no cell.
      if (item.Column.empty()) continue;
      for (std::size_t c = 0; c < report.Columns.size(); ++c) {
        if (report.Columns[c].Key != item.Column) continue;
        // When a column is filled a second time, the row so far is emitted and a fresh row is
        // started. The new row keeps the band's kind and group, because only the cells are reset.
        if (used[c]) {
          rows.push_back(row);
          row.Cells.assign(report.Columns.size(), {});
          used.assign(report.Columns.size(), false);
        }
        row.Cells[c] = {item.Text, item.Amount};
        used[c] = true;
        any = true;
      }
    }
    // A band that filled no column gives no row.
    if (any) rows.push_back(std::move(row));
  }
  return rows;
}

QByteArray CsvBytes(const TPrintedReport& report) {
  // Fields are quoted only when they contain a comma, a quote, CR or LF, and inner quotes are
  // doubled: a"b,c becomes "a""b,c".
  auto field = [](const QString& s) {
    if (!s.contains(QLatin1Char(',')) && !s.contains(QLatin1Char('"')) &&
        !s.contains(QLatin1Char('\n')) && !s.contains(QLatin1Char('\r')))
      return s;
    QString quoted = s;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
  };
  QStringList lines;
  QStringList captions;
  for (const TReportColumn& c : report.Columns) captions << field(c.Caption);
  lines << captions.join(QLatin1Char(','));
  for (const TTableRow& row : ReportTable(report)) {
    QStringList cells;
    for (std::size_t c = 0; c < row.Cells.size(); ++c) {
      const TTableCell& cell = row.Cells[c];
      // Money amounts get two fixed decimals (1234.5 gives "1234.50"). Other amounts get up to 15
      // significant digits (3 gives "3"). Both are written with a dot and without quotes.
      if (cell.Amount && report.Columns[c].Money)
        cells << QString::number(*cell.Amount, 'f', 2);
      else if (cell.Amount)
        cells << QString::number(*cell.Amount, 'g', 15);
      else
        cells << field(cell.Text);
    }
    lines << cells.join(QLatin1Char(','));
  }
  // Every line, the last one included, ends in CR LF.
  return (lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8();
}

QString HtmlText(const TPrintedReport& report) {
  const double margin = report.Margin;
  // Positions become percentages of the width between the margins. With a 595 pt page and 36 pt
  // margins that width is 523, so a 100 pt cell gives 19.12%. Negative spans are clamped to 0.
  const double width = report.PageSize.width() - 2 * margin;
  auto pct = [width](double v) { return QString::number(std::max(0.0, v) * 100 / width, 'f', 2); };
  QString html;
  html += QStringLiteral(
              "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>"
              "<meta name=\"author\" content=\"%2\">"
              "<style>body{font-family:'DejaVu Sans',Arial,sans-serif;font-size:9pt;max-width:%3pt;"
              "margin:%4pt auto}table{width:100%;border-collapse:collapse;table-layout:fixed}"
              "td{padding:0;vertical-align:top}hr{border:0;border-top:1px solid #000;margin:2pt 0}"
              "h2{font-size:11pt;margin:6pt 0 2pt 0}</style></head><body>\n")
              .arg(htmlEscape(report.Title), htmlEscape(report.Author))
              .arg(static_cast<int>(width))
              .arg(static_cast<int>(margin));
  for (const TPrintedBand* band : report.Flow()) {
    // The band's fields in lines (by their top), each line one table row left to right.
    std::vector<const TPrintedItem*> items;
    for (const TPrintedItem& i : band->Items)
      if (!i.PagesOnly && !i.TableOnly) items.push_back(&i);
    std::stable_sort(items.begin(), items.end(), [](const TPrintedItem* a, const TPrintedItem* b) {
      // Tops within 2 points count as one line and are ordered by their left edge. stable_sort
      // keeps the band's order for fields that tie.
      if (std::abs(a->Rect.top() - b->Rect.top()) > 2) return a->Rect.top() < b->Rect.top();
      return a->Rect.left() < b->Rect.left();
    });
    std::size_t i = 0;
    while (i < items.size()) {
      std::size_t j = i + 1;
      while (j < items.size() && std::abs(items[j]->Rect.top() - items[i]->Rect.top()) <= 2) ++j;
      // A line that holds only a rule becomes <hr>. Rules that share a line with text are skipped
      // at the continue below.
      if (items[i]->Rule && j == i + 1) {
        html += QStringLiteral("<hr>\n");
        i = j;
        continue;
      }
      html += QStringLiteral("<table><tr>");
      // x is the right edge of the last cell, in page points. Any gap wider than half a point
      // before a field becomes an empty spacer cell.
      double x = margin;
      for (std::size_t k = i; k < j; ++k) {
        const TPrintedItem& it = *items[k];
        if (it.Rule) continue;
        if (it.Rect.left() > x + 0.5)
          html += QStringLiteral("<td width=\"%1%\"></td>").arg(pct(it.Rect.left() - x));
        QString align = QStringLiteral("left");
        if (it.Align & Qt::AlignRight) align = QStringLiteral("right");
        // Centre is checked after right, so it wins when both flags are set.
        if (it.Align & Qt::AlignHCenter) align = QStringLiteral("center");
        QString body = htmlEscape(it.Text);
        if (it.Style == TFieldStyle::Bold) body = "<b>" + body + "</b>";
        if (it.Style == TFieldStyle::Heading) body = "<b><big>" + body + "</big></b>";
        if (it.Style == TFieldStyle::Small) body = "<small>" + body + "</small>";
        html += QStringLiteral("<td width=\"%1%\" align=\"%2\">%3</td>")
                    .arg(pct(it.Rect.width()), align, body);
        // The next gap is measured from this field's right edge.
        x = it.Rect.right();
      }
      // Cells always add up to the full width, so a line's columns sit where they print.
      if (margin + width > x + 0.5) html += QStringLiteral("<td width=\"%1%\"></td>").arg(pct(margin + width - x));
      html += QStringLiteral("</tr></table>\n");
      i = j;
    }
  }
  html += QStringLiteral("</body></html>\n");
  return html;
}

QByteArray OdtBytes(const TPrintedReport& report) {
  QTextDocument doc;
  // The HTML is parsed by QTextDocument and written with the "odf" writer. The title is also set
  // as the document's meta information, and a failed write raises EReportExportError.
  doc.setHtml(HtmlText(report));
  doc.setMetaInformation(QTextDocument::DocumentTitle, report.Title);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QTextDocumentWriter writer(&buffer, "odf");
  if (!writer.write(&doc)) throw EReportExportError("Cannot write the document as ODT");
  return bytes;
}

QStringList ExportReport(const TPrintedReport& report, const QString& fileName) {
  const std::optional<TExportFormat> format = ExportFormatFor(fileName);
  // An unknown extension throws before any file is written.
  if (!format)
    throw EReportExportError("Cannot export " + fileName.toStdString() +
                             ": unknown file type (use .pdf, .xlsx, .csv, .html, .odt or .png)");
  switch (*format) {
    case TExportFormat::Pdf: writeAtomically(fileName, PdfBytes(report)); break;
    case TExportFormat::Xlsx: writeAtomically(fileName, XlsxBytes(report)); break;
    case TExportFormat::Csv: writeAtomically(fileName, CsvBytes(report)); break;
    case TExportFormat::Html: writeAtomically(fileName, HtmlText(report).toUtf8()); break;
    case TExportFormat::Odt: writeAtomically(fileName, OdtBytes(report)); break;
    case TExportFormat::Png: {
      const QFileInfo info(fileName);
      // "/tmp/quote.png" gives "/tmp/quote-1.png", "/tmp/quote-2.png", and so on. completeBaseName
      // drops only the last suffix.
      const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName();
      QStringList written;
      for (int p = 0; p < static_cast<int>(report.Pages.size()); ++p) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // Each page is encoded in memory at the default 150 dpi and written atomically on its own.
        // A failure on a later page leaves the earlier pages written, and a report without pages
        // writes nothing and returns an empty list.
        PageImage(report, p).save(&buffer, "PNG");
        const QString name = QStringLiteral("%1-%2.png").arg(stem).arg(p + 1);
        writeAtomically(name, bytes);
        written << name;
      }
      return written;
    }
  }
  // The single-file formats return just the name they wrote.
  return {fileName};
}

}  // namespace zor
