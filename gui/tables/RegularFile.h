#pragma once
// Reading a whole file that must be a regular file. A folder, a pipe, a
// device or a socket is refused before anything is read from it, and the
// opening itself never waits (a pipe without a writer would block an
// ordinary open), so a wrong name gives a message at once.
//
//   std::string bytes, reason;
//   if (!ReadRegularFile(name, kMaxDataFileBytes, bytes, reason))
//     show("The file " + name + " could not be read: " + reason);
#include <cstddef>
#include <string>

namespace dorvik {

// The largest data file (project, stage or plot data file) that is read.
inline constexpr std::size_t kMaxDataFileBytes = 64 * 1024 * 1024;

// The reason `fileName` cannot be read as a regular file ("Is a directory",
// "No such file or directory", "it is a pipe, not a regular file",
// "Permission denied"), or empty; nothing is opened.
std::string UnreadableFileReason(const std::string& fileName);

// Reads the whole file into `bytes`. Returns false with `reason` when the
// name is not a readable regular file, when reading fails, or when the file
// holds more than `limit` bytes (nothing beyond the limit is read).
bool ReadRegularFile(const std::string& fileName, std::size_t limit, std::string& bytes, std::string& reason);

// "The file X could not be read: <reason>"
std::string FileNotReadMessage(const std::string& fileName, const std::string& reason);

}  // namespace dorvik
