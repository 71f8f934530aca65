#include "cli/ProjectCommands.h"

#include "gui/project/ProgramData.h"
#include "gui/project/ProjectOpen.h"
#include "gui/project/SafeFile.h"
#include "gui/run/OwnedFolder.h"
#include "gui/units/NumberFormat.h"

#include <exception>
#include <filesystem>
#include <iostream>

namespace {

using namespace dorvik;

// The reader's messages break their line with CR; on a terminal one line reads better.
std::string oneLine(std::string message) {
  for (char& c : message)
    if (c == '\r' || c == '\n') c = ' ';
  return message;
}

// The current format is written only under its own extension; the
// complaint, or empty.
std::string outputNameComplaint(const std::string& command, const std::string& out) {
  if (lowerExtension(out) == ".dv5d") return {};
  return "dorvik " + command + ": " + out + " was not written: the current format needs the extension .dv5d" +
         (lowerExtension(out).empty() ? "" : ", not " + lowerExtension(out)) + "\n";
}

}  // namespace

int runNewCommand(const std::vector<std::string>& args) {
  // A new project never takes the place of a file by accident: --force says
  // the file named is to be replaced.
  const bool force = !args.empty() && args[0] == "--force";
  if (args.size() != (force ? 2u : 1u)) {
    std::cerr << "usage: dorvik new [--force] FILE.dv5d\n";
    return 2;
  }
  const std::string& file = args.back();
  if (const std::string complaint = outputNameComplaint("new", file); !complaint.empty()) {
    std::cerr << complaint;
    return 2;
  }
  std::error_code error;
  const auto type = std::filesystem::symlink_status(file, error).type();
  if (!force && error && type != std::filesystem::file_type::not_found) {
    std::cerr << "dorvik new: " << file << " cannot be looked at: " << error.message() << "\n";
    return 1;
  }
  if (!force && type != std::filesystem::file_type::not_found) {
    std::cerr << "dorvik new: " << file << " already exists and was left as it is: give --force to replace it\n";
    return 1;
  }
  try {
    requireReplaceable(file);
    TInputTables tables;
    TProgramData project(tables);
    project.FileName = file;
    project.SaveToFile();
  } catch (const std::exception& e) {
    std::cerr << "dorvik new: " << oneLine(e.what()) << "\n";
    return 1;
  }
  return 0;
}

int runResaveCommand(const std::vector<std::string>& args) {
  std::vector<std::string> files;
  int kind = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--kind") {
      const auto value = i + 1 < args.size() ? parseInteger(args[i + 1]) : std::nullopt;
      if (!value || *value < 1 || *value > 4) {
        std::cerr << "dorvik resave: --kind needs a format kind from 1 to 4\n";
        return 2;
      }
      kind = *value;
      ++i;
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.size() != 2) {
    std::cerr << "usage: dorvik resave IN OUT [--kind N]\n";
    return 2;
  }
  const std::string& in = files[0];
  const std::string& out = files[1];
  if (kind == 0) kind = kindForExtension(in);
  if (const std::string complaint = outputNameComplaint("resave", out); !complaint.empty()) {
    std::cerr << complaint;
    return 2;
  }
  try {
    requireReplaceable(out);
    TInputTables tables;
    auto project = TProgramData::LoadFromFile(tables, in, kind);
    if (!project->IncompletelyRead && project->StageCount > 1) {
      // The stages are split and converted under a private name first: a
      // stage that does not read completely leaves OUT's stage files (the
      // working copies of a window that has OUT open) as they were.
      const TOwnedFolder scratch(std::filesystem::temp_directory_path().string(), "dorvik-resave-");
      const std::string staged =
          (std::filesystem::path(scratch.Path()) / std::filesystem::path(out).filename()).string();
      project->FileName = staged;
      project->SplitIntoStageFiles(in);
      project->ConvertStageFiles(layoutForKind(kind));
      // The stages are those of IN, under whatever name they were split.
      for (std::size_t at = project->ReadFailure.find(staged); at != std::string::npos;
           at = project->ReadFailure.find(staged, at + in.size()))
        project->ReadFailure.replace(at, staged.size(), in);
      if (!project->IncompletelyRead) {
        constexpr int kMostStages = 5;
        for (int k = 1; k <= kMostStages; ++k) removeFileIfExists(replaceExtension(out, ".st" + std::to_string(k)));
        for (int k = 1; k <= project->StageCount; ++k)
          copyFileReplacing(project->StageFileFor(k), replaceExtension(out, ".st" + std::to_string(k)));
      }
    }
    if (project->IncompletelyRead) {
      std::cerr << "dorvik resave: " << in << " was not read completely, " << out
                << " not written: " << oneLine(project->ReadFailure) << "\n";
      return 1;
    }
    project->FileName = out;
    project->SaveToFile();
  } catch (const std::exception& e) {
    std::cerr << "dorvik resave: " << oneLine(e.what()) << "\n";
    return 1;
  }
  return 0;
}
