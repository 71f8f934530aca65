#pragma once
// One analysis run of a project data file, the same for the program, for
// `dorvik run` and for any caller that analyses a private copy of a project:
//  - every output is checked before any is created; a run that could not
//    write all of them leaves the earlier ones as they were;
//  - an exclusive lock beside the project keeps two runs of one project
//    apart (the second waits, or gives up at once);
//  - the engine works in a private temporary folder (the run-control file
//    NAMES.dat, its scratch files and its three outputs), removed afterwards;
//  - the engine is either the library loaded from the given folder for this
//    one call (the program) or an entry linked into the caller (`dorvik`);
//    it is called with interface number 10, and its standard-error lines are
//    kept as the reason of a refused run;
//  - only a performed run moves its outputs beside the project, each
//    replacing the earlier file in one step; then its outcome is read.
// Not reentrant: the engine runs in the current folder of the process.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "gui/run/RunOutcome.h"

namespace dorvik {

inline constexpr const char* kEngineLibraryFileName = "Dorvik2015_DLL.so";
inline constexpr const char* kRunControlFileName = "NAMES.dat";
// The private working folder of a run, in the temporary folder: this prefix
// and six random characters.
inline constexpr const char* kRunFolderPrefix = "dorvik-run-";

struct TRunRequest {
  std::string projectFile;   // the project data file (".dv5d")
  std::string engineFolder;  // folder of the engine library when one is loaded; empty: the running program's folder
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

// The engine's exported entry: 0 performed, 1 wrong interface number,
// 2 not performed.
using EngineEntry = std::int32_t (*)(std::int32_t);

// The engine of one run: the entry, what keeps it loaded until the call has
// returned, and how messages name it.
struct TBoundEngine {
  EngineEntry entry = nullptr;
  std::shared_ptr<void> keepLoaded;
  std::string name;
};

// Raised by an engine binder that cannot give an entry; the text is the
// reason shown to the user.
class TEngineUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Gives the engine once every check of the run has passed.
using EngineBinder = std::function<TBoundEngine()>;

// Runs the engine on the project; never throws. The first form loads the
// engine library from request.engineFolder for this one call; the second
// calls an entry compiled into the calling program (no library is loaded,
// engineFolder is not used).
TRunResult RunProject(const TRunRequest& request);
TRunResult RunProject(const TRunRequest& request, EngineEntry linkedEngine);
// Both call this with their binder.
TRunResult RunProjectWith(const TRunRequest& request, const EngineBinder& bindEngine);

// The folder of the running program (from /proc/self/exe), empty when it
// cannot be found.
std::string ProgramFolder();

// The text of the run-control file.
std::string RunControlText(const TRunRequest& request, const std::string& projectFile, const std::string& reportFile,
                           const std::string& plotFile, const std::string& notesFile);

// The version of this build ("2015.5.10"), also line 1 of the run-control file.
std::string VersionText();

}  // namespace dorvik
