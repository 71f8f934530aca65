#pragma once
// The list of recently used project files: up to ten full paths, the most
// recent first.
#include <string>
#include <vector>

namespace dorvik {

class TRecentFiles {
 public:
  static constexpr int kCapacity = 10;

  // Nothing when `name` is already first; a name further down moves to the
  // top and the names above it move down one place; a new name goes on top
  // and the tenth is dropped.
  void Add(const std::string& name);
  // Replaces the list (settings read at start-up); empty names are skipped,
  // at most ten kept.
  void Assign(const std::vector<std::string>& names);
  const std::vector<std::string>& Names() const { return names_; }
  int Count() const { return static_cast<int>(names_.size()); }

 private:
  std::vector<std::string> names_;
};

// The menu caption of entry `index` (from 0): its number, a blank and the
// path, made relative when the file lies below `currentFolder`.
std::string RecentFileCaption(int index, const std::string& path, const std::string& currentFolder);

}  // namespace dorvik
