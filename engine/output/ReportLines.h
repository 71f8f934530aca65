#pragma once
// Small writers shared by every section of the report, the run notes and
// the plot data file. Lines end in LF.
#include <ostream>
#include <string>
#include <string_view>

namespace dorvik {

// Writes `text` and a line end.
void writeLine(std::ostream& out, const std::string& text = std::string());

// Writes `text` (many lines gathered) through the stream's buffer, in
// pieces small enough that the file buffer copies them rather than writing
// each one to the file at once.
void writeText(std::ostream& out, std::string_view text);

// A section banner: two empty lines, then three lines of six blanks and 50
// characters (a row of "*", the 50-character title, a row of "*"), and one
// empty line when `emptyLineAfter` is true.
void writeBanner(std::ostream& out, const std::string& title50, bool emptyLineAfter);

// A free-format record: the items separated by single blanks.
std::string freeInt(long long value);

}  // namespace dorvik
