#pragma once
// A private working folder for one engine run: created empty under the
// system's temporary folder, made the current folder while the object lives,
// and removed with everything in it afterwards (the run-control file and the
// engine's scratch files never reach the user's folders).
#include <filesystem>
#include <stdexcept>

namespace dorvik::cli {

class ScratchDirectoryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ScratchDirectory {
 public:
  ScratchDirectory();   // throws ScratchDirectoryError
  ~ScratchDirectory();  // returns to the previous current folder, then removes the folder
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  int previousFolder_ = -1;  // descriptor of the folder to return to
};

}  // namespace dorvik::cli
