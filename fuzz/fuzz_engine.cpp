// libFuzzer target over the whole engine entry: the input bytes become the
// project data file of a run in a private folder, with a run-control file
// naming it, and the entry runs there as the program would call it.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/run/Run.h"

namespace {

namespace fs = std::filesystem;

// Every input writes and reads a few files: a folder in memory keeps the
// fuzzer's speed off the disk.
fs::path scratchBase() {
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
  return fs::temp_directory_path();
}

struct FuzzFolder {
  FuzzFolder() {
    std::string pattern = (scratchBase() / "dorvik-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path = pattern;
    std::ofstream names(path / "NAMES.dat", std::ios::binary);
    names << "2015.5.10\nFuzz\n\n0\n";
    for (const char* ext : {".dv5d", ".dv5o", ".dv5p", ".dv5r"})
      names << (path / (std::string("project") + ext)).string() << "\n";
    names.close();
    if (!names) std::abort();
  }
  ~FuzzFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

FuzzFolder& folder() {
  static FuzzFolder instance;  // the harness's own folder, not run data
  return instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzFolder& f = folder();
  {
    std::ofstream project(f.path / "project.dv5d", std::ios::binary | std::ios::trunc);
    project.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  // The engine reads NAMES.dat from the current folder; the fuzzer's own
  // paths (corpus, artifacts) may be relative, so the folder is left again.
  const int previous = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (previous < 0 || chdir(f.path.c_str()) != 0) std::abort();
  dorvik::runEngine(10);
  if (fchdir(previous) != 0) std::abort();
  close(previous);
  return 0;
}
