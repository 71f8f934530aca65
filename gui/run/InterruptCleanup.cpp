/*
 * Removes registered temporary files and folders when the process receives SIGINT or SIGTERM, then
 * lets the signal end the process as usual. Each TInterruptCleanup object holds one of eight
 * static slots for its lifetime, recording a path and whether it is a folder or a file.
 * InstallInterruptCleanup sets the handler once, and the handler reads the slots without locks or
 * allocation.
 */
#include "gui/run/InterruptCleanup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>

namespace dorvik {
namespace {

constexpr int kSlots = 8;
constexpr std::size_t kPathCapacity = 4096;

// Every member initialised, so the slots are constant-initialised (zero
// pages of the program image) rather than filled in by code at start-up.
struct Slot {
  // State 1 makes the handler skip a slot whose path is still being copied.
  std::atomic<int> state{0};  // 0 free, 1 being written, 2 folder, 3 file
  char path[kPathCapacity]{};
};

Slot slots[kSlots];

// Only async-signal-safe calls from here on.
void emptyAndRemoveFolder(const char* path) {
  const int folder = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
  if (folder < 0) return;
  alignas(8) char buffer[4096];
  for (;;) {
    const long count = syscall(SYS_getdents64, folder, buffer, sizeof buffer);
    if (count <= 0) break;
    for (long at = 0; at < count;) {
      const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
      const char* name = entry->d_name;
      // Every entry except "." and ".." is unlinked as a file, so a folder holding a subfolder
      // stays behind.
      if (!(name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))) unlinkat(folder, name, 0);
      at += entry->d_reclen;
    }
  }
  close(folder);
  rmdir(path);
}

extern "C" void onInterrupt(int signalNumber) {
  for (Slot& slot : slots) {
    const int state = slot.state.load();
    if (state == 2) emptyAndRemoveFolder(slot.path);
    if (state == 3) unlink(slot.path);
  }
  // Restoring the default action before raising again ends the process with the signal's usual
  // status.
  std::signal(signalNumber, SIG_DFL);
  std::raise(signalNumber);
}

}  // namespace

void InstallInterruptCleanup() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  // Blocking both signals while the handler runs keeps a second signal from interrupting the
  // cleanup partway.
  sigaddset(&action.sa_mask, SIGINT);
  sigaddset(&action.sa_mask, SIGTERM);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

TInterruptCleanup::TInterruptCleanup(const std::string& path, bool folder) {
  // A path too long for a slot, with its NUL, is left unregistered.
  if (path.size() >= kPathCapacity) return;
  for (int i = 0; i < kSlots; ++i) {
    int expected = 0;
    // Moving a slot from 0 to 1 atomically keeps two constructors from claiming the same slot.
    if (!slots[i].state.compare_exchange_strong(expected, 1)) continue;
    std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
    slots[i].state.store(folder ? 2 : 3);
    slot_ = i;
    return;
  }
}

TInterruptCleanup::~TInterruptCleanup() {
  if (slot_ >= 0) slots[slot_].state.store(0);
}

}  // namespace dorvik
