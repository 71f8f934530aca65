#pragma once
// One analysis run of a project data file, the same for the program, for
// `dorvik run` and for any caller that analyses a private copy of a project:
//  - every output is checked before any is created; a run that could not
//    write all of them leaves the earlier ones as they were;
//  - an exclusive lock beside the project keeps two runs of one project
//    apart (the second waits, or gives up at once);
//  - the engine works in a private temporary folder (the run-control file
//    NAMES.dat, its scratch files and its three outputs), removed afterwards;
//  - the engine library is loaded from the given folder for this one call,
//    called with interface number 10, and its standard-error lines are kept
//    as the reason of a refused run;
//  - only a performed run moves its outputs beside the project, each
//    replacing the earlier file in one step; then its outcome is read.
// Not reentrant: the engine runs in the current folder of the process.
#include <string>

#include "gui/run/RunOutcome.h"

namespace dorvik {

inline constexpr const char* kEngineLibraryFileName = "Dorvik2015_DLL.so";
inline constexpr const char* kRunControlFileName = "NAMES.dat";

struct TRunRequest {
  std::string projectFile;   // the project data file (".dv5d")
  std::string engineFolder;  // folder of the engine library; empty: the running program's folder
  // Outputs; empty: beside the project with ".dv5o", ".dv5p", ".dv5r".
  std::string reportFile, plotFile, notesFile;
  // Lines 2 to 4 of the run-control file, printed in the report heading.
  std::string headingText1, headingText2;
  int headingNumber = 0;
  bool waitForLock = true;  // false: a project under analysis by another run is refused at once
};

enum class TRunStatus {
  Performed,          // result 0: outputs written; see the outcome
  NotPerformed,       // refused before the call, or result 2; see the reason
  Busy,               // another run holds the project's lock (waitForLock false)
  LoadFailed,         // the engine library could not be loaded or has no entry
  InterfaceMismatch,  // result 1
};

struct TRunResult {
  TRunStatus status = TRunStatus::NotPerformed;
  std::string reason;                                        // why the run was not performed, for the user
  std::string projectFile, reportFile, plotFile, notesFile;  // full names
  TRunOutcome outcome;                                       // read from the outputs when performed
};

// Runs the engine on the project; never throws.
TRunResult RunProject(const TRunRequest& request);

// The folder of the running program (from /proc/self/exe), empty when it
// cannot be found.
std::string ProgramFolder();

// The text of the run-control file.
std::string RunControlText(const TRunRequest& request, const std::string& projectFile, const std::string& reportFile,
                           const std::string& plotFile, const std::string& notesFile);

// The version of this build ("2015.5.10"), also line 1 of the run-control file.
std::string VersionText();

}  // namespace dorvik
