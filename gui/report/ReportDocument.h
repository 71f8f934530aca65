#pragma once
// The calculation report as plain data: the title block repeated on every
// page and the sequence of paragraphs, tables, diagrams and page breaks.
// Built from the project and its run outcome (ReportContent), laid out into
// pages (ReportLayout) and painted by the PDF writer.
#include <string>
#include <variant>
#include <vector>

namespace dorvik::report {

enum class TextStyle {
  Title,    // the cover's title
  Heading,  // a numbered section
  Subheading,
  Body,
  Strong,    // body text in bold
  Warning,   // body text in bold red: a run that did not close or stopped
  Small,     // table cells and the title block
  SmallBold  // table headings
};

struct Paragraph {
  TextStyle style = TextStyle::Body;
  std::string text;
  // Kept on the page of the element that follows (headings).
  bool keepWithNext = false;
};

struct ReportTable {
  std::vector<std::string> headers;  // one per column; wrapped when narrow
  std::vector<bool> alignRight;      // per column; numbers are right-aligned
  std::vector<std::vector<std::string>> rows;
};

enum class FigureKind { DeflectionMomentShear, Reaction, EarthPressure, PYCurves, SideView };

struct Figure {
  FigureKind kind = FigureKind::DeflectionMomentShear;
  std::string caption;
  double heightShare = 0.5;  // of the page's content height
};

struct PageBreak {};

using ReportElement = std::variant<Paragraph, ReportTable, Figure, PageBreak>;

// The title block of every page.
struct TitleBlock {
  std::string projectTitle;
  std::string fileName;
  std::string runDateTime;
  std::string programVersion;
  std::string unitSystem;
};

struct ReportDocument {
  TitleBlock titleBlock;
  std::vector<ReportElement> elements;
};

}  // namespace dorvik::report
