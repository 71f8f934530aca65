#include "gui/project/ProjectHold.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

namespace dorvik {

namespace {

namespace fs = std::filesystem;

// The project's full path, with links resolved where the file exists.
// Without its extension: a project of an older generation of the same name
// (NAME.dv4d beside NAME.dv5d) has the same stage files, NAME.st1 and on.
std::string keyOf(const std::string& projectFile) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(projectFile, ec);
  if (ec) return fs::path(projectFile).replace_extension().string();
  fs::path canonical = fs::weakly_canonical(absolute, ec);
  if (ec) canonical = absolute.lexically_normal();
  return canonical.replace_extension().string();
}

// A folder that is this user's own: an existing one is used only when it is
// a real folder owned by the user and closed to others.
bool ownFolder(const std::string& path) {
  ::mkdir(path.c_str(), 0700);
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
         (info.st_mode & 077) == 0;
}

// Empty when there is no folder to hold projects in.
std::string holdFolder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
    const std::string folder = std::string(runtime) + "/dorvik-open";
    if (ownFolder(folder)) return folder;
  }
  std::error_code ec;
  const fs::path temp = fs::temp_directory_path(ec);
  if (ec) return {};
  const std::string folder = (temp / ("dorvik-open-" + std::to_string(::getuid()))).string();
  return ownFolder(folder) ? folder : std::string();
}

// The lock file of a key: its 64-bit FNV-1a hash in hexadecimal.
std::string lockFileOf(const std::string& key) {
  const std::string folder = holdFolder();
  if (folder.empty()) return {};
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : key) hash = (hash ^ c) * 1099511628211ull;
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.lock", static_cast<unsigned long long>(hash));
  return folder + "/" + name;
}

// An open, unlocked lock file, or -1.
int openLockFile(const std::string& key) {
  const std::string file = lockFileOf(key);
  if (file.empty()) return -1;
  return ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

}  // namespace

TProjectHold::TProjectHold(const std::string& projectFile) : key_(keyOf(projectFile)) {
  const int fd = openLockFile(key_);
  if (fd < 0) return;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return;
  }
  lock_ = fd;
}

TProjectHold::~TProjectHold() { release(); }

TProjectHold::TProjectHold(TProjectHold&& other) noexcept
    : key_(std::move(other.key_)), lock_(std::exchange(other.lock_, -1)) {}

TProjectHold& TProjectHold::operator=(TProjectHold&& other) noexcept {
  if (this != &other) {
    release();
    key_ = std::move(other.key_);
    lock_ = std::exchange(other.lock_, -1);
  }
  return *this;
}

void TProjectHold::release() {
  if (lock_ >= 0) ::close(lock_);  // closing drops the lock
  lock_ = -1;
}

bool TProjectHold::Holds(const std::string& projectFile) const { return Held() && key_ == keyOf(projectFile); }

bool TProjectHold::HeldElsewhere(const std::string& projectFile) {
  const int fd = openLockFile(keyOf(projectFile));
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return held;
}

}  // namespace dorvik
