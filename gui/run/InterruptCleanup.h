#pragma once
// Removal of a run's private folder and temporary files when the process is
// stopped by SIGINT or SIGTERM in the middle of a run. The handler only
// removes what is registered at that moment and then ends the process by the
// same signal, so outputs not yet replaced keep their earlier content.
#include <string>

namespace dorvik {

// Installs the SIGINT and SIGTERM handlers (once; later calls do nothing).
void InstallInterruptCleanup();

// Registers a path for removal by the handler while the object lives: a
// folder is emptied (its files, not subfolders) and removed, a file is
// unlinked. Registration never fails; past a few paths it is ignored.
class TInterruptCleanup {
 public:
  TInterruptCleanup(const std::string& path, bool folder);
  ~TInterruptCleanup();
  TInterruptCleanup(const TInterruptCleanup&) = delete;
  TInterruptCleanup& operator=(const TInterruptCleanup&) = delete;

 private:
  int slot_ = -1;
};

}  // namespace dorvik
