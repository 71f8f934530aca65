// What the calculation report's cover says of the run: it never calls a run
// that did not give every block's answer a success.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "gui/project/ProgramData.h"
#include "gui/report/ReportContent.h"

namespace dorvik::report {
namespace {

// Collects the paragraphs up to the first page break, which is the cover; tables and figures on
// the cover are left out.
std::string coverText(const ReportDocument& doc) {
  std::string text;
  for (const ReportElement& element : doc.elements) {
    if (std::holds_alternative<PageBreak>(element)) break;
    if (const auto* p = std::get_if<Paragraph>(&element)) text += p->text + "\n";
  }
  return text;
}

// Leaves closed at the BlockOutcome default; the first case, with three of these blocks, must read
// as a clean run, and the third case sets closed to false on the last block.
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
  // All three inputs point at the same project, so the run is complete only when the outcome holds
  // three blocks.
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
    // The outcome is rebuilt for every case so that blocks from an earlier case never add to the
    // count.
    sources.outcome = RunOutcome{};
    for (int b = 0; b < c.closedBlocks; ++b) sources.outcome.blocks.push_back(closedBlock());
    // Only the third case sets lastOpen, and its three blocks make back() valid.
    if (c.lastOpen) sources.outcome.blocks.back().closed = false;
    const std::string cover = coverText(BuildReportDocument(sources));
    EXPECT_EQ(cover.find(success) != std::string::npos, c.clean) << c.name << "\n" << cover;
    // The third case has three blocks with the last one open, so its cover carries neither
    // sentence: not the success sentence, because a block is open, and not the incomplete one,
    // because no block is missing.
    EXPECT_EQ(cover.find(incomplete) != std::string::npos, c.closedBlocks < 3) << c.name << "\n" << cover;
  }
}

// Every paragraph and table cell of the report, a line each.
std::string reportText(const ReportDocument& doc) {
  // Each cell is followed by " | ", so the searches below look for a row label and its value, such
  // as "Stage 1 | 1.5 |"; table headers are not included.
  std::string text;
  for (const ReportElement& element : doc.elements) {
    if (const auto* p = std::get_if<Paragraph>(&element)) text += p->text + "\n";
    if (const auto* t = std::get_if<ReportTable>(&element))
      for (const auto& row : t->rows) {
        for (const std::string& cell : row) text += cell + " | ";
        text += "\n";
      }
  }
  return text;
}

// Each stage has its own water, widths, tolerances and earth pressure; the
// report states the values analysed, and cites only the criteria used.
TEST(ReportInputs, EachStageShowsItsOwnValuesAndOnlyUsedCriteriaAreCited) {
  // Each stage has its own tables, so the two stages share no table data.
  TInputTables firstTables, secondTables;
  TProgramData first(firstTables), second(secondTables);
  for (TProgramData* stage : {&first, &second}) {
    stage->StageCount = 2;
    stage->GenerateEarthPressure = true;
    stage->EarthPressureChoice = 2;
    stage->GeneratePY = true;
    stage->WaterDepthBackfill = 1.5;
  }
  // Only the second stage's water depth and earth pressure choice differ, so the report has to
  // show these values per stage.
  second.WaterDepthBackfill = 3.2;
  second.EarthPressureChoice = 3;
  // Set equal in both stages, and the row expected for it carries no stage name, unlike the water
  // depth rows.
  first.ActivePressureFactor = second.ActivePressureFactor = 1.3;
  ReportSources sources;
  sources.projectFile = "staged.dv5d";
  sources.project = &first;
  sources.inputs = {{"Stage 1", &first}, {"Stage 2", &second}};
  sources.sideView = false;
  const std::string text = reportText(BuildReportDocument(sources));
  EXPECT_NE(text.find("Water table depth, backfill side, Stage 1 | 1.5 |"), std::string::npos) << text;
  EXPECT_NE(text.find("Water table depth, backfill side, Stage 2 | 3.2 |"), std::string::npos) << text;
  EXPECT_NE(text.find("Earth pressure, Stage 2 | generated, trapezoidal distribution"), std::string::npos) << text;
  EXPECT_NE(text.find("Modification factor for active earth pressure | 1.3 |"), std::string::npos) << text;
  EXPECT_NE(text.find("Stage 2: generated, trapezoidal distribution"), std::string::npos) << text;
  EXPECT_NE(text.find("p-y criterion"), std::string::npos) << text;

  // External curves and user pressure only: the layer table's default row
  // is no criterion that was used.
  for (TProgramData* stage : {&first, &second}) {
    // No stage now generates earth pressure or p-y curves, so neither the p-y criterion nor the
    // earth pressure reference checked at the end may be cited.
    stage->GenerateEarthPressure = stage->GeneratePY = false;
    stage->EarthPressureChoice = 1;
    stage->UserEarthPressure = stage->ApplyExternalPY = true;
  }
  const std::string external = reportText(BuildReportDocument(sources));
  EXPECT_EQ(external.find("p-y criterion"), std::string::npos) << external;
  EXPECT_NE(external.find("No p-y curves were generated from soil layers."), std::string::npos);
  EXPECT_EQ(external.find("Rankine, W.J.M."), std::string::npos);
}

}  // namespace
}  // namespace dorvik::report
