/*
 * Builds the banded report of a printed quotation. TPrintedQuote summarizes a copy of the quote
 * for print, maps each line to its section, meaning the index of its group, and picks the section
 * after which the total prints. TQuotation's constructor sets the page, the metadata, the export
 * columns and the row grouping, then adds the page header, the group header, detail and group
 * footer bands, and finally the summary and page footer bands, in that order. Fields get their
 * text per row through lambdas that hold a pointer to the TPrintedQuote. BeforePrint hooks show,
 * hide and move fields row by row.
 */
#include "ui/report/quotation_report.h"

#include <algorithm>

#include <QDate>
#include <QLocale>
#include <QStringList>

#include "catalog/money.h"
#include "quote/paper_size.h"
#include "ui/widgets/qt_text.h"

namespace zor {

namespace {


QString money(double v) { return qs(MoneyTextWithCurrency(v)); }

/// Non-empty texts, one a line.
QString lines(std::initializer_list<std::string> parts) {
  // {"A", "", "B"} gives "A\nB", and all-empty parts give an empty string.
  QStringList out;
  for (const std::string& p : parts)
    if (!p.empty()) out << qs(p);
  return out.join('\n');
}

/// "City, State Zip" with whatever parts are present.
std::string cityLine(const std::string& city, const std::string& state, const std::string& zip) {
  // The zip joins the state with one space and the city takes a comma: ("C", "S", "Z") gives "C, S
  // Z", ("C", "", "") gives "C", and ("", "", "Z") gives "Z".
  std::string tail = state;
  if (!zip.empty()) tail += (tail.empty() ? "" : " ") + zip;
  if (city.empty()) return tail;
  return tail.empty() ? city : city + ", " + tail;
}

/// The company named in the fixed texts of the quotation.
std::string supplierName(const TCompanyContact& entity) {
  return entity.CompanyName.empty() ? std::string("the supplier") : entity.CompanyName;
}

/// The seller's address line by line, as the sales entity holds it: name, street lines,
/// "City, State Zip", country and phone, each only when there is something to print.
QString senderLines(const TCompanyContact& entity) {
  // An empty phone drops the whole line, so a bare "Phone: " never prints.
  return lines({entity.CompanyName, entity.Address1, entity.Address2,
                cityLine(entity.City, entity.State, entity.ZipCode), entity.Country,
                entity.Phone.empty() ? std::string() : "Phone: " + entity.Phone});
}

// Builds one fixed-text field with top-left alignment by default; captions and values over numbers
// pass kRight.
TReportField text(std::string name, QRectF rect, QString value,
                  TFieldStyle style = TFieldStyle::Normal,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop) {
  TReportField f;
  f.Name = std::move(name);
  f.Rect = rect;
  f.Text = std::move(value);
  f.Style = style;
  f.Align = align;
  return f;
}

TReportField memo(std::string name, QRectF rect, QString value,
                  TFieldStyle style = TFieldStyle::Normal) {
  // The height grows to the wrapped text's height at the rect's width and never goes below the
  // given height, so callers pass 0 and read Rect.bottom() afterwards to place the next field.
  TReportField f = text(std::move(name), rect, std::move(value), style);
  f.WordWrap = true;
  f.Rect.setHeight(std::max(rect.height(), TReportFonts::WrappedHeight(f.Text, style, rect.width())));
  return f;
}

TReportField rule(std::string name, double left, double top, double width) {
  TReportField f;
  f.Name = std::move(name);
  // A horizontal line is a zero-height rect whose width is the line's length.
  f.Rect = QRectF(left, top, width, 0);
  f.Rule = true;
  return f;
}

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignTop;

/// Column geometry of the detail lines, in points from the left margin.
struct TColumns {
  // The money columns are laid out right to left from the width. With a width of 576, Amount
  // starts at 506, Price at 430 and the 26-point item column at 400, and descriptions end at 394.
  explicit TColumns(double width)
      : Width(width),
        Amount(width - kMoney),
        Price(Amount - 6 - kMoney),
        Section(Price - 4 - 26),
        DescRight(Section - 6) {}
  // Wide enough for "$9,999,999.99" in bold; part numbers of the catalog fit in 90 points.
  static constexpr double kMoney = 70;
  static constexpr double Qty = 0, QtyWidth = 28;
  static constexpr double PartNo = 36, PartNoWidth = 90;
  static constexpr double Bullet = 130, BulletWidth = 8;
  static constexpr double Desc = 140;
  double Width, Amount, Price, Section, DescRight;
};

}  // namespace

TPrintedQuote::TPrintedQuote(const TLOMQuoteList& quote)
    : FSummary(SummarizeQuote(quote, TSummaryLayout::slPrinted)) {
  // Holds one entry per line of the summary's copy, and each group writes its index over its range
  // from First to First + Count.
  FSectionOfLine.resize(static_cast<std::size_t>(LineCount()));
  for (std::size_t g = 0; g < FSummary.Groups.size(); ++g) {
    const TQuoteGroupTotal& group = FSummary.Groups[g];
    for (int i = group.First; i < group.First + group.Count; ++i)
      FSectionOfLine[static_cast<std::size_t>(i)] = static_cast<int>(g);
    // Each group that is not the options group takes over the total section, so the last such
    // group wins. An options group is picked only while nothing has been picked yet, which covers
    // a quote that holds only options. With no groups the value stays -1.
    if (!group.Options || FTotalSection < 0) FTotalSection = static_cast<int>(g);
  }
}

QString QuotationDateText(double validDate) {
  // Zero or negative means no date. Otherwise the whole days of the TDateTime value are added to
  // its day zero and the cast drops the time of day, so 1.75 gives day zero plus one day. The
  // English (United States) locale keeps the month names the same whatever the system language is.
  if (validDate <= 0) return {};
  const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(validDate));
  return QLocale(QLocale::English, QLocale::UnitedStates).toString(date, QStringLiteral("MMMM d, yyyy"));
}

