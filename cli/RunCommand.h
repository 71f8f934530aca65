#pragma once
// `dorvik run FILE.dv5d [FILE...] [--json]`: analyses each project with the
// engine library and prints what became of every problem block.
#include <filesystem>
#include <string>
#include <vector>

#include "cli/RunSummary.h"

namespace dorvik::cli {

enum class ProjectStatus {
  Analysed,      // every block was analysed
  Stopped,       // a block stopped with an error; the report says why
  NotPerformed,  // the run could not be performed
};

struct ProjectOutcome {
  std::string projectFile;  // as named on the command line
  ProjectStatus status = ProjectStatus::NotPerformed;
  std::string reason;  // why the run was not performed
  std::filesystem::path reportFile, plotFile, notesFile;
  RunSummary summary;
};

// Exit status of the command for one or more projects: 2 if any run was not
// performed, else 1 if any block stopped with an error, else 0.
int exitStatusOf(const std::vector<ProjectOutcome>& outcomes);

// Analyses one project: writes the run-control file into a private working
// folder, calls the engine library at `enginePath` there and writes the
// report, the plot data file and the run notes beside the project. Never
// throws.
ProjectOutcome runProject(const std::string& projectFile, const std::string& enginePath);

// The whole command; `args` are the words after "run". Returns the exit status.
int runRunCommand(const std::vector<std::string>& args);

// The text shown by `dorvik --help` and `dorvik run --help`.
std::string usageText();

}  // namespace dorvik::cli
