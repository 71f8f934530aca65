/*
 * Builds the unit texts from fixed-width short labels, so column headings keep their width in any
 * unit system; systems other than 1 or 2 get generic L and F.
 */
#include "engine/pressure/PressureLabels.h"

namespace dorvik {

PressureLabels pressureLabels(int unitSystem) {
  std::string lengthLabel3 = "  L", forceLabel4 = "   F", lengthLabel2 = " L";
  if (unitSystem == 1) {
    lengthLabel3 = " IN";
    forceLabel4 = " LBS";
    lengthLabel2 = "IN";
  } else if (unitSystem == 2) {
    lengthLabel3 = "  M";
    forceLabel4 = "  KN";
    lengthLabel2 = " M";
  }
  const std::string slashLabel = "/", powerLabel = "**", twoLabel = "2", threeLabel = "3  ";
  PressureLabels labels;
  labels.length = lengthLabel3;
  labels.force = forceLabel4;
  labels.forcePerLength = forceLabel4 + slashLabel + lengthLabel2;
  // SI gives "  KN" + "/" + " M" + "**" + "2", that is "  KN/ M**2".
  labels.stress = forceLabel4 + slashLabel + lengthLabel2 + powerLabel + twoLabel;
  labels.unitWeight = forceLabel4 + slashLabel + lengthLabel2 + powerLabel + threeLabel;
  return labels;
}

}  // namespace dorvik
