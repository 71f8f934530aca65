#pragma once
// The system reads a file name only up to a NUL character, so a name that
// holds one stands for another, shorter name: the run and every replacing
// write refuse it, naming it with each NUL shown as \0.
#include <string>

namespace dorvik {

inline bool HoldsNul(const std::string& name) { return name.find('\0') != std::string::npos; }

inline std::string NameShown(const std::string& name) {
  std::string shown;
  for (const char c : name) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
  return shown;
}

}  // namespace dorvik
