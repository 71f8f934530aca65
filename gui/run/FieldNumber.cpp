#include "gui/run/FieldNumber.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

namespace dorvik {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Mantissa and decimal exponent of "M E X", "M D X" or "M X" with X signed;
// false when the text has no exponent.
bool splitExponent(std::string_view text, std::string_view& mantissa, std::string_view& exponent) {
  for (std::size_t i = text.size(); i-- > 1;) {
    const char c = text[i];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
      mantissa = text.substr(0, i);
      exponent = text.substr(i + 1);
      return true;
    }
    if ((c == '+' || c == '-') && (isDigit(text[i - 1]) || text[i - 1] == '.')) {
      mantissa = text.substr(0, i);
      exponent = text.substr(i);
      return true;
    }
  }
  mantissa = text;
  exponent = {};
  return false;
}

std::optional<double> parsePlain(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<long> parseExponent(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The correctly rounded value of a plain decimal "[+-]digits[.digits]"
// times 10^exponent where both the digits (as an integer) and the power of
// ten are exact doubles: a single multiplication or division then rounds
// once, as the general reader would. Nothing for any other text, which the
// general reader takes.
std::optional<double> shortDecimal(std::string_view mantissa, long exponent) {
  std::size_t i = 0;
  const bool negative = !mantissa.empty() && mantissa[0] == '-';
  if (!mantissa.empty() && (mantissa[0] == '-' || mantissa[0] == '+')) ++i;
  std::uint64_t digits = 0;
  int digitCount = 0;
  int fractionDigits = 0;
  bool point = false;
  bool anyDigit = false;
  for (; i < mantissa.size(); ++i) {
    const char c = mantissa[i];
    if (c == '.' && !point) {
      point = true;
    } else if (isDigit(c)) {
      anyDigit = true;
      if (digits != 0 || c != '0') ++digitCount;
      if (digitCount > 15) return std::nullopt;
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
      if (point) ++fractionDigits;
    } else {
      return std::nullopt;
    }
  }
  if (!anyDigit) return std::nullopt;
  static constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const long scale = exponent - fractionDigits;
  if (scale > 22 || scale < -22) return std::nullopt;
  double value = static_cast<double>(digits);
  value = scale >= 0 ? value * kExactPowers[scale] : value / kExactPowers[-scale];
  return negative ? -value : value;
}

}  // namespace

std::optional<double> ParseFieldNumber(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  const char lead = text.front();
  if (!isDigit(lead) && lead != '.' && lead != '-' && lead != '+') return std::nullopt;  // "nan", "inf"
  std::string_view mantissaText, exponentText;
  const bool hasExponent = splitExponent(text, mantissaText, exponentText);
  if (hasExponent && exponentText.empty()) return std::nullopt;
  long exponent = 0;
  if (!exponentText.empty()) {
    const auto parsed = parseExponent(exponentText);
    if (!parsed || *parsed > 9999 || *parsed < -9999) return std::nullopt;
    exponent = *parsed;
  }
  if (const auto quick = shortDecimal(mantissaText, exponent)) return quick;
  const auto mantissa = parsePlain(mantissaText);
  if (!mantissa) return std::nullopt;
  if (exponent == 0) return *mantissa;
  // Correctly rounded where the standard reader takes it.
  const std::string normal = std::string(mantissaText) + "e" + std::to_string(exponent);
  const char* first = normal.data() + (normal.front() == '+' ? 1 : 0);
  double exact = 0;
  const auto [end, ec] = std::from_chars(first, normal.data() + normal.size(), exact);
  if (ec == std::errc() && end == normal.data() + normal.size()) return exact;
  // Long double keeps the subnormal values that the standard reader refuses.
  const long double value = static_cast<long double>(*mantissa) * std::pow(10.0L, static_cast<long double>(exponent));
  if (!std::isfinite(value) || std::fabs(value) > static_cast<long double>(1.7976931348623157e308)) return std::nullopt;
  return static_cast<double>(value);
}

}  // namespace dorvik
