#include "engine/output/FieldFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace dorvik {
namespace {

// Every field is assembled in a small stack buffer; the report writes
// hundreds of thousands of them in a large run.
constexpr int kBufferSize = 400;

struct FieldText {
  char text[kBufferSize];
  int length = 0;
  void append(char c) {
    if (length < kBufferSize) text[length++] = c;
  }
  void append(const char* s, int n) {
    if (n > kBufferSize - length) n = kBufferSize - length;
    if (n <= 0) return;
    std::memcpy(text + length, s, static_cast<std::size_t>(n));
    length += n;
  }
};

// Blanks copied rather than filled: appending a copy is the cheaper call.
constexpr char kBlankRun[] = "                                                                ";
constexpr int kBlankRunLength = sizeof kBlankRun - 1;

void appendBlankRun(std::string& out, int count) {
  for (; count > kBlankRunLength; count -= kBlankRunLength) out.append(kBlankRun, kBlankRunLength);
  if (count > 0) out.append(kBlankRun, static_cast<std::size_t>(count));
}

void appendRightAligned(std::string& out, const char* text, int length, int width) {
  if (width <= 0) return;
  if (length > width) {
    out.append(static_cast<std::size_t>(width), '*');
    return;
  }
  if (width <= kBlankRunLength) {  // one append for the whole field, blanks copied in one block
    char field[kBlankRunLength];
    std::memcpy(field, kBlankRun, kBlankRunLength);
    std::memcpy(field + (width - length), text, static_cast<std::size_t>(length));
    out.append(field, static_cast<std::size_t>(width));
    return;
  }
  if (width <= kBufferSize) {
    char field[kBufferSize];
    const int pad = width - length;
    for (int i = 0; i < pad; ++i) field[i] = ' ';
    std::memcpy(field + pad, text, static_cast<std::size_t>(length));
    out.append(field, static_cast<std::size_t>(width));
    return;
  }
  appendBlankRun(out, width - length);
  out.append(text, static_cast<std::size_t>(length));
}

void appendRightAligned(std::string& out, const FieldText& field, int width) {
  appendRightAligned(out, field.text, field.length, width);
}

std::string rightAligned(const char* text, int length, int width) {
  std::string out;
  appendRightAligned(out, text, length, width);
  return out;
}

std::string rightAligned(const FieldText& field, int width) { return rightAligned(field.text, field.length, width); }

// NaN and infinities have no digits to place; they are written as text.
bool appendSpecialValue(std::string& out, double value, int width) {
  if (std::isnan(value)) {
    appendRightAligned(out, "NaN", 3, width);
    return true;
  }
  if (std::isinf(value)) {
    if (value < 0)
      appendRightAligned(out, "-Inf", 4, width);
    else
      appendRightAligned(out, "Inf", 3, width);
    return true;
  }
  return false;
}

bool specialValue(double value, int width, std::string& out) {
  out.clear();
  return appendSpecialValue(out, value, width);
}

// Powers of ten that a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;
constexpr int kMostFastDigits = 15;  // integers below 10^15 are exact with room to spare

// |value| times 10^scale in one correctly rounded operation: the result is
// within half a unit in the last place of the exact product.
bool scaled(double magnitude, int scale, double& result) {
  if (scale > kLargestExactPower || scale < -kLargestExactPower) return false;
  result = scale >= 0 ? magnitude * kExactPowers[scale] : magnitude / kExactPowers[-scale];
  return true;
}

// `scaledValue` rounded to the nearest integer when the rounding is decided
// beyond doubt: the exact product lies within one part in 2^52 of it, so a
// fraction that is not that close to one half rounds the same way as the
// exact binary value would. Ties and near ties are left to the caller.
bool roundedSurely(double scaledValue, double& rounded) {
  const double whole = std::floor(scaledValue);
  const double fraction = scaledValue - whole;  // exact below 2^52
  const double doubt = (scaledValue + 1.0) * 4.5e-16;
  if (std::fabs(fraction - 0.5) <= doubt) return false;
  rounded = fraction > 0.5 ? whole + 1.0 : whole;
  return true;
}

// Writes the `count` lowest decimal digits of `number` (leading zeros
// included) to `out`.
void placeDigits(double number, int count, char* out) {
  auto integer = static_cast<unsigned long long>(number);
  for (int i = count - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + integer % 10);
    integer /= 10;
  }
}

