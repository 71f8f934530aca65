/*
 * Turns the dialog's field texts into checked options and the options back into embed command
 * words. Parsing goes through number, which wants the whole trimmed text to be one finite number,
 * and limit, where a blank field means no limit; exact writes each double so it reads back
 * unchanged.
 */
#include "gui/project/EmbedmentOptions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gui/units/NumberFormat.h"

namespace dorvik {
namespace {

std::string trimmed(const std::string& text) {
  // Only spaces and tabs are stripped; an all-blank text comes back empty.
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

double number(const std::string& field, const std::string& given) {
  const std::string text = trimmed(given);
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // Rejects empty text, trailing characters such as "1.5 m", and infinity or NaN.
  if (text.empty() || *end != '\0' || !std::isfinite(value))
    throw EmbedmentOptionError(field + ": \"" + text + "\" is not a number");
  return value;
}

std::optional<double> limit(const std::string& field, const std::string& given) {
  if (trimmed(given).empty()) return std::nullopt;
  const double value = number(field, given);
  if (!(value > 0)) throw EmbedmentOptionError(field + " must be greater than 0");
  return value;
}

// The shortest text that reads back to the value.
std::string exact(double value) {
  // Tries 6 to 17 significant digits and keeps the first text that parses back to the same double.
  for (int digits = 6; digits <= 17; ++digits) {
    const std::string text = formatGeneral(value, digits);
    if (std::strtod(text.c_str(), nullptr) == value) return text;
  }
  return formatGeneral(value, 17);
}

}  // namespace

std::pair<double, double> defaultEmbedmentBracket(double wallLength, double incrementLength) {
  // Example: a wall of 40 with increments of 0.5 gives {0.5, min(120, 175)} = {0.5, 120}.
  return {incrementLength, std::min(3 * wallLength, 350 * incrementLength)};
}

TEmbedmentOptions readEmbedmentOptions(const std::string& maxDeflection, const std::string& maxMoment,
                                       const std::string& from, const std::string& to) {
  TEmbedmentOptions options;
  options.maxDeflection = limit("Maximum deflection", maxDeflection);
  options.maxMoment = limit("Maximum moment", maxMoment);
  options.from = number("From length", from);
  options.to = number("To length", to);
  // Checked after both lengths parse, so a bad To text is reported before a non-positive From;
  // equal lengths pass.
  if (!(options.from > 0)) throw EmbedmentOptionError("From length must be greater than 0");
  if (options.from > options.to) throw EmbedmentOptionError("From length is longer than To length");
  return options;
}

std::vector<std::string> embedmentArguments(const std::string& projectFile, const TEmbedmentOptions& options) {
  std::vector<std::string> words{"embed", projectFile, "--json"};
  if (options.maxDeflection) words.insert(words.end(), {"--max-deflection", exact(*options.maxDeflection)});
  if (options.maxMoment) words.insert(words.end(), {"--max-moment", exact(*options.maxMoment)});
  words.insert(words.end(), {"--from", exact(options.from), "--to", exact(options.to)});
  return words;
}

}  // namespace dorvik
