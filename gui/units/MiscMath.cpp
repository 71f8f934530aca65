#include "gui/units/MiscMath.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

#include "gui/units/ExtendedFormat.h"

namespace dorvik {
namespace {

// The evaluator rewrites the text step by step; intermediate results are
// written back with this many significant digits.
constexpr int kTextDigits = 18;
// Guards the recursion of operand evaluation (functions, factorials).
constexpr int kMaxOperandDepth = 1000;
// The largest whole number whose factorial is a finite 80-bit value.
constexpr long double kLargestFactorialArgument = 1754;

constexpr char kBinaryMinus = 'm';  // stands in the operator list only

const std::array<const char*, 24> kFunctionNames = {
    "arctanh", "arctan", "cotan", "tanh", "tan",  "arccosh", "arccos", "cosh",  "cos",  "sec",   "arcsinh", "arcsin",
    "sinh",    "sin",    "csc",   "abs",  "frac", "int",     "ln",     "round", "ceil", "floor", "log",     "sqrt"};

[[noreturn]] void failEntry(const char* reason) { throw EAssignError(std::string(kEntryErrorPrefix) + reason); }
[[noreturn]] void failMath(const char* reason) { throw EMathError(std::string(kEntryErrorPrefix) + reason); }

char lowered(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = lowered(c);
  return result;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

bool isFunctionName(std::string_view text) {
  const std::string lower = lowerCase(text);
  for (const char* name : kFunctionNames)
    if (lower == name) return true;
  return false;
}

// A result must be a number: a NaN is an invalid operation, an infinity the
// given fault (overflow unless stated otherwise).
long double checked(long double value, const char* infinityReason = "floating point overflow") {
  if (std::isnan(value)) failMath("invalid floating point operation");
  if (std::isinf(value)) failMath(infinityReason);
  return value;
}

long double parseDecimal(std::string_view text) {
  // Only plain decimal numbers: a digit or "." after an optional minus
  // (rules out inf, nan and the like).
  const std::size_t first = (!text.empty() && text[0] == '-') ? 1 : 0;
  if (first >= text.size() || !((text[first] >= '0' && text[first] <= '9') || text[first] == '.'))
    failEntry("invalid character(s) in expression");
  long double value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ptr != end) failEntry("invalid character(s) in expression");
  if (ec == std::errc::result_out_of_range) {
    // Too small to represent is 0; too large is an overflow.
    const std::size_t ePos = text.find('e');
    if (ePos != std::string_view::npos && ePos + 1 < text.size() && text[ePos + 1] == '-') return 0;
    bool anyNonZero = false;
    for (std::size_t i = first; i < text.size() && text[i] != 'e' && text[i] != '.'; ++i)
      anyNonZero = anyNonZero || text[i] != '0';
    if (ePos == std::string_view::npos && !anyNonZero) return 0;
    failMath("floating point overflow");
  }
  if (ec != std::errc()) failEntry("invalid character(s) in expression");
  return checked(value);
}

long double parseHex(std::string_view text) {
  // "$" and up to a 32-bit pattern of hexadecimal digits, read as a signed
  // 32-bit integer.
  if (text.size() < 2) failEntry("invalid use of $ (hex function)");
  std::uint64_t value = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    int digit = 0;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else
      failEntry("invalid use of $ (hex function)");
    value = value * 16 + static_cast<std::uint64_t>(digit);
    if (value > 0xFFFFFFFFu) failEntry("invalid use of $ (hex function)");
  }
  return static_cast<long double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
}

long double roundHalfEven(long double x) {
  const long double lower = std::floor(x);
  const long double difference = x - lower;
  if (difference < 0.5L) return lower;
  if (difference > 0.5L) return lower + 1;
  return std::fmod(lower, 2.0L) == 0 ? lower : lower + 1;
}

long double applyFunction(std::string_view name, long double x) {
  if (name == "arctanh") return checked(std::atanh(x), "division by zero");
  if (name == "arctan") return checked(std::atan(x));
  if (name == "cotan") {
    const long double t = std::tan(x);
    if (t == 0) failMath("division by zero");
    return checked(1 / t);
  }
  if (name == "tanh") return checked(std::tanh(x));
  if (name == "tan") return checked(std::tan(x));
  if (name == "arccosh") return checked(std::acosh(x));
  if (name == "arccos") return checked(std::acos(x));
  if (name == "cosh") return checked(std::cosh(x));
  if (name == "cos") return checked(std::cos(x));
  if (name == "sec") {
    const long double c = std::cos(x);
    if (c == 0) failMath("division by zero");
    return checked(1 / c);
  }
  if (name == "arcsinh") return checked(std::asinh(x));
  if (name == "arcsin") return checked(std::asin(x));
  if (name == "sinh") return checked(std::sinh(x));
  if (name == "sin") return checked(std::sin(x));
  if (name == "csc") {
    const long double s = std::sin(x);
    if (s == 0) failMath("division by zero");
    return checked(1 / s);
  }
  if (name == "abs") return std::fabs(x);
  if (name == "frac") return x - std::trunc(x);
  if (name == "int") return std::trunc(x);
  if (name == "ln") {
    if (x == 0) failMath("division by zero");
    return checked(std::log(x));
  }
  if (name == "round") return roundHalfEven(x);
  if (name == "ceil") return std::ceil(x);
  if (name == "floor") return std::floor(x);
  if (name == "log") {
    if (x == 0) failMath("division by zero");
    return checked(std::log10(x));
  }
  return checked(std::sqrt(x));  // "sqrt", the last name of the list
}

long double factorial(long double x) {
  if (x != std::trunc(x)) failEntry("! (factoral) applicable to integers only");
  const long double n = std::fabs(x);
  if (n > kLargestFactorialArgument) failMath("floating point overflow");
  long double result = 1;
  for (long double k = 2; k <= n; ++k) result *= k;
  return x < 0 ? -result : result;
}

// The operand with every "--" removed and lowered to small letters; no "--"
// is left afterwards, so its parts need no second pass.
std::string normalizedOperand(std::string_view operand) {
  std::string text;
  for (std::size_t i = 0; i < operand.size(); ++i) {
    if (operand[i] == '-' && i + 1 < operand.size() && operand[i + 1] == '-') {
      ++i;  // "--" cancels
      continue;
    }
    text += lowered(operand[i]);
  }
  return text;
}

long double evaluateNormalized(std::string_view text, int depth) {
  if (depth > kMaxOperandDepth) failEntry("expression nested too deeply");
  if (text == "pi") return 3.14159265358979323846264338327950288L;
  if (text == "-pi") return -3.14159265358979323846264338327950288L;
  if (text == "e") return 2.71828182845904523536028747135266250L;
  if (text == "-e") return -2.71828182845904523536028747135266250L;
  for (const char* name : kFunctionNames) {
    if (startsWith(text, name)) {
      const std::string_view function(name);
      return applyFunction(function, evaluateNormalized(text.substr(function.size()), depth + 1));
    }
  }
  if (!text.empty() && text.back() == '!')
    return factorial(evaluateNormalized(text.substr(0, text.size() - 1), depth + 1));
  if (!text.empty() && text.front() == '$') return parseHex(text);
  return parseDecimal(text);
}

long double evaluateOperand(std::string_view operand) { return evaluateNormalized(normalizedOperand(operand), 0); }

long double power(long double base, long double exponent) {
  if (exponent == 0) return 1;
  if (base == 0 && exponent > 0) return 0;
  if (exponent == std::trunc(exponent) && std::fabs(exponent) <= 2147483647.0L) {
    auto n = static_cast<std::uint64_t>(std::fabs(exponent));
    long double result = 1;
    long double factor = base;
    while (n > 0) {
      if (n & 1) result *= factor;
      n >>= 1;
      if (n > 0) factor *= factor;
      if (std::isinf(result)) break;
    }
    if (exponent < 0) {
      if (result == 0) failMath("division by zero");
      result = 1 / result;
    }
    return checked(result);
  }
  if (base == 0) failMath("division by zero");  // 0 to a negative non-whole power
  if (base < 0) failMath("invalid floating point operation");
  return checked(std::exp(exponent * std::log(base)));
}

std::int64_t truncatedInteger(long double value) {
  const long double whole = std::trunc(value);
  if (!(whole >= -9223372036854775807.0L - 1 && whole <= 9223372036854775807.0L))
    failMath("operand of % (remainder) out of range");
  return static_cast<std::int64_t>(whole);
}

std::string applyOperator(char op, std::string_view left, std::string_view right) {
  const long double a = evaluateOperand(left);
  const long double b = evaluateOperand(right);
  switch (op) {
    case '^':
      return formatGeneralExtended(power(a, b), kTextDigits);
    case '*':
      return formatGeneralExtended(checked(a * b), kTextDigits);
    case '/':
      if (b == 0) failMath("division by zero");
      return formatGeneralExtended(checked(a / b), kTextDigits);
    case '%': {
      const std::int64_t x = truncatedInteger(a);
      const std::int64_t y = truncatedInteger(b);
      if (y == 0) failMath("division by zero");
      if (y == -1) return "0";  // also for the smallest integer, whose quotient would overflow
      return std::to_string(x % y);
    }
    case '&':
      return (a != 0 && b != 0) ? "1" : "0";
    case '+':
      return formatGeneralExtended(checked(a + b), kTextDigits);
    case kBinaryMinus:
      return formatGeneralExtended(checked(a - b), kTextDigits);
    case '|':
      return (a != 0 || b != 0) ? "1" : "0";
    default:  // '='
      return a == b ? "1" : "0";
  }
}

bool isOperator(char c) {
  return c == '^' || c == '*' || c == '/' || c == '%' || c == '+' || c == '=' || c == '|' || c == '&';
}

// A minus is part of the following operand at the start, after a function
// name that is the whole text before it, and after these characters.
bool isUnaryMinusAt(const std::string& text, std::size_t i) {
  if (i == 0) return true;
  if (isFunctionName(std::string_view(text).substr(0, i))) return true;
  const char previous = text[i - 1];
  // After a binary minus, and after a minus of the operand itself: a run of
  // minus signs stays with its operand, whose "--" pairs cancel (--3 is 3,
  // 5--3 is 8, 5---3 is 2).
  if (previous == '-') return true;
  static const std::string kUnaryAfter = "%&*+/=E^e|~";
  return kUnaryAfter.find(previous) != std::string::npos;
}

long double evaluateFlat(const std::string& text) {
  // Classify the minus signs from left to right, then cut the text into
  // operands and operators.
  std::vector<char> binaryMinus(text.size(), 0);
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '-') binaryMinus[i] = isUnaryMinusAt(text, i) ? 0 : 1;

