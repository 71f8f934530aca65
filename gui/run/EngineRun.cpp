#include "gui/run/EngineRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "gui/run/FileName.h"
#include "gui/run/InterruptCleanup.h"
#include "gui/run/RunVersion.h"  // generated
#include "gui/run/WholeFile.h"

namespace dorvik {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kInterfaceNumber = 10;

// A run that cannot go on; the text is the reason shown to the user.
class RunRefused : public std::runtime_error {
 public:
  RunRefused(TRunStatus status, const std::string& reason) : std::runtime_error(reason), status_(status) {}
  TRunStatus status() const { return status_; }

 private:
  TRunStatus status_;
};

[[noreturn]] void refuse(const std::string& reason) { throw RunRefused(TRunStatus::NotPerformed, reason); }

std::string lowerCase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string systemReason() { return std::strerror(errno); }

// The lock file of "wall.dv5d<NUL>x" would be wall.dv5d itself, removed
// when the run ends.
void checkNoNul(const std::string& name) {
  if (HoldsNul(name)) refuse("the file name " + NameShown(name) + " contains a NUL character");
}

// The run-control file holds each name as a whole line and the engine drops
// trailing blanks.
void checkUsableName(const std::string& path) {
  if (path.find_first_of("\r\n") != std::string::npos) refuse("the file name " + path + " contains a line break");
  if (!path.empty() && (path.back() == ' ' || path.back() == '\t'))
    refuse("the file name \"" + path + "\" ends with a blank");
}

void checkProject(const fs::path& project) {
  struct stat info {};
  if (stat(project.c_str(), &info) != 0) refuse(errno == ENOENT ? "no such file" : "cannot be read: " + systemReason());
  if (S_ISDIR(info.st_mode)) refuse(project.string() + " is a folder, not a project data file");
  if (!S_ISREG(info.st_mode)) refuse(project.string() + " is not a regular file (a pipe, device or socket)");
  const std::string extension = lowerCase(project.extension().string());
  if (extension == ".dv5o" || extension == ".dv5p" || extension == ".dv5r")
    refuse(project.string() + " is an output file of a run, not a project data file");
  if (access(project.c_str(), R_OK) != 0) refuse("the project data file " + project.string() + " cannot be read");
}

// An output can be written when it is absent or a file this user may
// write, and its folder takes new files (outputs are replaced by renaming).
void checkOutput(const fs::path& output, const char* what) {
  struct stat info {};
  if (lstat(output.c_str(), &info) == 0) {
    if (S_ISLNK(info.st_mode) && stat(output.c_str(), &info) != 0) info.st_mode = S_IFREG;
    if (S_ISDIR(info.st_mode)) refuse(std::string("the ") + what + " " + output.string() + " is a folder");
    if (!S_ISREG(info.st_mode)) refuse(std::string("the ") + what + " " + output.string() + " is not a regular file");
    if (access(output.c_str(), W_OK) != 0)
      refuse(std::string("the ") + what + " " + output.string() + " is write-protected");
  } else if (errno != ENOENT) {
    refuse(std::string("the ") + what + " " + output.string() + ": " + systemReason());
  }
  const fs::path folder = output.parent_path();
  if (access(folder.c_str(), W_OK | X_OK) != 0)
    refuse(std::string("the ") + what + " cannot be written in the folder " + folder.string() + ": " + systemReason());
}

bool sameFile(const fs::path& a, const fs::path& b) {
  if (a == b) return true;
  std::error_code error;
  return fs::equivalent(a, b, error) && !error;
}

// SIGINT and SIGTERM wait while the object lives, on the calling thread (the
// command line has no other).
class InterruptsHeld {
 public:
  InterruptsHeld() {
    sigset_t interrupts;
    sigemptyset(&interrupts);
    sigaddset(&interrupts, SIGINT);
    sigaddset(&interrupts, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &interrupts, &previous_);
  }
  ~InterruptsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  InterruptsHeld(const InterruptsHeld&) = delete;
  InterruptsHeld& operator=(const InterruptsHeld&) = delete;

