#include "gui/project/SafeFile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "gui/run/FileName.h"
#include "gui/tables/RegularFile.h"

namespace dorvik {

namespace fs = std::filesystem;

namespace {

WriteFaultInjector writeFault = nullptr;

std::string reason(int error) { return std::strerror(error); }

std::string cannotWrite(const std::string& fileName, int error) {
  return "Cannot write file \"" + fileName + "\": " + reason(error);
}

// The mode a new file gets: read and write for everyone, less the user's
// file-creation mask.
mode_t newFileMode() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("Umask:", 0) == 0) return 0666 & ~static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return 0666 & ~mask;
}

// "wall.dv5d<NUL>x" would replace wall.dv5d.
const std::string& withoutNul(const std::string& target) {
  if (HoldsNul(target))
    throw ProjectWriteError("Cannot write file \"" + NameShown(target) + "\": the name contains a NUL character");
  return target;
}

// The name a save writes: the file a link points to, so that the link stays.
std::string resolvedTarget(const std::string& target) {
  struct stat info {};
  if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
  char resolved[PATH_MAX];
  if (::realpath(target.c_str(), resolved) == nullptr) return target;  // a dangling link is replaced
  return resolved;
}

std::string folderOf(const std::string& fileName) {
  const std::string folder = fs::path(fileName).parent_path().string();
  return folder.empty() ? std::string(".") : folder;
}

}  // namespace

void SetWriteFaultForTesting(WriteFaultInjector injector) { writeFault = injector; }

void requireReplaceable(const std::string& fileName) {
  struct stat info {};
  if (::stat(fileName.c_str(), &info) != 0) return;  // a new file
  if (S_ISDIR(info.st_mode)) throw ProjectWriteError(cannotWrite(fileName, EISDIR));
  if (!S_ISREG(info.st_mode))
    throw ProjectWriteError("Cannot write file \"" + fileName + "\": it is not a regular file");
  // No write bit for anyone protects the file from every user, the system
  // administrator included, who could otherwise write anything.
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(fileName.c_str(), W_OK) != 0)
    throw ProjectWriteError("The file " + fileName + " is write-protected.");
}

TReplacingFile::TReplacingFile(const std::string& target)
    : target_(withoutNul(target)), writeName_(resolvedTarget(target)) {
  requireReplaceable(writeName_);
  std::string pattern =
      (fs::path(folderOf(writeName_)) / ("." + fs::path(writeName_).filename().string() + ".XXXXXX~")).string();
  // mkostemps creates the file with O_CREAT | O_EXCL: a name that exists,
  // a link among them, is never opened.
  descriptor_ = ::mkostemps(pattern.data(), 1, O_CLOEXEC);
  if (descriptor_ < 0) throw ProjectWriteError(cannotWrite(target_, errno));
  temporary_ = pattern;
}

TReplacingFile::~TReplacingFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
  if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

void TReplacingFile::Fail(int error) {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
  ::unlink(temporary_.c_str());
  temporary_.clear();
  throw ProjectWriteError(cannotWrite(target_, error));
}

void TReplacingFile::Write(const std::string& bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    if (writeFault) {
      if (const int error = writeFault(written_)) Fail(error);
    }
    const ssize_t done = ::write(descriptor_, data, left);
    if (done < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    data += done;
    left -= static_cast<std::size_t>(done);
    written_ += static_cast<std::size_t>(done);
  }
}

void TReplacingFile::Commit() {
  if (writeFault) {
    if (const int error = writeFault(written_)) Fail(error);
  }
  if (::close(descriptor_) != 0) {
    descriptor_ = -1;
    Fail(errno);
  }
  // Reopened by name: a writer that was handed the name may have put a new
  // file in its place. A link there is not followed.
  descriptor_ = ::open(temporary_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor_ < 0) Fail(errno);
  struct stat old {};
  const bool replacing = ::stat(writeName_.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  if (replacing) {
    requireReplaceable(writeName_);  // it may have changed while the content was made
    // The owner stays where the user may change it (the administrator
    // saving another user's file); elsewhere the call fails harmlessly.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      [[maybe_unused]] const int ignored = ::fchown(descriptor_, old.st_uid, old.st_gid);
    }
  }
  if (::fchmod(descriptor_, replacing ? (old.st_mode & 07777) : newFileMode()) != 0) Fail(errno);
  if (::fsync(descriptor_) != 0) Fail(errno);
  ::close(descriptor_);
  descriptor_ = -1;
  if (::rename(temporary_.c_str(), writeName_.c_str()) != 0) Fail(errno);
  committed_ = true;
}

void writeFileReplacing(const std::string& fileName, const std::string& bytes) {
  TReplacingFile file(fileName);
  file.Write(bytes);
  file.Commit();
}

std::vector<std::string> readFileLines(const std::string& fileName) {
  std::string text, why;
  if (!ReadRegularFile(fileName, kMaxDataFileBytes, text, why))
    throw ProjectWriteError(FileNotReadMessage(fileName, why));
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    pos = end;
    if (pos < text.size()) pos += text.compare(pos, 2, "\r\n") == 0 ? 2 : 1;
  }
  return lines;
}

bool fileHolds(const std::string& fileName, const std::string& bytes) {
  std::error_code error;
  if (!fs::is_regular_file(fileName, error) || fs::file_size(fileName, error) != bytes.size() || error) return false;
  std::string text, why;
  return ReadRegularFile(fileName, bytes.size() + 1, text, why) && text == bytes;
}

bool fileExists(const std::string& fileName) {
  std::error_code error;
  return fs::is_regular_file(fileName, error);
}

void removeFileIfExists(const std::string& fileName) {
  std::error_code error;
  fs::remove(fileName, error);
}

void copyFileReplacing(const std::string& from, const std::string& to) {
  std::string bytes, why;
  if (!ReadRegularFile(from, kMaxDataFileBytes, bytes, why)) throw ProjectWriteError(FileNotReadMessage(from, why));
  writeFileReplacing(to, bytes);
}

std::string replaceExtension(const std::string& fileName, const std::string& extension) {
  const auto slash = fileName.find_last_of("/\\");
  const auto dot = fileName.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return fileName + extension;
  return fileName.substr(0, dot) + extension;
}

std::string lowerExtension(const std::string& fileName) {
  const auto slash = fileName.find_last_of("/\\");
  const auto dot = fileName.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = fileName.substr(dot);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

}  // namespace dorvik
