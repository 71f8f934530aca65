#pragma once
// Numbers as the project data file, the input tables and the plot axes show
// them: general format with a given number of significant digits, "." as the
// decimal separator whatever the locale.
//
//   formatGeneral(100, 8)          "100"
//   formatGeneral(0.0001, 8)       "0.0001"
//   formatGeneral(0.00001, 8)      "1E-5"
//   formatGeneral(123456789, 8)    "1.2345679E8"
//   formatGeneral(-2.5e-7, 8)      "-2.5E-7"
//   formatGeneral(0, 8)            "0"
//
// Fixed notation is used when the rounded value satisfies
// 0.0001 <= |v| < 10^digits, scientific notation otherwise.
#include <optional>
#include <string>
#include <string_view>

namespace dorvik {

std::string formatGeneral(double value, int significantDigits);

// The numbers of numeric edits and table cells: the shortest text, at most
// 10 significant digits, that reads back to the value ("0.1", "2.54").
inline constexpr int kShownDigits = 10;
std::string formatShown(double value);

// The project data file's number format (8 significant digits).
inline std::string formatFileNumber(double value) { return formatGeneral(value, 8); }

// Parses a whole word as a real number with "." as separator (no locale);
// leading "+" allowed. Returns nothing for an empty word, trailing garbage,
// or a value that is not finite.
std::optional<double> parseReal(std::string_view word);

// Parses a whole word as a signed 32-bit integer (no locale).
std::optional<int> parseInteger(std::string_view word);

}  // namespace dorvik
