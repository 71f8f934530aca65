#pragma once
// How the six items of a soil layer's parameter line map to the columns of
// the layer's parameter table, by soil type (1 soft clay, 2 stiff clay with
// free water, 3 stiff clay without free water, 4 sand, 5 silt, 6 strong rock,
// 7 weak rock). -1 marks an item that the type does not use (written as the
// placeholder "0.0  ", dropped when read).
#include <array>

namespace dorvik {

using ParameterColumns = std::array<int, 6>;

inline const ParameterColumns& parameterColumns(int soilType) {
  static const ParameterColumns clay{0, 1, -1, 2, 3, 4};
  static const ParameterColumns sand{0, -1, 1, -1, 2, 3};
  static const ParameterColumns silt{0, 2, 1, 3, 4, 5};
  static const ParameterColumns strongRock{0, 1, -1, -1, -1, -1};
  static const ParameterColumns weakRock{0, 1, -1, 2, 3, 4};
  static const ParameterColumns none{-1, -1, -1, -1, -1, -1};
  switch (soilType) {
    case 1:
    case 2:
    case 3:
      return clay;
    case 4:
      return sand;
    case 5:
      return silt;
    case 6:
      return strongRock;
    case 7:
      return weakRock;
    default:
      return none;
  }
}

// Item 2 of the line is a cohesive strength (converted with the file's units).
inline bool hasCohesion(int soilType) { return (soilType >= 1 && soilType <= 3) || soilType == 5; }

// The oldest layer layout: five values for the whole layer.
using LegacyParameterColumns = std::array<int, 5>;

inline const LegacyParameterColumns& legacyParameterColumns(int soilType) {
  static const LegacyParameterColumns clay{0, 1, -1, 2, 3};
  static const LegacyParameterColumns sand{0, -1, 1, -1, 2};
  static const LegacyParameterColumns silt{0, 2, 1, 3, 4};
  static const LegacyParameterColumns strongRock{0, 1, -1, -1, -1};
  static const LegacyParameterColumns none{-1, -1, -1, -1, -1};
  switch (soilType) {
    case 1:
    case 2:
    case 3:
      return clay;
    case 4:
      return sand;
    case 5:
      return silt;
    case 6:
      return strongRock;
    default:
      return none;
  }
}

}  // namespace dorvik
