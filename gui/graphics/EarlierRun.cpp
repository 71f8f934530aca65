/*
 * Loads the results of an earlier run for display or export. ReadEarlierRunPlots checks, in this
 * order, that the project and its ".dv5p" plot file exist, that the plot file is not older than
 * the project, and that it belongs to this project. It then loads the project and hands the facts
 * gathered by PlotProjectInfoOf to the plot data reader. Each failure becomes a one-line
 * EResultsUnavailable, and unclosed blocks are marked from the ".dv5o" file last.
 */
#include "gui/graphics/EarlierRun.h"

#include <filesystem>

#include "gui/graphics/UnclosedBlocks.h"
#include "gui/project/ProgramData.h"
#include "gui/run/ResultsOwner.h"
#include "gui/tables/TableDefinitions.h"

namespace dorvik {
namespace {

namespace fs = std::filesystem;

// Every CR and every LF becomes one space, so "a\r\nb" reads "a  b" and a reader message fits the
// exception's single line.
std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

}  // namespace

PlotProjectInfo PlotProjectInfoOf(const TProgramData& p) {
  PlotProjectInfo info;
  info.units = p.Units;
  info.incrementCount = p.IncrementCount;
  info.incrementLength = p.IncrementLength;
  info.freeHeight = p.FreeHeight;
  // A long-term project names its two curves "Short-Term" and "Long-Term".
  info.longTermMarker = p.LongTermAnalysis ? 9 : p.LongTermMarker;
  // External p-y curves count only when the switch is on and the curve-set table has rows.
  info.externalCurves = p.ApplyExternalPY && p.Table(TableRole::PYCurveSets).RowCount() > 0;
  const TGridTable& layers = p.Table(TableRole::SoilLayers);
  // One entry per layer row: column 0 as the integer layer code, column 1 as the bottom depth.
  for (int row = 0; row < layers.RowCount(); ++row)
    info.layers.push_back({layers.Data(0, row).AsInteger(), static_cast<double>(layers.Data(1, row).AsFloat())});
  // Stage free heights are read from the project file only for a project with more than one stage.
  if (p.StageCount > 1) info.stageFreeHeights = TProgramData::StageFreeHeights(p.FileName);
  return info;
}

bool PlotDataOlderThanProject(const std::string& projectFile) {
  std::error_code error;
  const std::string plotFile = fs::path(projectFile).replace_extension(".dv5p").string();
  // A missing project or plot file sets the error and yields false; equal times are not older.
  const auto projectTime = fs::last_write_time(projectFile, error);
  if (error) return false;
  const auto plotTime = fs::last_write_time(plotFile, error);
  return !error && plotTime < projectTime;
}

void ReadEarlierRunPlots(const std::string& projectFile, TResultPlots& plots) {
  std::error_code error;
  if (!fs::is_regular_file(projectFile, error)) throw EResultsUnavailable("no project data file " + projectFile);
  const std::string plotFile = fs::path(projectFile).replace_extension(".dv5p").string();
  if (!fs::is_regular_file(plotFile, error))
    throw EResultsUnavailable("no plot data file " + plotFile + "; run the project first (dorvik run " + projectFile +
                              ")");
  // Existence is tested first, so a missing file is reported as missing rather than as out of
  // date.
  if (PlotDataOlderThanProject(projectFile))
    throw EResultsUnavailable("the results are older than the project: " + plotFile + " was written before " +
                              projectFile + " was changed; run the project again (dorvik run " + projectFile + ")");
  // ResultsOfAnotherProject returns an empty text when the results belong to this project, and the
  // message itself otherwise.
  if (const std::string other = ResultsOfAnotherProject(projectFile); !other.empty()) throw EResultsUnavailable(other);
  TInputTables tables;
  const auto project = TProgramData::LoadFromFile(tables, projectFile, kindForExtension(projectFile));
  // A project that was only partly read is refused before its data reach the plot reader.
  if (project->IncompletelyRead)
    throw EResultsUnavailable(projectFile + " could not be read: " + oneLine(project->ReadFailure));
  const PlotReadResult read = ReadPlotDataFile(plotFile, PlotProjectInfoOf(*project), plots);
  if (!read.available) throw EResultsUnavailable(plotFile + " could not be read: " + oneLine(read.error));
  MarkUnclosedBlocks(plots, fs::path(projectFile).replace_extension(".dv5o").string(), plotFile);
}

}  // namespace dorvik
