#pragma once
// General-format text of 80-bit values (the evaluator's intermediate results
// and the numeric edit's display, 18 significant digits), "." as separator
// whatever the locale. Same notation rules as formatGeneral in NumberFormat.h:
// fixed when 0.0001 <= |v| < 10^digits after rounding, else scientific with a
// bare exponent ("1.5E-7", "1E20").
#include <string>

namespace dorvik {

std::string formatGeneralExtended(long double value, int significantDigits);

// A number as a person writes it: the general-format text with the fewest
// significant digits (at most `maxDigits`) that reads back to the same
// double; a value that needs more digits is rounded to `maxDigits`.
//   formatShortest(0.1L, 10)                      "0.1"
//   formatShortest(0.0254 * 100, 10)              "2.54"
//   formatShortest(1.0L / 3, 10)                  "0.3333333333"
std::string formatShortest(long double value, int maxDigits);

}  // namespace dorvik
