#pragma once
// One call of the analysis engine for a saved project: a private working
// folder for the run-control file and the engine's scratch files, the
// engine library loaded from the program's folder, the call with the
// interface number 10 under a wait cursor, and the cleanup whatever happens.
#include <QString>

namespace dorvik {

class TProgramData;

inline constexpr const char* kEngineLibraryFileName = "Dorvik2015_DLL.so";
inline constexpr const char* kRunControlFileName = "NAMES.dat";

struct TEngineOutcome {
  enum Kind {
    LoadFailed,    // the library could not be loaded or has no entry; not called
    Mismatch,      // result 1: interface numbers differ
    NotPerformed,  // result 2, or the working folder could not be prepared
    Performed,     // result 0
  };
  Kind kind = LoadFailed;
  QString reason;  // why the run was not performed, when known
};

// The eight lines of the run-control file for a project data file.
QString RunControlText(const QString& projectFile, const QString& title);

// Deletes the report, plot data and run-notes files of the project, so that
// no result of an earlier run can pass for this one's.
void RemoveResultFiles(const QString& projectFile);

// Runs the engine found in `engineFolder` on the project file.
TEngineOutcome RunEngineOn(const QString& engineFolder, const QString& projectFile, const QString& title);

// The file of the project set with another extension (".dv5o" ...).
QString ProjectFileWithExtension(const QString& projectFile, const QString& extension);

}  // namespace dorvik
