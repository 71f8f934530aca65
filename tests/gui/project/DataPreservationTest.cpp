// Opening a project and saving it again keeps every value and switch: the
// width without a soil block, the rows a table had, the generated p-y block
// without earth pressure, the long-term code, and each stage's own switches.
#include "gui/project/ProgramData.h"
#include "gui/project/ProjectOpen.h"

#include "ProjectTestSupport.h"

#include <gtest/gtest.h>

namespace dorvik {
namespace {

using test::crlf;
using test::readBytes;

std::string openAndSave(const std::string& text) {
  test::ScratchFolder folder;
  test::writeBytes(folder.file("in.dv5d"), text);
  TInputTables tables;
  auto project = openProject(tables, folder.file("in.dv5d"), 1);
  EXPECT_FALSE(project->IncompletelyRead) << project->ReadFailure;
  project->SaveAs(folder.file("out.dv5d"));
  return readBytes(folder.file("out.dv5d"));
}

const std::string kSandLayer =
    crlf({"1", "4 120 ", "0.069444444 0.0  30 0.0  90 0 ", "0.069444444 0.0  30 0.0  90 0 "});

struct KeptCase {
  const char* name;
  std::string text;
};

class KeptByOpenAndSave : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptByOpenAndSave, SameBytes) { EXPECT_EQ(GetParam().text, openAndSave(GetParam().text)); }

INSTANTIATE_TEST_SUITE_P(
    Projects, KeptByOpenAndSave,
    ::testing::Values(
        // User pressure and external curves only: no soil block, so the width
        // is R3's; one p-y set, one modification row and one pressure point
        // stay one row each.
        KeptCase{"WidthAndSingleRows",
                 crlf({"Width Wall", "1 0\t1\t1\t1\t1 1 1 0 0", "20 12\t10\t1E-5\t60\t18", "0\t20\t1\t1E10", "0", "0",
                       "120\t1\t1", "1", "0\t50", "10\t1\t1\t1", "-1\t-100", "0"})},
        // Generated p-y curves without earth pressure keep their soil block.
        KeptCase{"PYWithoutEarthPressure",
                 crlf({"Codes Wall", "1 0\t1\t0\t0\t2 0 1 0 0", "20 12\t10\t1E-5\t60\t12", "0\t20\t1\t1E10", "0", "0",
                       "60\t12\t12\t0\t0\t1\t1\t0", "0\t0\t0\t0\t0\t0", "0"}) +
                     kSandLayer + "0\r\n"},
        // ... and their long-term block has code 0 as well.
        KeptCase{"LongTermWithoutEarthPressure",
                 [] {
                   const std::string block =
                       crlf({"Codes Wall", "1 0\t1\t0\t0\t2 0 1 0 0", "20 12\t10\t1E-5\t60\t12", "0\t20\t1\t1E10", "0",
                             "0", "60\t12\t12\t0\t0\t1\t1\t0", "0\t0\t0\t0\t0\t0", "0"}) +
                       kSandLayer;
                   return block + "9\r\n" + block + "0\r\n";
                 }()},
        // User pressure keeps its long-term table.
        KeptCase{"LongTermUserPressure",
                 [] {
                   const auto block = [](const char* pressure) {
                     return crlf({"Long Wall", "1 0\t1\t0\t1\t0 0 1 0 0", "20 12\t10\t1E-5\t60\t12", "0\t20\t1\t1E10",
                                  "0", "0", "1"}) +
                            pressure + "\r\n";
                   };
                   return block("0\t5") + "9\r\n" + block("0\t7") + "0\r\n";
                 }()}),
    [](const ::testing::TestParamInfo<KeptCase>& info) { return std::string(info.param.name); });

TEST(DataPreservation, TrapezoidalLongTermProjectStaysTrapezoidal) {
  test::ScratchFolder folder;
  TInputTables tables;
  auto project = TProgramData::LoadFromFile(tables, test::fixture("current_long_term.dv5d"), 1);
  EXPECT_EQ(3, project->EarthPressureChoice);
  project->SaveAs(folder.file("again.dv5d"));
  TInputTables again;
  EXPECT_EQ(3, TProgramData::LoadFromFile(again, folder.file("again.dv5d"), 1)->EarthPressureChoice);
}

// Stage 1 with a spring and a surcharge; stage 2 with trapezoidal pressure
// and external curves only, and neither springs nor surcharges.
std::string stageOne(int stages) {
  return crlf({"Stage Wall"}) + "1 0\t1\t0\t2\t2 0 " + std::to_string(stages) + " 0 0\r\n" +
         crlf({"20 12\t10\t1E-5\t60\t12", "0\t20\t1\t1E10", "0", "1", "5\t5\t1\t100\t0", "60\t12\t12\t0\t0\t1\t1\t0",
               "0\t0\t0\t0\t0\t0", "1", "1\t500\t24\t0"}) +
         kSandLayer + "1\r\n";
}

std::string stageTwo(int stages, int number) {
  return " Stage No : " + std::to_string(number) + "\r\n1 0\t1\t0\t3\t1 1 " + std::to_string(stages) + " 0 0\r\n" +
         crlf({"20 12\t10\t1E-5\t60\t12", "0\t20\t1\t1E10", "0", "0", "60\t12\t12\t0\t0\t1\t1\t0", "0\t0\t0\t0\t0\t0",
               "0"}) +
         kSandLayer + crlf({"10\t2\t1\t1", "-1\t-100", "1\t100"}) + std::to_string(number) + "\r\n";
}

TEST(DataPreservation, StageBlocksKeepTheirOwnSwitches) {
  test::ScratchFolder folder;
  const std::string original = stageOne(2) + stageTwo(2, 2);
  test::writeBytes(folder.file("S.dv5d"), original);
  TInputTables tables;
  auto project = openProject(tables, folder.file("S.dv5d"), 1);
  ASSERT_FALSE(project->IncompletelyRead) << project->ReadFailure;
  EXPECT_TRUE(project->ApplySprings);
  project->SwitchStage(2);
  EXPECT_FALSE(project->ApplySprings);
  EXPECT_FALSE(project->ApplySurcharge);
  EXPECT_FALSE(project->GeneratePY);
  EXPECT_TRUE(project->ApplyExternalPY);
  EXPECT_EQ(3, project->EarthPressureChoice);
  project->SwitchStage(1);
  EXPECT_TRUE(project->ApplySprings);
  EXPECT_TRUE(project->ApplySurcharge);
  project->SwitchStage(2);
  project->SaveToFile();
  EXPECT_EQ(original, readBytes(folder.file("S.dv5d")));
}

TEST(DataPreservation, ThreeStagesSurviveSplitSwitchCopyJoinAndSave) {
  test::ScratchFolder folder;
  test::writeBytes(folder.file("S.dv5d"), stageOne(2) + stageTwo(2, 2));
  TInputTables tables;
  auto project = openProject(tables, folder.file("S.dv5d"), 1);
  project->ApplyStageCount(3);
  project->SwitchStage(3);
  project->CopyPreviousStage();
  project->SwitchStage(1);
  project->SaveToFile();
  EXPECT_EQ(stageOne(3) + stageTwo(3, 2) + stageTwo(3, 3), readBytes(folder.file("S.dv5d")));
}

}  // namespace
}  // namespace dorvik
