/*
 * Converts between doubles and locale-independent text: the formatters widen the double to long
 * double and pass it to the extended formatters, and the parsers accept a word only when
 * std::from_chars reads all of it.
 */
#include "gui/units/NumberFormat.h"

#include "gui/units/ExtendedFormat.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace dorvik {

std::string formatGeneral(double value, int significantDigits) {
  // A double converts to long double exactly, so rounding the wider value to
  // the same digits gives the same text.
  if (significantDigits > 18) significantDigits = 18;
  return formatGeneralExtended(static_cast<long double>(value), significantDigits);
}

std::string formatShown(double value) { return formatShortest(static_cast<long double>(value), kShownDigits); }

std::optional<double> parseReal(std::string_view word) {
  // from_chars takes no leading '+', so one is stripped here; "++5" still fails on the second
  // sign.
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  if (word.empty()) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars also reads "inf" and "nan", and only the finiteness test turns those away; a value
  // out of the double range sets ec.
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
