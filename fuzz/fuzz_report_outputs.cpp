// libFuzzer target over the reading of a run's outputs, as opening a project
// with earlier results and `dorvik report` read them: the input holds a
// project data file, a report and a plot data file (each of the first two
// ends at a backslash followed by another character; a doubled backslash is
// one backslash). The run outcome is read, the result plots are filled and
// the calculation report is built and laid out on pages. An engineer may
// have edited the report in a text editor, or a run may have been cut
// short: any text must end in a result or a message, never in a crash, an
// exception the reader promised not to throw, or an endless loop.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "gui/graphics/EarlierRun.h"
#include "gui/graphics/PlotDefinitions.h"
#include "gui/report/ReportContent.h"
#include "gui/report/ReportLayout.h"
#include "gui/report/ReportProject.h"
#include "gui/report/RunOutcome.h"
#include "gui/run/RunOutcome.h"

#include "FuzzFolder.h"

namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, std::string_view text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Every character one unit wide: enough to lay out pages.
class FixedPitch : public dorvik::report::TextMeasure {
 public:
  double LineHeight(dorvik::report::TextStyle) const override { return 10; }
  double Width(std::string_view text, dorvik::report::TextStyle) const override {
    return static_cast<double>(text.size());
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string projectText = input.ConsumeRandomLengthString(size);
  const std::string reportText = input.ConsumeRandomLengthString(size);
  const std::string plotText = input.ConsumeRemainingBytesAsString();

  // The readers shared by the program, `dorvik run` and the report promise
  // an outcome for any text; an exception here is a failure.
  const dorvik::TRunOutcome run = dorvik::ReadRunOutcome(reportText, plotText);
  (void)run.Clean();
  (void)run.Errors();
  const dorvik::report::RunOutcome outcome = dorvik::report::ReadRunOutcome(reportText, plotText);

  const fs::path& dir = fuzzing::ScratchFolder("dorvik-fuzz-outputs");
  const fs::path project = dir / "wall.dv5d";
  write(project, projectText);
  write(dir / "wall.dv5o", reportText);
  write(dir / "wall.dv5p", plotText);
  try {
    const dorvik::report::ReportProject read(project.string());
    dorvik::TResultPlots plots;
    bool plotsRead = true;
    try {
      dorvik::ReadEarlierRunPlots(project.string(), plots);
    } catch (const dorvik::EResultsUnavailable&) {
      plotsRead = false;
    }
    dorvik::report::ReportSources sources;
    sources.projectFile = project.string();
    sources.programVersion = "fuzz";
    sources.project = &read.Project();
    sources.inputs = read.Inputs();
    sources.outcome = outcome;
    sources.plots = plotsRead ? &plots : nullptr;
    const dorvik::report::ReportDocument document = dorvik::report::BuildReportDocument(sources);
    const FixedPitch measure;
    (void)dorvik::report::LayOutReport(document.elements, measure, dorvik::report::ContentFrame{480, 700});
  } catch (const dorvik::report::EProjectUnreadable&) {
    return 0;  // the project itself was refused with a message
  }
  return 0;
}
