/*
 * Tests the report engine's page layout by building a small banded report whose detail rows are
 * split into groups, generating it, and inspecting the printed pages. smallReport fixes every
 * geometry number the tests count on: the page header, group header, detail and page footer bands
 * are each 20 points high on a 200-point page with 10-point margins. The tests check page
 * numbering in headers, that short groups are not split across pages, that changes made by print
 * hooks do not carry over to later rows, and that a wrapping memo field grows its band.
 */
#include "ui/report/report_engine.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace zor {
namespace {

/// rows records in groups of the given sizes; every band 20 points, the page 200 points high
/// with 10-point margins: a page header and footer of 20 leave 140 points (7 bands) per page.
TReport smallReport(const std::vector<int>& groupSizes) {
  TReport r;
  r.PageSize = QSizeF(300, 200);
  r.Margin = 10;
  std::vector<int> groupOf;
  for (int g = 0; g < static_cast<int>(groupSizes.size()); ++g)
    groupOf.insert(groupOf.end(), static_cast<std::size_t>(groupSizes[static_cast<std::size_t>(g)]), g);
  r.RowCount = static_cast<int>(groupOf.size());
  // The lambda captures groupOf by value, so it stays valid after smallReport returns.
  r.GroupOf = [groupOf](int row) { return groupOf[static_cast<std::size_t>(row)]; };
  TReportBand& header = r.Add(TBandKind::PageHeader, 20);
  TReportField& page = header.Add({});
  page.Name = "Page";
  page.Rect = QRectF(0, 0, 200, 12);
  // The header text depends on the total page count as well as the current page, so it can only be
  // right once every page has been laid out.
  page.GetText = [](const TReportContext& c) { return QStringLiteral("Page: %1 of %2").arg(c.Page).arg(c.PageCount); };
  r.Add(TBandKind::GroupHeader, 20);
  TReportBand& detail = r.Add(TBandKind::Detail, 20);
  TReportField& row = detail.Add({});
  row.Name = "Row";
  row.Rect = QRectF(0, 0, 100, 12);
  row.GetText = [](const TReportContext& c) { return QString::number(c.Row); };
  r.Add(TBandKind::PageFooter, 20);
  return r;
}

TEST(ReportEngine, PageHeaderKnowsThePageCount) {
  // A group of 3 needs a group header plus 3 detail bands, 80 points; two groups would need 160 of
  // the 140 points available, so each group gets its own page.
  const TPrintedReport out = smallReport({3, 3, 3}).Generate();
  ASSERT_EQ(out.Pages.size(), 3u);  // each group (4 bands) fits a page, two do not
  for (std::size_t p = 0; p < out.Pages.size(); ++p) {
    const TPrintedBand& header = out.Pages[p].Bands.front();
    ASSERT_EQ(header.Kind, TBandKind::PageHeader);
    EXPECT_EQ(header.Item("Page")->Text, QStringLiteral("Page: %1 of 3").arg(p + 1));
    EXPECT_EQ(out.Pages[p].Bands.back().Kind, TBandKind::PageFooter);
  }
}

TEST(ReportEngine, GroupsStayTogetherAndLongGroupsFlow) {
  struct Case {
    const char* name;
    std::vector<int> groups;
    std::size_t pages;
  };
  // Trace of {2, 4, 2, 5}: 3 bands (60) + 5 (100) overflow, as do 5 + 3 and 3 + 6, giving 4 pages.
  // Trace of {2, 15}: the 16-band group starts right after the first group's 3 bands, using 4
  // bands on page 1, then 7 on page 2 and 5 on page 3.
  const Case cases[] = {
      {"groups that fit move whole", {2, 4, 2, 5}, 4},
      {"a group longer than a page flows on", {2, 15}, 3},
  };
  for (const Case& c : cases) {
    const TPrintedReport out = smallReport(c.groups).Generate();
    EXPECT_EQ(out.Pages.size(), c.pages) << c.name;
    std::map<int, std::set<std::size_t>> pagesOfGroup;
    std::vector<int> rows;
    for (std::size_t p = 0; p < out.Pages.size(); ++p) {
      const auto& bands = out.Pages[p].Bands;
      for (std::size_t b = 0; b < bands.size(); ++b) {
        if (bands[b].Kind == TBandKind::Detail) {
          pagesOfGroup[bands[b].Group].insert(p);
          rows.push_back(bands[b].Row);
        }
        // A group heading is never the last thing on a page.
        if (bands[b].Kind == TBandKind::GroupHeader) {
          // at() throws if a heading were the last band on the page, so the test fails instead of
          // reading past the end.
          EXPECT_EQ(bands.at(b + 1).Kind, TBandKind::Detail) << c.name;
        }
        // The bottom of every band stays within the page height less the bottom margin (190), with
        // a small tolerance for floating-point sums.
        EXPECT_LE(bands[b].Top + bands[b].Height, 200 - 10 + 0.001) << c.name;
      }
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i], static_cast<int>(i)) << c.name;
    }
    for (const auto& [group, pages] : pagesOfGroup) {
      // Only groups of at most 6 records must stay on one page: a heading plus 6 details is 7
      // bands, one full page. Longer groups may span pages.
      if (c.groups[static_cast<std::size_t>(group)] <= 6) {
        EXPECT_EQ(pages.size(), 1u) << c.name << " group " << group;
      }
    }
  }
}

