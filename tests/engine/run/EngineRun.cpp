/*
 * Runs the engine in isolation. runProject creates a temporary directory and writes NAMES.dat
 * there, naming the project and the report, plot and notes files inside it. It writes the project
 * with CR LF line ends, fixes the run time through an environment variable and switches into the
 * directory only while runEngine runs. It then reads the three outputs back by absolute path.
 * TemporaryDirectory and WorkingDirectory are scope guards: the working directory is restored
 * before the files are read, and the directory is removed last.
 */
#include "tests/engine/run/EngineRun.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "engine/run/Run.h"

namespace dorvik::testing {

// Each line comes without its '\n'; a '\r' in front of the '\n' would stay in the line.
std::vector<std::string> EngineOutput::reportLines() const { return splitLines(report); }
std::vector<std::string> EngineOutput::plotLines() const { return splitLines(plot); }
std::vector<std::string> EngineOutput::notesLines() const { return splitLines(notes); }

TemporaryDirectory::TemporaryDirectory() {
  // mkdtemp fills in the XXXXXX in place, so the pattern has to be a writable array, not a string
  // literal.
  char pattern[] = "/tmp/dorvik-core-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("no temporary directory");
  path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
  // Removes the directory and everything the run left in it. The exit status is ignored because a
  // destructor has no way to report a failure.
  const std::string command = "rm -rf '" + path_ + "'";
  [[maybe_unused]] const int ignored = std::system(command.c_str());
}

WorkingDirectory::WorkingDirectory(const std::string& path) {
  char buffer[4096];
  // If the constructor throws here or at chdir, no destructor runs, so no change back is
  // attempted.
  if (!getcwd(buffer, sizeof buffer)) throw std::runtime_error("no working directory");
  previous_ = buffer;
  if (chdir(path.c_str()) != 0) throw std::runtime_error("cannot change into " + path);
}

WorkingDirectory::~WorkingDirectory() { [[maybe_unused]] const int ignored = chdir(previous_.c_str()); }

void writeFile(const std::string& path, const std::string& content) {
  // Binary mode writes the CR LF endings unchanged.
  std::ofstream out(path, std::ios::binary);
  out << content;
}

std::string readFile(const std::string& path, bool* exists) {
  std::ifstream in(path, std::ios::binary);
  // A missing file sets *exists to false and returns an empty string.
  if (exists) *exists = static_cast<bool>(in);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// Puts a '\r' in front of each '\n', so "a\nb" becomes "a\r\nb". Text that already has "\r\n"
// would get a second '\r'.
std::string crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string namesFile(const std::string& dir, const std::string& heading1, const std::string& heading2,
                      const std::string& lineEnd) {
  // Every line, the last included, ends with lineEnd, so a caller can build LF-only or CR-only
  // versions.
  return "2015.5.10" + lineEnd + heading1 + lineEnd + heading2 + lineEnd + "7" + lineEnd + dir + "/wall.dv5d" +
         lineEnd + dir + "/wall.dv5o" + lineEnd + dir + "/wall.dv5p" + lineEnd + dir + "/wall.dv5r" + lineEnd;
}

EngineOutput runProject(const std::string& project, std::int32_t interfaceNumber) {
  TemporaryDirectory dir;
  writeFile(dir.file("NAMES.dat"), namesFile(dir.path()));
  writeFile(dir.file("wall.dv5d"), crlf(project));
  // The third argument 1 overwrites any earlier value, and the setting stays for the rest of the
  // process.
  setenv("DORVIK_FIXED_TIME", "2016-03-07 09:05:41", 1);
  EngineOutput output;
  {
    // The working directory changes only inside this block and is restored before the outputs are
    // read.
    WorkingDirectory cwd(dir.path());
    output.result = runEngine(interfaceNumber);
  }
  output.report = readFile(dir.file("wall.dv5o"), &output.reportExists);
  output.plot = readFile(dir.file("wall.dv5p"), &output.plotExists);
  output.notes = readFile(dir.file("wall.dv5r"), &output.notesExists);
  return output;
}

std::string pinnedWallProject(const std::string& header, const std::string& tail) {
  return "Pinned wall\n" + header + "\n10 12\t10\t0.0001\t36\t12\n1\t0\t0\t0\n1\t10\t0\t0\n0\t10\t1\t1E9\n" + tail;
}

}  // namespace dorvik::testing
