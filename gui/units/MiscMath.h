#pragma once
// The cell expression evaluator: every typed number of the program, in a
// table cell or a numeric edit, goes through Evaluate.
//
//   Evaluate("2+3*4")        14
//   Evaluate("(2+3)*4")      20
//   Evaluate("2^3^2")        64      (left to right)
//   Evaluate("-2^2")         4       (the minus belongs to the operand)
//   Evaluate("sqrt(abs(-4))") 2
//   Evaluate("$FF")          255
//   Evaluate("4!")           24
//
// Operators by precedence: ^; * / % (remainder of the truncated integers) &
// (logical and); + - | (logical or); = (1 when equal). Constants pi and e,
// functions arctanh arctan cotan tanh tan arccosh arccos cosh cos sec arcsinh
// arcsin sinh sin csc abs frac int ln round ceil floor log sqrt (prefixes of
// their operand, angles in radians), factorial "!", hexadecimal "$".
// Numbers are read with "." as the decimal separator whatever the locale.
//
// Entry errors raise EAssignError; arithmetic faults (division by zero,
// overflow, the square root or logarithm of a negative number, a remainder
// by zero) raise EMathError. Both derive from EEntryError and carry a message
// that begins with "Entry could not be evaluated:" and a carriage return.
// A NaN or infinity is never returned.
#include <stdexcept>
#include <string>
#include <string_view>

namespace dorvik {

// Any refused entry; the message is shown to the user as is.
class EEntryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The entry is no valid expression (also raised by the table columns for
// their own entry checks).
class EAssignError : public EEntryError {
 public:
  using EEntryError::EEntryError;
};

// The expression is valid but its arithmetic fails.
class EMathError : public EEntryError {
 public:
  using EEntryError::EEntryError;
};

// First line of every evaluator message, including the carriage return.
inline constexpr const char* kEntryErrorPrefix = "Entry could not be evaluated:\r";

long double Evaluate(std::string_view text);

}  // namespace dorvik
