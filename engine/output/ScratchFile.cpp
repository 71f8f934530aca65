#include "engine/output/ScratchFile.h"

#include <filesystem>
#include <system_error>

namespace dorvik {

// An existing file is written over from its start and then cut to the new
// length, rather than emptied when it is opened: a file system that delays
// allocation flushes a file emptied this way when it is closed, and the next
// block of the run, which writes the same file again, would wait for that.
// Either way the file ends up holding the new text only, with its mode and
// links as they were.
ScratchFile::ScratchFile(const std::string& path) : path_(path) {
  std::error_code error;
  if (std::filesystem::is_regular_file(path, error)) {
    file_.open(path, std::ios::in | std::ios::out);
    overwriting_ = file_.is_open();
  }
  if (!file_.is_open()) file_.open(path, std::ios::out | std::ios::trunc);
}

ScratchFile::~ScratchFile() {
  if (!closed_) close();
}

bool ScratchFile::close() {
  if (closed_) return written_;
  closed_ = true;
  if (!file_.is_open()) return false;
  file_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
  file_.close();
  written_ = static_cast<bool>(file_);
  if (written_ && overwriting_) {
    std::error_code error;
    std::filesystem::resize_file(path_, text_.size(), error);
    written_ = !error;
  }
  return written_;
}

}  // namespace dorvik