const TQuoteGroupTotal& TPrintedQuote::SectionOf(int line) const {
  // line must lie within 0..LineCount()-1, since it indexes FSectionOfLine directly.
  return FSummary.Groups[static_cast<std::size_t>(SectionIndexOf(line))];
}

TQuotation::TQuotation(const TLOMQuoteList& quote, const TSalesContact& salesContact,
                       const TCompanyContact& salesEntity, const std::string& paper)
    : FQuote(std::make_unique<TPrintedQuote>(quote)) {
  FSalesContact.Assign(salesContact);
  FSalesEntity.Assign(salesEntity);
  const TPaperPoints size = PaperPoints(paper);
  FReport.PageSize = QSizeF(size.Width, size.Height);
  FReport.Margin = 18;  // 6.35 mm
  FReport.Title = qs(quote.Description.empty() ? std::string("Quotation")
                                              : "Quotation: " + quote.Description);
  // The author is the sales contact's name, or the sales entity's company name when that is empty.
  FReport.Author = qs(salesContact.Contact.empty() ? salesEntity.CompanyName : salesContact.Contact);
  FReport.Columns = {{"Section", "Section"},        {"Quantity", "Quantity"},
                     {"PartNo", "Part Number"},     {"Description", "Description"},
                     {"Price", "Unit Price", true}, {"Amount", "Amount", true},
                     {"InTotal", "In Total Cost"}};
  // pq points at the heap-held TPrintedQuote that the TQuotation owns, so the lambdas below that
  // capture it stay valid while the TQuotation lives.
  const TPrintedQuote* pq = FQuote.get();
  // There is one row per quote line, and GroupOf makes each section a report group, so the group
  // header and footer surround each section's lines.
  FReport.RowCount = pq->LineCount();
  FReport.GroupOf = [pq](int row) { return pq->SectionIndexOf(row); };
  FReport.KeepGroupsTogether = true;
  // The three builders add their bands to FReport in this order, and each one works out its own
  // content width from PageSize and Margin.
  BuildPageHeader();
  BuildSections();
  BuildSummaryAndFooter();
}

