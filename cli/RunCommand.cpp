#include "cli/RunCommand.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "cli/EngineLibrary.h"
#include "cli/ScratchDirectory.h"
#include "cli/SummaryPrinter.h"

namespace dorvik::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kInterfaceNumber = 10;

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Why a path cannot go into the run-control file, or empty. The engine
// reads each file name as a whole line and drops trailing blanks.
std::string unusablePathReason(const std::string& path) {
  if (path.find_first_of("\r\n") != std::string::npos) return "the file name contains a line break";
  if (!path.empty() && (path.back() == ' ' || path.back() == '\t')) return "the file name ends with a blank";
  return {};
}

bool readWholeFile(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

// While it lives, the standard error stream goes to a file: the engine's
// console lines are noise when a run succeeds and its reason when it does
// not.
class ErrorStreamCapture {
 public:
  explicit ErrorStreamCapture(const fs::path& file) : file_(file) {
    std::cerr.flush();
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (saved_ >= 0 && fd >= 0) dup2(fd, STDERR_FILENO);
    if (fd >= 0) close(fd);
  }
  ~ErrorStreamCapture() { restore(); }
  ErrorStreamCapture(const ErrorStreamCapture&) = delete;
  ErrorStreamCapture& operator=(const ErrorStreamCapture&) = delete;

  // Ends the capture and returns what was written, lines joined by "; ".
  std::string finish() {
    restore();
    std::ifstream in(file_);
    std::string line, text;
    while (std::getline(in, line)) {
      const auto first = line.find_first_not_of(" \t\r");
      if (first == std::string::npos) continue;
      const auto last = line.find_last_not_of(" \t\r");
      text += (text.empty() ? "" : "; ") + line.substr(first, last - first + 1);
    }
    return text;
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    std::cerr.flush();
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }
  fs::path file_;
  int saved_ = -1;
};

ProjectOutcome notPerformed(ProjectOutcome outcome, std::string reason) {
  outcome.status = ProjectStatus::NotPerformed;
  outcome.reason = std::move(reason);
  return outcome;
}

ProjectOutcome runChecked(const std::string& projectFile, const std::string& enginePath) {
  ProjectOutcome outcome;
  outcome.projectFile = projectFile;
  std::error_code ec;
  const fs::path given(projectFile);
  const fs::file_status status = fs::status(given, ec);
  if (ec || !fs::exists(status)) return notPerformed(outcome, "no such file");
  if (fs::is_directory(status)) return notPerformed(outcome, "is a folder, not a project data file");
  // Opening a pipe would wait for a writer; only a regular file is read.
  if (!fs::is_regular_file(status)) return notPerformed(outcome, "is not a regular file (a pipe, device or socket)");
  const std::string extension = lowerCase(given.extension().string());
  if (extension == ".dv5o" || extension == ".dv5p" || extension == ".dv5r")
    return notPerformed(outcome, "is an output file of a run, not a project data file");
  {
    std::ifstream probe(given, std::ios::binary);
    if (!probe) return notPerformed(outcome, "cannot be read");
  }

  const fs::path project = fs::absolute(given, ec).lexically_normal();
  if (ec) return notPerformed(outcome, "cannot find its full name: " + ec.message());
  outcome.reportFile = fs::path(project).replace_extension(".dv5o");
  outcome.plotFile = fs::path(project).replace_extension(".dv5p");
  outcome.notesFile = fs::path(project).replace_extension(".dv5r");
  for (const fs::path& p : {project, outcome.reportFile, outcome.plotFile, outcome.notesFile}) {
    const std::string reason = unusablePathReason(p.string());
    if (!reason.empty()) return notPerformed(outcome, reason);
  }

  std::int32_t result = 0;
  std::string engineMessages;
  {
    ScratchDirectory scratch;
    {
      std::ofstream names("NAMES.dat", std::ios::binary);
      names << "2015.5.10\n"
            << project.filename().string() << "\n"
            << "\n"
            << "0\n"
            << project.string() << "\n"
            << outcome.reportFile.string() << "\n"
            << outcome.plotFile.string() << "\n"
            << outcome.notesFile.string() << "\n";
      names.close();
      if (!names) return notPerformed(outcome, "cannot write the run-control file NAMES.dat");
    }
    const EngineLibrary engine(enginePath);
    ErrorStreamCapture capture(scratch.path() / "console.txt");
    result = engine.run(kInterfaceNumber);
    engineMessages = capture.finish();
  }
  if (result == 1)
    return notPerformed(outcome, "the engine library " + enginePath + " does not accept interface number 10");
  if (result != 0)
    return notPerformed(outcome, "the engine could not perform the run (result " + std::to_string(result) + ")" +
                                     (engineMessages.empty() ? "" : ": " + engineMessages));

  std::string report, plot;
  if (!readWholeFile(outcome.reportFile, report))
    return notPerformed(outcome, "the report " + outcome.reportFile.string() + " cannot be read");
  readWholeFile(outcome.plotFile, plot);  // a missing plot file leaves the extremes out
  outcome.summary = summarizeRun(report, plot);
  const bool solvedEveryBlock = outcome.summary.errors.empty() && !outcome.summary.blocks.empty();
  if (!solvedEveryBlock && outcome.summary.errors.empty())
    outcome.summary.errors.push_back("ERROR -- THE REPORT HOLDS NO RESULTS");
  outcome.status = solvedEveryBlock ? ProjectStatus::Analysed : ProjectStatus::Stopped;
  return outcome;
}

}  // namespace

