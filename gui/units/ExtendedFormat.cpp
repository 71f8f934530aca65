/*
 * Formats long double values in general notation. The value is first printed in scientific form
 * with the requested significant digits, and the exponent after rounding decides between fixed and
 * scientific output. formatShortest tries increasing digit counts until the text reads back to the
 * same double, then rewrites that shorter value with the full digit count.
 */
#include "gui/units/ExtendedFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace dorvik {
namespace {

// Only text with a point loses zeros, so "100" stays, "2.5400" becomes "2.54" and "3.000" becomes
// "3".
std::string stripTrailingZeros(std::string digits) {
  if (digits.find('.') == std::string::npos) return digits;
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (!digits.empty() && digits.back() == '.') digits.pop_back();
  return digits;
}

}  // namespace

std::string formatGeneralExtended(long double value, int significantDigits) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0.0L) return "0";
  if (significantDigits < 1) significantDigits = 1;
  if (significantDigits > 20) significantDigits = 20;

  char buffer[128];
  // The scientific precision counts the digits after the point, hence one fewer than the
  // significant digits.
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, significantDigits - 1);
  const std::string scientific(buffer, result.ptr);
  const std::size_t ePos = scientific.find('e');
  const std::string mantissa = scientific.substr(0, ePos);
  // The exponent comes after rounding: with five digits, 9.99996 prints as "1.0000e+01", so the
  // exponent is 1 and fixed output with three decimals gives "10.000", then "10".
  const int exponent = std::atoi(scientific.c_str() + ePos + 1);

  if (exponent >= -4 && exponent < significantDigits) {
    const int decimals = significantDigits - 1 - exponent;
    result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals < 0 ? 0 : decimals);
    return stripTrailingZeros(std::string(buffer, result.ptr));
  }
  // The mantissa is stripped, and the exponent is written without "+" or leading zeros: 1.5e-07
  // becomes "1.5E-7".
  std::string text = stripTrailingZeros(mantissa) + "E";
  if (exponent < 0) text += "-";
  text += std::to_string(std::abs(exponent));
  return text;
}

std::string formatShortest(long double value, int maxDigits) {
  if (!std::isfinite(value) || value == 0.0L) return formatGeneralExtended(value, maxDigits);
  // The read-back comparison is made in double precision, not the full long double.
  const double target = static_cast<double>(value);
  for (int digits = 1; digits < maxDigits; ++digits) {
    const std::string text = formatGeneralExtended(value, digits);
    double readBack = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), readBack);
    if (ec == std::errc() && end == text.data() + text.size() && readBack == target) {
      // The notation follows maxDigits (20, not 2E1): the shorter value
      // written with maxDigits digits loses its trailing zeros.
      long double shorter = 0;
      std::from_chars(text.data(), text.data() + text.size(), shorter);
      return formatGeneralExtended(shorter, maxDigits);
    }
  }
  // No shorter text read back to the double, so the value is rounded to maxDigits.
  return formatGeneralExtended(value, maxDigits);
}

}  // namespace dorvik