// The decimal exponent of `magnitude` or one less: 2^(binary - 1) <=
// magnitude < 2^binary, read from the bits; floor((binary - 1) log10 2) by
// an integer product, exact over the range of doubles.
int decimalExponentEstimate(double magnitude) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int binary = static_cast<int>((bits >> 52) & 0x7ff) - 1022;
  return ((binary - 1) * 78913) >> 18;
}

constexpr std::int64_t kIntegerPowers[] = {
    1,         10,         100,         1000,         10000,         100000,         1000000,         10000000,
    100000000, 1000000000, 10000000000, 100000000000, 1000000000000, 10000000000000, 100000000000000, 1000000000000000};

// |magnitude| (positive, normal) rounded to `digits` significant digits as
// an integer: magnitude ~ number x 10^(exponent - digits). False when the
// value lies outside the exact powers or too near a tie.
bool significandQuickly(double magnitude, int digits, std::uint64_t& number, int& exponent) {
  if (digits < 1 || digits > kMostFastDigits || !(magnitude >= 2.2250738585072014e-308)) return false;
  // magnitude * 10^scale should lie in [10^(digits-1), 10^digits); the
  // estimate is the decimal exponent or one less, so at most one step down.
  int scale = digits - 1 - decimalExponentEstimate(magnitude);
  double m = 0;
  if (!scaled(magnitude, scale, m)) return false;
  if (m >= kExactPowers[digits] && !scaled(magnitude, --scale, m)) return false;
  if (m < kExactPowers[digits - 1] || m >= kExactPowers[digits]) return false;
  // Below 10^15 the truncation is the floor and the fraction is exact; the
  // rounding is decided beyond doubt as in roundedSurely.
  const auto whole = static_cast<std::int64_t>(m);
  const double fraction = m - static_cast<double>(whole);
  if (std::fabs(fraction - 0.5) <= (m + 1.0) * 4.5e-16) return false;
  std::int64_t rounded = fraction > 0.5 ? whole + 1 : whole;
  if (rounded == kIntegerPowers[digits]) {  // 9.99.. rounded up to 10.0..
    rounded = kIntegerPowers[digits - 1];
    --scale;
  }
  number = static_cast<std::uint64_t>(rounded);
  exponent = digits - scale;
  return true;
}

