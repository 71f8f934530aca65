#include "gui/units/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace dorvik {
namespace {

std::string stripTrailingZeros(std::string digits) {
  if (digits.find('.') == std::string::npos) return digits;
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (!digits.empty() && digits.back() == '.') digits.pop_back();
  return digits;
}

}  // namespace

std::string formatGeneral(double value, int significantDigits) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0.0) return "0";
  if (significantDigits < 1) significantDigits = 1;
  if (significantDigits > 18) significantDigits = 18;

  // Round once to the significant digits; the exponent of the rounded value
  // decides between fixed and scientific notation.
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                              significantDigits - 1);
  const std::string scientific(buffer, result.ptr);
  const std::size_t ePos = scientific.find('e');
  const std::string mantissa = scientific.substr(0, ePos);
  const int exponent = std::atoi(scientific.c_str() + ePos + 1);

  if (exponent >= -4 && exponent < significantDigits) {
    const int decimals = significantDigits - 1 - exponent;
    result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                           decimals < 0 ? 0 : decimals);
    return stripTrailingZeros(std::string(buffer, result.ptr));
  }
  std::string text = stripTrailingZeros(mantissa) + "E";
  if (exponent < 0) text += "-";
  text += std::to_string(std::abs(exponent));
  return text;
}

std::optional<double> parseReal(std::string_view word) {
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  if (word.empty()) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> parseInteger(std::string_view word) {
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  if (word.empty()) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

}  // namespace dorvik
