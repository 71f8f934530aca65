#pragma once
// The files a project owns: the project data file itself, the report, plot
// data and run notes its run writes beside it, and its stage files (".st1",
// ".st2", ...). A command that writes a file of its own (a workbook, a
// calculation report, a table of cases) refuses to write over one of them.
#include <string>

namespace dorvik {

// What `file` is of `project`'s files, as a message names it ("the project
// data file", "the project's report", ...); empty when it is none of them.
// Names are compared as the files they stand for, so "./wall.dv5d", a link
// to it and a name that differs only in its folder's spelling all count.
std::string OwnFileOfProject(const std::string& project, const std::string& file);

// The refusal of a command writing `file`, or empty when `file` is none of
// `project`'s own files: "OUT is the project data file: name another file
// to write".
std::string OwnFileRefusal(const std::string& project, const std::string& file);

}  // namespace dorvik
