/*
 * Writes unit label codes out as words for a unit system and computes English-SI conversion
 * factors, both by lookups in the static UnitCodes table. Labels are rewritten by plain substring
 * replacement, so the order in which codes are tried matters: a longer code such as "F2" must go
 * before "F", or English would show "lbs2". Factor instead parses each side of a label into force
 * and length terms and multiplies their table factors.
 */
#include "gui/units/Units.h"

#include <initializer_list>

namespace dorvik {
namespace {

const UnitCode& codeNamed(std::string_view name) {
  for (const UnitCode& unit : UnitCodes())
    if (name == unit.code) return unit;
  // An unknown name falls back to the first entry, "F".
  return UnitCodes()[0];
}

const char* wordFor(const UnitCode& unit, int system) {
  switch (ClampUnitSystem(system)) {
    case kEnglish:
      return unit.english;
    case kSI:
      return unit.si;
    default:
      return unit.generic;
  }
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  std::size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::string::npos) {
    text.replace(pos, from.size(), to);
    // Skipping past the inserted word keeps a word that contains its own code, such as the generic
    // "F" for "F", from being matched again and looping forever.
    pos += to.size();
  }
  return text;
}

// Replaces all occurrences of the first of `codes` that occurs in the text.
std::string replaceFirstFound(std::string text, std::initializer_list<const char*> codes, int system) {
  for (const char* code : codes) {
    if (text.find(code) != std::string::npos) return replaceAll(text, code, wordFor(codeNamed(code), system));
  }
  return text;
}

long double integerPower(long double base, int exponent) {
  long double result = 1;
  for (int i = 0; i < (exponent < 0 ? -exponent : exponent); ++i) result *= base;
  return exponent < 0 ? 1 / result : result;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The product of the force and length terms of one side of a label.
long double sideValue(std::string_view side) {
  long double value = 1;
  std::size_t i = 0;
  while (i < side.size()) {
    const char letter = side[i];
    if (letter != 'F' && letter != 'L') {
      ++i;
      continue;
    }
    ++i;
    std::string code(1, letter);
    const std::string_view digits = letter == 'F' ? "012456" : "0123";
    // Only the listed digits form a longer code: "F3" reads as F and its '3' is then skipped as an
    // unknown character, while "F0" and "L0" mean F and L.
    if (i < side.size() && isDigit(side[i]) && digits.find(side[i]) != std::string_view::npos) {
      if (side[i] != '0') code += side[i];
      ++i;
    }
    int power = 1;
    // Only one digit of power is read: "L^12" counts as L to the first power, and the '2' is
    // skipped.
    if (i + 1 < side.size() && side[i] == '^' && isDigit(side[i + 1])) {
      power = side[i + 1] - '0';
      i += 2;
    }
    value *= integerPower(codeNamed(code).factor, power);
  }
  return value;
}

}  // namespace

int ClampUnitSystem(int system) { return system < kEnglish ? kEnglish : (system > kGeneric ? kGeneric : system); }

const std::array<UnitCode, 10>& UnitCodes() {
  static const std::array<UnitCode, 10> codes = {{
      {"F", "lbs", "kN", "F", 224.8089237L},
      {"F1", "kips", "kN", "F", 0.2248089237L},
      {"F2", "tons", "kN", "F", 0.1124044745L},
      {"L", "in", "m", "L", 39.37007874L},
      {"L1", "in", "mm", "L", 0.03937007874L},
      {"L2", "ft", "m", "L", 3.280839895L},
      {"F4", "lb-sec2/in", "Mg", "M", 5.7101483L},
      {"F5", "sec", "sec", "T", 1.0L},
      {"L3", "rad", "rad", "L", 1.0L},
      {"F6", "slug", "Mg", "F", 68.364249L},
  }};
  return codes;
}

std::string LabelText(std::string_view label, int system) {
  std::string text(label);
  for (const char* code : {"F2", "F1", "F4", "F5", "F6", "F", "L3", "L2", "L1", "L"})
    text = replaceAll(text, code, wordFor(codeNamed(code), system));
  return text;
}

std::string EditLabelText(std::string_view label, int system) {
  std::string text(label);
  if (ClampUnitSystem(system) == kGeneric) return text;
  // Example in English: "F-L/L2" becomes "lbs-L/L2", then L2 is found before L, giving "lbs-L/ft"
  // with the lone L kept.
  text = replaceFirstFound(text, {"F6", "F5", "F4", "F2", "F1", "F"}, system);
  return replaceFirstFound(text, {"L2", "L1", "L3", "L"}, system);
}

std::string AxisLabelText(std::string_view label, int system) {
  std::string text(label);
  if (ClampUnitSystem(system) == kGeneric) return text;
  text = replaceFirstFound(text, {"F2", "F1", "F"}, system);
  return replaceFirstFound(text, {"L2", "L1", "L"}, system);
}

long double Factor(int from, int to, std::string_view label) {
  int exponent = 0;
  if (from == kEnglish && to == kSI) exponent = -1;
  if (from == kSI && to == kEnglish) exponent = 1;
  if (exponent == 0) return 1;
  // Only the first '/' splits; a later '/' is skipped, so the terms after it join the denominator.
  // Example "F/L2^3" from English to SI: 224.8089237 / 3.280839895^3 ≈ 6.366, raised to -1 gives ≈
  // 0.157.
  const std::size_t slash = label.find('/');
  const long double numerator = sideValue(label.substr(0, slash));
  const long double denominator = slash == std::string_view::npos ? 1 : sideValue(label.substr(slash + 1));
  return integerPower(numerator / denominator, exponent);
}

}  // namespace dorvik
