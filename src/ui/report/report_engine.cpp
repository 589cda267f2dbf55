/*
 * Lays a TReport out as a TPrintedReport in two passes, and measures report text. TLayout walks
 * the records group by group: prepareBand makes a copy of each band with its hooks run, its texts
 * computed and its memos wrapped, and placeBand pins that copy to the page. New pages open when
 * the body space runs out, and each page's footer is added as the page closes. refillPageBands
 * then prepares the title, page header and page footer bands again with the page number and page
 * count, keeping each band's Top. Text is measured on a fixed 720 dpi image, so line breaks and
 * heights come out the same on every device.
 */
#include "ui/report/report_engine.h"

#include <array>

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

namespace zor {

TReportField* TReportBand::Field(const std::string& name) {
  for (TReportField& f : Fields)
    if (f.Name == name) return &f;
  return nullptr;
}

const TPrintedItem* TPrintedBand::Item(const std::string& name) const {
  for (const TPrintedItem& i : Items)
    if (i.Name == name) return &i;
  return nullptr;
}

// Page header and footer bands are skipped on every page after the first. The first page's footer
// is held back and appended last, so it follows the summary in reading order.
std::vector<const TPrintedBand*> TPrintedReport::Flow() const {
  std::vector<const TPrintedBand*> flow;
  const TPrintedBand* firstFooter = nullptr;
  for (std::size_t p = 0; p < Pages.size(); ++p) {
    for (const TPrintedBand& b : Pages[p].Bands) {
      const bool pageBand = b.Kind == TBandKind::PageHeader || b.Kind == TBandKind::PageFooter;
      if (pageBand && p > 0) continue;
      if (b.Kind == TBandKind::PageFooter) {
        firstFooter = &b;
        continue;
      }
      flow.push_back(&b);
    }
  }
  if (firstFooter) flow.push_back(firstFooter);
  return flow;
}

namespace {

/// Text is measured at 720 dots per inch without hinting, so a measure scales to any device.
constexpr double kMeasureDpi = 720;

const QImage& measureDevice() {
  static const QImage device = [] {
    QImage img(1, 1, QImage::Format_RGB32);
    // 720 dots per inch divided by 0.0254 metres per inch is 28346.45; adding 0.5 before
    // truncating rounds this to 28346.
    const int dpm = static_cast<int>(kMeasureDpi / 0.0254 + 0.5);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    return img;
  }();
  return device;
}

/// A band copy prepared for one print: hooks run, texts computed, height known.
TReportBand prepareBand(const TReportBand& design, const TReportContext& ctx) {
  TReportBand band = design;
  // The hooks change only this copy, so the design band is never altered and each print starts
  // fresh from the design.
  band.BeforePrint = nullptr;
  if (design.BeforePrint) design.BeforePrint(band, ctx);
  if (!band.Visible) return band;
  for (TReportField& f : band.Fields) {
    if (f.BeforePrint) f.BeforePrint(f, ctx);
    if (!f.Visible) continue;
    if (f.GetText) f.Text = f.GetText(ctx);
    if (f.GetAmount) f.Amount = f.GetAmount(ctx);
    // Worked example: three wrapped lines at a 10-point line height need 30 points, so a field
    // Rect 12 points tall grows to 30.
    if (f.WordWrap) {
      f.Lines = TReportFonts::WrapLines(f.Text, f.Style, f.Rect.width());
      const double h = static_cast<double>(f.Lines.size()) * TReportFonts::LineHeight(f.Style);
      if (h > f.Rect.height()) f.Rect.setHeight(h);
    }
    // A band grows to reach its lowest visible field but never shrinks below its design height.
    if (f.Rect.bottom() > band.Height) band.Height = f.Rect.bottom();
  }
  return band;
}

// Moves each visible field's band-relative rect onto the page by the left margin and the band's
// top. Hidden fields are dropped.
TPrintedBand placeBand(const TReportBand& band, const TReportContext& ctx, double left, double top) {
  TPrintedBand out;
  out.Kind = band.Kind;
  out.Row = ctx.Row;
  out.Group = ctx.Group;
  out.Top = top;
  out.Height = band.Height;
  for (const TReportField& f : band.Fields) {
    if (!f.Visible) continue;
    TPrintedItem item{f.Name, f.Column, f.Rect.translated(left, top), f.Text, f.Amount, f.Align,
                      f.Style, f.WordWrap, f.Rule, f.PagesOnly, f.TableOnly, f.Lines};
    out.Items.push_back(std::move(item));
  }
  return out;
}

/// The page bookkeeping of one layout pass.
class TLayout {
public:
  // When the report has more than one band of the same kind, the last one wins here.
  TLayout(const TReport& report, TPrintedReport& out) : FReport(report), FOut(out) {
    for (const TReportBand& b : report.Bands) {
      switch (b.Kind) {
        case TBandKind::Title: FTitle = &b; break;
        case TBandKind::PageHeader: FHeader = &b; break;
        case TBandKind::GroupHeader: FGroupHeader = &b; break;
        case TBandKind::Detail: FDetail = &b; break;
        case TBandKind::GroupFooter: FGroupFooter = &b; break;
        case TBandKind::Summary: FSummary = &b; break;
        case TBandKind::PageFooter: FFooter = &b; break;
      }
    }
  }

