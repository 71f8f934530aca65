/*
 * Creates a uniquely named private folder and holds a lock on a file inside it for as long as the
 * owner lives. The folder is removed with the object. A sweep removes folders whose lock no
 * process holds. The constructor and the sweep must agree on kOwnerLockFileName: the sweep removes
 * a folder only when it can open that file and take its lock itself.
 */
#include "gui/run/OwnedFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace dorvik {
namespace {

namespace fs = std::filesystem;

std::runtime_error folderError(const std::string& what, const std::string& path, int error) {
  return std::runtime_error("a private folder cannot be " + what + " in " + path + ": " + std::strerror(error));
}

void removeQuietly(const std::string& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
}

}  // namespace

TOwnedFolder::TOwnedFolder(const std::string& base, const std::string& prefix) {
  std::string pattern = (fs::path(base) / (prefix + "XXXXXX")).string();
  // mkdtemp rewrites the six X's in place and creates the folder readable only by this user.
  if (!mkdtemp(pattern.data())) throw folderError("created", base, errno);
  path_ = pattern;
  // Locked under a passing name, then given its own: a folder whose lock
  // file is there is locked while its owner lives.
  const std::string passing = (fs::path(path_) / ".owner.lock.new").string();
  // O_EXCL and O_NOFOLLOW refuse a file or link that already has the passing name.
  lock_ = open(passing.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock_ >= 0 && flock(lock_, LOCK_EX | LOCK_NB) == 0 &&
      std::rename(passing.c_str(), (fs::path(path_) / kOwnerLockFileName).c_str()) == 0)
    return;
  // errno is saved before close and removal can overwrite it.
  const int error = errno;
  if (lock_ >= 0) close(lock_);
  lock_ = -1;
  // A folder that could not be locked is removed before the error is thrown.
  removeQuietly(path_);
  throw folderError("locked", base, error);
}

TOwnedFolder::~TOwnedFolder() {
  // Removed while still locked, so that no other program takes it for
  // abandoned halfway.
  removeQuietly(path_);
  if (lock_ >= 0) close(lock_);
}

int RemoveAbandonedFolders(const std::string& base, const std::string& prefix) {
  int removed = 0;
  std::error_code ec;
  // The loop stops at the first error, leaving the remaining entries alone.
  for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    std::error_code typeError;
    // Non-folders and links are skipped, so a removal never follows a link out of base.
    if (!it->is_directory(typeError) || it->is_symlink(typeError)) continue;
    const std::string lockFile = (it->path() / kOwnerLockFileName).string();
    const int lock = open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    // No readable lock file means the folder was not made by TOwnedFolder, or is still being set
    // up under the passing name.
    if (lock < 0) continue;
    // Getting the lock means no owner holds it. The folder is removed while this sweep holds the
    // lock.
    if (flock(lock, LOCK_EX | LOCK_NB) == 0) {
      removeQuietly(it->path().string());
      ++removed;
    }
    close(lock);
  }
  return removed;
}

}  // namespace dorvik
