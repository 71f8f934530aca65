#pragma once
// Prints the outcome of `dorvik run` as text for a reader or as JSON.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "gui/run/EngineRun.h"

namespace dorvik::cli {

void printText(std::ostream& out, const TRunResult& result);
void printJson(std::ostream& out, const std::vector<TRunResult>& results);

// A JSON string literal of 8-bit text: quotes, backslashes and control
// characters escaped, bytes from 128 on taken as Latin-1.
std::string jsonString(std::string_view text);

}  // namespace dorvik::cli
