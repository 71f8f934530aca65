#pragma once
// One version of a file on disk, as far as the file system tells versions
// apart: a file another program replaced (renamed over) or rewrote gets
// another stamp. Save compares the project file's stamp with the one it had
// when it was read or last saved here, so that edits another program made
// in between are not overwritten without a word.
#include <cstdint>
#include <string>

namespace dorvik {

struct TFileStamp {
  bool exists = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  // The contents' last change. A change of mode or owner alone (by a backup
  // tool, say) leaves the contents and so the stamp as they were.
  std::int64_t modifiedNs = 0;

  friend bool operator==(const TFileStamp& a, const TFileStamp& b) {
    return a.exists == b.exists && a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modifiedNs == b.modifiedNs;
  }
  friend bool operator!=(const TFileStamp& a, const TFileStamp& b) { return !(a == b); }
};

// The stamp of the file now; `exists` is false when there is none (or it
// cannot be examined).
TFileStamp StampOf(const std::string& fileName);

}  // namespace dorvik
