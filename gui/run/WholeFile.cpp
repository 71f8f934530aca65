/*
 * Reads a file's whole content with positioned reads from offset 0, so the descriptor's own offset
 * neither matters nor moves; ReadWholeFile opens the file, reads it through ReadFromStart and
 * closes it.
 */
#include "gui/run/WholeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace dorvik {

std::optional<std::string> ReadFromStart(int fd) {
  std::string text;
  char block[65536];
  for (off_t at = 0;;) {
    const ssize_t n = pread(fd, block, sizeof block, at);
    // A read cut short by a signal is retried at the same offset.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return text;
    text.append(block, static_cast<std::size_t>(n));
    at += n;
  }
}

std::optional<std::string> ReadWholeFile(const std::string& fileName) {
  const int fd = open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> text = ReadFromStart(fd);
  close(fd);
  return text;
}

}  // namespace dorvik
