#include "gui/run/FieldNumber.h"

#include <charconv>
#include <cmath>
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
  const auto mantissa = parsePlain(mantissaText);
  if (!mantissa) return std::nullopt;
  long exponent = 0;
  if (!exponentText.empty()) {
    const auto parsed = parseExponent(exponentText);
    if (!parsed || *parsed > 9999 || *parsed < -9999) return std::nullopt;
    exponent = *parsed;
  }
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
