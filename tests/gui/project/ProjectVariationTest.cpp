// Variants of a project for design studies, judged by the project file that
// a variant writes: what changes, what follows the new tip, what is refused
// before any run and what makes a case an error.
#include "gui/project/ProjectVariation.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "ProjectTestSupport.h"

namespace dorvik {
namespace {

const std::string kSmallWall = std::string(DORVIK_SOURCE_DIR) + "/tests/fixtures/model/variation-si.dv5d";
const std::string kLongTerm = test::fixture("current_long_term.dv5d");

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

// The project file text of `file` after the variations, in order.
std::string varied(const std::string& file, std::initializer_list<std::pair<VariedInput, double>> changes) {
  TInputTables tables;
  auto project = TProgramData::LoadFromFile(tables, file, 1);
  EXPECT_FALSE(project->IncompletelyRead) << project->ReadFailure;
  for (const auto& [input, value] : changes) {
    checkVariable(*project, input);
    applyVariation(*project, input, value);
  }
  return project->ProjectText();
}

std::string original(const std::string& file) { return varied(file, {}); }

TEST(ProjectVariation, FixtureReadsBackUnchanged) { EXPECT_EQ(test::readBytes(kSmallWall), original(kSmallWall)); }

struct LengthCase {
  double length;
  std::vector<std::pair<int, std::string>> expectedLines;  // line index, text
};

class LengthVariation : public ::testing::TestWithParam<LengthCase> {};

// Lines: 2 R3, 3-4 R5, 12 the clay layer, 15 the sand layer, 16-17 its values
// (one line fewer with one stiffness row).
TEST_P(LengthVariation, TipCarriesStiffnessAndDeepestLayer) {
  const std::vector<std::string> text = lines(varied(kSmallWall, {{VariedInput::Length, GetParam().length}}));
  for (const auto& [index, expected] : GetParam().expectedLines) {
    ASSERT_LT(static_cast<std::size_t>(index), text.size());
    EXPECT_EQ(expected, text[index]) << "line " << index;
  }
}

INSTANTIATE_TEST_SUITE_P(Walls, LengthVariation,
                         ::testing::Values(
                             // Unchanged length: the file is as it was (soil 1 m below the tip).
                             LengthCase{5, {{2, "10 0.5\t0.25\t1E-6\t2\t1"}, {4, "6\t10\t1\t40000"}, {15, "4 6 "}}},
                             // Longer: the last stiffness row and the sand reach on, values kept.
                             LengthCase{6,
                                        {{2, "12 0.5\t0.25\t1E-6\t2\t1"},
                                         {3, "0\t6\t2\t50000"},
                                         {4, "6\t12\t1\t40000"},
                                         {15, "4 7 "},
                                         {17, "19 0.0  34 0.0  16300 0 "}}},
                             // Shorter, cut inside the sand: the bottom values are those at the new depth.
                             LengthCase{3.5,
                                        {{2, "7 0.5\t0.25\t1E-6\t2\t1"},
                                         {4, "6\t7\t1\t40000"},
                                         {15, "4 4.5 "},
                                         {16, "19 0.0  30 0.0  16300 0 "},
                                         {17, "19 0.0  32 0.0  16300 0 "}}},
                             // Shorter than the second stiffness row's start: that row goes, the
                             // first ends at the tip with a constant value.
                             LengthCase{2.5,
                                        {{1, "2 0\t1\t0\t2\t2 0 1 0 1"},
                                         {2, "5 0.5\t0.25\t1E-6\t2\t1"},
                                         {3, "0\t5\t1\t50000"},
                                         {14, "4 3.5 "},
                                         {16, "19 0.0  30.666667 0.0  16300 0 "}}}));

TEST(ProjectVariation, ShortenedBelowLayerTopDropsTheDeeperLayer) {
  // Soil reaches 1 m below the tip: a 1.5 m wall keeps soil to 2.5 m, inside
  // the clay (bottom 3 m), so the sand layer goes.
  TInputTables tables;
  auto project = TProgramData::LoadFromFile(tables, kSmallWall, 1);
  project->FreeHeight = 1;
  project->Table(TableRole::Tiebacks).Data(0, 0).SetFloat(1);
  applyVariation(*project, VariedInput::Length, 1.5);
  const std::vector<std::string> text = lines(project->ProjectText());
  EXPECT_EQ("1", text[10]);
  EXPECT_EQ("1 2.5 ", text[11]);
  EXPECT_EQ("18 28.333333 0.0  0.02 8100 0 ", text[13]);
}

TEST(ProjectVariation, LengthFollowsBothSoilTablesAndStiffnessOfALongTermProject) {
  const std::string text = varied(kLongTerm, {{VariedInput::Length, 300}});
  const std::vector<std::string> out = lines(text);
  EXPECT_EQ("50 6\t2\t1E-5\t120\t12", out[2]);
  EXPECT_EQ("21\t50\t1\t1.8E10", out[5]);
  EXPECT_NE(std::string::npos, text.find("1 540 \r\n"));  // short-term clay, 20 ft below the tip as before
  EXPECT_NE(std::string::npos, text.find("5 540 \r\n"));  // long-term silt
}

TEST(ProjectVariation, InputsBelowTheNewTipMakeTheCaseAnError) {
  struct Case {
    const char* what;
    std::string file;
    double length;
    const char* message;
  };
  const Case cases[] = {
      {"moment-EI set to node 30", kLongTerm, 120, "the moment-EI curve set row 1 acts at node 30"},
      {"free height 2 m", kSmallWall, 1.5, "the free height 2 is below the tip"},
      {"tieback at 1.5 m", kSmallWall, 1, "tieback row 1 at depth 1.5 is below the tip"},
  };
  for (const Case& c : cases) {
    TInputTables tables;
    auto project = TProgramData::LoadFromFile(tables, c.file, 1);
    if (c.length == 1) project->FreeHeight = 0.5;
    try {
      applyVariation(*project, VariedInput::Length, c.length);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const VariantError& e) {
      EXPECT_NE(std::string::npos, std::string(e.what()).find(c.message)) << c.what << ": " << e.what();
    }
  }
}

TEST(ProjectVariation, FactorsAndSums) {
  const std::vector<std::string> ei = lines(varied(kSmallWall, {{VariedInput::EI, 2}}));
  EXPECT_EQ("0\t6\t2\t100000", ei[3]);
  EXPECT_EQ("6\t10\t1\t80000", ei[4]);

  const std::vector<std::string> phi = lines(varied(kSmallWall, {{VariedInput::Phi, -2.5}}));
  EXPECT_EQ("18 20 0.0  0.02 8100 0 ", phi[13]);  // clay unchanged
  EXPECT_EQ("19 0.0  27.5 0.0  16300 0 ", phi[16]);
  EXPECT_EQ("19 0.0  31.5 0.0  16300 0 ", phi[17]);

  const std::vector<std::string> soft = lines(varied(kSmallWall, {{VariedInput::Cohesion, 0.5}, {VariedInput::K, 2}}));
  EXPECT_EQ("18 10 0.0  0.02 16200 0 ", soft[13]);
  EXPECT_EQ("18 15 0.0  0.02 16200 0 ", soft[14]);
  EXPECT_EQ("19 0.0  30 0.0  32600 0 ", soft[16]);

  const std::vector<std::string> heights =
      lines(varied(kSmallWall, {{VariedInput::FreeHeight, 3}, {VariedInput::Surcharge, 12.5}}));
  EXPECT_EQ("10 0.5\t0.25\t1E-6\t3\t1", heights[2]);
  EXPECT_EQ("3\t1\t1\t1\t0\t1\t1\t0", heights[8]);
  EXPECT_EQ("12.5\t0\t0\t0\t0\t0", heights[9]);
}

TEST(ProjectVariation, PhiActsOnShortAndLongTermSandAndSilt) {
  const std::string text = varied(kLongTerm, {{VariedInput::Phi, 3}});
  EXPECT_NE(std::string::npos, text.find("0.069444444 0.0  33 0.0  90 0 \r\n"));  // short-term sand
  EXPECT_NE(std::string::npos, text.find("0.069444444 0.0  35 0.0  90 0 \r\n"));
  const std::string before = original(kLongTerm);
  const std::string longTerm = text.substr(text.find("\r\n9\r\n"));
  const std::string longTermBefore = before.substr(before.find("\r\n9\r\n"));
  EXPECT_NE(longTermBefore, longTerm);  // the long-term silt's friction angle moved too
}

TEST(ProjectVariation, FrictionAngleOutsideItsRangeIsAnErrorCase) {
  TInputTables tables;
  auto project = TProgramData::LoadFromFile(tables, kSmallWall, 1);
  EXPECT_THROW(applyVariation(*project, VariedInput::Phi, 56), VariantError);  // 34 + 56 = 90
  auto again = TProgramData::LoadFromFile(tables, kSmallWall, 1);
  EXPECT_THROW(applyVariation(*again, VariedInput::Phi, -31), VariantError);
}

TEST(ProjectVariation, RefusedBeforeAnyRun) {
  TInputTables tables;
  auto project = TProgramData::LoadFromFile(tables, kSmallWall, 1);
  struct Case {
    VariedInput input;
    double value;
    const char* message;
  };
  const Case values[] = {
      {VariedInput::Length, 5.25, "not a whole number of increments of 0.5"},
      {VariedInput::Length, 0, "must be greater than 0"},
      {VariedInput::Length, 200, "at most 350"},
      {VariedInput::EI, 0, "factor and must be greater than 0"},
      {VariedInput::Cohesion, -1, "factor and must be greater than 0"},
      {VariedInput::Surcharge, -5, "must not be negative"},
  };
  for (const Case& c : values) {
    try {
      checkValue(*project, c.input, c.value);
      ADD_FAILURE() << variedInputName(c.input) << " " << c.value << " accepted";
    } catch (const VariationRefused& e) {
      EXPECT_NE(std::string::npos, std::string(e.what()).find(c.message)) << e.what();
    }
  }

  // Only clay: phi has nothing to act on; a user-specified pressure: surcharge neither.
  TGridTable& soils = project->Table(TableRole::SoilLayers);
  soils.SetRowCount(1);
  EXPECT_THROW(checkVariable(*project, VariedInput::Phi), VariationRefused);
  EXPECT_NO_THROW(checkVariable(*project, VariedInput::Cohesion));
  project->UserEarthPressure = true;
  project->GeneratePY = false;
  EXPECT_THROW(checkVariable(*project, VariedInput::Surcharge), VariationRefused);
  EXPECT_THROW(checkVariable(*project, VariedInput::K), VariationRefused);
  project->StageCount = 2;
  EXPECT_THROW(checkVariable(*project, VariedInput::FreeHeight), VariationRefused);
}

TEST(ProjectVariation, NamesReadBack) {
  for (VariedInput input : {VariedInput::Length, VariedInput::EI, VariedInput::FreeHeight, VariedInput::Surcharge,
                            VariedInput::Phi, VariedInput::Cohesion, VariedInput::K})
    EXPECT_EQ(input, variedInputNamed(variedInputName(input)));
  EXPECT_FALSE(variedInputNamed("EI"));
}

}  // namespace
}  // namespace dorvik
