/*
 * Reads a file's stat() record into a stamp; a failed stat gives the default stamp, and all such
 * stamps compare equal.
 */
#include "gui/project/FileStamp.h"

#include <sys/stat.h>

namespace dorvik {

namespace {

std::int64_t nanoseconds(const struct timespec& t) {
  // Widened to 64 bits before multiplying: 2 s and 5 ns give 2000000005.
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + static_cast<std::int64_t>(t.tv_nsec);
}

}  // namespace

TFileStamp StampOf(const std::string& fileName) {
  struct stat info {};
  if (::stat(fileName.c_str(), &info) != 0) return {};
  TFileStamp stamp;
  stamp.exists = true;
  stamp.device = static_cast<std::uint64_t>(info.st_dev);
  stamp.inode = static_cast<std::uint64_t>(info.st_ino);
  stamp.size = static_cast<std::int64_t>(info.st_size);
  stamp.modifiedNs = nanoseconds(info.st_mtim);
  return stamp;
}

}  // namespace dorvik