int exitStatusOf(const std::vector<ProjectOutcome>& outcomes) {
  int status = 0;
  for (const ProjectOutcome& o : outcomes) {
    if (o.status == ProjectStatus::NotPerformed) status = 2;
    if (o.status == ProjectStatus::Stopped && status == 0) status = 1;
  }
  return status;
}

ProjectOutcome runProject(const std::string& projectFile, const std::string& enginePath) {
  try {
    return runChecked(projectFile, enginePath);
  } catch (const std::exception& e) {
    ProjectOutcome outcome;
    outcome.projectFile = projectFile;
    return notPerformed(outcome, e.what());
  }
}

std::string usageText() {
  return "Usage: dorvik run FILE.dv5d [FILE...] [--json]\n"
         "       dorvik new FILE.dv5d\n"
         "       dorvik resave IN OUT [--kind N]\n"
         "       dorvik plot FILE.dv5d --plot NAME --out FILE.png|.svg [--size WxH]\n"
         "       dorvik export FILE.dv5d OUT.xlsx [--plots LIST]\n"
         "       dorvik report FILE.dv5d [--out FILE.pdf] [--paper a4|letter] [--run]\n"
         "\n"
         "run     analyses each project data file with the engine library beside\n"
         "        this program. The report (.dv5o), the plot data (.dv5p) and the\n"
         "        run notes (.dv5r) are written beside the project; for every\n"
         "        problem block the iterations, whether the solution closed, the\n"
         "        warnings and the largest deflection, moment and shear with their\n"
         "        depths are printed. --json prints the same as JSON.\n"
         "        Exit status: 0 every block analysed, 1 a block stopped with an\n"
         "        error (printed), 2 a run could not be performed or bad arguments.\n"
         "new     writes a new project with the default values.\n"
         "resave  reads a project data file of any generation and writes it again\n"
         "        in the current format.\n"
         "plot    paints a result plot of an earlier run (the project's .dv5p file).\n"
         "export  writes the result plots of an earlier run to a spreadsheet workbook.\n"
         "report  writes the calculation report of the last run as a PDF.\n";
}

int runRunCommand(const std::vector<std::string>& args) {
  bool json = false;
  std::vector<std::string> files;
  for (const std::string& arg : args) {
    if (arg == "--json") {
      json = true;
    } else if (arg == "--help" || arg == "-h") {
      std::cout << usageText();
      return 0;
    } else if (arg.size() > 1 && arg[0] == '-') {
      std::cerr << "dorvik run: unknown option " << arg << "\n" << usageText();
      return 2;
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty()) {
    std::cerr << "dorvik run: name at least one project data file\n" << usageText();
    return 2;
  }
  const std::string folder = programFolder();
  const std::string enginePath = (folder.empty() ? std::string(".") : folder) + "/" + kEngineFileName;

  std::vector<ProjectOutcome> outcomes;
  for (const std::string& file : files) {
    outcomes.push_back(runProject(file, enginePath));
    if (!json) {
      const ProjectOutcome& o = outcomes.back();
      printText(o.status == ProjectStatus::NotPerformed ? std::cerr : std::cout, o);
      std::cout.flush();
    }
  }
  if (json) printJson(std::cout, outcomes);
  return exitStatusOf(outcomes);
}

}  // namespace dorvik::cli
