#pragma once
// An error stop ends the current problem block and the run in order: the
// message goes to the report (two empty lines before it, indented by five
// blanks), the closing lines follow, the files are closed and the entry
// returns. Every step of a block throws it; only the problem loop catches it.
#include <stdexcept>
#include <string>

namespace dorvik {

class ErrorStop : public std::runtime_error {
 public:
  // `message` is the report text without its indent, e.g.
  // "ERROR STOP -- STATIONS NOT IN ORDER".
  // `trailingBlankLines` is 2 for the storage message, 0 otherwise.
  explicit ErrorStop(const std::string& message, int trailingBlankLines = 0)
      : std::runtime_error(message), trailingBlankLines_(trailingBlankLines) {}
  int trailingBlankLines() const { return trailingBlankLines_; }

 private:
  int trailingBlankLines_;
};

inline ErrorStop storageExceeded() { return ErrorStop("TOO MUCH DATA FOR AVAILABLE STORAGE", 2); }

}  // namespace dorvik
