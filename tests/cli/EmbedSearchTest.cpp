// The search for the shortest passing wall over a stubbed evaluator: the
// answer, its shorter neighbour analysed, and walls whose outcome is not
// monotonic in length.
#include "cli/EmbedSearch.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace dorvik::cli {
namespace {

// An evaluator from a rule, counting the walls it was asked about.
struct Stub {
  std::function<bool(int)> passes;
  int analysed = 0;
  int batches = 0;
  EmbedEvaluator evaluator() {
    return [this](const std::vector<int>& counts) {
      ++batches;
      std::vector<bool> out;
      for (int n : counts) {
        ++analysed;
        out.push_back(passes(n));
      }
      return out;
    };
  }
};

TEST(EmbedSearch, MonotonicOutcomeIsBisectedToTheFirstPassingCount) {
  for (int batch : {1, 2, 7}) {
    for (int threshold : {3, 4, 57, 199, 200}) {
      Stub stub{[threshold](int n) { return n >= threshold; }};
      const EmbedSearchResult r = findShortestPassing(3, 200, batch, stub.evaluator());
      ASSERT_TRUE(r.shortest) << threshold;
      EXPECT_EQ(threshold, *r.shortest);
      EXPECT_FALSE(r.scanned);
      EXPECT_TRUE(r.monotonic);
      if (threshold > 3) {
        EXPECT_EQ(1u, r.analysed.count(threshold - 1)) << "shorter neighbour analysed";
      }
      EXPECT_LT(stub.analysed, 40) << "batch " << batch << ", threshold " << threshold;
    }
  }
}

TEST(EmbedSearch, BisectionWithBatchOneAsksOneWallAtATime) {
  Stub stub{[](int n) { return n >= 100; }};
  const EmbedSearchResult r = findShortestPassing(1, 350, 1, stub.evaluator());
  EXPECT_EQ(100, r.shortest.value_or(0));
  EXPECT_LE(stub.analysed, 3 + 9);  // ends and middle, then about log2(350) steps
}

TEST(EmbedSearch, PassBelowAFailAmongTheSamplesScansTheWholeBracket) {
  // Passes from 20 to 30 and again from 60 on: the samples see a pass below
  // a fail, so every wall is analysed and 20 is the answer.
  Stub stub{[](int n) { return (n >= 20 && n <= 30) || n >= 60; }};
  const EmbedSearchResult r = findShortestPassing(10, 100, 8, stub.evaluator());
  EXPECT_EQ(20, r.shortest.value_or(0));
  EXPECT_TRUE(r.scanned);
  EXPECT_FALSE(r.monotonic);
  EXPECT_EQ(91u, r.analysed.size());
}

TEST(EmbedSearch, PassingOnlyInsideTheBracketIsFoundByTheScan) {
  // The longest wall fails (too long for the soil, say) and no sample
  // passes: the scan still finds the narrow passing window.
  Stub stub{[](int n) { return n == 37 || n == 38; }};
  const EmbedSearchResult r = findShortestPassing(10, 100, 3, stub.evaluator());
  EXPECT_EQ(37, r.shortest.value_or(0));
  EXPECT_TRUE(r.scanned);
  EXPECT_FALSE(r.monotonic);
}

TEST(EmbedSearch, NarrowingThatMeetsAFailAboveAPassScans) {
  // The samples of batch 2 (10, 40, 70, 100) look monotonic; the narrowing
  // then meets 20 passing below a failing 30.
  Stub stub{[](int n) { return (n >= 20 && n <= 25) || n >= 40; }};
  const EmbedSearchResult r = findShortestPassing(10, 100, 2, stub.evaluator());
  EXPECT_EQ(20, r.shortest.value_or(0));
  EXPECT_TRUE(r.scanned);
  EXPECT_FALSE(r.monotonic);
}

TEST(EmbedSearch, NoPassingWallAndEdgeBrackets) {
  Stub none{[](int) { return false; }};
  const EmbedSearchResult r = findShortestPassing(5, 40, 4, none.evaluator());
  EXPECT_FALSE(r.shortest);
  EXPECT_TRUE(r.scanned);
  EXPECT_EQ(36u, r.analysed.size());

  Stub all{[](int) { return true; }};
  EXPECT_EQ(5, findShortestPassing(5, 40, 4, all.evaluator()).shortest.value_or(0));
  EXPECT_EQ(7, findShortestPassing(7, 7, 4, all.evaluator()).shortest.value_or(0));
  EXPECT_FALSE(findShortestPassing(8, 7, 4, all.evaluator()).shortest);
}

}  // namespace
}  // namespace dorvik::cli