// "00" to "99", for writing two digits at a time.
struct DigitPairs {
  char text[200];
  constexpr DigitPairs() : text() {
    for (int i = 0; i < 100; ++i) {
      text[2 * i] = static_cast<char>('0' + i / 10);
      text[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
  }
};
constexpr DigitPairs kDigitPairs;

// Writes the `count` lowest decimal digits of `number` (leading zeros
// included) backwards, ending before `end`; returns where they begin.
char* placeDigitsBefore(char* end, std::uint64_t number, int count) {
  for (; count >= 2; count -= 2) {
    end -= 2;
    std::memcpy(end, kDigitPairs.text + 2 * (number % 100), 2);
    number /= 100;
  }
  if (count > 0) *--end = static_cast<char>('0' + number % 10);
  return end;
}

// The common case of significantDigits without a general conversion.
bool significantDigitsQuickly(double magnitude, int digits, char* mantissa, int& exponent) {
  std::uint64_t number = 0;
  if (!significandQuickly(magnitude, digits, number, exponent)) return false;
  placeDigits(static_cast<double>(number), digits, mantissa);
  return true;
}

// Digits and exponent of |value| rounded to `digits` significant digits:
// |value| = 0.DIGITS x 10^exponent. Zero gives all zeros and exponent 0.
// Returns the number of digits placed in `mantissa`.
int significantDigits(double value, int digits, char* mantissa, int& exponent) {
  if (value == 0.0) {
    std::memset(mantissa, '0', digits);
    exponent = 0;
    return digits;
  }
  if (significantDigitsQuickly(std::fabs(value), digits, mantissa, exponent)) return digits;
  char buffer[kBufferSize];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, digits - 1);
  // buffer: d.ddde+xx
  int count = 0;
  const char* p = buffer;
  for (; p != result.ptr && *p != 'e'; ++p)
    if (*p != '.') mantissa[count++] = *p;
  int power = 0;
  const char* q = p + 1;
  const bool negative = q != result.ptr && *q == '-';
  if (q != result.ptr && (*q == '-' || *q == '+')) ++q;
  for (; q != result.ptr; ++q) power = power * 10 + (*q - '0');
  exponent = (negative ? -power : power) + 1;
  return count;
}

// The shortest text that reads back as `value`, as std::to_chars writes it
// (fixed or scientific, whichever is shorter, fixed on a tie), when its
// digits are found without a general conversion: the value rounded to 14
// significant digits, trailing zeros dropped, must read back exactly. A
// shorter text lies within half a unit in the last place of the value, far
// nearer than half a step of 14 digits, so it would have been found.
// Fixed notation shows an integer's exact digits, which are the padded
// ones below 2^53 only. False for anything else, which the general
// conversion then writes.
bool appendShortestQuickly(std::string& out, double value) {
  constexpr int kShortestDigits = 14;
  std::uint64_t number = 0;
  int exponent = 0;
  const double magnitude = std::fabs(value);
  if (!significandQuickly(magnitude, kShortestDigits, number, exponent)) return false;
  int count = kShortestDigits;
  // At most 13 trailing zeros: dropped eight, four, two and one at a time.
  if (number % 100000000 == 0) {
    number /= 100000000;
    count -= 8;
  }
  if (number % 10000 == 0) {
    number /= 10000;
    count -= 4;
  }
  if (number % 100 == 0) {
    number /= 100;
    count -= 2;
  }
  if (number % 10 == 0) {
    number /= 10;
    --count;
  }
  double back = 0;
  if (!scaled(static_cast<double>(number), exponent - count, back) || back != magnitude) return false;

  // Digits are copied 16 at a time (at most 14 of them count): fixed-size
  // copies cost a few moves, and the text has room beyond its end.
  char digits[2 * 16] = {};
  placeDigitsBefore(digits + count, number, count);
  const int point = exponent - 1;  // the value is d.ddd times 10^point
  const int pointDigits = std::abs(point);
  const int scientificLength = count + (count > 1 ? 1 : 0) + 2 + (pointDigits >= 100 ? 3 : 2);
  const int fixedLength = point >= count - 1 ? point + 1 : point >= 0 ? count + 1 : count + 1 - point;
  char text[64];
  int length = 0;
  if (value < 0) text[length++] = '-';
  if (fixedLength <= scientificLength) {
    if (point >= count - 1) {                             // an integer, written with its exact digits
      if (magnitude >= 9007199254740992.0) return false;  // above 2^53 they may differ from the padded ones
      std::memcpy(text + length, digits, 16);
      length += count;
      for (int i = count; i <= point; ++i) text[length++] = '0';
    } else if (point >= 0) {
      std::memcpy(text + length, digits, 16);
      length += point + 1;
      text[length++] = '.';
      std::memcpy(text + length, digits + point + 1, 16);
      length += count - point - 1;
    } else {
      text[length++] = '0';
      text[length++] = '.';
      for (int i = -1; i > point; --i) text[length++] = '0';
      std::memcpy(text + length, digits, 16);
      length += count;
    }
  } else {
    text[length++] = digits[0];
    if (count > 1) {
      text[length++] = '.';
      std::memcpy(text + length, digits + 1, 16);
      length += count - 1;
    }
    text[length++] = 'e';
    text[length++] = point < 0 ? '-' : '+';
    if (pointDigits >= 100) text[length++] = static_cast<char>('0' + pointDigits / 100);
    text[length++] = static_cast<char>('0' + pointDigits / 10 % 10);
    text[length++] = static_cast<char>('0' + pointDigits % 10);
  }
  out.append(text, static_cast<std::size_t>(length));
  return true;
}

// |value| with `decimals` decimals as std::to_chars writes it in fixed
// notation ("12.340", "0.500", "7" without decimals), when the digits are
// decided beyond doubt. Returns the text's length, or 0.
int fixedQuickly(double magnitude, int decimals, char* buffer) {
  double m = 0;
  if (!scaled(magnitude, decimals, m) || !(m < kExactPowers[kMostFastDigits])) return 0;
  double rounded = 0;
  if (!roundedSurely(m, rounded)) return 0;
  const double whole = std::floor(rounded / kExactPowers[decimals]);
  int wholeDigits = 1;
  while (wholeDigits < kMostFastDigits && whole >= kExactPowers[wholeDigits]) ++wholeDigits;
  placeDigits(whole, wholeDigits, buffer);
  if (decimals == 0) return wholeDigits;
  buffer[wholeDigits] = '.';
  placeDigits(rounded - whole * kExactPowers[decimals], decimals, buffer + wholeDigits + 1);
  return wholeDigits + 1 + decimals;
}

// Fw.d of a value whose digits are decided beyond doubt, the text of
// fixedQuickly placed as appendFieldF places it, written right to left
// into `field` (room for kBlankRunLength characters, of which the first
// `width` are the field); false for anything else (NaN and infinities
// included).
bool writeFixedQuickly(char* field, double value, int width, int decimals) {
  if (width <= 0 || width > kBlankRunLength || decimals < 0 || decimals >= kMostFastDigits) return false;
  double m = 0;
  if (!scaled(std::fabs(value), decimals, m) || !(m < kExactPowers[kMostFastDigits])) return false;
  const auto truncated = static_cast<std::int64_t>(m);
  const double fraction = m - static_cast<double>(truncated);  // exact below 2^52
  if (std::fabs(fraction - 0.5) <= (m + 1.0) * 4.5e-16) return false;
  const auto rounded = static_cast<std::uint64_t>(fraction > 0.5 ? truncated + 1 : truncated);
  const std::uint64_t whole = rounded / static_cast<std::uint64_t>(kIntegerPowers[decimals]);
  int wholeDigits = 1;
  while (wholeDigits < kMostFastDigits && whole >= static_cast<std::uint64_t>(kIntegerPowers[wholeDigits]))
    ++wholeDigits;
  const bool negative = value < 0.0;
  int length = (negative ? 1 : 0) + wholeDigits + (decimals > 0 ? 1 + decimals : 0);
  // The optional leading zero of 0.ddd is dropped first when space is short.
  const bool dropZero = decimals > 0 && whole == 0 && length > width;
  if (dropZero) --length;
  if (length > width) {
    std::memset(field, '*', static_cast<std::size_t>(width));
    return true;
  }
  std::memcpy(field, kBlankRun, kBlankRunLength);
  char* p = field + width;
  if (decimals > 0) {
    p = placeDigitsBefore(p, rounded - whole * static_cast<std::uint64_t>(kIntegerPowers[decimals]), decimals);
    *--p = '.';
  }
  if (!dropZero) p = placeDigitsBefore(p, whole, wholeDigits);
  if (negative) *--p = '-';
  return true;
}

bool appendFixedQuickly(std::string& out, double value, int width, int decimals) {
  char field[kBlankRunLength];
  if (!writeFixedQuickly(field, value, width, decimals)) return false;
  out.append(field, static_cast<std::size_t>(width));
  return true;
}

void appendExponent(FieldText& field, int exponent, char letter) {
  const int magnitude = std::abs(exponent);
  if (magnitude <= 99) {
    field.append(letter);
    field.append(exponent < 0 ? '-' : '+');
    field.append(static_cast<char>('0' + magnitude / 10));
    field.append(static_cast<char>('0' + magnitude % 10));
  } else {
    field.append(exponent < 0 ? '-' : '+');
    field.append(static_cast<char>('0' + magnitude / 100));
    field.append(static_cast<char>('0' + magnitude / 10 % 10));
    field.append(static_cast<char>('0' + magnitude % 10));
  }
}

// Ew.d / Dw.d of a value whose digits are decided without a general
// conversion, written right to left into `field` (room for kBlankRunLength
// characters, of which the first `width` are the field); false for
// anything else (NaN and infinities included).
bool writeScientificQuickly(char* field, double value, int width, int decimals, char letter) {
  if (width <= 0 || width > kBlankRunLength || decimals < 1 || decimals > kMostFastDigits) return false;
  std::uint64_t number = 0;
  int exponent = 0;
  if (value != 0.0 && !significandQuickly(std::fabs(value), decimals, number, exponent)) return false;
  const bool negative = std::signbit(value) && value != 0.0;
  const int length = (negative ? 1 : 0) + 1 + decimals + 4;  // -.ddddE+xx
  if (length > width) {
    std::memset(field, '*', static_cast<std::size_t>(width));
    return true;
  }
  std::memcpy(field, kBlankRun, kBlankRunLength);
  char* p = field + width;
  const int magnitude = std::abs(exponent);
  const char sign = exponent < 0 ? '-' : '+';
  if (magnitude <= 99) {
    p = placeDigitsBefore(p, static_cast<std::uint64_t>(magnitude), 2);
    *--p = sign;
    *--p = letter;
  } else {
    p = placeDigitsBefore(p, static_cast<std::uint64_t>(magnitude), 3);
    *--p = sign;
  }
  p = placeDigitsBefore(p, number, decimals);
  *--p = '.';
  if (length < width) *--p = '0';
  if (negative) *--p = '-';
  return true;
}

bool appendScientificQuickly(std::string& out, double value, int width, int decimals, char letter) {
  char field[kBlankRunLength];
  if (!writeScientificQuickly(field, value, width, decimals, letter)) return false;
  out.append(field, static_cast<std::size_t>(width));
  return true;
}

// Ew.d / Dw.d: 0.ddd, or .ddd when the field has no room for the zero.
void appendScientificFraction(std::string& out, double value, int width, int decimals, char letter) {
  if (appendScientificQuickly(out, value, width, decimals, letter)) return;
  if (appendSpecialValue(out, value, width)) return;
  if (decimals < 1) decimals = 1;
  if (decimals > kBufferSize / 2) decimals = kBufferSize / 2;
  char mantissa[kBufferSize];
  int exponent = 0;
  const int count = significantDigits(value, decimals, mantissa, exponent);
  const bool negative = std::signbit(value) && value != 0.0;

  FieldText exponentText;
  appendExponent(exponentText, exponent, letter);
  const int bodyLength = 1 + count + exponentText.length;  // .ddddE+xx
  const int signLength = negative ? 1 : 0;
  const bool withZero = signLength + 1 + bodyLength <= width;
  FieldText field;
  if (negative) field.append('-');
  if (withZero) field.append('0');
  field.append('.');
  field.append(mantissa, count);
  field.append(exponentText.text, exponentText.length);
  appendRightAligned(out, field, width);
}

}  // namespace

