#pragma once
// The fills of the soil strip by layer code: texture pictures for clay (1),
// sand (7), silt (8), strong rock (9), weak rock (10) and the codes 11 and
// 12; hatchings for 2 to 6; no fill for any other code.
#include <QBrush>

namespace dorvik {

// `pixelsPerInch` picks the texture size (screen or print resolution).
QBrush SoilFillBrush(int code, int pixelsPerInch);

}  // namespace dorvik