void TQuotation::BuildPageHeader() {
  const double w = FReport.PageSize.width() - 2 * FReport.Margin;
  const TColumns c(w);
  const TContactInformation& customer = FQuote->Lines().ContactInfo();
  const double lh = TReportFonts::LineHeight(TFieldStyle::Normal);
  TReportBand& band = FReport.Add(TBandKind::PageHeader, 0);

  // Left: the customer's address and the people to reach.
  const TReportField& cust = band.Add(memo(
      "Customer", QRectF(0, 0, 260, 0),
      lines({customer.CompanyName, customer.Address1, customer.Address2,
             cityLine(customer.City, customer.State, customer.ZipCode), customer.Country}),
      TFieldStyle::Bold));
  // The contact rows start 6 points under the customer block, whose height came from its wrapped
  // text.
  double y = cust.Rect.bottom() + 6;
  const std::pair<const char*, const std::string*> people[] = {
      {"Attn:", &customer.Contact}, {"Phone:", &customer.Phone}, {"Fax:", &customer.Fax}};
  for (const auto& [label, value] : people) {
    if (value->empty()) continue;  // an empty line tells the reader nothing
    // The field names drop the label's colon: "Attn:" gives the fields "AttnLabel" and "Attn".
    const std::string key = std::string(label).substr(0, std::string(label).size() - 1);
    band.Add(text(key + "Label", QRectF(0, y, 40, lh), label, TFieldStyle::Bold));
    band.Add(text(key, QRectF(42, y, 220, lh), qs(*value)));
    y += lh;
  }
  const double leftBottom = y;

  // Right: the page number, the quotation's date and numbers, then the sender's address. The
  // date and numbers are the quotation's identity: the tabular exports carry them as rows.
  TReportField& page = band.Add(text("Page", QRectF(w - 200, 0, 200, lh), {}, TFieldStyle::Bold, kRight));
  // The text is computed for each page from the context, for example "Page: 2 of 3".
  page.PagesOnly = true;
  page.GetText = [](const TReportContext& ctx) {
    return QStringLiteral("Page: %1 of %2").arg(ctx.Page).arg(ctx.PageCount);
  };
  // The identity rows stack under the page number, one line each, and a row with an empty value is
  // skipped and takes no space.
  double right = lh;
  const std::pair<const char*, QString> identity[] = {
      {"QuotationDate", QuotationDateText(customer.ValidDate)},
      {"ProposalNumber", qs(customer.ProposalNumber)},
      {"JobNumber", qs(customer.JobNumber)}};
  // captions[i] goes with identity[i], so the two arrays must keep the same order.
  const char* const captions[] = {"Quotation Date: ", "Proposal Number: ", "Job Number: "};
  for (std::size_t i = 0; i < std::size(identity); ++i) {
    const auto& [name, value] = identity[i];
    if (value.isEmpty()) continue;
    TReportField& f = band.Add(text(name, QRectF(w - 260, right, 260, lh), captions[i] + value, TFieldStyle::Normal, kRight));
    f.Column = "Description";
    right += lh;
  }
  const TReportField& from = band.Add(memo("Sender", QRectF(w - 200, right + 6, 200, 0), senderLines(FSalesEntity)));
  // The description starts 10 points under whichever column, left or right, reaches lower.
  y = std::max(leftBottom, from.Rect.bottom()) + 10;

  // The quote's description and the supplier's fixed lines.
  const std::string supplier = supplierName(FSalesEntity);
  const TReportField& desc = band.Add(memo(
      "Description", QRectF(0, y, w, 0),
      lines({FQuote->Lines().Description,
             "All equipment quoted is manufactured in the factories of " + supplier + ".",
             "This quotation is subject to approval by the credit department of " + supplier + "."})));
  y = desc.Rect.bottom() + 10;

  // Column captions over a rule.
  band.Add(text("QtyCaption", QRectF(TColumns::Qty, y, TColumns::QtyWidth, lh), "Qty",
                TFieldStyle::Bold, kRight));
  band.Add(text("PartNoCaption", QRectF(TColumns::PartNo, y, TColumns::PartNoWidth, lh),
                "Part Number", TFieldStyle::Bold));
  // The description caption starts at the bullet, 10 points left of the description text, so it
  // also covers the first line of a rolled-up section, which moves there.
  band.Add(text("DescCaption", QRectF(TColumns::Bullet, y, c.DescRight - TColumns::Bullet, lh),
                "Description", TFieldStyle::Bold));
  band.Add(text("SectionCaption", QRectF(c.Section, y, 26, lh), "Item", TFieldStyle::Bold,
                Qt::AlignHCenter | Qt::AlignTop));
  band.Add(text("PriceCaption", QRectF(c.Price, y, TColumns::kMoney, lh), "Unit Price",
                TFieldStyle::Bold, kRight));
  band.Add(text("AmountCaption", QRectF(c.Amount, y, TColumns::kMoney, lh), "Amount",
                TFieldStyle::Bold, kRight));
  // The rule sits 2 points under the caption line, and the band ends 4 points below the rule.
  y += lh + 2;
  band.Add(rule("CaptionRule", 0, y, w));
  band.Height = y + 4;
  // A page that holds only the conditions has no lines to caption.
  band.BeforePrint = [](TReportBand& b, const TReportContext& ctx) {
    // Caption fields are found by name, so a new caption must end in "Caption" to be hidden with
    // the others; when PageCount is 0 nothing is hidden.
    if (ctx.PageCount == 0 || ctx.PageHasRecords) return;
    for (TReportField& f : b.Fields)
      if (f.Name.ends_with("Caption") || f.Name == "CaptionRule") f.Visible = false;
  };
}