TEST(ReportEngine, HooksHideMoveAndResizeOnEveryPrint) {
  TReport r = smallReport({4});
  TReportBand& detail = *r.Band(TBandKind::Detail);
  TReportField& mark = detail.Add({});
  mark.Name = "Mark";
  mark.Rect = QRectF(100, 0, 50, 12);
  mark.Text = "first";
  // Mark is visible only for the first record of the group, so only details[0] should keep it.
  mark.BeforePrint = [](TReportField& f, const TReportContext& c) { f.Visible = c.FirstInGroup; };
  // Only for the last record does the hook move the Row field and grow the band to 30 points.
  detail.BeforePrint = [](TReportBand& band, const TReportContext& c) {
    if (c.LastRecord) {
      band.Field("Row")->Rect.moveLeft(40);
      band.Height = 30;
    }
  };
  const TPrintedReport out = r.Generate();
  std::vector<const TPrintedBand*> details;
  for (const TPrintedBand* b : out.Flow())
    if (b->Kind == TBandKind::Detail) details.push_back(b);
  ASSERT_EQ(details.size(), 4u);
  EXPECT_NE(details[0]->Item("Mark"), nullptr);
  // Each print starts from the design: the field hidden for row 1 is back for no one else,
  // and the move made for the last row did not stick to the others.
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(details[i]->Item("Mark"), nullptr);
  }
  // Row's design left is 0 and prints at 10, so printed rects include the 10-point margin; the
  // last row's move to 40 prints at 50.
  EXPECT_DOUBLE_EQ(details[2]->Item("Row")->Rect.left(), 10);
  EXPECT_DOUBLE_EQ(details[3]->Item("Row")->Rect.left(), 50);
  EXPECT_DOUBLE_EQ(details[3]->Height, 30);
}

TEST(ReportEngine, MemoGrowsItsBand) {
  TReport r = smallReport({1});
  TReportField& memo = r.Band(TBandKind::Detail)->Add({});
  memo.Name = "Memo";
  memo.Rect = QRectF(0, 0, 60, 10);
  memo.WordWrap = true;
  memo.Text = "a description long enough to need several lines in sixty points";
  const TPrintedReport out = r.Generate();
  const TPrintedBand* detail = nullptr;
  for (const TPrintedBand* b : out.Flow())
    if (b->Kind == TBandKind::Detail) detail = b;
  ASSERT_NE(detail, nullptr);
  // The 60-point-wide memo must wrap to at least three lines, so the detail band grows beyond its
  // design height of 20. The memo's own height, designed as 10, is stretched to the band's.
  EXPECT_GT(detail->Height, 3 * TReportFonts::LineHeight(TFieldStyle::Normal) - 0.5);
  EXPECT_DOUBLE_EQ(detail->Item("Memo")->Rect.height(), detail->Height);
}

}  // namespace
}  // namespace zor
