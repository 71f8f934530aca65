// The checks of a project before a run.
#include "gui/main/PreRunChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/project/ProgramData.h"
#include "gui/tables/TableDefinitions.h"

namespace dorvik {
namespace {

// Each test gets a fresh fixture, and tables is declared before project because project is built
// from it and members are initialized in declaration order.
class PreRunChecks : public ::testing::Test {
 protected:
  TInputTables tables;
  TProgramData project{tables};
  // The 80 set here is the "number of nodes defined" that the stiffness messages quote.
  void SetUp() override {
    project.IncrementCount = 80;
    project.IncrementLength = 6;
  }
  // SetSoil grows the soil table only when the row does not exist yet. It writes the type in
  // column 0 and the friction angle in cell (1, 0) of the sub-table held in column 2.
  void SetSoil(int row, int type, double angle) {
    TGridTable& soil = tables.NewSoil();
    if (soil.RowCount() <= row) soil.SetRowCount(row + 1);
    soil.Data(0, row).SetInteger(type);
    soil.Data(2, row).SubTable()->Data(1, 0).SetFloat(angle);
  }
};

// Column 0 is the initial node and column 1 the end node, and messages number rows from 1. An end
// node of 81 against 80 nodes is refused.
TEST_F(PreRunChecks, StiffnessRowBeyondTheLastNodeIsRefused) {
  TGridTable& stiffness = tables.PileSect();
  stiffness.Data(0, 0).SetInteger(0);
  stiffness.Data(1, 0).SetInteger(81);
  EXPECT_EQ(PreRunCheck(project),
            "End Node, 81 in row 1 of Wall Stiffness definition\ris greater than number of nodes defined, 80.\r"
            "Please check on Wall Properties Windows and Wall Stiffness Table");
  // Row 1 is brought back to 80 so that only row 2 fails. Both of its nodes exceed 80, but the
  // message names the initial node, 90.
  stiffness.SetRowCount(2);
  stiffness.Data(1, 0).SetInteger(80);
  stiffness.Data(0, 1).SetInteger(90);
  stiffness.Data(1, 1).SetInteger(95);
  EXPECT_EQ(PreRunCheck(project),
            "Initial Node, 90 in row 2 of Wall Stiffness definition\ris greater than number of nodes defined, 80.\r"
            "Please check on Wall Properties Windows and Wall Stiffness Table");
}

// The end node is set to 80 so the node count cannot be the cause. Zero and a negative length must
// each yield a message from CheckStiffnessNodes.
TEST_F(PreRunChecks, IncrementLengthMustBePositive) {
  tables.PileSect().Data(1, 0).SetInteger(80);
  for (double length : {0.0, -6.0}) {
    project.IncrementLength = length;
    ASSERT_TRUE(CheckStiffnessNodes(project).has_value()) << length;
    EXPECT_NE(CheckStiffnessNodes(project)->find("must be greater than 0"), std::string::npos);
  }
}

// A file may hold any increment count; one beyond the analysis is refused
// before any check walks its nodes, and the 3D view draws nothing of it.
TEST_F(PreRunChecks, MoreIncrementsThanTheAnalysisTakesAreRefused) {
  // An end node of 0 keeps the stiffness rows from adding a problem of their own, so each count
  // yields exactly one message. The second count is the largest 32-bit int.
  tables.PileSect().Data(1, 0).SetInteger(0);
  for (const int count : {351, 2147483647}) {
    project.IncrementCount = count;
    const std::vector<std::string> problems = PreRunProblems(project);
    ASSERT_EQ(problems.size(), 1u) << count;
    EXPECT_EQ(problems[0], "Number of increments, " + std::to_string(count) +
                               ", is more than the analysis takes, 350.\rPlease check on Wall Properties Windows");
  }
  // 350 itself is accepted, and an end node of 350 fits within it, so no node message arises.
  project.IncrementCount = 350;
  tables.PileSect().Data(1, 0).SetInteger(350);
  EXPECT_FALSE(CheckStiffnessNodes(project).has_value());
}

TEST_F(PreRunChecks, BackfillSlopeAgainstSandAndSiltFrictionAngles) {
  tables.PileSect().Data(1, 0).SetInteger(80);
  SetSoil(0, 1, 0);  // clay takes no part
  SetSoil(1, 4, 28);
  project.BackfillSlope = 0;
  EXPECT_FALSE(PreRunCheck(project).has_value()) << "slope 0 skips the check";
  project.BackfillSlope = 30;
  EXPECT_EQ(PreRunCheck(project),
            "Slope of the Backfill: 30 deg.\ris greater than friction angle, 28 deg.,\rin layer 2\r"
            "Please check on Wall Configuration and Soil Layers Windows");
  // Type 5 gets a shorter message than type 4, with no "deg." units and naming only Soil Layers.
  SetSoil(1, 5, 27.5);
  EXPECT_EQ(PreRunCheck(project),
            "Slope of the Backfill: 30\ris greater than friction angle, 27.5,\rin layer 2\rPlease check Soil Layers");
  SetSoil(1, 4, 30);
  EXPECT_FALSE(PreRunCheck(project).has_value()) << "an equal angle passes";
}

// The rows are start node, end node and a third column. With a 2 in that column, row 1 spans to
// the end of row 2 (node 60), so nodes 11 to 49 count as covered.
TEST_F(PreRunChecks, InterpolatingStiffnessRowsReachTheEndOfTheNextRow) {
  TGridTable& stiffness = tables.PileSect();
  stiffness.SetRowCount(3);
  const int rows[][3] = {{0, 10, 2}, {50, 60, 1}, {61, 80, 2}};  // 0 to 60 interpolated, the last row constant
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) stiffness.Data(column, row).SetInteger(rows[row][column]);
    stiffness.Data(3, row).SetFloat(72000);
  }
  project.GeneratePY = false;
  EXPECT_EQ(PhysicalChecks(project), std::vector<std::string>{});
  // With a 1 instead of a 2, row 1 stops at its own end node 10, which exposes the gap up to row
  // 2's start at 50.
  stiffness.Data(2, 0).SetInteger(1);  // now 11 to 49 have no stiffness
  EXPECT_EQ(PhysicalChecks(project),
            std::vector<std::string>{"Wall stiffness (EI) is missing for nodes 11 to 49.\rPlease check the From Node "
                                     "No. (Start) and To Node No. (End) columns of the Wall Stiffness window."});
  // EI 0 in row 3 and an end node of 79 leave node 80 uncovered. PreRunProblems lists the EI
  // message first, then the gaps in node order, using the singular form for a single node.
  stiffness.Data(3, 2).SetFloat(0);
  stiffness.Data(1, 2).SetInteger(79);
  EXPECT_EQ(PreRunProblems(project),
            (std::vector<std::string>{
                "Flexural Stiffness (EI) is 0 in row 3 of the Wall Stiffness window.\rIt must be greater than 0.",
                "Wall stiffness (EI) is missing for nodes 11 to 49.\rPlease check the From Node No. (Start) and To "
                "Node No. (End) columns of the Wall Stiffness window.",
                "Wall stiffness (EI) is missing for node 80.\rPlease check the From Node No. (Start) and To Node No. "
                "(End) columns of the Wall Stiffness window."}));
}

