#pragma once
// Whose results lie beside a project. A run writes its report, plot data
// and run notes under the project's name with their own extensions, so a
// project of an older generation of the same name ("wall.dv4d" beside
// "wall.dv5d") writes over the same files. The report's heading names the
// input data file it analysed; results whose report names another file are
// not the project's, however recent they are.
#include <string>

namespace dorvik {

// The input data file the report names in its heading ("Name of input data
// file : wall.dv4d"); empty when the file cannot be read or names none.
std::string ReportedInputName(const std::string& reportFile);

// The name a report of a run of `projectFile` gives it: the file name, its
// extension cut to five characters as the report writes it.
std::string InputNameAsReported(const std::string& projectFile);

// Why the results beside `projectFile` (its ".dv5o" report) are another
// project's, in one line; empty when they are its own, or when the report
// is missing or names no file.
std::string ResultsOfAnotherProject(const std::string& projectFile);

// Why `outputFile` (the report or run notes beside `projectFile`) is not
// of the project as it now is, in one sentence: written before the project
// was last saved, or by a run of another project. Empty when neither.
std::string OutputNotOfProject(const std::string& projectFile, const std::string& outputFile);

}  // namespace dorvik
