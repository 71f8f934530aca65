/*
 * Holds working copies of the group-1 curve statuses and names while a dialog edits them; Apply
 * writes them back only when called, and TSaveAttributes turns inches into pixels. Row i of either
 * model is curve i of group 1, as the constructors read them in curve order.
 */
#include "gui/graphics/widgets/PlotDialogModels.h"

#include <cmath>

namespace dorvik {

TActiveCurvesModel::TActiveCurvesModel(const TGraphPlot& plot) {
  for (int i = 0; i < plot.CurveCount(1); ++i) {
    names_.push_back(plot.CurveNameOf(1, i));
    // The status is kept as its display text, and Listed compares it with kListedStatus.
    status_.push_back(plot.Curve(1, i).Listed ? kListedStatus : kUnlistedStatus);
  }
}

std::string TActiveCurvesModel::LineText(int row) const {
  // at() throws std::out_of_range for a row outside the list.
  return status_.at(static_cast<std::size_t>(row)) + "   " + names_.at(static_cast<std::size_t>(row));
}

bool TActiveCurvesModel::Listed(int row) const { return status_.at(static_cast<std::size_t>(row)) == kListedStatus; }

void TActiveCurvesModel::ActivateAll() {
  for (std::string& s : status_) s = kListedStatus;
}

void TActiveCurvesModel::DeactivateAll() {
  for (std::string& s : status_) s = kUnlistedStatus;
}

void TActiveCurvesModel::Toggle(const std::vector<int>& rows) {
  for (int row : rows) {
    // Rows out of range are skipped. A row given twice flips twice, so Toggle({1, 1}) leaves row 1
    // unchanged.
    if (row < 0 || row >= Count()) continue;
    std::string& s = status_[static_cast<std::size_t>(row)];
    s = s == kListedStatus ? kUnlistedStatus : kListedStatus;
  }
}

void TActiveCurvesModel::Apply(TGraphPlot& plot) const {
  // Stops at the shorter of the two counts, so curves beyond the model's rows keep their own
  // flags.
  for (int i = 0; i < plot.CurveCount(1) && i < Count(); ++i) plot.Curve(1, i).Listed = Listed(i);
}

TLineNamesModel::TLineNamesModel(const TGraphPlot& plot) {
  for (int i = 0; i < plot.CurveCount(1); ++i) names_.push_back(plot.CurveNameOf(1, i));
}

std::string TLineNamesModel::Rename(int row, const std::string& text) {
  // A row out of range is ignored and reported as success (empty text).
  if (row < 0 || row >= Count()) return {};
  if (text.empty()) return kLineNeedsNameMessage;
  names_[static_cast<std::size_t>(row)] = text;
  return {};
}

void TLineNamesModel::Apply(TGraphPlot& plot) const {
  for (int i = 0; i < plot.CurveCount(1) && i < Count(); ++i)
    plot.Curve(1, i).Name = names_[static_cast<std::size_t>(i)];
}

QSize TSaveAttributes::PixelSize() const {
  auto side = [&](double inches) {
    // With the defaults, 72 * 6 = 432 and 72 * 4 = 288, giving 432 by 288. A side that is not
    // finite or not positive becomes 0, and a huge side is capped at the int maximum.
    const double pixels = std::round(pixelsPerInch * inches);
    return std::isfinite(pixels) && pixels > 0 ? static_cast<int>(std::fmin(pixels, 2147483647.0)) : 0;
  };
  return {side(widthInches), side(heightInches)};
}

}  // namespace dorvik
