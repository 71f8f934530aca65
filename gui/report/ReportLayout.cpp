/*
 * Places the report's elements on pages from top to bottom. LayOutReport walks the elements in
 * order and hands each one to a Paginator, together with the lead height of the element after it,
 * so that a keep-with-next paragraph moves to a new page when it and the start of what follows
 * would not fit together. The Paginator keeps one cursor, y_, down the last page and opens a new
 * page when the next line, table row or figure would pass the frame's height. measureTable sizes a
 * table's columns each time the table is measured, and WrapText breaks both paragraphs and table
 * headings into lines.
 */
#include "gui/report/ReportLayout.h"

#include <algorithm>

namespace dorvik::report {
namespace {

constexpr double kLineSpacing = 1.25;  // line pitch over the font's line height
constexpr double kRowSpacing = 1.35;   // table row pitch over the cell font's line height

double pitchOf(TextStyle style, const TextMeasure& measure) { return measure.LineHeight(style) * kLineSpacing; }

// Space above an element of this style, in lines of body text.
double spaceBefore(TextStyle style) {
  switch (style) {
    case TextStyle::Title:
      return 0;
    case TextStyle::Heading:
      return 1.2;
    case TextStyle::Subheading:
      return 0.8;
    default:
      return 0.3;
  }
}

// A column past the end of alignRight is left-aligned, so alignRight may be shorter than the
// headers.
bool rightAligned(const ReportTable& t, std::size_t column) {
  return column < t.alignRight.size() && t.alignRight[column];
}

// Each width includes the padding on both sides; headerLines holds each heading wrapped to its
// column's inner width.
struct TableGeometry {
  std::vector<double> widths;
  std::vector<std::vector<std::string>> headerLines;  // per column
  double padding = 0;
  double headerHeight = 0;
  double rowHeight = 0;
};

TableGeometry measureTable(const ReportTable& table, const TextMeasure& measure, double frameWidth) {
  TableGeometry g;
  const std::size_t columns = table.headers.size();
  // Each side gets half the width of two digits, so a cell's text box is one digit-pair narrower
  // than its column.
  g.padding = measure.Width("00", TextStyle::Small) / 2;
  g.widths.assign(columns, 0);
  for (std::size_t c = 0; c < columns; ++c) {
    // A heading wraps into about three lines at most.
    double longestWord = 0;
    // A width of 0 makes WrapText put every word on its own line, so this finds the heading's
    // longest word.
    for (const std::string& word : WrapText(table.headers[c], 0, TextStyle::SmallBold, measure))
      longestWord = std::max(longestWord, measure.Width(word, TextStyle::SmallBold));
    // A column is never narrower than a third of its whole heading: a heading 90 wide whose
    // longest word is 20 wide gets at least 30.
    double widest = std::max(longestWord, measure.Width(table.headers[c], TextStyle::SmallBold) / 3);
    for (const auto& row : table.rows)
      if (c < row.size()) widest = std::max(widest, measure.Width(row[c], TextStyle::Small));
    g.widths[c] = widest + 2 * g.padding;
  }
  double total = 0;
  for (double w : g.widths) total += w;
  // Every column shrinks by the same factor, e.g. widths 300 and 200 in a frame 400 wide become
  // 240 and 160.
  if (total > frameWidth && total > 0)
    for (double& w : g.widths) w *= frameWidth / total;
  // This starts at 1, so a table without headings still reserves one header line.
  std::size_t headerLineCount = 1;
  for (std::size_t c = 0; c < columns; ++c) {
    g.headerLines.push_back(WrapText(table.headers[c], g.widths[c] - 2 * g.padding, TextStyle::SmallBold, measure));
    headerLineCount = std::max(headerLineCount, g.headerLines.back().size());
  }
  // The extra 0.4 Small line height gives 0.2 above the heading lines, where addTableHeader starts
  // them, and 0.2 below.
  g.headerHeight = static_cast<double>(headerLineCount) * pitchOf(TextStyle::SmallBold, measure) +
                   measure.LineHeight(TextStyle::Small) * 0.4;
  g.rowHeight = measure.LineHeight(TextStyle::Small) * kRowSpacing;
  return g;
}

// y_ is the top of the free space on the last page, measured from the frame's top. pages_ is never
// empty, because the constructor opens the first page.
class Paginator {
 public:
  Paginator(const TextMeasure& measure, ContentFrame frame) : measure_(measure), frame_(frame) {
    pages_.emplace_back();
  }

