#pragma once
// `dorvik plot FILE.dv5d --plot NAME --out FILE.png|.svg [--size WxH]`:
// paints one result plot of an earlier run (the project's ".dv5p" plot data
// file) headless, with the same painting as the plot window.
#include <string>
#include <vector>

namespace dorvik {

// `args` are the words after "plot". Returns 0 when the picture was written,
// 2 for a usage error, 1 for any other failure (message on standard error).
int runPlotCommand(const std::vector<std::string>& args);

// The usage text of the command.
std::string plotCommandUsage();

}  // namespace dorvik
