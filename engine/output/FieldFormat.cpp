#include "engine/output/FieldFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace dorvik {
namespace {

std::string rightAligned(const std::string& text, int width) {
  if (width <= 0) return std::string();
  if (static_cast<int>(text.size()) > width) return std::string(width, '*');
  return std::string(width - text.size(), ' ') + text;
}

// NaN and infinities have no digits to place; they are written as text.
bool specialValue(double value, int width, std::string& out) {
  if (std::isnan(value)) {
    out = rightAligned("NaN", width);
    return true;
  }
  if (std::isinf(value)) {
    out = rightAligned(value < 0 ? "-Inf" : "Inf", width);
    return true;
  }
  return false;
}

// Digits and exponent of |value| rounded to `digits` significant digits:
// |value| = 0.DIGITS x 10^exponent. Zero gives all zeros and exponent 0.
void significantDigits(double value, int digits, std::string& mantissa, int& exponent) {
  if (value == 0.0) {
    mantissa.assign(digits, '0');
    exponent = 0;
    return;
  }
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, digits - 1);
  *result.ptr = '\0';
  // buffer: d.ddde+xx
  mantissa.clear();
  const char* p = buffer;
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') mantissa.push_back(*p);
  exponent = std::atoi(p + 1) + 1;
}

std::string exponentText(int exponent, char letter) {
  char buffer[16];
  if (std::abs(exponent) <= 99)
    std::snprintf(buffer, sizeof buffer, "%c%c%02d", letter, exponent < 0 ? '-' : '+', std::abs(exponent));
  else
    std::snprintf(buffer, sizeof buffer, "%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return buffer;
}

// Ew.d / Dw.d: 0.ddd, or .ddd when the field has no room for the zero.
std::string scientificFraction(double value, int width, int decimals, char letter) {
  std::string special;
  if (specialValue(value, width, special)) return special;
  if (decimals < 1) decimals = 1;
  std::string mantissa;
  int exponent = 0;
  significantDigits(value, decimals, mantissa, exponent);
  const std::string sign = std::signbit(value) && value != 0.0 ? "-" : "";
  const std::string body = "." + mantissa + exponentText(exponent, letter);
  const std::string full = sign + "0" + body;
  if (static_cast<int>(full.size()) <= width) return rightAligned(full, width);
  return rightAligned(sign + body, width);
}

}  // namespace

std::string blanks(int count) { return count > 0 ? std::string(count, ' ') : std::string(); }

std::string fieldI(long long value, int width) { return rightAligned(std::to_string(value), width); }

std::string fieldF(double value, int width, int decimals) {
  std::string special;
  if (specialValue(value, width, special)) return special;
  if (decimals < 0) decimals = 0;
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::fixed, decimals);
  std::string digits(buffer, result.ec == std::errc() ? result.ptr : buffer);
  if (digits.empty()) return std::string(width, '*');
  const std::string sign = value < 0.0 ? "-" : "";
  std::string full = sign + digits;
  if (static_cast<int>(full.size()) > width && digits.size() > 1 && digits[0] == '0' && digits[1] == '.')
    full = sign + digits.substr(1);  // the optional leading zero goes first
  return rightAligned(full, width);
}

std::string fieldE(double value, int width, int decimals) {
  return scientificFraction(value, width, decimals, 'E');
}

std::string fieldD(double value, int width, int decimals) {
  return scientificFraction(value, width, decimals, 'D');
}

std::string field1PE(double value, int width, int decimals) {
  std::string special;
  if (specialValue(value, width, special)) return special;
  if (decimals < 0) decimals = 0;
  std::string mantissa;
  int exponent = 0;
  significantDigits(value, decimals + 1, mantissa, exponent);
  if (value != 0.0) exponent -= 1;
  const std::string sign = std::signbit(value) && value != 0.0 ? "-" : "";
  std::string text = sign + mantissa.substr(0, 1) + "." + mantissa.substr(1) + exponentText(exponent, 'E');
  return rightAligned(text, width);
}

std::string fieldL(bool value, int width) { return rightAligned(value ? "T" : "F", width); }

std::string fieldA(const std::string& text, int width) {
  if (width <= 0) return std::string();
  if (static_cast<int>(text.size()) >= width) return text.substr(0, width);
  return std::string(width - text.size(), ' ') + text;
}

std::string freeReal(double value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-Inf" : "Inf");
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);  // shortest round trip
  return std::string(buffer, result.ptr);
}

}  // namespace dorvik