  std::vector<LaidOutPage> Finish() { return std::move(pages_); }

  // The height an element needs at least on the page where it starts.
  double LeadHeight(const ReportElement& element) const {
    if (const auto* p = std::get_if<Paragraph>(&element))
      return spaceBefore(p->style) * pitchOf(TextStyle::Body, measure_) + pitchOf(p->style, measure_);
    if (const auto* t = std::get_if<ReportTable>(&element)) {
      const TableGeometry g = measureTable(*t, measure_, frame_.width);
      // A table asks for its header, up to two rows and half a row of gap, so a heading kept with
      // it is not left alone at the foot of a page.
      return g.headerHeight + g.rowHeight * std::min<std::size_t>(t->rows.size(), 2) + g.rowHeight * 0.5;
    }
    if (const auto* f = std::get_if<Figure>(&element)) return figureHeight(*f);
    return 0;
  }

  void Add(const ReportElement& element, double keepHeight) {
    if (const auto* p = std::get_if<Paragraph>(&element)) addParagraph(*p, keepHeight);
    if (const auto* t = std::get_if<ReportTable>(&element)) addTable(*t);
    if (const auto* f = std::get_if<Figure>(&element)) addFigure(*f);
    // A break at the top of a page is ignored, so a break after an element that just filled a page
    // adds no blank page.
    if (std::holds_alternative<PageBreak>(element) && y_ > 0) newPage();
  }

 private:
  void newPage() {
    pages_.emplace_back();
    y_ = 0;
  }
  LaidOutPage& page() { return pages_.back(); }
  // The small tolerance lets content that ends exactly at the bottom edge fit despite rounding.
  bool fits(double height) const { return y_ + height <= frame_.height + 1e-9; }

  double figureHeight(const Figure& f) const {
    // The 1.5 Small pitches match addFigure: a 0.25 gap above the caption and 1.25 for the caption
    // itself.
    return f.heightShare * frame_.height + pitchOf(TextStyle::Small, measure_) * 1.5;
  }

  void addParagraph(const Paragraph& p, double keepHeight) {
    const double pitch = pitchOf(p.style, measure_);
    const double before = y_ > 0 ? spaceBefore(p.style) * pitchOf(TextStyle::Body, measure_) : 0;
    const auto lines = WrapText(p.text, frame_.width, p.style, measure_);
    const double whole = before + pitch * static_cast<double>(lines.size());
    // The check is skipped at the top of a page; there, moving would only produce another page
    // with the same problem.
    if (p.keepWithNext && y_ > 0 && !fits(whole + keepHeight)) newPage();
    if (y_ > 0) y_ += before;
    for (const std::string& line : lines) {
      // A long paragraph continues line by line on the next page, and the space before it is not
      // repeated there.
      if (!fits(pitch)) newPage();
      page().texts.push_back({p.style, line, 0, y_, frame_.width, Align::Left});
      y_ += pitch;
    }
  }

  void addTableHeader(const ReportTable& t, const TableGeometry& g, double width) {
    page().rules.push_back({0, y_, width, y_, true});
    double x = 0;
    for (std::size_t c = 0; c < g.widths.size(); ++c) {
      double lineY = y_ + measure_.LineHeight(TextStyle::Small) * 0.2;
      for (const std::string& line : g.headerLines[c]) {
        page().texts.push_back({TextStyle::SmallBold, line, x + g.padding, lineY, g.widths[c] - 2 * g.padding,
                                rightAligned(t, c) ? Align::Right : Align::Left});
        lineY += pitchOf(TextStyle::SmallBold, measure_);
      }
      x += g.widths[c];
    }
    y_ += g.headerHeight;
    page().rules.push_back({0, y_, width, y_, false});
  }

