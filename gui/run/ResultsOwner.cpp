/*
 * Tells whether the outputs beside a project belong to it, using the files' write times and the
 * input name in the report heading. readStart reads at most the first 16384 bytes.
 * ReportedInputName finds "Heading Text", counts down to the caption and returns the name after
 * its colon. InputNameAsReported rebuilds the name the engine would print, so the two can be
 * compared, also through a link's target.
 */
#include "gui/run/ResultsOwner.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string_view>

namespace dorvik {
namespace {

constexpr std::string_view kCaption = "Name of input data file";
// The heading is within the report's first lines.
constexpr std::size_t kHeadingBytes = 16384;

std::string readStart(const std::string& file) {
  // O_NONBLOCK keeps the open from waiting when the path is a FIFO.
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {};
  std::string text(kHeadingBytes, '\0');
  std::size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = read(fd, text.data() + got, text.size() - got);
    // End of file or a read error stops reading; what was read so far is kept.
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  text.resize(got);
  return text;
}

}  // namespace

std::string ReportedInputName(const std::string& reportFile) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(reportFile, error)) return {};
  const std::string text = readStart(reportFile);
  // The caption lies at its fixed place below "Heading Text", after the two
  // heading texts, which are the user's and may hold anything.
  constexpr int kCaptionLine = 6;
  // Stays -1 until an indented or plain "Heading Text" line is seen.
  int sinceHeading = -1;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t first = line.find_first_not_of(' ');
    if (sinceHeading < 0) {
      if (first != std::string_view::npos && line.substr(first) == "Heading Text") sinceHeading = 0;
      continue;
    }
    if (++sinceHeading < kCaptionLine) continue;
    // Only that one line is checked; if it is not the caption, the search gives up.
    if (first == std::string_view::npos || line.compare(first, kCaption.size(), kCaption) != 0) return {};
    line.remove_prefix(first + kCaption.size());
    const std::size_t colon = line.find_first_not_of(' ');
    // Spaces may stand between the caption and its colon.
    if (colon == std::string_view::npos || line[colon] != ':') return {};
    line.remove_prefix(colon + 1);
    // One space after the colon is dropped; anything after it, trailing spaces included, is part
    // of the name.
    if (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    return std::string(line);
  }
  return {};
}

std::string InputNameAsReported(const std::string& projectFile) {
  std::string name = projectFile;
  const std::size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const std::size_t dot = name.find_last_of('.');
  // The dot counts in the five characters: "wall.dv5dx" becomes "wall.dv5d".
  if (dot != std::string::npos && name.size() - dot > 5) name.erase(dot + 5);
  return name;
}

std::string ResultsOfAnotherProject(const std::string& projectFile) {
  const std::string report = std::filesystem::path(projectFile).replace_extension(".dv5o").string();
  const std::string named = ReportedInputName(report);
  // A missing report, or one that names this file, means the results are the project's own.
  if (named.empty() || named == InputNameAsReported(projectFile)) return {};
  // A run through a link names the link; the file it leads to is the same project.
  std::error_code error;
  const std::filesystem::path target = std::filesystem::weakly_canonical(projectFile, error);
  if (!error && named == InputNameAsReported(target.string())) return {};
  return "the results beside " + projectFile + " are those of another project: its report " + report + " names " +
         named + "; run the project again";
}

std::string OutputNotOfProject(const std::string& projectFile, const std::string& outputFile) {
  std::error_code error;
  // When either write time cannot be read, the age check is skipped and only the report's name is
  // checked.
  const auto projectTime = std::filesystem::last_write_time(projectFile, error);
  if (!error) {
    const auto outputTime = std::filesystem::last_write_time(outputFile, error);
    if (!error && outputTime < projectTime)
      return "The file " + outputFile +
             " was written before the project was last saved: it is not of the project "
             "as it now is.";
  }
  if (const std::string other = ResultsOfAnotherProject(projectFile); !other.empty())
    return "The file " + outputFile + " is not of this project: " + other + ".";
  return {};
}

}  // namespace dorvik
