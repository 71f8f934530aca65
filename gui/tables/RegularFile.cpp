/*
 * Reads a whole named file into memory only when it is a regular file within a size limit. The
 * name is checked with stat and access, then opened without blocking and checked again through the
 * descriptor, since the name may have changed in between. Reading then goes in 64 KiB chunks until
 * end of file, and a file that grows past the limit is refused with nothing kept.
 */
#include "gui/tables/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dorvik {
namespace {

// The reason a file of this mode is not read, or empty for a regular file.
std::string kindReason(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return std::strerror(EISDIR);
  if (S_ISFIFO(mode)) return "it is a pipe, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
  if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
  return "it is not a regular file";
}

// Owns one open descriptor and closes it on destruction, so every early return of ReadRegularFile
// releases it; copying is deleted so only one owner closes it.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string UnreadableFileReason(const std::string& fileName) {
  struct stat info {};
  if (::stat(fileName.c_str(), &info) != 0) return std::strerror(errno);
  std::string reason = kindReason(info.st_mode);
  // Access is asked only for a regular file, so a folder reports its kind rather than a permission
  // error.
  if (reason.empty() && ::access(fileName.c_str(), R_OK) != 0) reason = std::strerror(errno);
  return reason;
}

bool ReadRegularFile(const std::string& fileName, std::size_t limit, std::string& bytes, std::string& reason) {
  bytes.clear();
  reason = UnreadableFileReason(fileName);
  if (!reason.empty()) return false;
  // Without O_NONBLOCK, a pipe put in the file's place since the check above
  // would hold the open until a writer comes.
  const Descriptor file(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) {
    reason = std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  // The opened descriptor is judged again, because the name may now point to another file than the
  // one stat saw.
  reason = kindReason(info.st_mode);
  if (!reason.empty()) return false;
  if (static_cast<unsigned long long>(info.st_size) > limit) {
    // The limit is shown in whole MB, rounded down: kMaxDataFileBytes gives "64 MB", and any limit
    // under 1 MiB gives "0 MB".
    reason = "it is larger than " + std::to_string(limit / (1024 * 1024)) + " MB";
    return false;
  }
  const int flags = ::fcntl(file.get(), F_GETFL);
  // Blocking reads are restored for the reading loop; if F_GETFL fails, the flags stay as they
  // are.
  if (flags >= 0) ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK);
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      reason = std::strerror(errno);
      bytes.clear();
      return false;
    }
    if (got == 0) break;
    // The check comes before the append, so `bytes` never grows beyond `limit`.
    if (bytes.size() + static_cast<std::size_t>(got) > limit) {
      // The file grew while it was read.
      reason = "it is larger than " + std::to_string(limit / (1024 * 1024)) + " MB";
      bytes.clear();
      return false;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

std::string FileNotReadMessage(const std::string& fileName, const std::string& reason) {
  return "The file " + fileName + " could not be read: " + reason;
}

}  // namespace dorvik