  void addTable(const ReportTable& t) {
    const TableGeometry g = measureTable(t, measure_, frame_.width);
    double width = 0;
    for (double w : g.widths) width += w;
    const double gap = g.rowHeight * 0.5;
    if (y_ > 0) y_ += gap * 0.5;
    // The header must fit with the first row; an empty table needs only its header.
    if (!fits(g.headerHeight + g.rowHeight * (t.rows.empty() ? 0 : 1))) newPage();
    addTableHeader(t, g, width);
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
      // A row that does not fit closes the page with a heavy rule, and the next page repeats the
      // header.
      if (!fits(g.rowHeight)) {
        page().rules.push_back({0, y_, width, y_, true});
        newPage();
        addTableHeader(t, g, width);
      }
      // Shading counts rows from the start of the table, not of the page, so the second, fourth
      // and later rows are shaded.
      if (r % 2 == 1) page().shades.push_back({0, y_, width, g.rowHeight});
      double x = 0;
      // The cell text is centred vertically in its row.
      const double textY = y_ + (g.rowHeight - measure_.LineHeight(TextStyle::Small)) / 2;
      for (std::size_t c = 0; c < g.widths.size(); ++c) {
        // A row shorter than the headers prints empty cells.
        const std::string& cell = c < t.rows[r].size() ? t.rows[r][c] : std::string();
        page().texts.push_back({TextStyle::Small, cell, x + g.padding, textY, g.widths[c] - 2 * g.padding,
                                rightAligned(t, c) ? Align::Right : Align::Left});
        x += g.widths[c];
      }
      y_ += g.rowHeight;
    }
    page().rules.push_back({0, y_, width, y_, true});
    y_ += gap;
  }

  void addFigure(const Figure& f) {
    const double height = figureHeight(f);
    // A figure at the top of a page is placed even when it is taller than the frame.
    if (y_ > 0 && !fits(height)) newPage();
    const double drawing = f.heightShare * frame_.height;
    page().figures.push_back({f.kind, 0, y_, frame_.width, drawing});
    y_ += drawing + pitchOf(TextStyle::Small, measure_) * 0.25;
    page().texts.push_back({TextStyle::Small, f.caption, 0, y_, frame_.width, Align::Left});
    y_ += pitchOf(TextStyle::Small, measure_) * 1.25;
  }

  const TextMeasure& measure_;
  ContentFrame frame_;
  std::vector<LaidOutPage> pages_;
  double y_ = 0;
};

}  // namespace

// Each '\n' starts a new paragraph, and runs of blanks collapse to one. "a\n\nb" gives "a", "" and
// "b"; a paragraph of blanks only gives no line.
std::vector<std::string> WrapText(std::string_view text, double width, TextStyle style, const TextMeasure& measure) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view paragraph = text.substr(start, end - start);
    std::string line;
    std::size_t i = 0;
    bool any = false;
    while (i < paragraph.size()) {
      while (i < paragraph.size() && paragraph[i] == ' ') ++i;
      const std::size_t wordStart = i;
      while (i < paragraph.size() && paragraph[i] != ' ') ++i;
      // Only blanks remained after the last word.
      if (i == wordStart) break;
      const std::string_view word = paragraph.substr(wordStart, i - wordStart);
      const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      // The first word of a line is always taken, even when it is wider than the line.
      if (!line.empty() && (width <= 0 || measure.Width(candidate, style) > width)) {
        lines.push_back(line);
        line = std::string(word);
      } else {
        line = candidate;
      }
      any = true;
    }
    if (any || paragraph.empty()) lines.push_back(line);
    if (end >= text.size()) break;
    start = end + 1;
  }
  return lines;
}

std::vector<LaidOutPage> LayOutReport(const std::vector<ReportElement>& elements, const TextMeasure& measure,
                                      ContentFrame frame) {
  Paginator paginator(measure, frame);
  for (std::size_t i = 0; i < elements.size(); ++i) {
    // The last element has nothing to keep with, so its keep height is 0.
    const double keep = i + 1 < elements.size() ? paginator.LeadHeight(elements[i + 1]) : 0;
    paginator.Add(elements[i], keep);
  }
  return paginator.Finish();
}

}  // namespace dorvik::report