 private:
  sigset_t previous_;
};

// An exclusive flock on "<project>.lock" for the length of the run. The
// file is removed on release; a run that locked a file removed meanwhile
// tries again on the new one.
class ProjectLock {
 public:
  ProjectLock(const fs::path& project, bool wait) : path_(project.string() + ".lock") {
    for (;;) {
      // Creating, locking and registering the file for removal happen with
      // interrupts held, so a run stopped then leaves no lock file behind.
      std::optional<InterruptsHeld> held(std::in_place);
      fd_ = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
      if (fd_ < 0) refuse("the lock file " + path_ + " cannot be created: " + systemReason());
      int locked = flock(fd_, LOCK_EX | LOCK_NB);
      if (locked != 0 && errno == EWOULDBLOCK && wait) {
        // Another run holds the file and removes it; wait for it with
        // interrupts free.
        held.reset();
        do {
          locked = flock(fd_, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        held.emplace();
      }
      if (locked != 0) {
        const int error = errno;
        close(fd_);
        fd_ = -1;
        if (error == EWOULDBLOCK)
          throw RunRefused(TRunStatus::Busy, project.string() + " is being analysed by another run");
        errno = error;
        refuse("the lock file " + path_ + " cannot be locked: " + systemReason());
      }
      struct stat lockedFile {
      }, named{};
      if (fstat(fd_, &lockedFile) == 0 && stat(path_.c_str(), &named) == 0 && lockedFile.st_ino == named.st_ino &&
          lockedFile.st_dev == named.st_dev) {
        cleanup_ = std::make_unique<TInterruptCleanup>(path_, false);
        break;
      }
      close(fd_);
      fd_ = -1;
    }
  }
  ~ProjectLock() {
    unlink(path_.c_str());
    close(fd_);
  }
  ProjectLock(const ProjectLock&) = delete;
  ProjectLock& operator=(const ProjectLock&) = delete;

 private:
  std::string path_;
  int fd_ = -1;
  std::unique_ptr<TInterruptCleanup> cleanup_;
};

// A private folder under the temporary folder, current while the object
// lives, removed with its content afterwards.
class WorkFolder {
 public:
  WorkFolder() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / (std::string(kRunFolderPrefix) + "XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    {
      // An interrupt between creating the folder and registering it for
      // removal would leave it behind.
      const InterruptsHeld held;
      if (!mkdtemp(name.data()))
        refuse("the working folder cannot be created in " + base.string() + ": " + systemReason());
      path_ = name.data();
      cleanup_ = std::make_unique<TInterruptCleanup>(path_.string(), true);
    }
    previous_ = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (chdir(path_.c_str()) != 0) {
      const std::string reason = systemReason();
      release();
      refuse("the working folder " + path_.string() + " cannot be entered: " + reason);
    }
  }
  ~WorkFolder() { release(); }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  void release() {
    if (previous_ >= 0) {
      if (fchdir(previous_) != 0 && chdir("/") != 0) {}
      close(previous_);
      previous_ = -1;
    } else if (chdir("/") != 0) {
    }
    std::error_code ec;
    fs::remove_all(path_, ec);
    cleanup_.reset();
  }
  fs::path path_;
  int previous_ = -1;
  std::unique_ptr<TInterruptCleanup> cleanup_;
};

// The standard error stream goes to an in-memory file (or, where the system
// has none, to the given file) while the object lives: the engine's console
// lines are its reason when it refuses a run.
class ErrorStreamCapture {
 public:
  explicit ErrorStreamCapture(const fs::path& fallbackFile) {
    std::fflush(stderr);
    fd_ = memfd_create("engine-messages", MFD_CLOEXEC);
    if (fd_ < 0) fd_ = open(fallbackFile.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    saved_ = dup(STDERR_FILENO);
    if (saved_ >= 0) dup2(fd_, STDERR_FILENO);
  }
  ~ErrorStreamCapture() {
    restore();
    if (fd_ >= 0) close(fd_);
  }
  ErrorStreamCapture(const ErrorStreamCapture&) = delete;
  ErrorStreamCapture& operator=(const ErrorStreamCapture&) = delete;

  // Ends the capture; the non-empty lines, trimmed, joined by "; ", without
  // the engine's "DORVIK: run not performed: " lead.
  std::string finish() {
    restore();
    std::istringstream in(ReadFromStart(fd_).value_or(std::string()));
    std::string line, text;
    const std::string lead = "DORVIK: run not performed: ";
    while (std::getline(in, line)) {
      const auto first = line.find_first_not_of(" \t\r");
      if (first == std::string::npos) continue;
      const auto last = line.find_last_not_of(" \t\r");
      line = line.substr(first, last - first + 1);
      if (line.compare(0, lead.size(), lead) == 0) line.erase(0, lead.size());
      text += (text.empty() ? "" : "; ") + line;
    }
    return text;
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }
  int fd_ = -1;
  int saved_ = -1;
};

// A new hidden file with a unique name beside `target`, registered for
// removal on an interrupt in the same step; empty (errno set) when it
// cannot be made.
int makeHiddenBeside(const fs::path& target, std::string& name, std::unique_ptr<TInterruptCleanup>& cleanup) {
  name = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  const InterruptsHeld held;
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    name.clear();
    return fd;
  }
  cleanup = std::make_unique<TInterruptCleanup>(name, false);
  return fd;
}

// Writes all of `bytes` to `fd`; false (errno set) when it cannot.
bool writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

mode_t fileModeForNewFiles() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// One output of the run on its way to its target. Staged, it lies under a
// hidden unique name beside the target (moved there from the working folder
// when both lie on one file system, else copied); the earlier target keeps
// a second hidden name until the run's outputs are all in place, so that
// it can be put back. Whatever the object still holds when it goes is
// removed.
class StagedOutput {
 public:
  explicit StagedOutput(const fs::path& target) : target_(target) {}
  ~StagedOutput() {
    if (!staged_.empty()) unlink(staged_.c_str());
    if (!earlier_.empty()) unlink(earlier_.c_str());
  }
  StagedOutput(const StagedOutput&) = delete;
  StagedOutput& operator=(const StagedOutput&) = delete;

