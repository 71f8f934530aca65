#pragma once
// Pagination of the calculation report, Qt-free: where every line of text,
// table row, rule and diagram goes on which page. Text is measured through
// TextMeasure, which the painter supplies for its device; all lengths are in
// the painter's device units.
//
// Rules: paragraphs wrap at word boundaries; a heading stays with what
// follows; a table row is never split, and a table continued on a new page
// repeats its heading row; a diagram that does not fit on the rest of a page
// starts a new one.
#include <string>
#include <string_view>
#include <vector>

#include "gui/report/ReportDocument.h"

namespace dorvik::report {

class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual double LineHeight(TextStyle style) const = 0;
  virtual double Width(std::string_view text, TextStyle style) const = 0;
};

enum class Align { Left, Right };

struct PlacedText {
  TextStyle style = TextStyle::Body;
  std::string text;
  double x = 0, y = 0;  // top-left of the line box
  double width = 0;     // of the box the text is aligned (and clipped) in
  Align align = Align::Left;
};

struct PlacedRule {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool heavy = false;
};

struct PlacedShade {
  double x = 0, y = 0, width = 0, height = 0;
};

struct PlacedFigure {
  FigureKind kind = FigureKind::DeflectionMomentShear;
  double x = 0, y = 0, width = 0, height = 0;
};

struct LaidOutPage {
  std::vector<PlacedShade> shades;  // behind the text
  std::vector<PlacedText> texts;
  std::vector<PlacedRule> rules;
  std::vector<PlacedFigure> figures;
};

// The content area of a page, relative to its top-left corner.
struct ContentFrame {
  double width = 0;
  double height = 0;
};

std::vector<LaidOutPage> LayOutReport(const std::vector<ReportElement>& elements, const TextMeasure& measure,
                                      ContentFrame frame);

// The lines of `text` wrapped to `width` at blanks (a word wider than the
// line stands alone); explicit line breaks are kept.
std::vector<std::string> WrapText(std::string_view text, double width, TextStyle style, const TextMeasure& measure);

}  // namespace dorvik::report
