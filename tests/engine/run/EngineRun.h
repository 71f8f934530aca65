#pragma once
// Runs the engine on a project in a fresh temporary directory and collects
// the report, plot data and run notes.
#include <cstdint>
#include <string>
#include <vector>

namespace dorvik::testing {

struct EngineOutput {
  std::int32_t result = -1;
  std::string report, plot, notes;
  bool reportExists = false, plotExists = false, notesExists = false;
  std::vector<std::string> reportLines() const;
  std::vector<std::string> plotLines() const;
  std::vector<std::string> notesLines() const;
};

class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Changes into a directory for its lifetime.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::string& path);
  ~WorkingDirectory();
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::string previous_;
};

void writeFile(const std::string& path, const std::string& content);
std::string readFile(const std::string& path, bool* exists = nullptr);
std::vector<std::string> splitLines(const std::string& text);

// The project text with "\n" line ends turned into CR LF, as the GUI writes it.
std::string crlf(const std::string& text);

// NAMES.dat for project "wall.dv5d" and its output files in `dir`.
std::string namesFile(const std::string& dir, const std::string& heading1 = "Heading one",
                      const std::string& heading2 = "", const std::string& lineEnd = "\n");

// Writes NAMES.dat and wall.dv5d into a new temporary directory, runs the
// engine there with the date fixed, and returns the outputs.
EngineOutput runProject(const std::string& project, std::int32_t interfaceNumber = 10);

// A supported wall of 10 increments of 12 in (English units), pinned at the
// top and the tip by specified deflections, EI 1E9, with the given R6 to R14
// tail appended after R5.
std::string pinnedWallProject(const std::string& header, const std::string& tail);

}  // namespace dorvik::testing
