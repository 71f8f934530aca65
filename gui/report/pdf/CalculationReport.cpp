/*
 * Turns a project file into its calculation report. Results that CheckRunResults finds unusable
 * are refused. Otherwise it reads the project and the .dv5o report and .dv5p plot data beside it,
 * parses the run with ReadRunOutcome, builds the document with BuildReportDocument and paints it
 * with WriteReportPdf. Every failure reaches the caller as std::runtime_error, and the returned
 * flags tell whether the run stopped or left blocks unclosed.
 */
#include "gui/report/pdf/CalculationReport.h"

#include <filesystem>
#include <stdexcept>

#include "gui/graphics/EarlierRun.h"
#include "gui/graphics/PlotDefinitions.h"
#include "gui/report/ReportContent.h"
#include "gui/report/ReportProject.h"
#include "gui/report/RunOutcome.h"
#include "gui/run/WholeFile.h"

namespace dorvik::report {

// Unit system 1 picks Letter; every other value picks A4.
Paper DefaultPaper(int unitSystem) { return unitSystem == 1 ? Paper::Letter : Paper::A4; }

std::string ProgramVersion() { return DORVIK_VERSION; }

WrittenReport WriteCalculationReport(const std::string& projectFile, const std::string& outFile,
                                     std::optional<Paper> paper) {
  const ResultsCheck check = CheckRunResults(projectFile);
  if (!check.usable) throw std::runtime_error(check.problem);
  const ReportProject project(projectFile);
  const std::string reportFile = std::filesystem::path(projectFile).replace_extension(".dv5o").string();
  const std::string plotFile = std::filesystem::path(projectFile).replace_extension(".dv5p").string();
  const auto reportText = ReadWholeFile(reportFile);
  if (!reportText) throw std::runtime_error("cannot read " + reportFile);
  const auto plotText = ReadWholeFile(plotFile);
  if (!plotText) throw std::runtime_error("cannot read " + plotFile);

  ReportSources sources;
  sources.projectFile = projectFile;
  sources.programVersion = ProgramVersion();
  sources.project = &project.Project();
  sources.inputs = project.Inputs();
  sources.outcome = ReadRunOutcome(*reportText, *plotText);
  // A run that stopped leaves an incomplete plot data file: the report then
  // goes without the result diagrams.
  TResultPlots plots;
  bool plotsRead = true;
  try {
    ReadEarlierRunPlots(projectFile, plots);
  } catch (const EResultsUnavailable&) {
    plotsRead = false;
  }
  // Null when EResultsUnavailable was caught; the document and the figures then leave the result
  // diagrams out.
  sources.plots = plotsRead ? &plots : nullptr;
  const ReportDocument document = BuildReportDocument(sources);

  FigureSources figures;
  figures.plots = sources.plots;
  // The side view shows the wall as finally excavated: the last stage.
  figures.project = sources.inputs.empty() ? sources.project : sources.inputs.back().data;
  WrittenReport written;
  written.pages = WriteReportPdf(document, figures, outFile, paper.value_or(DefaultPaper(project.Project().Units)));
  written.runStopped = !sources.outcome.errors.empty() || sources.outcome.blocks.empty();
  // Fewer block outcomes than the names BlockNames returns means a block was never analysed: with
  // three names and two outcomes allClosed is false even if both closed.
  written.allClosed = sources.outcome.blocks.size() >= BlockNames(project.Project(), 0).size();
  for (const BlockOutcome& block : sources.outcome.blocks) written.allClosed = written.allClosed && block.closed;
  return written;
}

}  // namespace dorvik::report