std::string blanks(int count) { return count > 0 ? std::string(count, ' ') : std::string(); }

void appendBlanks(std::string& out, int count) { appendBlankRun(out, count); }

void appendFieldI(std::string& out, long long value, int width) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  appendRightAligned(out, buffer, static_cast<int>(result.ptr - buffer), width);
}

std::string fieldI(long long value, int width) {
  std::string out;
  appendFieldI(out, value, width);
  return out;
}

void appendFieldF(std::string& out, double value, int width, int decimals) {
  if (appendFixedQuickly(out, value, width, decimals)) return;
  if (appendSpecialValue(out, value, width)) return;
  if (decimals < 0) decimals = 0;
  char buffer[kBufferSize];
  int digits = fixedQuickly(std::fabs(value), decimals, buffer);
  if (digits == 0) {
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) {
      if (width > 0) out.append(static_cast<std::size_t>(width), '*');
      return;
    }
    digits = static_cast<int>(result.ptr - buffer);
  }
  const bool negative = value < 0.0;
  // The optional leading zero of 0.ddd is dropped first when space is short.
  const bool optionalZero = digits > 1 && buffer[0] == '0' && buffer[1] == '.';
  const char* text = buffer;
  if (optionalZero && (negative ? 1 : 0) + digits > width) {
    ++text;
    --digits;
  }
  if (!negative) {
    appendRightAligned(out, text, digits, width);
    return;
  }
  FieldText full;
  full.append('-');
  full.append(text, digits);
  appendRightAligned(out, full, width);
}

