#pragma once
// A private folder that says whether its owner still lives. The program's
// live analysis and embedment search work in such folders; a program that
// was killed cannot remove its own, so the next one removes them.
//
// The folder holds "owner.lock", locked (flock) by the owner for as long as
// the folder object lives; the system drops the lock when the owner's
// process ends in any way. The lock file appears under its name only once it
// is locked, so a folder is never taken for abandoned while it is being set
// up.
//
//   RemoveAbandonedFolders("/dev/shm", "dorvik-live-");
//   TOwnedFolder folder("/dev/shm", "dorvik-live-");   // /dev/shm/dorvik-live-Xq3a9Z
//   ...folder.Path()...                                // removed with the object
#include <stdexcept>
#include <string>

namespace dorvik {

inline constexpr const char* kOwnerLockFileName = "owner.lock";

class TOwnedFolder {
 public:
  // Creates base/prefixXXXXXX and takes its lock; std::runtime_error with
  // the folder and the system's reason when that fails.
  TOwnedFolder(const std::string& base, const std::string& prefix);
  ~TOwnedFolder();
  TOwnedFolder(const TOwnedFolder&) = delete;
  TOwnedFolder& operator=(const TOwnedFolder&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  int lock_ = -1;
};

// Removes every folder of `base` whose name starts with `prefix` and whose
// owner lock nobody holds; folders without a lock file (not made by
// TOwnedFolder) and folders this user may not enter are left alone.
// Returns how many were removed. Never throws.
int RemoveAbandonedFolders(const std::string& base, const std::string& prefix);

}  // namespace dorvik
