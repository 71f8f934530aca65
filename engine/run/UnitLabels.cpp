/*
 * Chooses the unit texts for the column headings from the R2 unit system. System 1 gives inches
 * and pounds, system 2 metres and kilonewtons, and any other value the generic L and F. Each label
 * keeps its fixed width, padded with leading blanks.
 */
#include "engine/run/RunState.h"

namespace dorvik {

UnitLabels unitLabelsFor(int unitSystem) {
  UnitLabels labels;
  if (unitSystem == 1) {
    labels.lengthLabel3 = " IN";
    labels.forceLabel4 = " LBS";
    labels.lengthLabel2 = "IN";
    labels.forceLabel3 = "LBS";
  } else if (unitSystem == 2) {
    labels.lengthLabel3 = "  M";
    labels.forceLabel4 = "  KN";
    labels.lengthLabel2 = " M";
    labels.forceLabel3 = " KN";
  } else {
    labels.lengthLabel3 = "  L";
    labels.forceLabel4 = "   F";
    labels.lengthLabel2 = " L";
    labels.forceLabel3 = "  F";
  }
  return labels;
}

}  // namespace dorvik