std::string fieldF(double value, int width, int decimals) {
  std::string out;
  appendFieldF(out, value, width, decimals);
  return out;
}

void appendFieldE(std::string& out, double value, int width, int decimals) {
  appendScientificFraction(out, value, width, decimals, 'E');
}

void appendFieldD(std::string& out, double value, int width, int decimals) {
  appendScientificFraction(out, value, width, decimals, 'D');
}

std::string fieldE(double value, int width, int decimals) {
  std::string out;
  appendFieldE(out, value, width, decimals);
  return out;
}

std::string fieldD(double value, int width, int decimals) {
  std::string out;
  appendFieldD(out, value, width, decimals);
  return out;
}

std::string field1PE(double value, int width, int decimals) {
  std::string special;
  if (specialValue(value, width, special)) return special;
  if (decimals < 0) decimals = 0;
  if (decimals > kBufferSize / 2) decimals = kBufferSize / 2;
  char mantissa[kBufferSize];
  int exponent = 0;
  const int count = significantDigits(value, decimals + 1, mantissa, exponent);
  if (value != 0.0) exponent -= 1;
  FieldText text;
  if (std::signbit(value) && value != 0.0) text.append('-');
  text.append(mantissa[0]);
  text.append('.');
  text.append(mantissa + 1, count - 1);
  appendExponent(text, exponent, 'E');
  return rightAligned(text, width);
}