  std::vector<std::string> operands;
  std::vector<char> operators;
  std::string current;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (isOperator(c) || binaryMinus[i]) {
      operands.push_back(current);
      current.clear();
      operators.push_back(binaryMinus[i] ? kBinaryMinus : c);
    } else {
      current += c;
    }
  }
  if (!current.empty()) operands.push_back(current);
  if (operands.size() != operators.size() + 1) failEntry("invalid expression");

  static const std::array<std::string, 4> kLevels = {"^", "*/%&", std::string("+|") + kBinaryMinus, "="};
  for (const std::string& level : kLevels) {
    std::size_t i = 0;
    while (i < operators.size()) {
      if (level.find(operators[i]) == std::string::npos) {
        ++i;
        continue;
      }
      operands[i] = applyOperator(operators[i], operands[i], operands[i + 1]);
      operands.erase(operands.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      operators.erase(operators.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  return evaluateOperand(operands.front());
}

}  // namespace

long double Evaluate(std::string_view input) {
  if (input.empty()) failEntry("entry cannot be blank");
  std::string text;
  for (char c : input)
    if (c != ' ' && c != '\t') text += c;

  // Parentheses, innermost first: each pair with its content is replaced by
  // the content's value written as text.
  for (std::size_t close = text.find(')'); close != std::string::npos; close = text.find(')')) {
    const std::size_t open = text.rfind('(', close);
    if (open == std::string::npos) failEntry("() (parentheses) do not match");
    const long double inner = Evaluate(std::string_view(text).substr(open + 1, close - open - 1));
    text.replace(open, close - open + 1, formatGeneralExtended(inner, kTextDigits));
  }
  return evaluateFlat(text);
}

}  // namespace dorvik
