#include "cli/StudyRunner.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "cli/ProcessPool.h"
#include "gui/project/SafeFile.h"

namespace dorvik::cli {
namespace {

namespace fs = std::filesystem;

// A folder removed with everything in it when the object goes.
class StudyFolder {
 public:
  StudyFolder() {
    // Every case writes and removes a handful of files: a folder in memory
    // saves most of that time where there is one.
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK | X_OK) == 0
                        ? fs::path("/dev/shm")
                        : fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "dorvik-cases-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
      throw std::runtime_error("cannot create a working folder in " + base.string() + ": " + std::strerror(errno));
    path_ = pattern;
  }
  ~StudyFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  StudyFolder(const StudyFolder&) = delete;
  StudyFolder& operator=(const StudyFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

CaseOutcome errorOutcome(const std::string& message) {
  CaseOutcome outcome;
  outcome.status = "error";
  outcome.message = message;
  return outcome;
}

}  // namespace

std::string caseFileName(std::size_t number) {
  char name[32];
  std::snprintf(name, sizeof name, "case-%04zu.dv5d", number);
  return name;
}

std::vector<StudyRow> runStudy(const ProjectVariants& variants, const std::vector<std::vector<VariedValue>>& cases,
                               const StudyOptions& options, std::size_t firstNumber) {
  std::vector<StudyRow> rows(cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    rows[i].caseNumber = firstNumber + i;
    rows[i].values = cases[i];
    if (!options.casesFolder.empty()) rows[i].file = caseFileName(firstNumber + i);
  }
  const StudyFolder folder;
  // State of one analysis process: its folder.
  std::string caseFile;

  const auto startWorker = [&] {
    const fs::path own = folder.path() / ("worker-" + std::to_string(getpid()));
    fs::create_directory(own);
    caseFile = (own / "case.dv5d").string();
    // The run's own working folder goes inside this one.
    setenv("TMPDIR", own.c_str(), 1);
    // The engine's console lines must not mix with the study's output.
    const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (quiet >= 0) {
      dup2(quiet, STDOUT_FILENO);
      close(quiet);
    }
  };
  const auto work = [&](std::size_t i) {
    const std::string writtenCase =
        options.casesFolder.empty() ? std::string() : (fs::path(options.casesFolder) / rows[i].file).string();
    std::string text;
    try {
      text = variants.VariantText(cases[i]);
    } catch (const std::exception& e) {
      // No file stands for a case that cannot be made, not even one of an
      // earlier study in the same folder.
      if (!writtenCase.empty()) removeFileIfExists(writtenCase);
      const bool variant = dynamic_cast<const VariantError*>(&e) != nullptr;
      return encodeOutcome(errorOutcome(variant ? e.what() : std::string("the case cannot be made: ") + e.what()));
    }
    try {
      if (!writtenCase.empty()) writeFileReplacing(writtenCase, text);
      writeFileReplacing(caseFile, text);
    } catch (const ProjectWriteError& e) {
      return encodeOutcome(errorOutcome(e.what()));
    }
    return encodeOutcome(analyseCase(caseFile));
  };
  runInProcesses(
      cases.size(), options.jobs, startWorker, work,
      [&](std::size_t i, std::string text) { rows[i].outcome = decodeOutcome(text); },
      [&](std::size_t i, const std::string& reason) { rows[i].outcome = errorOutcome(reason); });
  if (!options.casesFolder.empty())
    for (StudyRow& row : rows)
      if (!fileExists((fs::path(options.casesFolder) / row.file).string())) row.file.clear();
  return rows;
}

}  // namespace dorvik::cli
