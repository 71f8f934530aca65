#pragma once
// The private scratch folder of a fuzz target: in memory where there is one
// (every input writes and reads a few files, and the disk would set the
// fuzzer's pace), created once per process and removed at its end.
//
//   const std::filesystem::path& dir = fuzzing::ScratchFolder("dorvik-fuzz-project");
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzzing {

class TScratchFolder {
 public:
  explicit TScratchFolder(const char* prefix) {
    std::string pattern = (base() / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~TScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  static std::filesystem::path base() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
    return std::filesystem::temp_directory_path();
  }
  std::filesystem::path path_;
};

// The target's one folder; `prefix` names it on the first call.
inline const std::filesystem::path& ScratchFolder(const char* prefix) {
  static const TScratchFolder folder(prefix);  // the harness's own folder, not project data
  return folder.path();
}

}  // namespace fuzzing
