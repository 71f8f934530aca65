/*
 * Keeps the project paths most recent first, capped at kCapacity, and builds the numbered menu
 * caption of one entry.
 */
#include "gui/main/RecentFiles.h"

#include <algorithm>

namespace dorvik {

void TRecentFiles::Add(const std::string& name) {
  const auto found = std::find(names_.begin(), names_.end(), name);
  if (found == names_.begin() && found != names_.end()) return;
  if (found != names_.end()) {
    // rotate brings the found name to the front and shifts those above it down one, so no second
    // copy is added.
    std::rotate(names_.begin(), found, found + 1);
    return;
  }
  names_.insert(names_.begin(), name);
  if (Count() > kCapacity) names_.resize(kCapacity);
}

void TRecentFiles::Assign(const std::vector<std::string>& names) {
  names_.clear();
  for (const std::string& name : names)
    if (!name.empty() && Count() < kCapacity) names_.push_back(name);
}

std::string RecentFileCaption(int index, const std::string& path, const std::string& currentFolder) {
  std::string shown = path;
  if (!currentFolder.empty()) {
    std::string folder = currentFolder;
    // The added slash stops "/a/b" from matching "/a/bc/x"; the size test leaves a path equal to
    // the folder unshortened.
    if (folder.back() != '/') folder += '/';
    if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0) shown = path.substr(folder.size());
  }
  return std::to_string(index + 1) + " " + shown;
}

}  // namespace dorvik
