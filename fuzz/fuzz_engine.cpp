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

#include "FuzzFolder.h"

namespace {

namespace fs = std::filesystem;

// The run's folder, with the run-control file naming the project and its
// outputs there.
const fs::path& runFolder() {
  const fs::path& path = fuzzing::ScratchFolder("dorvik-fuzz");
  static const bool named = [&path] {
    std::ofstream names(path / "NAMES.dat", std::ios::binary);
    names << "2015.5.10\nFuzz\n\n0\n";
    for (const char* ext : {".dv5d", ".dv5o", ".dv5p", ".dv5r"})
      names << (path / (std::string("project") + ext)).string() << "\n";
    names.close();
    return static_cast<bool>(names);
  }();
  if (!named) std::abort();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& dir = runFolder();
  {
    std::ofstream project(dir / "project.dv5d", std::ios::binary | std::ios::trunc);
    project.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  // The engine reads NAMES.dat from the current folder; the fuzzer's own
  // paths (corpus, artifacts) may be relative, so the folder is left again.
  const int previous = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (previous < 0 || chdir(dir.c_str()) != 0) std::abort();
  dorvik::runEngine(10);
  if (fchdir(previous) != 0) std::abort();
  close(previous);
  return 0;
}
