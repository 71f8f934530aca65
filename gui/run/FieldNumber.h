#pragma once
// Numbers as the engine writes them into the fixed-column fields of its
// report and plot data file: "0.1414E+03", and with a three-digit exponent
// the letter left out ("0.534-320", "-0.572+306"). A field of asterisks (a
// value too wide for it) is no number.
#include <optional>
#include <string_view>

namespace dorvik {

// The value of one field, or nothing when the text is not such a number or
// lies outside the range of a double.
std::optional<double> ParseFieldNumber(std::string_view text);

}  // namespace dorvik