  void Run() {
    const TReport& r = FReport;
    auto groupOf = [&r](int row) { return r.GroupOf ? r.GroupOf(row) : 0; };
    NewPage();
    int row = 0;
    while (row < r.RowCount) {
      const int group = groupOf(row);
      // A group is a run of consecutive rows with equal GroupOf values. Without GroupOf, every row
      // falls in group 0, so all the records form one group.
      int end = row + 1;
      while (end < r.RowCount && groupOf(end) == group) ++end;
      // The whole group prepared at once: its height decides where it starts.
      std::vector<std::pair<TReportBand, TReportContext>> bands;
      for (int i = row; i < end; ++i) {
        TReportContext ctx = Context(i, group, row, end);
        if (i == row && FGroupHeader) bands.emplace_back(prepareBand(*FGroupHeader, ctx), ctx);
        if (FDetail) bands.emplace_back(prepareBand(*FDetail, ctx), ctx);
        if (i == end - 1 && FGroupFooter) bands.emplace_back(prepareBand(*FGroupFooter, ctx), ctx);
      }
      double total = 0;
      for (const auto& [b, c] : bands)
        if (b.Visible) total += b.Height;
      // Worked example: with FY at 600, FBottom at 750 and a group 200 points tall, 800 exceeds
      // 750, so the group moves to a new page. A group taller than an empty page's body starts
      // where it is and breaks across pages.
      if (r.KeepGroupsTogether && FY + total > FBottom && total <= FBottom - FBodyTop) NewPage();
      // A group heading never stays alone at the foot of a page: it goes with its first line.
      const std::size_t lead = FGroupHeader && bands.size() > 1 ? 2 : 1;
      double leadHeight = 0;
      for (std::size_t k = 0; k < lead && k < bands.size(); ++k)
        if (bands[k].first.Visible) leadHeight += bands[k].first.Height;
      // The FY > FBodyTop test means a band already at the top of the body never triggers another
      // page. Without it, a band too tall for the page would open pages without end.
      if (FY + leadHeight > FBottom && FY > FBodyTop) NewPage();
      for (auto& [b, c] : bands) Place(b, c);
      row = end;
    }
    // The summary gets Row -1 and Group -1, which marks it as outside any record.
    if (FSummary) Place(prepareBand(*FSummary, TReportContext{-1, r.RowCount}), {-1, r.RowCount});
    FinishPage();
  }

private:
  TReportContext Context(int row, int group, int first, int end) const {
    TReportContext ctx;
    ctx.Row = row;
    ctx.RowCount = FReport.RowCount;
    ctx.Group = group;
    ctx.FirstInGroup = row == first;
    ctx.LastInGroup = row == end - 1;
    ctx.LastGroup = end == FReport.RowCount;
    ctx.LastRecord = row == FReport.RowCount - 1;
    ctx.Page = static_cast<int>(FOut.Pages.size());
    return ctx;
  }

  void Place(const TReportBand& band, TReportContext ctx) {
    if (!band.Visible) return;
    if (FY + band.Height > FBottom && FY > FBodyTop) NewPage();
    // The page is set again here because the check above may have just opened a new page.
    ctx.Page = static_cast<int>(FOut.Pages.size());
    FOut.Pages.back().Bands.push_back(placeBand(band, ctx, FReport.Margin, FY));
    FY += band.Height;
  }

  TReportContext PageContext() const {
    TReportContext ctx;
    ctx.RowCount = FReport.RowCount;
    ctx.Page = static_cast<int>(FOut.Pages.size());
    return ctx;
  }

  // The previous page is closed with its footer first. The title appears on page 1 only. FBottom
  // reserves the footer's height as prepared for this page: on Letter with a 30-point footer, 792
  // - 18 - 30 = 744.
  void NewPage() {
    if (!FOut.Pages.empty()) FinishPage();
    FOut.Pages.emplace_back();
    FY = FReport.Margin;
    const TReportContext ctx = PageContext();
    if (FTitle && FOut.Pages.size() == 1) PlaceFixed(prepareBand(*FTitle, ctx), ctx);
    if (FHeader) PlaceFixed(prepareBand(*FHeader, ctx), ctx);
    FBodyTop = FY;
    FFooterHeight = FFooter ? prepareBand(*FFooter, ctx).Height : 0;
    FBottom = FReport.PageSize.height() - FReport.Margin - FFooterHeight;
  }

  void PlaceFixed(const TReportBand& band, const TReportContext& ctx) {
    if (!band.Visible) return;
    FOut.Pages.back().Bands.push_back(placeBand(band, ctx, FReport.Margin, FY));
    FY += band.Height;
  }

  // The footer is pinned above the bottom margin using its own prepared height, whatever FY has
  // reached.
  void FinishPage() {
    if (!FFooter) return;
    const TReportContext ctx = PageContext();
    const TReportBand band = prepareBand(*FFooter, ctx);
    if (band.Visible)
      FOut.Pages.back().Bands.push_back(placeBand(
          band, ctx, FReport.Margin, FReport.PageSize.height() - FReport.Margin - band.Height));
  }

