#pragma once
// The whole content of a file, read in large blocks: the report of a long
// wall runs to megabytes.
#include <optional>
#include <string>

namespace dorvik {

// Nothing when the file cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& fileName);

// The content of an open file from its start, whatever its offset;
// nothing when it cannot be read.
std::optional<std::string> ReadFromStart(int fd);

}  // namespace dorvik
