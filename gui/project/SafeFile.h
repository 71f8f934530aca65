#pragma once
// File operations of the project and of every output the program and the
// command line write: replacing a file only after its new content was
// written in full, reading a file's lines, copying and removing.
//
// A file is replaced through a temporary file with a unique name in the same
// folder, created exclusively (an existing name, or a link planted in its
// place, is never opened), written with every write and the close checked,
// given the mode of the file it replaces and then renamed over it. A failure
// removes the temporary file and leaves the old file as it was. A file that
// nobody may write (no write bit set, or not writable by this user) is
// refused with "The file X is write-protected.", whoever runs the program.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace dorvik {

// A project file, stage file or other output that could not be written; the
// message names the file and the cause.
class ProjectWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A new file that takes the place of `target` when committed.
//
//   TReplacingFile file("wall.dv5d");   // refuses a write-protected target
//   file.Write(text);
//   file.Commit();                      // else the destructor removes it
class TReplacingFile {
 public:
  explicit TReplacingFile(const std::string& target);
  ~TReplacingFile();
  TReplacingFile(const TReplacingFile&) = delete;
  TReplacingFile& operator=(const TReplacingFile&) = delete;

  // The temporary file's name, for writers that open a file by name (it
  // exists, empty, until they replace its content).
  const std::string& TemporaryName() const { return temporary_; }
  void Write(const std::string& bytes);
  // Flushes and closes the temporary file, gives it the target's mode (a new
  // file gets the mode the user's file-creation mask allows) and renames it
  // over the target.
  void Commit();

 private:
  [[noreturn]] void Fail(int error);

  std::string target_;     // the name as given, for messages
  std::string writeName_;  // the file renamed over: a link's target
  std::string temporary_;
  int descriptor_ = -1;
  std::size_t written_ = 0;
  bool committed_ = false;
};

// Writes `bytes` through a TReplacingFile; raises ProjectWriteError.
void writeFileReplacing(const std::string& fileName, const std::string& bytes);

// Raises ProjectWriteError when `fileName` exists and may not be replaced:
// it is write-protected, or it is no regular file (a folder, a pipe).
void requireReplaceable(const std::string& fileName);

// The lines of a text file without their CR LF, LF or CR ends; raises
// ProjectWriteError when the file cannot be read.
std::vector<std::string> readFileLines(const std::string& fileName);

// Whether `fileName` is a regular file holding exactly `bytes`.
bool fileHolds(const std::string& fileName, const std::string& bytes);

bool fileExists(const std::string& fileName);
void removeFileIfExists(const std::string& fileName);
// Copies through writeFileReplacing.
void copyFileReplacing(const std::string& from, const std::string& to);

// The name with its extension (from the last "." of the file name part)
// replaced by `extension` (which includes the dot).
std::string replaceExtension(const std::string& fileName, const std::string& extension);
// The extension of the name, dot included, in lower case; empty when none.
std::string lowerExtension(const std::string& fileName);

// Test seam: when set, called before every write and before the close of a
// replacing file with the number of bytes written so far; a non-zero result
// is taken as the error number of a failed call (ENOSPC for a full disk).
using WriteFaultInjector = int (*)(std::size_t bytesWritten);
void SetWriteFaultForTesting(WriteFaultInjector injector);

}  // namespace dorvik