std::string fieldL(bool value, int width) { return rightAligned(value ? "T" : "F", 1, width); }

std::string fieldA(const std::string& text, int width) {
  if (width <= 0) return std::string();
  if (static_cast<int>(text.size()) >= width) return text.substr(0, width);
  return std::string(width - text.size(), ' ') + text;
}

void appendFreeReal(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += std::isnan(value) ? "NaN" : (value < 0 ? "-Inf" : "Inf");
    return;
  }
  if (appendShortestQuickly(out, value)) return;
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);  // shortest round trip
  out.append(buffer, result.ptr);
}

std::string freeReal(double value) {
  std::string out;
  appendFreeReal(out, value);
  return out;
}

void FieldWriter::flush() {
  out_.append(buffer_, static_cast<std::size_t>(length_));
  length_ = 0;
}

void FieldWriter::wideBlanks(int count) {
  static_assert(kRoom >= kBlankRunLength, "a field is written with a whole block of blanks");
  flush();
  appendBlankRun(out_, count);
}

void FieldWriter::text(std::string_view text) {
  if (length_ + static_cast<int>(text.size()) > kCapacity) flush();
  if (static_cast<int>(text.size()) > kCapacity) {
    out_.append(text);
    return;
  }
  std::memcpy(buffer_ + length_, text.data(), text.size());
  length_ += static_cast<int>(text.size());
}

void FieldWriter::fieldI(long long value, int width) {
  char digits[32];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  const int length = static_cast<int>(result.ptr - digits);
  char* at = room(width);
  if (!at || width <= 0) {
    flush();
    appendRightAligned(out_, digits, length, width);
    return;
  }
  if (length > width) {
    std::memset(at, '*', static_cast<std::size_t>(width));
  } else {
    std::memcpy(at, kBlankRun, kBlankRunLength);
    std::memcpy(at + (width - length), digits, static_cast<std::size_t>(length));
  }
  length_ += width;
}

void FieldWriter::fieldF(double value, int width, int decimals) {
  char* at = room(width);
  if (at && writeFixedQuickly(at, value, width, decimals)) {
    length_ += width;
    return;
  }
  flush();
  appendFieldF(out_, value, width, decimals);
}

void FieldWriter::fieldE(double value, int width, int decimals) {
  char* at = room(width);
  if (at && writeScientificQuickly(at, value, width, decimals, 'E')) {
    length_ += width;
    return;
  }
  flush();
  appendFieldE(out_, value, width, decimals);
}

void FieldWriter::fieldD(double value, int width, int decimals) {
  char* at = room(width);
  if (at && writeScientificQuickly(at, value, width, decimals, 'D')) {
    length_ += width;
    return;
  }
  flush();
  appendFieldD(out_, value, width, decimals);
}

}  // namespace dorvik
