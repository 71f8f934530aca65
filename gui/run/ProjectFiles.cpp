/*
 * Decides whether a file that a command would write is one of a project's own files. Both names
 * are resolved to the files they stand for. The file is then tested against the project file
 * itself, its report, plot data and run-notes files, and any ".st<digits>" stage file.
 * OwnFileRefusal wraps the answer in the refusal message.
 */
#include "gui/run/ProjectFiles.h"

#include <cctype>
#include <filesystem>

namespace dorvik {
namespace {

namespace fs = std::filesystem;

// The file a name stands for: its links followed as far as they exist.
fs::path fileOf(const std::string& name) {
  std::error_code error;
  // The existing part of the path is resolved through links and the rest is appended; on failure
  // the name is only normalised lexically.
  fs::path path = fs::weakly_canonical(fs::absolute(name, error), error);
  if (error) path = fs::absolute(name, error).lexically_normal();
  return path;
}

bool sameFile(const fs::path& a, const fs::path& b) {
  // Equal paths match even when neither file exists yet, since equivalent fails then.
  if (a == b) return true;
  std::error_code error;
  return fs::equivalent(a, b, error) && !error;
}

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// ".st" and a stage number.
bool isStageExtension(const std::string& extension) {
  const std::string text = lower(extension);
  // Requires ".st" plus at least one digit: ".ST12" passes, ".st" and ".stx" do not.
  if (text.size() < 4 || text.compare(0, 3, ".st") != 0) return false;
  for (std::size_t i = 3; i < text.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

}  // namespace

std::string OwnFileOfProject(const std::string& project, const std::string& file) {
  // An empty name matches nothing.
  if (project.empty() || file.empty()) return {};
  const fs::path projectFile = fileOf(project);
  const fs::path written = fileOf(file);
  if (sameFile(written, projectFile)) return "the project data file";
  const struct {
    const char* extension;
    const char* name;
  } outputs[] = {{".dv5o", "the project's report"},
                 {".dv5p", "the project's plot data file"},
                 {".dv5r", "the project's run-notes file"}};
  for (const auto& output : outputs)
    if (sameFile(written, fs::path(projectFile).replace_extension(output.extension))) return output.name;
  // "wall.st3" beside "wall.dv5d" matches: putting the project's extension on it gives
  // "wall.dv5d".
  if (isStageExtension(written.extension().string()) &&
      sameFile(fs::path(written).replace_extension(projectFile.extension()), projectFile))
    return "a stage file of the project";
  return {};
}

std::string OwnFileRefusal(const std::string& project, const std::string& file) {
  const std::string own = OwnFileOfProject(project, file);
  if (own.empty()) return {};
  return file + " is " + own + ": name another file to write";
}

}  // namespace dorvik
