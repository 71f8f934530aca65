// What the calculation report's cover says of the run: it never calls a run
// that did not give every block's answer a success.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "gui/project/ProgramData.h"
#include "gui/report/ReportContent.h"

namespace dorvik::report {
namespace {

std::string coverText(const ReportDocument& doc) {
  std::string text;
  for (const ReportElement& element : doc.elements) {
    if (std::holds_alternative<PageBreak>(element)) break;
    if (const auto* p = std::get_if<Paragraph>(&element)) text += p->text + "\n";
  }
  return text;
}

BlockOutcome closedBlock() {
  BlockOutcome block;
  block.iterations = 4;
  return block;
}

TEST(ReportCover, SaysSuccessOnlyWhenEveryStageClosed) {
  TInputTables tables;
  TProgramData project(tables);
  project.StageCount = 3;
  ReportSources sources;
  sources.projectFile = "staged.dv5d";
  sources.project = &project;
  for (const char* name : {"Stage 1", "Stage 2", "Stage 3"}) sources.inputs.push_back({name, &project});
  sources.sideView = false;

  const char* const success = "Every block closed without warnings.";
  const char* const incomplete = "The run stopped before every block was analysed; the results below are incomplete.";
  struct Case {
    const char* name;
    int closedBlocks;
    bool lastOpen;
    bool clean;
  } const cases[] = {
      {"all three stages closed", 3, false, true},
      {"the run ended after stage 1", 1, false, false},
      {"stage 3 did not close", 3, true, false},
  };
  for (const Case& c : cases) {
    sources.outcome = RunOutcome{};
    for (int b = 0; b < c.closedBlocks; ++b) sources.outcome.blocks.push_back(closedBlock());
    if (c.lastOpen) sources.outcome.blocks.back().closed = false;
    const std::string cover = coverText(BuildReportDocument(sources));
    EXPECT_EQ(cover.find(success) != std::string::npos, c.clean) << c.name << "\n" << cover;
    EXPECT_EQ(cover.find(incomplete) != std::string::npos, c.closedBlocks < 3) << c.name << "\n" << cover;
  }
}

}  // namespace
}  // namespace dorvik::report
