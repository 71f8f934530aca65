/*
 * Makes a fresh folder with mkdtemp under the system temporary folder, or /tmp when that cannot be
 * found, and changes into it. The old current folder is kept as an open descriptor, so the
 * destructor can return there before it deletes the whole tree.
 */
#include "cli/ScratchDirectory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace dorvik::cli {

ScratchDirectory::ScratchDirectory() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "dorvik-run-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data()))
    throw ScratchDirectoryError("cannot create a working folder in " + base.string() + ": " + std::strerror(errno));
  path_ = name.data();
  previousFolder_ = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // errno is saved before close and remove_all can change it. The new folder is then deleted, so a
  // failed constructor leaves nothing behind.
  if (previousFolder_ < 0 || chdir(path_.c_str()) != 0) {
    const std::string reason = std::strerror(errno);
    if (previousFolder_ >= 0) close(previousFolder_);
    std::filesystem::remove_all(path_, ec);
    throw ScratchDirectoryError("cannot work in " + path_.string() + ": " + reason);
  }
}

ScratchDirectory::~ScratchDirectory() {
  if (fchdir(previousFolder_) != 0) {
    // The previous folder is gone; any folder but the one removed below will do.
    if (chdir("/") != 0) {}
  }
  close(previousFolder_);
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace dorvik::cli
