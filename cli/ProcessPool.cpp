/*
 * Spreads numbered work items over forked child processes and gathers their results in the parent.
 * The children share one atomic counter in anonymous shared memory, and each claims the next index
 * from it until the count is reached. Each result goes back over that child's own pipe as a
 * two-word header (index, byte length) followed by the bytes. The parent polls all pipes, rebuilds
 * messages in per-child buffers and delivers each index at most once. After every pipe closes, it
 * reaps the children and reports each undelivered index as lost, with a reason taken from the
 * first abnormal exit.
 */
#include "cli/ProcessPool.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <vector>

namespace dorvik::cli {
namespace {

// What the children share: the number of the next item to take.
struct SharedCounter {
  // Lives in MAP_SHARED memory, so a fetch_add in one child is seen by all: with three children
  // and count 5, indices 0 to 4 are each claimed once, and the next claims return 5, 6 and 7,
  // which stop the children.
  std::atomic<std::size_t> next{0};
};

// Loops because write may take fewer bytes than asked; EINTR retries, while any other failure or a
// zero-byte write returns false.
bool writeAll(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// One child: its process, its pipe and what arrived that is not yet whole.
struct Child {
  pid_t pid = -1;
  int fd = -1;
  // Bytes read from the pipe that do not yet form a whole message, since one message may arrive
  // split over several reads.
  std::string buffer;
};

// Runs in the forked child and never returns: _exit skips the destructors and exit handlers copied
// from the parent; status 3 marks a failed write or an exception.
[[noreturn]] void childMain(int fd, SharedCounter& counter, std::size_t count, const std::function<void()>& startWorker,
                            const std::function<std::string(std::size_t)>& work) {
  int status = 0;
  try {
    startWorker();
    for (;;) {
      const std::size_t index = counter.next.fetch_add(1);
      if (index >= count) break;
      const std::string result = work(index);
      // The header is two 64-bit words in the host's byte order, the same layout deliverWhole
      // copies back out.
      const std::uint64_t header[2] = {index, result.size()};
      if (!writeAll(fd, header, sizeof header) || !writeAll(fd, result.data(), result.size())) {
        status = 3;
        break;
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "dorvik: an analysis process stopped: %s\n", e.what());
    status = 3;
  } catch (...) {
    status = 3;
  }
  close(fd);
  // _exit does not flush stdio buffers, so output written by the work is flushed here.
  std::fflush(nullptr);
  _exit(status);
}

// Takes every whole message out of the child's buffer.
void deliverWhole(Child& child, std::vector<bool>& delivered,
                  const std::function<void(std::size_t, std::string)>& deliver) {
  for (;;) {
    std::uint64_t header[2];
    // A message is whole once its 16 header bytes plus header[1] payload bytes are buffered: with
    // header[1] = 10, a 20-byte buffer waits for 6 more bytes.
    if (child.buffer.size() < sizeof header) return;
    std::memcpy(header, child.buffer.data(), sizeof header);
    if (child.buffer.size() < sizeof header + header[1]) return;
    std::string result = child.buffer.substr(sizeof header, header[1]);
    child.buffer.erase(0, sizeof header + header[1]);
    // An index out of range or already delivered is dropped, so deliver sees each index at most
    // once.
    if (header[0] < delivered.size() && !delivered[header[0]]) {
      delivered[header[0]] = true;
      deliver(header[0], std::move(result));
    }
  }
}

// Status 0 gives the plain text used for lost items when no child ended abnormally.
std::string endOf(int status) {
  if (WIFSIGNALED(status)) return "the analysis process was ended by signal " + std::to_string(WTERMSIG(status));
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    return "the analysis process stopped with status " + std::to_string(WEXITSTATUS(status));
  return "the analysis process ended before this case was analysed";
}

}  // namespace

// Prefers the affinity mask, which counts only the CPUs this process may run on, then the online
// count, and at last 1.
int availableProcessors() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0) return n;
  }
  const long n = sysconf(_SC_NPROCESSORS_ONLN);
  return n > 0 ? static_cast<int>(n) : 1;
}

void runInProcesses(std::size_t count, int jobs, const std::function<void()>& startWorker,
                    const std::function<std::string(std::size_t)>& work,
                    const std::function<void(std::size_t, std::string)>& deliver,
                    const std::function<void(std::size_t, const std::string&)>& lost) {
  if (count == 0) return;
  // Clamps jobs to 1 through min(count, 1024): with count 3 and jobs 8, only 3 children start.
  jobs = std::max(1, std::min<int>(jobs, static_cast<int>(std::min<std::size_t>(count, 1024))));
  void* shared = mmap(nullptr, sizeof(SharedCounter), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) throw std::runtime_error(std::string("cannot share work: ") + std::strerror(errno));
  // Constructs the counter, starting at 0, in the shared mapping before any fork, so every child
  // inherits the same object.
  auto* counter = new (shared) SharedCounter;

  // Flushes buffered output before fork, so the children do not inherit a copy of it and print it
  // again.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::vector<Child> children;
  std::string startFailure;
  for (int j = 0; j < jobs; ++j) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
      startFailure = std::strerror(errno);
      break;
    }
    const pid_t pid = fork();
    if (pid < 0) {
      startFailure = std::strerror(errno);
      close(fds[0]);
      close(fds[1]);
      break;
    }
    if (pid == 0) {
      close(fds[0]);
      for (const Child& other : children) close(other.fd);
      childMain(fds[1], *counter, count, startWorker, work);
    }
    // The parent drops the write end, so later forks do not inherit it and the pipe reads
    // end-of-file once this child exits.
    close(fds[1]);
    children.push_back(Child{pid, fds[0], {}});
  }
  // A partial start still runs, because the started children take every item through the shared
  // counter; only a start with no child at all is an error.
  if (children.empty()) {
    munmap(shared, sizeof(SharedCounter));
    throw std::runtime_error("cannot start an analysis process: " + startFailure);
  }

  std::vector<bool> delivered(count, false);
  std::vector<char> chunk(1 << 16);
  std::size_t openPipes = children.size();
  while (openPipes > 0) {
    std::vector<pollfd> polls;
    std::vector<Child*> polled;
    for (Child& child : children)
      if (child.fd >= 0) {
        polls.push_back(pollfd{child.fd, POLLIN, 0});
        polled.push_back(&child);
      }
    // Waits with no timeout; a poll failure other than EINTR ends the gathering.
    if (poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (std::size_t p = 0; p < polls.size(); ++p) {
      if (polls[p].revents == 0) continue;
      Child& child = *polled[p];
      // Reads at most 64 KiB from each ready pipe per pass; anything left comes on the next poll.
      const ssize_t n = read(child.fd, chunk.data(), chunk.size());
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n > 0) {
        child.buffer.append(chunk.data(), static_cast<std::size_t>(n));
        deliverWhole(child, delivered, deliver);
        continue;
      }
      // A zero-byte read (the child closed its end or exited) or a read error closes this pipe.
      close(child.fd);
      child.fd = -1;
      --openPipes;
    }
  }
  std::string reason;
  for (Child& child : children) {
    if (child.fd >= 0) close(child.fd);
    int status = 0;
    // Reaps every child, retrying on EINTR; the first abnormal exit gives the reason for all lost
    // items.
    while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {}
    if (reason.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) reason = endOf(status);
  }
  munmap(shared, sizeof(SharedCounter));
  if (reason.empty()) reason = endOf(0);
  for (std::size_t i = 0; i < count; ++i)
    if (!delivered[i]) lost(i, reason);
}

}  // namespace dorvik::cli
