#pragma once
// What the plot option dialogs hold while they are open, apart from their
// controls: the Active Curves status list, the Legend name list, and the
// Save Attributes size. The dialogs show these and apply them on OK.
//
//   TActiveCurvesModel active(plot);
//   active.Toggle({0, 2});
//   active.LineText(0)                " no  :    Load #1"
//   active.Apply(plot);               listed flags from the statuses
#include <QSize>
#include <string>
#include <vector>

#include "gui/graphics/GraphPlot.h"

namespace dorvik {

inline constexpr const char* kListedStatus = " yes : ";
inline constexpr const char* kUnlistedStatus = " no  : ";
inline constexpr const char* kLineNeedsNameMessage = "The line must have a name!";

class TActiveCurvesModel {
 public:
  explicit TActiveCurvesModel(const TGraphPlot& plot);

  int Count() const { return static_cast<int>(names_.size()); }
  // The status text, three blanks and the name.
  std::string LineText(int row) const;
  bool Listed(int row) const;

  void ActivateAll();
  void DeactivateAll();
  // Toggles the given rows (the selected lines, or the current line).
  void Toggle(const std::vector<int>& rows);

  // Every curve of group 1 takes its listed flag from its status.
  void Apply(TGraphPlot& plot) const;

 private:
  std::vector<std::string> names_;
  std::vector<std::string> status_;
};

class TLineNamesModel {
 public:
  explicit TLineNamesModel(const TGraphPlot& plot);

  int Count() const { return static_cast<int>(names_.size()); }
  const std::string& Name(int row) const { return names_.at(static_cast<std::size_t>(row)); }

  // Stores a typed name; an empty text is refused with kLineNeedsNameMessage
  // (returned) and the old name stays.
  std::string Rename(int row, const std::string& text);

  // Every curve's own name is set from the list.
  void Apply(TGraphPlot& plot) const;

 private:
  std::vector<std::string> names_;
};

// The size of a saved bitmap: inches and pixels per inch.
struct TSaveAttributes {
  static constexpr double kMinimumInches = 2;
  static constexpr int kMinimumPixelsPerInch = 10;
  double widthInches = 6;
  double heightInches = 4;
  int pixelsPerInch = 72;

  // round(pixels per inch x width) by round(pixels per inch x height).
  QSize PixelSize() const;
};

}  // namespace dorvik
