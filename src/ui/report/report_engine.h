// A small banded report engine: bands of fields laid out on pages in two passes, with hooks that
// change what a band prints while it prints. The result is a device-free page list that the
// painter draws on any device and the exporters turn into files.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace zor {

/// A column of the tabular exports: the key that fields name as their Column, its caption,
/// and whether its numbers are money.
struct TReportColumn {
  std::string Key;
  QString Caption;
  bool Money = false;
};

/// Where a band prints.
enum class TBandKind : std::uint8_t {
  Title,        // once, at the top of the first page
  PageHeader,   // at the top of every page
  GroupHeader,  // before the first record of a group
  Detail,       // once per record
  GroupFooter,  // after the last record of a group
  Summary,      // once, after the last group
  PageFooter    // at the bottom of every page
};

/// The look of a field's text.
enum class TFieldStyle : std::uint8_t { Normal, Bold, Heading, Small };

/// What a hook knows about the moment its band prints.
struct TReportContext {
  int Row = -1;  // the record (-1 outside records: title, page bands, summary)
  int RowCount = 0;
  int Group = -1;  // 0-based group number of the record
  bool FirstInGroup = false;
  bool LastInGroup = false;
  bool LastGroup = false;
  /// The record is the last one: set for its detail band and the group footer after it.
  bool LastRecord = false;
  int Page = 0;       // 1-based
  int PageCount = 0;  // known to page header, page footer and title bands only (second pass)
  /// The page holds detail lines (known to the page bands in the second pass).
  bool PageHasRecords = false;
};

/// One printed element of a band: a text (static or computed) or a horizontal rule.
struct TReportField {
  /// Stable name, for hooks and tests.
  std::string Name;
  /// The table column the field fills in the tabular exports (empty: not exported there).
  std::string Column;
  /// Place in the band in points (1/72 inch), from the band's top-left corner.
  QRectF Rect;
  QString Text;
  /// Computed text; replaces Text when set.
  std::function<QString(const TReportContext&)> GetText;
  /// A money or number field: the value exporters write as a number (the text shows it).
  std::function<std::optional<double>(const TReportContext&)> GetAmount;
  std::optional<double> Amount;
  Qt::Alignment Align = Qt::AlignLeft | Qt::AlignTop;
  TFieldStyle Style = TFieldStyle::Normal;
  bool Visible = true;
  /// A memo: the text wraps within Rect's width and the band grows to hold it.
  bool WordWrap = false;
  /// A line along the top of Rect instead of text.
  bool Rule = false;
  /// Only for targets with pages (page numbers): the flowing formats leave it out.
  bool PagesOnly = false;
  /// Only for the tabular exports (a column that the pages show by layout instead): neither
  /// drawn nor written to the flowing documents.
  bool TableOnly = false;
  /// Per-field hook before the field prints: may hide, show, move or change it.
  std::function<void(TReportField&, const TReportContext&)> BeforePrint;
  /// A memo's lines, filled while printing.
  QStringList Lines;
};

/// A band as designed; every print works on a fresh copy, so hooks start from the design.
struct TReportBand {
  TBandKind Kind = TBandKind::Detail;
  /// Design height in points; memos may make a printed band taller.
  double Height = 0;
  bool Visible = true;
  std::vector<TReportField> Fields;
  /// Per-band hook before the band prints: may hide the band, change its height or its fields.
  std::function<void(TReportBand&, const TReportContext&)> BeforePrint;

  TReportField& Add(TReportField field) { return Fields.emplace_back(std::move(field)); }
  TReportField* Field(const std::string& name);
};

/// One field as printed: absolute place on the page, final text.
struct TPrintedItem {
  std::string Name;
  std::string Column;
  QRectF Rect;
  QString Text;
  std::optional<double> Amount;
  Qt::Alignment Align;
  TFieldStyle Style = TFieldStyle::Normal;
  bool WordWrap = false;
  bool Rule = false;
  bool PagesOnly = false;
  bool TableOnly = false;
  /// A memo's text broken into the lines it prints as (measured once, so every device breaks
  /// it the same way and the band's height holds it).
  QStringList Lines;
};

/// One band as printed.
struct TPrintedBand {
  TBandKind Kind = TBandKind::Detail;
  int Row = -1;
  int Group = -1;
  double Top = 0;
  double Height = 0;
  std::vector<TPrintedItem> Items;
  /// The item of that name, or nullptr.
  const TPrintedItem* Item(const std::string& name) const;
};

struct TPrintedPage {
  std::vector<TPrintedBand> Bands;
};

/// The laid-out report: every target draws or writes this, so they all show the same thing.
struct TPrintedReport {
  QSizeF PageSize;  // points
  double Margin = 0;
  QString Title;
  QString Author;
  /// The columns of the tabular exports: key (a field's Column) and caption, in order.
  std::vector<TReportColumn> Columns;
  std::vector<TPrintedPage> Pages;
  /// The bands in reading order with the page bands of the first page only (the title, the
  /// first page header, every group and detail band, the summary, the first page footer):
  /// the flowing document that the file formats without pages write.
  std::vector<const TPrintedBand*> Flow() const;
};

/// Fonts and text measuring of the report, the same for every device.
class TReportFonts {
public:
  /// The font of a style at its size in points.
  static QFont Font(TFieldStyle style);
  /// Height in points of text wrapped within width points.
  static double WrappedHeight(const QString& text, TFieldStyle style, double width);
  /// The lines text prints as within width points (its own line breaks kept).
  static QStringList WrapLines(const QString& text, TFieldStyle style, double width);
  static double LineHeight(TFieldStyle style);
};

/// A banded report over a number of records, grouped by a break value.
class TReport {
public:
  QSizeF PageSize{612, 792};  // Letter
  double Margin = 18;         // 6.35 mm on every side
  QString Title;
  QString Author;
  std::vector<TReportColumn> Columns;
  int RowCount = 0;
  /// The group a record belongs to; a change between records breaks the group.
  std::function<int(int row)> GroupOf;
  /// A group starts on a new page when it does not fit on the rest of this one but on a page.
  bool KeepGroupsTogether = true;
  std::vector<TReportBand> Bands;

  TReportBand& Add(TBandKind kind, double height);
  TReportBand* Band(TBandKind kind);

  /// Lays the report out. First pass: the pages; second pass: the page header and footer
  /// bands again with the page count known.
  TPrintedReport Generate() const;
};

}  // namespace zor
