/*
 * Loads the project data for the report. A project without stages is loaded once. For a staged
 * project, the file's text is cut into one block per stage at the stage marker lines, and each
 * block is written to a temporary folder and loaded as its own project. A Loaded entry keeps the
 * input tables and the data read into them together.
 */
#include "gui/report/ReportProject.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "gui/project/SafeFile.h"

namespace dorvik::report {
namespace {

namespace fs = std::filesystem;

// The title line of stages 2 to 5 in a staged project file.
constexpr const char* kStageMarker = " Stage No :";

// The read failure may span several lines; the exception message keeps it on one.
std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

// A private folder for the stage blocks, removed with everything in it.
class PrivateFolder {
 public:
  PrivateFolder() {
    std::string pattern = (fs::temp_directory_path() / "dorvik-report-XXXXXX").string();
    // mkdtemp fills in the XXXXXX of pattern and creates the folder in one step.
    if (!mkdtemp(pattern.data())) throw EProjectUnreadable("cannot create a temporary folder for the stage blocks");
    path_ = pattern;
  }
  ~PrivateFolder() {
    std::error_code ignored;
    // Errors are ignored because a destructor must not throw.
    fs::remove_all(path_, ignored);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace

ReportProject::ReportProject(const std::string& projectFile) {
  auto load = [&](const std::string& file, const std::string& shownName) {
    Loaded loaded;
    loaded.tables = std::make_unique<TInputTables>();
    // The kind comes from the project file's extension, so a stage block is read as the same kind
    // of file as the project.
    loaded.data = TProgramData::LoadFromFile(*loaded.tables, file, kindForExtension(projectFile));
    if (loaded.data->IncompletelyRead)
      throw EProjectUnreadable(shownName + " could not be read: " + oneLine(loaded.data->ReadFailure));
    loaded_.push_back(std::move(loaded));
  };
  if (!fs::is_regular_file(projectFile)) throw EProjectUnreadable("no project data file " + projectFile);
  load(projectFile, projectFile);
  const int stages = Project().StageCount;
  if (stages <= 1) return;

  std::vector<std::string> lines;
  try {
    lines = readFileLines(projectFile);
  } catch (const std::exception& e) {
    throw EProjectUnreadable(e.what());
  }
  std::vector<std::size_t> starts{0};
  for (std::size_t i = 1; i < lines.size(); ++i)
    if (lines[i].find(kStageMarker) != std::string::npos) starts.push_back(i);
  if (starts.size() != static_cast<std::size_t>(stages))
    throw EProjectUnreadable(projectFile + " holds " + std::to_string(starts.size()) +
                             " stage block(s) but its header asks for " + std::to_string(stages));
  // The stage 1 block replaces the whole-project load at index 0, so Project() returns stage 1's
  // data.
  loaded_.clear();
  const PrivateFolder folder;
  for (int k = 1; k <= stages; ++k) {
    const std::size_t from = starts[static_cast<std::size_t>(k - 1)];
    const std::size_t to = k < stages ? starts[static_cast<std::size_t>(k)] : lines.size();
    const fs::path block = folder.path() / ("stage" + std::to_string(k) + ".dv5d");
    {
      std::ofstream out(block, std::ios::binary);
      // Every line is written back with CRLF endings.
      for (std::size_t i = from; i < to; ++i) out << lines[i] << "\r\n";
      if (!out) throw EProjectUnreadable("cannot write the stage blocks of " + projectFile);
    }
    load(block.string(), projectFile + " (stage " + std::to_string(k) + ")");
  }
  // The title of the project is stage 1's.
}

std::vector<InputBlock> ReportProject::Inputs() const {
  std::vector<InputBlock> inputs;
  for (std::size_t k = 0; k < loaded_.size(); ++k)
    inputs.push_back({loaded_.size() > 1 ? "Stage " + std::to_string(k + 1) : std::string(), loaded_[k].data.get()});
  return inputs;
}

}  // namespace dorvik::report
