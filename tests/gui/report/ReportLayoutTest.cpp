// Pagination of the calculation report with a fixed-pitch measure: every
// character 1 unit wide, every line 10 units high.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gui/report/ReportLayout.h"

namespace dorvik::report {
namespace {

class FixedPitch : public TextMeasure {
 public:
  double LineHeight(TextStyle style) const override { return style == TextStyle::Title ? 20 : 10; }
  double Width(std::string_view text, TextStyle) const override { return static_cast<double>(text.size()); }
};

// Row r holds r and r * 0.1 written by std::to_string, so row 3 reads "3" and "0.300000".
ReportTable numberedTable(int rows) {
  ReportTable t;
  t.headers = {"Station", "Depth (m)"};
  t.alignRight = {true, true};
  for (int r = 0; r < rows; ++r) t.rows.push_back({std::to_string(r), std::to_string(r * 0.1)});
  return t;
}

// The texts of a page in one style.
std::vector<std::string> textsOf(const LaidOutPage& page, TextStyle style) {
  std::vector<std::string> texts;
  for (const PlacedText& t : page.texts)
    if (t.style == style) texts.push_back(t.text);
  return texts;
}

// At 10 units a row, 100 rows need 1000 units in a frame 300 high, so the table takes more than
// three pages once each page has its heading row.
TEST(ReportLayout, LongTableRepeatsItsHeadingAndNeverSplitsARow) {
  const FixedPitch measure;
  const ContentFrame frame{200, 300};
  const auto pages = LayOutReport({numberedTable(100)}, measure, frame);
  ASSERT_GT(pages.size(), 3u);
  int rowsSeen = 0;
  for (const LaidOutPage& page : pages) {
    const auto headings = textsOf(page, TextStyle::SmallBold);
    EXPECT_EQ(std::count(headings.begin(), headings.end(), "Station"), 1);
    for (const PlacedText& t : page.texts) {
      // Every line lies wholly inside the frame.
      EXPECT_GE(t.y, 0);
      EXPECT_LE(t.y + measure.LineHeight(t.style), frame.height + 1e-9) << t.text;
      // First-column cells are taken as Small texts that start left of x 10; the heading row is
      // SmallBold and is not counted.
      if (t.style == TextStyle::Small && t.x < 10) {
        EXPECT_EQ(t.text, std::to_string(rowsSeen));  // rows in order, none lost or repeated
        ++rowsSeen;
      }
    }
  }
  EXPECT_EQ(rowsSeen, 100);
}

TEST(ReportLayout, HeadingMovesWithWhatFollowsAndFiguresStayWhole) {
  const FixedPitch measure;
  const ContentFrame frame{200, 300};
  std::vector<ReportElement> elements;
  for (int i = 0; i < 16; ++i) elements.push_back(Paragraph{TextStyle::Body, "line " + std::to_string(i), false});
  // The test expects this heading on page 2 with its table and nowhere on page 1, even though the
  // 16 body lines fill only 160 of the 300 units.
  elements.push_back(Paragraph{TextStyle::Heading, "Tiebacks", true});
  elements.push_back(numberedTable(3));
  elements.push_back(Figure{FigureKind::Reaction, "Figure 1", 0.6});
  elements.push_back(Figure{FigureKind::PYCurves, "Figure 2", 0.6});
  const auto pages = LayOutReport(elements, measure, frame);
  ASSERT_EQ(pages.size(), 3u);
  // The heading did not stay alone at the foot of page 1.
  EXPECT_EQ(textsOf(pages[0], TextStyle::Heading).size(), 0u);
  EXPECT_EQ(textsOf(pages[1], TextStyle::Heading), std::vector<std::string>{"Tiebacks"});
  // The first figure fits below the table; the second needs a page of its own.
  ASSERT_EQ(pages[1].figures.size(), 1u);
  ASSERT_EQ(pages[2].figures.size(), 1u);
  for (const LaidOutPage& page : pages)
    for (const PlacedFigure& f : page.figures) EXPECT_LE(f.y + f.height, frame.height);
}

// A break at the start and a second break right after another make no empty pages, so two pages
// hold the two paragraphs.
TEST(ReportLayout, PageBreakStartsANewPageOnlyAfterContent) {
  const FixedPitch measure;
  const auto pages = LayOutReport({PageBreak{}, Paragraph{TextStyle::Body, "cover", false}, PageBreak{}, PageBreak{},
                                   Paragraph{TextStyle::Body, "inputs", false}},
                                  measure, ContentFrame{200, 300});
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(textsOf(pages[1], TextStyle::Body), std::vector<std::string>{"inputs"});
}

TEST(ReportLayout, WrapsAtBlanksAndKeepsLineBreaks) {
  const FixedPitch measure;
  // At width 9, "one two" is 7 wide and adding " three" would make 13, so "three" starts a new
  // line.
  EXPECT_EQ(WrapText("one two three four", 9, TextStyle::Body, measure),
            (std::vector<std::string>{"one two", "three", "four"}));
  // A word wider than the line is kept whole on a line of its own rather than cut.
  EXPECT_EQ(WrapText("averyveryverylongword x", 5, TextStyle::Body, measure),
            (std::vector<std::string>{"averyveryverylongword", "x"}));
  EXPECT_EQ(WrapText("a\nb c", 100, TextStyle::Body, measure), (std::vector<std::string>{"a", "b c"}));
}

TEST(ReportLayout, WideTableIsNarrowedToTheFrame) {
  const FixedPitch measure;
  ReportTable t;
  t.headers = {"A", "B"};
  t.alignRight = {false, false};
  t.rows = {{std::string(300, 'x'), std::string(300, 'y')}};
  const auto pages = LayOutReport({t}, measure, ContentFrame{200, 300});
  // The cells are 300 characters wide and the frame is 200, so each text's right edge x + width
  // staying within 200 shows that the columns were narrowed to fit.
  for (const PlacedText& text : pages.front().texts) EXPECT_LE(text.x + text.width, 200 + 1e-9);
}

}  // namespace
}  // namespace dorvik::report