// Three curve sets have 2, 1 and 0 points, so only rows 2 and 3 fail once curves are in use.
TEST_F(PreRunChecks, EveryMomentEiCurveInUseNeedsTwoPoints) {
  tables.PileSect().Data(1, 0).SetInteger(80);
  tables.PileSect().Data(3, 0).SetFloat(72000);
  project.GeneratePY = false;
  TGridTable& sets = project.Table(TableRole::MomentEICurveSets);
  sets.SetRowCount(3);
  const int points[] = {2, 1, 0};
  for (int row = 0; row < 3; ++row) {
    // A missing sub-table fails the test here rather than crashing on the resize.
    ASSERT_NE(sets.Data(2, row).SubTable(), nullptr);
    sets.Data(2, row).SubTable()->SetRowCount(points[row]);
  }
  project.ApplyMomentEI = false;
  EXPECT_EQ(PhysicalChecks(project), std::vector<std::string>{}) << "curves not in use are not checked";
  project.ApplyMomentEI = true;
  // The messages quote the table's own caption, so the expected text takes it from the table.
  const std::string window = sets.Caption;
  EXPECT_EQ(PhysicalChecks(project),
            (std::vector<std::string>{"The moment-EI curve in row 2 of the " + window +
                                          " window has 1 point.\rA curve needs at least 2 points of moment and EI.",
                                      "The moment-EI curve in row 3 of the " + window +
                                          " window has 0 points.\rA curve needs at least 2 points of moment and EI."}));
}

// Ten problems are joined with "\r\r". Only the first eight are shown, followed by a count of the
// remaining two. rfind with position 0 checks that the text starts with the given prefix.
TEST(PreRunWarning, ShowsTheFirstEightProblems) {
  std::vector<std::string> problems;
  for (int i = 1; i <= 10; ++i) problems.push_back("problem " + std::to_string(i));
  const std::string text = PreRunWarningText(problems);
  EXPECT_EQ(text.rfind("problem 1\r\rproblem 2", 0), 0u);
  EXPECT_NE(text.find("problem 8\r\r... and 2 more."), std::string::npos);
  EXPECT_EQ(text.find("problem 9"), std::string::npos);
}

}  // namespace
}  // namespace dorvik