void TQuotation::BuildSections() {
  const double w = FReport.PageSize.width() - 2 * FReport.Margin;
  const TColumns c(w);
  const double lh = TReportFonts::LineHeight(TFieldStyle::Normal);
  const TPrintedQuote* pq = FQuote.get();

  // Group header: the group's name, except for a rolled-up group, whose lines read as one item.
  TReportBand& header = FReport.Add(TBandKind::GroupHeader, 0);
  // The text is chosen per row: the fixed options heading for the options section, otherwise the
  // group's own name.
  TReportField& name = header.Add(text("GroupName", QRectF(0, 6, w, 0), {}, TFieldStyle::Heading));
  name.Column = "Description";
  name.Rect.setHeight(TReportFonts::LineHeight(TFieldStyle::Heading));
  name.GetText = [pq](const TReportContext& ctx) {
    const TQuoteGroupTotal& g = pq->SectionOf(ctx.Row);
    return g.Options ? QString::fromLatin1(kOptionsHeading) : qs(g.Group);
  };
  header.BeforePrint = [pq, lh](TReportBand& band, const TReportContext& ctx) {
    const bool rolled = pq->SectionOf(ctx.Row).RolledUp;
    TReportField* f = band.Field("GroupName");
    f->Visible = !rolled;
    // A rolled-up section keeps only a 6-point gap, while any other section's header ends a third
    // of a line below the name.
    band.Height = rolled ? 6 : f->Rect.bottom() + lh / 3;
  };

  // Detail line.
  TReportBand& detail = FReport.Add(TBandKind::Detail, lh + 1);
  // Each detail field reads the row's line through this accessor; ctx.Row is the quote line index.
  auto line = [pq](const TReportContext& ctx) -> const TLOMQuoteEntry& { return pq->Line(ctx.Row); };
  TReportField& qty = detail.Add(text("Quantity", QRectF(TColumns::Qty, 0, TColumns::QtyWidth, lh), {},
                                      TFieldStyle::Normal, kRight));
  qty.Column = "Quantity";
  qty.GetText = [line](const TReportContext& ctx) { return QString::number(line(ctx).Quantity()); };
  // Besides the printed text, each numeric field also gives its value as a number through
  // GetAmount.
  qty.GetAmount = [line](const TReportContext& ctx) { return std::optional<double>(line(ctx).Quantity()); };
  TReportField& part = detail.Add(text("PartNo", QRectF(TColumns::PartNo, 0, TColumns::PartNoWidth, lh), {}));
  part.Column = "PartNo";
  part.WordWrap = true;
  part.GetText = [line](const TReportContext& ctx) { return qs(line(ctx).GetPartNo()); };
  detail.Add(text("Bullet", QRectF(TColumns::Bullet, 0, TColumns::BulletWidth, lh),
                  QString(QChar(kQuotationBullet)), TFieldStyle::Bold));
  TReportField& desc = detail.Add(text("Desc", QRectF(TColumns::Desc, 0, c.DescRight - TColumns::Desc, lh), {}));
  desc.Column = "Description";
  desc.WordWrap = true;
  desc.GetText = [line](const TReportContext& ctx) { return qs(line(ctx).Desc()); };
  TReportField& section = detail.Add(text("Section", QRectF(c.Section, 0, 26, lh), {},
                                          TFieldStyle::Normal, Qt::AlignHCenter | Qt::AlignTop));
  section.Column = "Section";
  section.GetText = [pq](const TReportContext& ctx) {
    // Sections are numbered from 1 in print order: index 0 prints "1.0" and index 2 prints "3.0".
    return QStringLiteral("%1.0").arg(pq->SectionIndexOf(ctx.Row) + 1);
  };
  TReportField& price = detail.Add(text("Price", QRectF(c.Price, 0, TColumns::kMoney, lh), {},
                                        TFieldStyle::Normal, kRight));
  price.Column = "Price";
  price.GetText = [line](const TReportContext& ctx) { return money(line(ctx).GetPrice()); };
  price.GetAmount = [line](const TReportContext& ctx) { return std::optional<double>(line(ctx).GetPrice()); };
  // The extended price (price x quantity, options included) has no column of its own: it
  // prints in the group total's place on the lines of a priced section.
  TReportField& total = detail.Add(text("Total", QRectF(c.Price, 0, TColumns::kMoney, lh), {},
                                        TFieldStyle::Normal, kRight));
  total.Column = "Amount";
  total.Visible = false;
  total.GetText = [line](const TReportContext& ctx) { return money(line(ctx).GetTotal()); };
  total.GetAmount = [line](const TReportContext& ctx) { return std::optional<double>(line(ctx).GetTotal()); };
  TReportField& groupTotal = detail.Add(text("GroupTotal", QRectF(c.Amount, 0, TColumns::kMoney, lh), {},
                                             TFieldStyle::Bold, kRight));
  groupTotal.Column = "Amount";
  // BeforePrint shows the section total only on the first line of a rolled-up section.
  groupTotal.GetText = [pq](const TReportContext& ctx) { return money(pq->SectionOf(ctx.Row).Total); };
  groupTotal.GetAmount = [pq](const TReportContext& ctx) {
    return std::optional<double>(pq->SectionOf(ctx.Row).Total);
  };
  // Whether the line counts toward the total, for a reader who sums the table's amounts.
  TReportField& inTotal = detail.Add(text("InTotal", QRectF(c.Amount, 0, TColumns::kMoney, lh), {}));
  inTotal.Column = "InTotal";
  inTotal.TableOnly = true;
  // The field is flagged TableOnly and reads "Yes" or "No" from CountsTowardTotal for the row's
  // line.
  inTotal.GetText = [line](const TReportContext& ctx) {
    return CountsTowardTotal(line(ctx)) ? QStringLiteral("Yes") : QStringLiteral("No");
  };

  detail.BeforePrint = [pq](TReportBand& band, const TReportContext& ctx) {
    const bool rolled = pq->SectionOf(ctx.Row).RolledUp;
    TReportField* bullet = band.Field("Bullet");
    TReportField* desc = band.Field("Desc");
    TReportField* price = band.Field("Price");
    TReportField* total = band.Field("Total");
    TReportField* groupTotal = band.Field("GroupTotal");
    // The item number appears only on a section's first line.
    band.Field("Section")->Visible = ctx.FirstInGroup;
    if (rolled) {
      // One total for the whole section on its first line; the other lines are its sub-items.
      price->Visible = false;
      total->Visible = false;
      groupTotal->Visible = ctx.FirstInGroup;
      bullet->Visible = !ctx.FirstInGroup;
      // The first line of a rolled-up section drops its bullet and starts its description at the
      // bullet's left edge, so it reads as the section's heading; the later lines keep their
      // bullet.
      if (ctx.FirstInGroup) desc->Rect.setLeft(bullet->Rect.left());
    } else {
      price->Visible = true;
      total->Visible = true;
      // The unit price and the extended price both show, and moving the total to the group total's
      // left edge places it in the Amount column.
      total->Rect.moveLeft(groupTotal->Rect.left());
      groupTotal->Visible = false;
    }
  };

  // Group footer: "Total Cost:" after the last section that counts, and the options section's
  // own "Options total" after it, so no amount left out of the total stands above it.
  TReportBand& footer = FReport.Add(TBandKind::GroupFooter, 6);
  // The labels end 6 points left of the amounts and start 120 points left of the item column; with
  // a width of 576 they start at 280 and span 220 points.
  const double labelLeft = c.Section - 120;
  const double labelWidth = c.Amount - 6 - labelLeft;
  footer.Add(rule("OptionsRule", c.Price, 4, w - c.Price));
  TReportField& optionsLabel = footer.Add(text("OptionsLabel", QRectF(labelLeft, 8, labelWidth, lh),
                                               "Options total:", TFieldStyle::Bold, kRight));
  optionsLabel.Column = "Description";
  TReportField& options = footer.Add(text("OptionsTotal", QRectF(c.Amount, 8, TColumns::kMoney, lh), {},
                                          TFieldStyle::Bold, kRight));
  options.Column = "Amount";
  // Both totals are fixed when the report is built rather than read per row, since each one covers
  // the whole quote.
  options.Text = money(pq->OptionTotal());
  options.Amount = pq->OptionTotal();
  footer.Add(rule("TotalRule", c.Price, 4, w - c.Price));
  TReportField& label = footer.Add(text("TotalLabel", QRectF(labelLeft, 8, labelWidth, lh),
                                        "Total Cost:", TFieldStyle::Bold, kRight));
  label.Column = "Description";
  TReportField& grand = footer.Add(text("GrandTotal", QRectF(c.Amount, 8, TColumns::kMoney, lh), {},
                                        TFieldStyle::Bold, kRight));
  grand.Column = "Amount";
  grand.Text = money(pq->GrandTotal());
  grand.Amount = pq->GrandTotal();
  footer.BeforePrint = [pq, lh](TReportBand& band, const TReportContext& ctx) {
    const bool showOptions = pq->SectionOf(ctx.Row).Options;
    // The options total prints under the options section and Total Cost under the section that
    // TotalSection names. A section that is both shows both, with the options first.
    const bool showTotal = pq->SectionIndexOf(ctx.Row) == pq->TotalSection();
    double y = 4;
    // Each shown block puts its rule at y and its label and value 4 points lower, then moves y
    // down by a line plus 10. With one block and a line height of 12, the band is 4 + 22 + 8 = 34
    // points high; with no block it is 6.
    auto place = [&](bool show, const char* ruleName, const char* labelName, const char* valueName) {
      for (const char* n : {ruleName, labelName, valueName}) band.Field(n)->Visible = show;
      if (!show) return;
      band.Field(ruleName)->Rect.moveTop(y);
      band.Field(labelName)->Rect.moveTop(y + 4);
      band.Field(valueName)->Rect.moveTop(y + 4);
      y += lh + 10;
    };
    place(showOptions, "OptionsRule", "OptionsLabel", "OptionsTotal");
    place(showTotal, "TotalRule", "TotalLabel", "GrandTotal");
    band.Height = showOptions || showTotal ? y + 8 : 6;  // a little air below a total
  };
}