  void Stage(const fs::path& written) {
    const int fd = makeHiddenBeside(target_, staged_, stagedCleanup_);
    if (fd < 0) refuse("the output " + target_.string() + " cannot be written: " + systemReason());
    if (std::rename(written.c_str(), staged_.c_str()) == 0) {
      close(fd);
      return;
    }
    if (errno != EXDEV) {
      const std::string reason = systemReason();
      close(fd);
      refuse("the output " + target_.string() + " cannot be written: " + reason);
    }
    const std::optional<std::string> bytes = ReadWholeFile(written.string());
    if (!bytes) {
      const std::string reason = systemReason();
      close(fd);
      refuse("the output " + written.string() + " of the run cannot be read: " + reason);
    }
    const bool ok = writeAll(fd, *bytes);
    const int writeError = errno;
    fchmod(fd, fileModeForNewFiles());
    if (close(fd) != 0 || !ok)
      refuse("the output " + target_.string() + " cannot be written: " + std::strerror(ok ? errno : writeError));
  }

  // Keeps the earlier target under a hidden name: a second name where the
  // file system allows one, else a copy. True when there is no earlier
  // target or it is kept.
  bool KeepEarlier() {
    std::error_code error;
    hadEarlier_ = fs::exists(fs::symlink_status(target_, error));
    if (!hadEarlier_) return true;
    const int fd = makeHiddenBeside(target_, earlier_, earlierCleanup_);
    if (fd < 0) return false;
    if (unlink(earlier_.c_str()) == 0 && link(target_.c_str(), earlier_.c_str()) == 0) {
      close(fd);
      return true;
    }
    // No second name here (a file system without links, a protected one):
    // the copy is written to a new file of the same hidden name.
    close(fd);
    const std::optional<std::string> bytes = ReadWholeFile(target_.string());
    const int copy = bytes ? open(earlier_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600) : -1;
    if (copy >= 0) {
      const bool written = writeAll(copy, *bytes);
      if (close(copy) == 0 && written) return true;
    }
    const int copyError = errno;
    unlink(earlier_.c_str());
    earlier_.clear();
    errno = copyError;
    return false;
  }

