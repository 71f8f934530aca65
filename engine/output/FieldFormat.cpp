#include "engine/output/FieldFormat.h"

#include <charconv>
#include <cmath>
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
    for (int i = 0; i < n; ++i) append(s[i]);
  }
};

std::string rightAligned(const char* text, int length, int width) {
  if (width <= 0) return std::string();
  if (length > width) return std::string(width, '*');
  std::string out(width, ' ');
  std::memcpy(out.data() + (width - length), text, length);
  return out;
}

std::string rightAligned(const FieldText& field, int width) { return rightAligned(field.text, field.length, width); }

// NaN and infinities have no digits to place; they are written as text.
bool specialValue(double value, int width, std::string& out) {
  if (std::isnan(value)) {
    out = rightAligned("NaN", 3, width);
    return true;
  }
  if (std::isinf(value)) {
    out = value < 0 ? rightAligned("-Inf", 4, width) : rightAligned("Inf", 3, width);
    return true;
  }
  return false;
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

// Ew.d / Dw.d: 0.ddd, or .ddd when the field has no room for the zero.
std::string scientificFraction(double value, int width, int decimals, char letter) {
  std::string special;
  if (specialValue(value, width, special)) return special;
  if (decimals < 1) decimals = 1;
  if (decimals > kBufferSize / 2) decimals = kBufferSize / 2;
  char mantissa[kBufferSize];
  int exponent = 0;
  const int count = significantDigits(value, decimals, mantissa, exponent);
  const bool negative = std::signbit(value) && value != 0.0;

  FieldText body;  // .ddddE+xx
  body.append('.');
  body.append(mantissa, count);
  appendExponent(body, exponent, letter);

  FieldText full;
  if (negative) full.append('-');
  if (full.length + 1 + body.length <= width) full.append('0');
  full.append(body.text, body.length);
  return rightAligned(full, width);
}

}  // namespace

std::string blanks(int count) { return count > 0 ? std::string(count, ' ') : std::string(); }

std::string fieldI(long long value, int width) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return rightAligned(buffer, static_cast<int>(result.ptr - buffer), width);
}

std::string fieldF(double value, int width, int decimals) {
  std::string special;
  if (specialValue(value, width, special)) return special;
  if (decimals < 0) decimals = 0;
  char buffer[kBufferSize];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return std::string(width > 0 ? width : 0, '*');
  const int digits = static_cast<int>(result.ptr - buffer);
  const bool negative = value < 0.0;
  FieldText full;
  if (negative) full.append('-');
  // The optional leading zero of 0.ddd is dropped first when space is short.
  const bool optionalZero = digits > 1 && buffer[0] == '0' && buffer[1] == '.';
  if (optionalZero && (negative ? 1 : 0) + digits > width)
    full.append(buffer + 1, digits - 1);
  else
    full.append(buffer, digits);
  return rightAligned(full, width);
}

std::string fieldE(double value, int width, int decimals) { return scientificFraction(value, width, decimals, 'E'); }

std::string fieldD(double value, int width, int decimals) { return scientificFraction(value, width, decimals, 'D'); }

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

std::string freeReal(double value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-Inf" : "Inf");
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);  // shortest round trip
  return std::string(buffer, result.ptr);
}

}  // namespace dorvik
