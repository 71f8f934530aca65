/*
 * Turns --vary arguments into lists of values and numbers their combinations. parseVariedRange
 * parses and expands one argument, and studyCaseCount checks the ranges together and multiplies
 * their sizes. studyCaseValues maps a case index back to one value per range, so a caller can go
 * through indices 0 to count-1 without building the whole grid.
 */
#include "cli/StudyGrid.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace dorvik::cli {
namespace {

double readNumber(const std::string& text, const std::string& varyArgument) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(begin, &end);
  // strtod skips leading spaces but must consume all the rest; empty text, trailing characters,
  // out-of-range results and inf or nan all count as no number.
  if (text.empty() || end != begin + text.size() || errno == ERANGE || !std::isfinite(value))
    throw StudyArgumentError("--vary " + varyArgument + ": \"" + text + "\" is not a number");
  return value;
}

double tenDigits(double value) {
  char buffer[40];
  // Printing with %.10g and reading back rounds to ten significant digits, so 0.1+0.2 =
  // 0.30000000000000004 becomes 0.3.
  std::snprintf(buffer, sizeof buffer, "%.10g", value);
  const double rounded = std::strtod(buffer, nullptr);
  return rounded == 0 ? 0.0 : rounded;  // no "-0"
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

VariedRange parseVariedRange(const std::string& varyArgument) {
  const std::size_t equals = varyArgument.find('=');
  if (equals == std::string::npos)
    throw StudyArgumentError("--vary " + varyArgument + ": write NAME=FROM:TO:STEP (names: " + variedInputNames() +
                             ")");
  const std::string name = varyArgument.substr(0, equals);
  const auto input = variedInputNamed(name);
  if (!input)
    throw StudyArgumentError("--vary " + varyArgument + ": unknown input \"" + name +
                             "\" (names: " + variedInputNames() + ")");
  const std::vector<std::string> parts = split(varyArgument.substr(equals + 1), ':');
  VariedRange range{*input, {}};
  if (parts.size() == 1) {
    range.values.push_back(tenDigits(readNumber(parts[0], varyArgument)));
    return range;
  }
  if (parts.size() != 3) throw StudyArgumentError("--vary " + varyArgument + ": write NAME=FROM:TO:STEP");
  const double from = readNumber(parts[0], varyArgument);
  const double to = readNumber(parts[1], varyArgument);
  const double step = readNumber(parts[2], varyArgument);
  // Equal ends give one value whatever the step, even a zero step.
  if (from == to) {
    range.values.push_back(tenDigits(from));
    return range;
  }
  if (step == 0 || (to - from) / step < 0)
    throw StudyArgumentError("--vary " + varyArgument + ": the step does not lead from " + parts[0] + " to " +
                             parts[1]);
  // The slight widening keeps a quotient just under a whole number from losing the last value:
  // 0:0.3:0.1 gives 0.3/0.1 = 2.9999999999999996, which still floors to 3 steps and 4 values.
  const double steps = std::floor((to - from) / step * (1 + 1e-12) + 1e-9);
  if (steps + 1 > static_cast<double>(kMaxStudyCases))
    throw StudyArgumentError("--vary " + varyArgument + ": more than " + std::to_string(kMaxStudyCases) + " values");
  // Each value is from + i*step rather than a running sum, so rounding errors do not build up
  // along the range.
  for (int i = 0; i <= static_cast<int>(steps); ++i) range.values.push_back(tenDigits(from + i * step));
  return range;
}

std::size_t studyCaseCount(const std::vector<VariedRange>& ranges) {
  std::size_t count = 1;
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j)
      if (ranges[j].input == ranges[i].input)
        throw StudyArgumentError("--vary " + std::string(variedInputName(ranges[i].input)) + " is given twice");
    count *= ranges[i].values.size();
    // Checking after every factor keeps the product small: each range holds at most kMaxStudyCases
    // values, so the count cannot overflow before it throws.
    if (count > kMaxStudyCases)
      throw StudyArgumentError("the study has more than " + std::to_string(kMaxStudyCases) +
                               " cases; vary fewer inputs or use larger steps");
  }
  return count;
}

std::vector<VariedValue> studyCaseValues(const std::vector<VariedRange>& ranges, std::size_t index) {
  std::vector<VariedValue> values(ranges.size());
  // The last range varies fastest. With sizes 2 and 3, index 4 gives 4%3 = 1 for the second range,
  // then 4/3 = 1 gives 1%2 = 1 for the first.
  for (std::size_t i = ranges.size(); i-- > 0;) {
    const std::size_t n = ranges[i].values.size();
    values[i] = VariedValue{ranges[i].input, ranges[i].values[index % n]};
    index /= n;
  }
  return values;
}

}  // namespace dorvik::cli
