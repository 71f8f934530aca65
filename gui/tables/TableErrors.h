#pragma once
// Exceptions of the input tables besides the entry errors (EAssignError),
// which come from the expression evaluator.
#include <stdexcept>
#include <string>

namespace dorvik {

// Plain table failure: definitions, row limits, control management.
class ETableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An accessor that the column kind does not support: "Data of wrong type".
class EInvalidCast : public ETableError {
 public:
  EInvalidCast() : ETableError("Data of wrong type") {}
};

// A column or row index outside the list: "Index out of bounds".
class EListError : public ETableError {
 public:
  EListError() : ETableError("Index out of bounds") {}
};

}  // namespace dorvik
