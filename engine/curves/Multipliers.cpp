/*
 * Gives the p- and y-multipliers at depth z. With table rows, the values are interpolated linearly
 * between rows and are 1 outside their depth range. Without rows, y stays 1 and p gets the group
 * reduction below the free height. rows_ is a reference, so the caller's vector must outlive this
 * object.
 */
#include "engine/curves/Multipliers.h"

#include <cmath>

namespace dorvik {

double CurveMultipliers::tableValue(double z, bool pColumn) const {
  const auto value = [pColumn](const PyModificationRow& row) { return pColumn ? row.pMultiplier : row.yMultiplier; };
  if (z < rows_.front().depth || z > rows_.back().depth) return 1.0;
  std::size_t i = 0;
  while (i < rows_.size() && z > rows_[i].depth) ++i;
  if (i == rows_.size()) return 1.0;  // rows out of depth order
  if (z == rows_[i].depth) {
    // Two rows at one depth form a step, and at that exact depth the second row's value applies.
    if (i + 1 < rows_.size() && rows_[i + 1].depth == z) return value(rows_[i + 1]);
    return value(rows_[i]);
  }
  if (i == 0) return 1.0;
  const PyModificationRow& above = rows_[i - 1];
  const PyModificationRow& below = rows_[i];
  return value(above) + (z - above.depth) * (value(below) - value(above)) / (below.depth - above.depth);
}

double CurveMultipliers::pMultiplier(double z) const {
  if (!rows_.empty()) return tableValue(z, true);
  if (z < freeHeight_ || !(pyWidth_ > 0)) return 1.0;
  const double ratio = activeWidth_ / pyWidth_;
  // Only width ratios from 1.1 up to, but not including, 3.1 are reduced. Example: ratio 2 gives
  // 0.5292 * 2^0.5659 ≈ 0.783.
  if (ratio < 1.1 || ratio >= 3.1) return 1.0;
  return 0.5292 * std::pow(ratio, 0.5659);
}

double CurveMultipliers::yMultiplier(double z) const {
  if (!rows_.empty()) return tableValue(z, false);
  return 1.0;
}

}  // namespace dorvik