  // Puts the staged file in the target's place; false (errno set) when it
  // cannot.
  bool Install() {
    if (std::rename(staged_.c_str(), target_.c_str()) != 0) return false;
    staged_.clear();
    return true;
  }

  // After Install: the earlier target comes back, or none when there was
  // none. False when the earlier one cannot be put back; it then stays
  // under its hidden name, which Kept names.
  bool PutEarlierBack() {
    if (!hadEarlier_) return unlink(target_.c_str()) == 0 || errno == ENOENT;
    if (!earlier_.empty() && std::rename(earlier_.c_str(), target_.c_str()) == 0) {
      earlier_.clear();
      return true;
    }
    kept_ = earlier_;
    earlier_.clear();  // left for the user, never removed
    earlierCleanup_.reset();
    return false;
  }
  const std::string& Kept() const { return kept_; }

  const fs::path& Target() const { return target_; }

 private:
  fs::path target_;
  std::string staged_;
  std::string earlier_;
  std::string kept_;
  bool hadEarlier_ = false;
  std::unique_ptr<TInterruptCleanup> stagedCleanup_;
  std::unique_ptr<TInterruptCleanup> earlierCleanup_;
};

// Installs the report, plot data and run notes of one run together: all
// are staged beside their targets first, so that a failure on the way
// (a full disk, a quota) leaves the earlier outputs as they were. Should a
// rename still fail, the outputs already in place give way to the earlier
// ones again: a report is never left beside the plot data of another run.
void installOutputs(const fs::path (&written)[3], const fs::path* const (&targets)[3]) {
  std::vector<std::unique_ptr<StagedOutput>> staged;
  for (int i = 0; i < 3; ++i) {
    staged.push_back(std::make_unique<StagedOutput>(*targets[i]));
    staged.back()->Stage(written[i]);
  }
  for (const auto& output : staged)
    if (!output->KeepEarlier())
      refuse("the earlier output " + output->Target().string() +
             " cannot be kept while the new ones are put in place: " + systemReason() +
             "; the earlier outputs were left as they were");
  // Where the process holds interrupts (the command line), they wait until
  // the three are in place.
  const InterruptsHeld held;
  for (std::size_t i = 0; i < staged.size(); ++i) {
    if (staged[i]->Install()) continue;
    std::string reason = "the output " + staged[i]->Target().string() + " cannot be replaced: " + systemReason();
    std::string lost;
    for (std::size_t j = 0; j < i; ++j)
      if (!staged[j]->PutEarlierBack())
        lost += "; " + staged[j]->Target().string() + " now holds this run's output, and the earlier one is " +
                (staged[j]->Kept().empty() ? std::string("lost") : "kept as " + staged[j]->Kept());
    refuse(reason + (lost.empty() ? "; the earlier outputs were left as they were" : lost));
  }
}

TRunResult run(const TRunRequest& request, const EngineBinder& bindEngine) {
  TRunResult result;
  const fs::path given(request.projectFile);
  if (request.projectFile.empty()) refuse("no project data file is named");
  for (const std::string* name : {&request.projectFile, &request.reportFile, &request.plotFile, &request.notesFile})
    checkNoNul(*name);
  std::error_code ec;
  const fs::path project = fs::absolute(given, ec).lexically_normal();
  if (ec) refuse("the full name of " + request.projectFile + " cannot be found: " + ec.message());
  result.projectFile = project.string();
  auto outputOf = [&](const std::string& named, const char* extension) {
    if (named.empty()) return fs::path(project).replace_extension(extension);
    return fs::absolute(fs::path(named), ec).lexically_normal();
  };
  const fs::path report = outputOf(request.reportFile, ".dv5o");
  const fs::path plot = outputOf(request.plotFile, ".dv5p");
  const fs::path notes = outputOf(request.notesFile, ".dv5r");
  result.reportFile = report.string();
  result.plotFile = plot.string();
  result.notesFile = notes.string();

  checkProject(project);
  const fs::path* outputs[] = {&report, &plot, &notes};
  const char* outputNames[] = {"report", "plot data file", "run-notes file"};
  for (int i = 0; i < 3; ++i) {
    checkUsableName(outputs[i]->string());
    if (sameFile(*outputs[i], project)) refuse("the " + std::string(outputNames[i]) + " is the project data file");
    for (int j = 0; j < i; ++j)
      if (outputs[i]->filename() == outputs[j]->filename())
        refuse("two outputs have the same name " + outputs[i]->filename().string());
  }
  checkUsableName(project.string());
  for (int i = 0; i < 3; ++i) checkOutput(*outputs[i], outputNames[i]);

  TBoundEngine engine;
  try {
    engine = bindEngine();
  } catch (const TEngineUnavailable& unavailable) {
    throw RunRefused(TRunStatus::LoadFailed, unavailable.what());
  }

  const ProjectLock lock(project, request.waitForLock);
  const WorkFolder work;
  const fs::path written[] = {work.path() / report.filename(), work.path() / plot.filename(),
                              work.path() / notes.filename()};
  {
    std::ofstream names(work.path() / kRunControlFileName, std::ios::binary);
    names << RunControlText(request, project.string(), written[0].string(), written[1].string(), written[2].string());
    names.close();
    if (!names) refuse("the run-control file NAMES.dat cannot be written in " + work.path().string());
  }
  std::int32_t code = 0;
  std::string engineMessages;
  {
    ErrorStreamCapture capture(work.path() / "engine-messages.txt");
    code = engine.entry(kInterfaceNumber);
    engineMessages = capture.finish();
  }
  if (code == 1) throw RunRefused(TRunStatus::InterfaceMismatch, engine.name + " does not accept interface number 10");
  if (code != 0)
    refuse(engineMessages.empty() ? "the engine refused the run (result " + std::to_string(code) + ")"
                                  : engineMessages);

  const std::optional<std::string> reportText = ReadWholeFile(written[0].string());
  const std::optional<std::string> plotText = ReadWholeFile(written[1].string());
  if (!reportText || !plotText)
    refuse("the outputs of the run cannot be read in the working folder " + work.path().string() + ": " +
           systemReason());
  installOutputs(written, outputs);
  result.outcome = ReadRunOutcome(*reportText, *plotText);
  result.status = TRunStatus::Performed;
  return result;
}

}  // namespace

TRunResult RunProject(const TRunRequest& request, EngineEntry linkedEngine) {
  return RunProjectWith(request, [linkedEngine] { return TBoundEngine{linkedEngine, nullptr, "the engine"}; });
}

TRunResult RunProjectWith(const TRunRequest& request, const EngineBinder& bindEngine) {
  try {
    return run(request, bindEngine);
  } catch (const RunRefused& refusal) {
    TRunResult result;
    std::error_code ec;
    result.projectFile = request.projectFile;
    result.status = refusal.status();
    result.reason = refusal.what();
    return result;
  } catch (const std::exception& failure) {
    TRunResult result;
    result.projectFile = request.projectFile;
    result.reason = failure.what();
    return result;
  }
}

std::string ProgramFolder() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  return self.parent_path().string();
}

std::string VersionText() { return DORVIK_VERSION_TEXT; }

std::string RunControlText(const TRunRequest& request, const std::string& projectFile, const std::string& reportFile,
                           const std::string& plotFile, const std::string& notesFile) {
  std::string text = VersionText() + "\n";
  text += request.headingText1 + "\n";
  text += request.headingText2 + "\n";
  text += std::to_string(request.headingNumber) + "\n";
  for (const std::string* name : {&projectFile, &reportFile, &plotFile, &notesFile}) text += *name + "\n";
  return text;
}

}  // namespace dorvik
