#pragma once
// General-format text of 80-bit values (the evaluator's intermediate results
// and the numeric edit's display, 18 significant digits), "." as separator
// whatever the locale. Same notation rules as formatGeneral in NumberFormat.h:
// fixed when 0.0001 <= |v| < 10^digits after rounding, else scientific with a
// bare exponent ("1.5E-7", "1E20").
#include <string>

namespace dorvik {

std::string formatGeneralExtended(long double value, int significantDigits);

}  // namespace dorvik