  const TReport& FReport;
  TPrintedReport& FOut;
  const TReportBand* FTitle = nullptr;
  const TReportBand* FHeader = nullptr;
  const TReportBand* FGroupHeader = nullptr;
  const TReportBand* FDetail = nullptr;
  const TReportBand* FGroupFooter = nullptr;
  const TReportBand* FSummary = nullptr;
  const TReportBand* FFooter = nullptr;
  double FY = 0;
  double FBodyTop = 0;
  double FBottom = 0;
  double FFooterHeight = 0;
};

/// Second pass: the page bands again, now that the page count is known.
void refillPageBands(const TReport& report, TPrintedReport& out) {
  const int pageCount = static_cast<int>(out.Pages.size());
  for (int p = 0; p < pageCount; ++p) {
    TReportContext ctx;
    ctx.RowCount = report.RowCount;
    // Page is 1-based here, and PageCount is known at last. PageHasRecords is true when the page
    // holds at least one Detail band.
    ctx.Page = p + 1;
    ctx.PageCount = pageCount;
    for (const TPrintedBand& b : out.Pages[static_cast<std::size_t>(p)].Bands)
      if (b.Kind == TBandKind::Detail) ctx.PageHasRecords = true;
    for (TPrintedBand& printed : out.Pages[static_cast<std::size_t>(p)].Bands) {
      if (printed.Kind != TBandKind::PageHeader && printed.Kind != TBandKind::PageFooter &&
          printed.Kind != TBandKind::Title)
        continue;
      // Every design band of the printed band's kind is applied in turn, so the last one wins. Top
      // comes from the first pass, so a height change in a refilled band does not move it.
      for (const TReportBand& design : report.Bands) {
        if (design.Kind != printed.Kind) continue;
        const double top = printed.Top;
        printed = placeBand(prepareBand(design, ctx), ctx, report.Margin, top);
      }
    }
  }
}

}  // namespace

QFont TReportFonts::Font(TFieldStyle style) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setStyleHint(QFont::SansSerif);
  f.setHintingPreference(QFont::PreferNoHinting);
  // No ligatures: text copied out of the PDF must read "specified", not "speci\uFB01ed".
  f.setStyleStrategy(QFont::PreferNoShaping);
  switch (style) {
    case TFieldStyle::Normal: f.setPointSizeF(8.5); break;
    case TFieldStyle::Bold:
      f.setPointSizeF(8.5);
      f.setBold(true);
      break;
    case TFieldStyle::Heading:
      f.setPointSizeF(11);
      f.setBold(true);
      break;
    case TFieldStyle::Small: f.setPointSizeF(7.5); break;
  }
  return f;
}

QStringList TReportFonts::WrapLines(const QString& text, TFieldStyle style, double width) {
  // Widths in points are scaled by 10 (720 / 72) to match the 720 dpi measuring device.
  const double scale = kMeasureDpi / 72;
  const QFont font(Font(style), &measureDevice());
  QStringList lines;
  // Empty text yields no lines, so a memo with empty text keeps its design Rect height.
  if (text.isEmpty()) return lines;
  for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
    QTextLayout layout(paragraph, font, &measureDevice());
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width * scale);
      // Trimming drops the spaces left at each break, so a line's text never begins or ends with
      // blanks.
      lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    // Each empty paragraph, such as the one between two consecutive newlines, also appends an
    // empty line.
    if (paragraph.isEmpty()) lines << QString();
  }
  return lines;
}

double TReportFonts::WrappedHeight(const QString& text, TFieldStyle style, double width) {
  return static_cast<double>(WrapLines(text, style, width).size()) * LineHeight(style);
}

double TReportFonts::LineHeight(TFieldStyle style) {
  // Measured once per style: every memo line asks.
  static const std::array<double, 4> heights = [] {
    std::array<double, 4> h{};
    for (std::size_t s = 0; s < h.size(); ++s)
      h[s] = QFontMetricsF(Font(static_cast<TFieldStyle>(s)), &measureDevice()).lineSpacing() /
             (kMeasureDpi / 72);
    return h;
  }();
  return heights[static_cast<std::size_t>(style)];
}

// The returned reference points into Bands. A later Add may reallocate the vector and leave that
// reference dangling.
TReportBand& TReport::Add(TBandKind kind, double height) {
  TReportBand& b = Bands.emplace_back();
  b.Kind = kind;
  b.Height = height;
  return b;
}

// Returns the first band of that kind, while the layout uses the last one.
TReportBand* TReport::Band(TBandKind kind) {
  for (TReportBand& b : Bands)
    if (b.Kind == kind) return &b;
  return nullptr;
}

// Copies the page metadata, runs the page layout, then refills the page bands. The report itself
// stays unchanged.
TPrintedReport TReport::Generate() const {
  TPrintedReport out;
  out.PageSize = PageSize;
  out.Margin = Margin;
  out.Title = Title;
  out.Author = Author;
  out.Columns = Columns;
  TLayout(*this, out).Run();
  refillPageBands(*this, out);
  return out;
}

}  // namespace zor
