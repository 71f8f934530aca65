#pragma once
// Unit texts of the earth-pressure sections of the report, built from the
// report's short labels for the block's unit system (English for 1, SI for 2,
// generic force and length units otherwise).
#include <string>

namespace dorvik {

struct PressureLabels {
  std::string length;          // " IN"
  std::string force;           // " LBS"
  std::string forcePerLength;  // " LBS/IN"
  std::string stress;          // " LBS/IN**2"
  std::string unitWeight;      // " LBS/IN**3  "
};

PressureLabels pressureLabels(int unitSystem);

}  // namespace dorvik
