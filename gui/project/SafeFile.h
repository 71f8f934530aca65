#pragma once
// File operations of the project: replacing a file only after its new
// content was written in full, reading a file's lines, copying and removing.
#include <stdexcept>
#include <string>
#include <vector>

namespace dorvik {

// A project file or stage file that could not be written; the message names
// the file and the cause.
class ProjectWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes `bytes` to a temporary file in the folder of `fileName` and renames
// it over `fileName`. On failure the temporary file is removed, an existing
// `fileName` is left as it was, and ProjectWriteError is raised.
void writeFileReplacing(const std::string& fileName, const std::string& bytes);

// The lines of a text file without their CR LF or LF ends; raises
// ProjectWriteError when the file cannot be read.
std::vector<std::string> readFileLines(const std::string& fileName);

bool fileExists(const std::string& fileName);
void removeFileIfExists(const std::string& fileName);
// Copies through writeFileReplacing.
void copyFileReplacing(const std::string& from, const std::string& to);

// The name with its extension (from the last "." of the file name part)
// replaced by `extension` (which includes the dot).
std::string replaceExtension(const std::string& fileName, const std::string& extension);
// The extension of the name, dot included, in lower case; empty when none.
std::string lowerExtension(const std::string& fileName);

}  // namespace dorvik