void TQuotation::BuildSummaryAndFooter() {
  const double w = FReport.PageSize.width() - 2 * FReport.Margin;
  const std::string supplier = supplierName(FSalesEntity);
  const std::string conditions[] = {
      "1. This quotation is subject to the Terms and Conditions of Sale of " + supplier +
          " on the reverse side and to Sales Bulletin SB-100.",
      "2. Prices stated above do not include Freight or Taxes.  Freight charges and applicable "
      "Taxes will be prepaid and billed at actual costs.",
      "3. Options/Upgrades may not be possible after installation.  All Options/Upgrades must be "
      "specified at time of initial order.",
      // Without a company name "your the supplier representative" would not read.
      "4. Prices do not include installation.  Installation is quoted by your " +
          (FSalesEntity.CompanyName.empty() ? std::string("sales") : FSalesEntity.CompanyName) +
          " representative.",
      "5. Pricing is valid for thirty (30) days from date of Quotation above.",
  };
  TReportBand& summary = FReport.Add(TBandKind::Summary, 0);
  // The conditions start 16 points down the summary band, and each memo follows the previous one
  // by 3 points.
  double y = 16;
  int n = 0;
  for (const std::string& cond : conditions) {
    // The counter names the fields Condition1 to Condition5.
    TReportField& f = summary.Add(memo("Condition" + std::to_string(++n), QRectF(0, y, w, 0), qs(cond)));
    f.Column = "Description";
    y = f.Rect.bottom() + 3;
  }
  summary.Height = y;

  const double sh = TReportFonts::LineHeight(TFieldStyle::Small);
  // The height leaves room for the rule at 2, two small lines from 4, and 2 more points.
  TReportBand& footer = FReport.Add(TBandKind::PageFooter, 4 + 2 * sh + 2);
  footer.Add(rule("FooterRule", 0, 2, w));
  // The account manager's name and title, each line only when there is something to print.
  double y2 = 4;
  const std::pair<const char*, std::string> manager[] = {
      {"AccountManager1", FSalesContact.Contact.empty() ? std::string() : "Account Manager Name : " + FSalesContact.Contact},
      {"AccountManager2", FSalesContact.Title.empty() ? std::string() : "Account Manager Title :  " + FSalesContact.Title}};
  for (const auto& [name, value] : manager) {
    // An empty value skips its line, so a lone title moves up to the first line.
    if (value.empty()) continue;
    footer.Add(text(name, QRectF(0, y2, w - 100, sh), qs(value), TFieldStyle::Small));
    y2 += sh;
  }
  // The page number fills the right 100 points, which the manager lines leave free.
  TReportField& pageNo = footer.Add(text("PageNo", QRectF(w - 100, 4, 100, sh), {}, TFieldStyle::Small, kRight));
  pageNo.PagesOnly = true;
  pageNo.GetText = [](const TReportContext& ctx) {
    return QStringLiteral("Page: %1 of %2").arg(ctx.Page).arg(ctx.PageCount);
  };
}

}  // namespace zor
